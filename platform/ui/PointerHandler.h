#pragma once
// Pointer events, for the components that take them (buttons, toggles, inputs, scroll views,
// sliders, event triggers). The UISystem finds the top pointer-target widget under the pointer and
// offers each event to the components of that widget's object, then of its parents, until one
// takes it (returns true): a press, the release and click on the object that took the press, and
// a drag once the pointer has moved more than a few units while pressed. A drag cancels the click.
#include <glm/vec2.hpp>

namespace engine::ui {

struct PointerEvent {
    glm::vec2 position{0.0f};      // canvas coordinates
    glm::vec2 pressPosition{0.0f}; // where the press began
    glm::vec2 delta{0.0f};         // movement since the last event (drags)
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool OnPointerDown(const PointerEvent&) { return false; }
    // Sent to the component that took the press, wherever the pointer is then.
    virtual bool OnPointerUp(const PointerEvent&) { return false; }
    // Press and release on the same component, without a drag between.
    virtual bool OnPointerClick(const PointerEvent&) { return false; }
    virtual bool OnBeginDrag(const PointerEvent&) { return false; }
    virtual bool OnDrag(const PointerEvent&) { return false; }
    virtual bool OnEndDrag(const PointerEvent&) { return false; }
};

} // namespace engine::ui
