#pragma once
// A switch that is on or off, with an optional check mark widget shown while on. Toggles with the
// same group number (above 0) in a world are exclusive: switching one on switches the others
// off. A click switches a toggle (in a group it only switches on, unless optionCanBeNone).
//
// onChange carries the toggle that changed and whether the user did it: a click is a user
// change, a call to Set is a change made by code (the group's other toggles report the same kind
// as the change that switched them off). Setting the value it already has raises nothing.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Widget.h"

namespace engine::ui {

class Toggle : public Component, public PointerHandler {
public:
    Event<Toggle&, bool> onChange; // (toggle, byUser)

    int group = 0;
    bool optionCanBeNone = false;
    Handle<Widget> checkmark;
    bool isEnabled = true;

    bool value() const { return m_value; }
    // A change made by code; notify false changes the value without raising onChange.
    void Set(bool value, bool notify = true);
    // The toggle of a group that is on (null when none is).
    static Toggle* GetActiveToggle(World& world, int group);

    ~Toggle() override;
    void Awake() override;
    bool OnPointerDown(const PointerEvent&) override { return isEnabled; }
    bool OnPointerClick(const PointerEvent&) override;

private:
    void Apply(bool value, bool notify, bool byUser);
    // The toggles that are on, of every world: a group's search for the one that is on walks
    // these few rather than every object of the world (scenes switch many toggles as they build).
    static std::vector<Toggle*>& On();
    bool m_value = false;
};

} // namespace engine::ui
