#pragma once
// What the table scene needs before its description is read and built: the table's component
// kinds and the object templates (read when the description is), and the one-time load of the
// data tables and the message layer (before the scene's creation steps, since the blocks read
// the block table when they are created).
#include "platform/core/World.h"

// The data tables and the message layer, once per process (later calls do nothing).
void LoadTableData();

// Registers the table's kinds and every template under "Templates/", then the scene "Lobby"
// from "Scenes/Lobby", whose build runs LoadTableData first. False (with a log line) when the
// description cannot be read.
bool RegisterTableScene(engine::World& world);
