#pragma once
// A 3D physics scene on Bullet: the component on the object whose frame the simulation uses (the
// "stage"), stepping every box collider and rigid body placed below it.
//
// The stage's position and rotation are the simulation's origin and axes, so a scene may sit
// anywhere in the object tree (a tray inside a 2D canvas); poses read and written by the bodies
// are in that frame. Objects between the stage and a body carry no scale.
//
// Stepping. The scene steps once per fixed step of the frame (0.02 s), in the frame's physics
// phase, before the components' FixedUpdate. Each step: every collider's pose is read from its
// object, and one that was moved by code since the last step is teleported there (a body keeps its
// velocities); the forces and torques added since the last step are applied once over the step
// (the force mode of continuous forces: velocity change = force / mass x step); the world is
// stepped; the objects of moving bodies take their new poses; then the trigger-enter events found
// in the contact manifolds are sent. Same inputs give the same poses, run after run.
//
// Triggers. A pair of colliders touches when its contact manifold holds a point at or below zero
// distance; a pair with a trigger among them that touches now and did not at the last step is an
// enter, sent to the TriggerListener3D components on both objects, after the step, in the order
// the pairs were found.
//
// Collider and body objects that are inactive (or disabled) are out of the simulation until they
// come back; the scene stops stepping while it is itself disabled.
#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

class BoxCollider3D;
class RigidBody3D;

// A component that hears trigger enters of the collider on its own object.
class TriggerListener3D {
public:
    virtual ~TriggerListener3D() = default;
    virtual void OnTriggerEnter(BoxCollider3D& other) = 0;
};

// A pose in a scene's frame.
struct Pose3D {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class PhysicsScene3D : public Component {
public:
    PhysicsScene3D();
    ~PhysicsScene3D() override;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Steps in the frame's physics phase; off for a test that calls Step itself.
    bool autoStep = true;

    // The scene an object's colliders belong to: the nearest one on the object or above it.
    static PhysicsScene3D* Of(const GameObject& object);

    // The object's pose in this scene's frame, and an object placed at a pose of this frame.
    Pose3D PoseOf(const GameObject& object) const;
    void PlaceAt(GameObject& object, const Pose3D& pose) const;

    // One step of `seconds`.
    void Step(float seconds);
    std::uint64_t stepCount() const { return m_steps; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class BoxCollider3D;
    friend class RigidBody3D;
    void Join(BoxCollider3D& collider);
    void Leave(BoxCollider3D& collider);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_hook = 0;
    std::uint64_t m_steps = 0;
};

} // namespace engine
