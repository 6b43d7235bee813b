#pragma once
// What the table scene needs before its description is read and built: the component kinds and
// the object templates (read when the description is), and the data tables (before the scene's
// creation steps, since the blocks read the block table when they are created). The rest of the
// one-time load (the message layer, the shell) is Global::tryInitLoad, which the table
// controller's creation step runs.
#include "platform/core/World.h"

// The data tables, once per process (later calls do nothing).
void LoadTableData();

struct TableSceneOptions {
    // The emulator object of the scene stays active: a direct start then plays against it. Off,
    // it is switched off before the creation steps run, so a direct start logs in to the build's
    // server.
    bool emulator = true;
};

// Registers the foundation's and the table's kinds and every template under "Templates/", then
// the scene "Lobby" from "Scenes/Lobby", whose build runs LoadTableData first. False (with a log
// line) when the description cannot be read.
bool RegisterTableScene(engine::World& world, TableSceneOptions options = {});
