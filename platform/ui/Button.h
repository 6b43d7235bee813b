#pragma once
// A button: put it on an object with a pointer-target widget (its hit area). A click raises
// onClick; press and release raise onPress and onRelease. A button that is not enabled ignores
// the pointer and tints its target sprite with disabledColor.
#include "platform/core/Handle.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Widget.h"

namespace engine::ui {

class Button : public Component, public PointerHandler {
public:
    Event<> onClick;
    Event<> onPress;
    Event<> onRelease;

    bool isEnabled() const { return m_isEnabled; }
    void SetEnabled(bool enabled);
    // The widget tinted while pressed or disabled (the hit area when not set).
    Handle<Widget> tweenTarget;
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color::Bytes(128, 128, 128);

    void Awake() override;
    bool OnPointerDown(const PointerEvent&) override;
    bool OnPointerUp(const PointerEvent&) override;
    bool OnPointerClick(const PointerEvent&) override;

private:
    void Tint(const Color* c);
    bool m_isEnabled = true;
    bool m_haveDefault = false;
    Color m_default;
};

// Raises events for scene code that handles the pointer itself (press, release, click, drag).
class EventTrigger : public Component, public PointerHandler {
public:
    Event<const PointerEvent&> onPress, onRelease, onClick, onDragStart, onDrag, onDragEnd;
    // Take drags (otherwise a drag goes on to the parents, such as a scroll view).
    bool takesDrags = false;

    bool OnPointerDown(const PointerEvent& e) override;
    bool OnPointerUp(const PointerEvent& e) override;
    bool OnPointerClick(const PointerEvent& e) override;
    bool OnBeginDrag(const PointerEvent& e) override;
    bool OnDrag(const PointerEvent& e) override;
    bool OnEndDrag(const PointerEvent& e) override;
};

} // namespace engine::ui
