#pragma once
// Registers the 2D physics component kinds for scene descriptions: Rigidbody2D,
// CircleCollider2D, BoxCollider2D, EdgeCollider2D, AreaEffector2D.
namespace engine::physics2d {
void RegisterPhysics2DKinds();
}
