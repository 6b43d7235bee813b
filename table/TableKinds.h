#pragma once
// The table's component kinds for scene and template descriptions.

// Registers every component kind of the table (and the emulator it carries) with
// engine::ComponentRegistry. Called once before the first scene description is read; calling it
// again replaces the kinds with the same ones.
void RegisterTableKinds();
