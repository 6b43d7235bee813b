#pragma once
// A rigid body of a 3D physics scene: it moves the box collider of its object under gravity,
// contacts, forces and torques. Velocities are in the scene's frame (PhysicsScene3D); the body
// holds the latest of them, written back by every step, so they read the same whether or not the
// body is in a running scene.
//
// Kinematic: the body no longer moves by itself; it follows its object, and its velocities read
// zero. Returning from kinematic, or receiving a force, wakes a body that had gone to sleep, since
// a sleeping body ignores forces.
//
// Forces and torques accumulate until the next step, which applies them once over that step (the
// velocity change is force / mass x step) and clears them. Angular speed is capped at
// maxAngularVelocity after each step.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

class BoxCollider3D;

class RigidBody3D : public Component {
public:
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float maxAngularVelocity = 7.0f;

    bool isKinematic() const { return m_isKinematic; }
    void SetKinematic(bool kinematic);

    glm::vec3 velocity() const { return m_velocity; }
    glm::vec3 angularVelocity() const { return m_angularVelocity; }
    void SetVelocity(const glm::vec3& v);
    void SetAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force);
    void AddTorque(const glm::vec3& torque);
    // What was added since the last step.
    glm::vec3 pendingForce() const { return m_force; }
    glm::vec3 pendingTorque() const { return m_torque; }

    // The collider this body moves (the one on its object), or null.
    BoxCollider3D* collider() const;

private:
    friend class PhysicsScene3D;
    void Changed();
    bool m_isKinematic = false;
    glm::vec3 m_velocity{0.0f}, m_angularVelocity{0.0f};
    glm::vec3 m_force{0.0f}, m_torque{0.0f};
    // Set by the setters, cleared by the scene once it has pushed the state into the world.
    bool m_stateDirty = true;
};

} // namespace engine
