/*
 * Enters the collider into its object's 3D scene while it is enabled and takes it out when
 * disabled; without a scene, both steps do nothing.
 */
#include "platform/physics/BoxCollider3D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsScene3D.h"
#include "platform/physics/RigidBody3D.h"

namespace engine {

void BoxCollider3D::SetTrigger(bool trigger) {
    m_isTrigger = trigger;
}

RigidBody3D* BoxCollider3D::body() const {
    return gameObject().GetComponent<RigidBody3D>();
}

void BoxCollider3D::OnEnable() {
    if (PhysicsScene3D* scene = PhysicsScene3D::Of(gameObject())) scene->Join(*this);
}

void BoxCollider3D::OnDisable() {
    if (m_scene) m_scene->Leave(*this);
}

} // namespace engine
