/*
 * Maps the tween factor linearly onto the sprite's fill amount.
 */
#include "foundation/widgets/TweenFill_U2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"

engine::ui::Sprite* TweenFill_U2D::sprite() const {
    // The lookup runs once even when it finds nothing, so a sprite added after the first call is
    // not picked up.
    if (!mCached) {
        mCached = true;
        mSprite = gameObject().GetComponent<engine::ui::Sprite>();
    }
    return mSprite.Get();
}

float TweenFill_U2D::value() const {
    const engine::ui::Sprite* s = sprite();
    return s ? s->fillAmount : 0.0f;
}

void TweenFill_U2D::value(float fill) {
    if (engine::ui::Sprite* s = sprite()) s->fillAmount = fill;
}

// From 0.2 to 0.8, a factor of 0.5 gives 0.5 and an overshooting 1.2 stops at 0.8.
void TweenFill_U2D::OnUpdate(float factor, bool) { value(from + (to - from) * std::clamp(factor, 0.0f, 1.0f)); }

engine::ui::TweenFill* TweenFill_U2D::Begin(engine::GameObject& object, float duration, float fill) {
    auto* tween = object.GetComponent<engine::ui::TweenFill>();
    if (!tween) tween = object.AddComponent<engine::ui::TweenFill>();
    // The end goes in first: a zero duration applies it inside Begin.
    tween->to = fill;
    return engine::ui::Tweener::Begin<engine::ui::TweenFill>(object, duration);
}
