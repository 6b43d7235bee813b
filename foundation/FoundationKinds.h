#pragma once
// The foundation's component kinds, for the descriptions that place them (the shell's template
// "BasicManager"). Registering again replaces the kinds; calling it twice is harmless.
void RegisterFoundationKinds();
