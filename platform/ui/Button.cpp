/*
 * Turns pointer calls into events and, for the button, into colour changes on a target widget.
 * Tints go through one helper that remembers the widget's own colour, so returning to normal means
 * passing it no colour.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"

namespace engine::ui {

void Button::Awake() {
    if (!tweenTarget) tweenTarget = Handle<Widget>(gameObject().GetComponent<Widget>());
    if (auto* w = gameObject().GetComponent<Widget>()) w->raycastTarget = true;
}

void Button::Tint(const Color* c) {
    Widget* w = tweenTarget.Get();
    if (!w) return;
    // Saved once, at the first tint: a colour given to the widget later is replaced at the next
    // tint.
    if (!m_haveDefault) {
        m_default = w->color;
        m_haveDefault = true;
    }
    Color out = c ? *c : m_default;
    // The alpha stays the widget's current one, so a tint does not undo a fade.
    out.a = w->color.a;
    w->color = out;
}

void Button::SetEnabled(bool enabled) {
    m_isEnabled = enabled;
    Tint(enabled ? nullptr : &disabledColor);
}

bool Button::OnPointerDown(const PointerEvent&) {
    if (!m_isEnabled) return false;
    Tint(&pressedColor);
    onPress.Invoke();
    return true;
}

bool Button::OnPointerUp(const PointerEvent&) {
    // A button disabled while held keeps its disabled tint, yet onRelease still follows the
    // earlier onPress.
    if (m_isEnabled) Tint(nullptr);
    onRelease.Invoke();
    return true;
}

bool Button::OnPointerClick(const PointerEvent&) {
    if (!m_isEnabled) return false;
    onClick.Invoke();
    return true;
}

bool EventTrigger::OnPointerDown(const PointerEvent& e) {
    onPress.Invoke(e);
    return true;
}
bool EventTrigger::OnPointerUp(const PointerEvent& e) {
    onRelease.Invoke(e);
    return true;
}
bool EventTrigger::OnPointerClick(const PointerEvent& e) {
    onClick.Invoke(e);
    return true;
}
bool EventTrigger::OnBeginDrag(const PointerEvent& e) {
    if (!takesDrags) return false;
    onDragStart.Invoke(e);
    return true;
}
bool EventTrigger::OnDrag(const PointerEvent& e) {
    onDrag.Invoke(e);
    return true;
}
bool EventTrigger::OnEndDrag(const PointerEvent& e) {
    onDragEnd.Invoke(e);
    return true;
}

} // namespace engine::ui
