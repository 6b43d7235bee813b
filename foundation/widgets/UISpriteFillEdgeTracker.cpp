/*
 * Shows an effect at the edge of a sprite's fill for a short while after the fill moves. Start
 * resolves the sprite and records its fill as the baseline. LateUpdate compares against that
 * baseline, calls ShowEffect on a change and repositions the effect while it is active. ShowEffect
 * and coHide share hideCoroutine, so each new change restarts the countdown.
 */
#include "foundation/widgets/UISpriteFillEdgeTracker.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using engine::ui::FillDirection;

void UISpriteFillEdgeTracker::Start() {
    if (!targetSprite) targetSprite = gameObject().GetComponent<engine::ui::Sprite>();
    if (!targetSprite) {
        engine::LogError("### [FillEdgeTracker] No sprite widget found on " + gameObject().name());
        SetEnabled(false);
        return;
    }
    if (engine::GameObject* fx = effect.Get())
        fx->SetActive(false);
    else
        engine::LogWarning("[FillEdgeTracker] Effect is not assigned.");
    // Replaces the initial -1, so the fill the sprite starts with does not count as a change.
    previousFillAmount = targetSprite->fillAmount;
}

void UISpriteFillEdgeTracker::LateUpdate() {
    engine::ui::Sprite* sprite = targetSprite.Get();
    engine::GameObject* fx = effect.Get();
    if (!sprite || !fx) return;
    const float fill = sprite->fillAmount;
    // The baseline moves only when a change counts, so slow drift adds up: at threshold 0.001,
    // steps of 0.0004 trigger on the third, at 0.0012.
    if (std::abs(fill - previousFillAmount) > changeThreshold) {
        previousFillAmount = fill;
        ShowEffect();
    }
    if (!fx->activeSelf()) return;
    const glm::mat4 spriteToWorld = engine::ui::WorldMatrix(sprite->gameObject());
    // The offset's w of 0 leaves out the matrix's translation: it turns and scales with the
    // sprite, while the edge point already carries the position.
    glm::vec3 world =
        GetFillEdgeWorldPosition(fill) + glm::vec3(spriteToWorld * glm::vec4(localOffset, 0.0f));
    fx->transform.localPosition = engine::ui::WorldToLocal(world, fx->parent());
}

void UISpriteFillEdgeTracker::ShowEffect() {
    effect->SetActive(true);
    // Without this, the earlier countdown would hide the effect too soon after a newer change.
    if (hideCoroutine.IsValid()) StopCoroutine(hideCoroutine);
    hideCoroutine = StartCoroutine(coHide());
}

engine::Routine UISpriteFillEdgeTracker::coHide() {
    co_await engine::Seconds{effectDuration};
    if (engine::GameObject* fx = effect.Get()) fx->SetActive(false);
    hideCoroutine = {};
}

glm::vec3 UISpriteFillEdgeTracker::GetFillEdgeLocalPosition(float fill) const {
    const engine::ui::Sprite* sprite = targetSprite.Get();
    if (!sprite) return glm::vec3(0.0f);
    const float f = std::clamp(fill, 0.0f, 1.0f);
    const float w = sprite->width, h = sprite->height;
    // Local origin is the pivot: width 100 and pivot 0.5 give -50 to 50, so a horizontal fill of
    // 0.25 lies at -25, or at 25 when inverted.
    const float left = -sprite->pivot.x * w, right = left + w;
    const float bottom = -sprite->pivot.y * h, top = bottom + h;

    float start = 0, sweep = 0;
    switch (fillDirection) {
    case FillDirection::Horizontal:
        return {invertFill ? right + (left - right) * f : left + (right - left) * f, (bottom + top) / 2,
                0.0f};
    case FillDirection::Vertical:
        return {(left + right) / 2, invertFill ? top + (bottom - top) * f : bottom + (top - bottom) * f,
                0.0f};
    case FillDirection::Radial90:
        start = 0, sweep = 90;
        break;
    case FillDirection::Radial180:
        start = -90, sweep = 180;
        break;
    case FillDirection::Radial360:
        start = 90, sweep = 360;
        break;
    default:
        return glm::vec3(0.0f);
    }
    // Radial 360 at fill 0.25 gives 90 - 90 = 0 degrees, the right end of the middle line;
    // inverted it gives 180, the left end.
    const float angle = glm::radians(invertFill ? start + sweep * f : start - sweep * f);
    return {(left + right) / 2 + w / 2 * std::cos(angle), (bottom + top) / 2 + h / 2 * std::sin(angle), 0.0f};
}

glm::vec3 UISpriteFillEdgeTracker::GetFillEdgeWorldPosition(float fill) const {
    const engine::ui::Sprite* sprite = targetSprite.Get();
    if (!sprite) return glm::vec3(0.0f);
    return glm::vec3(engine::ui::WorldMatrix(sprite->gameObject()) *
                     glm::vec4(GetFillEdgeLocalPosition(fill), 1.0f));
}
