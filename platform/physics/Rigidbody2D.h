#pragma once
// Rigidbody2D: a Box2D body for its object. The body is made at the physics world's next step
// from the object's canvas position and angle about z; the colliders on the same object become
// its fixtures. While the component is disabled (or its object inactive) the body is disabled:
// it neither moves nor touches anything, and its contacts end.
//
// Moving bodies write their place back to the object after each step; an object moved by other
// code between steps takes its body with it (a teleport: the velocity stays).
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class b2Body;

namespace engine::physics2d {

class PhysicsWorld2D;

class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };

    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    // Continuous collision against other moving bodies (fast balls do not pass through walls
    // either way).
    bool bullet = false;

    // In canvas units per second; zero before the body exists.
    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 v);
    float angularVelocity() const; // degrees per second
    void SetAngularVelocity(float degrees);
    // A force in canvas units (mass x units / s^2), at the centre, for the next step.
    void AddForce(glm::vec2 force);
    // The body's canvas position (the object's before the body exists).
    glm::vec2 position() const;
    // The mass Box2D gave the body from its fixtures.
    float mass() const;

    b2Body* body() const { return m_body; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- for the physics world ---
    void CreateBody(PhysicsWorld2D& physics);
    // Teleports the body when its object was moved since the last write-back.
    void SyncFromObject(PhysicsWorld2D& physics);
    void WriteToObject(PhysicsWorld2D& physics);
    void ForgetBody() { m_body = nullptr; }

private:
    Handle<PhysicsWorld2D> m_physics;
    b2Body* m_body = nullptr;
    glm::vec2 m_written{0.0f};
    float m_writtenAngle = 0.0f;
    std::uint64_t m_checkedStamp = 0; // the object's world stamp when last compared with the body
};

} // namespace engine::physics2d
