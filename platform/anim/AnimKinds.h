#pragma once
// Registers the animation component kinds ("Animator", "SpriteClipPlayer", "LookAt") so that scene
// descriptions can place them; called once before the first scene that uses them loads.
namespace engine::anim {

void RegisterAnimKinds();

} // namespace engine::anim
