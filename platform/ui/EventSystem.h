#pragma once
// Lets pointer input reach widgets. A widget takes pointer events only while an event system that
// serves it is active: the one on its own object or its nearest parent that has one, or, when no
// parent has one, any active event system marked `servesAll` (the scene's "EventSystem" object).
// A layer that must keep taking input while the scene's event system is switched off (a modal
// dialog layer) carries its own event system with `servesAll` off on its root.
#include "platform/core/Component.h"

namespace engine::ui {

class EventSystem : public Component {
public:
    bool servesAll = true;
};

} // namespace engine::ui
