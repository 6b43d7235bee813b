/*
 * Turns pointer positions into a value from 0 to 1, shows it on the foreground sprite and then
 * raises onChange. Presses, drags and code all go through SetValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine::ui {

void Slider::Awake() {
    if (auto* w = gameObject().GetComponent<Widget>()) w->raycastTarget = true;
    // Read before Show scales the width; until then m_fullWidth is 0 and Show leaves an unfilled
    // sprite's width alone.
    if (Sprite* fg = foreground.Get()) m_fullWidth = fg->width;
    Show();
}

void Slider::SetValue(float value) {
    // Clamping before the comparison keeps a drag beyond either end from raising onChange again.
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == m_value) return;
    m_value = value;
    Show();
    onChange.Invoke(m_value);
}

void Slider::Show() {
    Sprite* fg = foreground.Get();
    if (!fg) return;
    if (fg->type == SpriteType::Filled)
        fg->fillAmount = m_value;
    else if (m_fullWidth > 0)
        fg->width = m_fullWidth * m_value;
}

void Slider::SetFromPointer(glm::vec2 canvas) {
    auto* w = gameObject().GetComponent<Widget>();
    if (!w || w->width <= 0) return;
    glm::vec4 local = glm::inverse(WorldMatrix(gameObject())) * glm::vec4(canvas, 0, 1);
    Rect r = w->LocalRect();
    SetValue((local.x - r.x) / r.width);
}

bool Slider::OnPointerDown(const PointerEvent& e) {
    SetFromPointer(e.position);
    return true;
}

bool Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
    return true;
}

} // namespace engine::ui
