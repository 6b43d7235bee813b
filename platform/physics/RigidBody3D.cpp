/*
 * Setters mark the body's state dirty so that the scene pushes it into the world, while AddForce
 * and AddTorque only add to running sums.
 */
#include "platform/physics/RigidBody3D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider3D.h"

namespace engine {

void RigidBody3D::Changed() {
    m_stateDirty = true;
}

void RigidBody3D::SetKinematic(bool kinematic) {
    // Setting the current mode again leaves the velocities and the dirty flag as they are.
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    if (kinematic) m_velocity = m_angularVelocity = glm::vec3(0.0f);
    Changed();
}

void RigidBody3D::SetVelocity(const glm::vec3& v) {
    m_velocity = v;
    Changed();
}

void RigidBody3D::SetAngularVelocity(const glm::vec3& w) {
    m_angularVelocity = w;
    Changed();
}

void RigidBody3D::AddForce(const glm::vec3& force) {
    m_force += force;
}

void RigidBody3D::AddTorque(const glm::vec3& torque) {
    m_torque += torque;
}

BoxCollider3D* RigidBody3D::collider() const {
    return gameObject().GetComponent<BoxCollider3D>();
}

} // namespace engine
