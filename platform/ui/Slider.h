#pragma once
// A slider from 0 to 1 along its widget's width: the foreground sprite shows the value as its fill
// amount (a filled sprite) or its width; pressing or dragging on it sets the value.
#include "platform/core/Handle.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Sprite.h"

namespace engine::ui {

class Slider : public Component, public PointerHandler {
public:
    Handle<Sprite> foreground;
    Event<float> onChange;

    float value() const { return m_value; }
    // Raises onChange when the value changes.
    void SetValue(float value);

    void Awake() override;
    bool OnPointerDown(const PointerEvent& e) override;
    bool OnBeginDrag(const PointerEvent&) override { return true; }
    bool OnDrag(const PointerEvent& e) override;

private:
    void SetFromPointer(glm::vec2 canvas);
    void Show();
    float m_value = 1.0f;
    float m_fullWidth = 0;
};

} // namespace engine::ui
