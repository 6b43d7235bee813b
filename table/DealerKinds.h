#pragma once
// The dealers' component kinds (and the animation kinds and controller they use) for scene and
// template descriptions; RegisterTableKinds calls it.
void RegisterDealerKinds();
