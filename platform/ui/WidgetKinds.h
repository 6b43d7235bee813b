#pragma once
// The widget kinds of platform/ui for scene and template descriptions ("Label", "Toggle",
// "TweenScale", ...), each with the properties a scene sets. The registry (platform/res) knows
// nothing of the widgets: whoever starts the engine registers them once, before the first
// description is read: the program at start, test and benchmark programs in their main.
#include "platform/res/ComponentRegistry.h"

namespace engine::ui {

// Registers the widget kinds with ComponentRegistry the first time it is called; later calls do
// nothing, so a kind registered under a widget's name in between is kept.
void RegisterWidgetKinds();

} // namespace engine::ui
