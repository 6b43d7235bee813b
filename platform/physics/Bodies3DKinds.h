#pragma once
// The 3D physics kinds for scene and template descriptions: "PhysicsScene3D" (gravity),
// "BoxCollider3D" (size, isTrigger, friction, restitution) and "RigidBody3D" (mass, isKinematic,
// linearDamping, angularDamping, maxAngularVelocity). Registered by whoever places them, before
// the first description that does is read.
namespace engine {

void RegisterBodies3DKinds();

} // namespace engine
