#pragma once
// A box collider of a 3D physics scene (PhysicsScene3D): a box of `size` centred on its object,
// solid or a trigger. Without a RigidBody3D on the same object it is static (the tray's floor and
// walls); with one it moves as that body.
//
// A trigger has no contact response: bodies pass through it and the scene reports the first
// touch of each pair as an enter (TriggerListener3D). The switch may be flipped at any time and
// takes effect at the next step.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

class PhysicsScene3D;
class RigidBody3D;

class BoxCollider3D : public Component {
public:
    glm::vec3 size{1.0f};
    float friction = 0.6f;
    float restitution = 0.0f;

    bool isTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);

    PhysicsScene3D* scene() const { return m_scene; }
    // The body that moves this collider, or null for a static one.
    RigidBody3D* body() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene3D;
    bool m_isTrigger = false;
    PhysicsScene3D* m_scene = nullptr;
};

} // namespace engine
