/*
 * Advances a normalised progress factor each frame and turns it into a property value. Update
 * spends the delay, steps the factor and applies the play style, then Sample passes it through the
 * curve to the subclass's OnUpdate, which blends `from` and `to` and writes the result to the
 * transform, widget, panel or sprite. Play, Start and ResetToBeginning only prepare the state that
 * Update consumes. Targets are looked up at each write, so without a matching component the tween
 * still runs but changes nothing.
 */
#include "platform/ui/Tween.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

namespace engine::ui {

// Input is clamped but the result may leave 0..1: Bounce at t = 0.5 gives about 1.2, so a move
// from 0 to 100 passes through 120 before settling at 100.
float EvaluateCurve(TweenCurve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
    case TweenCurve::Linear: return t;
    case TweenCurve::EaseIn: return t * t;
    case TweenCurve::EaseOut: return 1 - (1 - t) * (1 - t);
    // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case TweenCurve::EaseInOut: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case TweenCurve::Bounce: {
        // Overshoots once and settles.
        float s = 1.70158f * 1.525f;
        float u = t - 1;
        return 1 + u * u * ((s + 1) * u + s);
    }
    }
    return t;
}

// Arms the delay only if Play, ResetToBeginning or Begin has not done so already; otherwise a
// delay partly spent would begin again.
void Tweener::Start() {
    if (!m_started) {
        m_started = true;
        m_delayLeft = delay;
    }
}

// Continues from the current factor, so reversing halfway runs back from there. The delay is armed
// on the first play only; call ResetToBeginning first for a full replay.
void Tweener::Play(bool forward) {
    m_forward = forward;
    if (!m_started) {
        m_started = true;
        m_delayLeft = delay;
    }
    SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    m_factor = m_forward ? 0.0f : 1.0f;
    m_delayLeft = delay;
    m_started = true;
    Sample(m_factor, false);
}

// Only the factor is clamped, not what the curve returns, so a custom curve may overshoot too.
void Tweener::Sample(float factor, bool finished) {
    float f = std::clamp(factor, 0.0f, 1.0f);
    OnUpdate(customCurve ? customCurve(f) : EvaluateCurve(curve, f), finished);
}

void Tweener::Update() {
    const Clock& clock = world().clock();
    float dt = float(ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime());
    if (m_delayLeft > 0) {
        m_delayLeft -= dt;
        if (m_delayLeft > 0) return;
        // The part of the frame left after the delay counts as play time: 0.01 s of delay and a
        // 0.03 s frame leave 0.02 s.
        dt = -m_delayLeft;
        m_delayLeft = 0;
    }
    // A duration of zero or less covers the whole range in one step, avoiding a division by zero.
    float step = duration > 0 ? dt / duration : 1.0f;
    m_factor += m_forward ? step : -step;
    bool done = false;
    if (style == TweenStyle::Once) {
        // Frame times rarely add up exactly; a hair short of the end is the end. Only the end of
        // the direction of play counts: a delay that runs out leaves a hair past the start.
        if (m_forward ? m_factor >= 1 - 1e-5f : m_factor <= 1e-5f) {
            m_factor = std::clamp(m_factor, 0.0f, 1.0f);
            done = true;
        }
    } else if (style == TweenStyle::Loop) {
        // Keeps the excess so that the loop holds its pace: 1.25 becomes 0.25, and in reverse
        // -0.25 becomes 0.75. Exactly 1 stays, which shows the end value.
        if (m_factor > 1) m_factor -= std::floor(m_factor);
        if (m_factor < 0) m_factor += std::ceil(-m_factor);
    } else {
        if (m_factor > 1) {
            // Reflects the overshoot and turns round: 1.1 becomes 0.9, now heading down.
            m_factor = 2 - m_factor;
            m_forward = !m_forward;
        } else if (m_factor < 0) {
            m_factor = -m_factor;
            m_forward = !m_forward;
        }
    }
    Sample(m_factor, done);
    if (done) {
        // Switched off before the event, so a handler that calls Play again leaves the tween
        // running.
        SetEnabled(false);
        onFinished.Invoke();
    }
}

glm::vec3 TweenPosition::value() const { return gameObject().transform.localPosition; }
void TweenPosition::OnUpdate(float f, bool) { gameObject().transform.localPosition = from + (to - from) * f; }

glm::vec3 TweenScale::value() const { return gameObject().transform.localScale; }
void TweenScale::OnUpdate(float f, bool) { gameObject().transform.localScale = from + (to - from) * f; }

void TweenRotation::SetStartToCurrentValue() {
    from = glm::degrees(glm::eulerAngles(gameObject().transform.localRotation));
}
// Blends each angle separately instead of taking the shortest arc, so 0 to 360 makes a full turn.
void TweenRotation::OnUpdate(float f, bool) {
    glm::vec3 e = glm::radians(from + (to - from) * f);
    gameObject().transform.localRotation = glm::quat(e);
}

float TweenAlpha::value() const {
    if (auto* w = gameObject().GetComponent<Widget>()) return w->alpha();
    if (auto* p = gameObject().GetComponent<Panel>()) return p->alpha;
    return 1.0f;
}
void TweenAlpha::SetValue(float a) {
    if (auto* w = gameObject().GetComponent<Widget>())
        w->SetAlpha(a);
    else if (auto* p = gameObject().GetComponent<Panel>())
        p->alpha = a;
}
void TweenAlpha::OnUpdate(float f, bool) { SetValue(from + (to - from) * f); }

void TweenColor::SetStartToCurrentValue() {
    if (auto* w = gameObject().GetComponent<Widget>()) from = w->color;
}
// Writes the whole colour, alpha included, so it competes with a TweenAlpha on the same widget.
void TweenColor::OnUpdate(float f, bool) {
    if (auto* w = gameObject().GetComponent<Widget>()) w->color = Lerp(from, to, f);
}

void TweenWidth::SetStartToCurrentValue() {
    if (auto* w = gameObject().GetComponent<Widget>()) from = w->width;
}
void TweenWidth::OnUpdate(float f, bool) {
    if (auto* w = gameObject().GetComponent<Widget>()) w->width = from + (to - from) * f;
}

float TweenFill::value() const {
    auto* s = gameObject().GetComponent<Sprite>();
    return s ? s->fillAmount : 0.0f;
}
void TweenFill::OnUpdate(float f, bool) {
    if (auto* s = gameObject().GetComponent<Sprite>()) s->fillAmount = from + (to - from) * f;
}

} // namespace engine::ui
