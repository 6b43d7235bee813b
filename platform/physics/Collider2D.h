#pragma once
// Collider2D: the shape of a 2D body, as one Box2D fixture. On an object with a Rigidbody2D it is
// a fixture of that body; otherwise it has a static body of its own at its object's place (moved
// with the object between steps). The shape kinds (CircleCollider2D, BoxCollider2D,
// EdgeCollider2D) say only how they make their Box2D shape.
//
// A trigger collider (isTrigger) senses without touching: when another collider starts or stops
// overlapping it, both hear of it (onTriggerEnter, onTriggerExit) after the physics step.
//
// The collider's layer decides what it collides with (PhysicsWorld2D's matrix). SetLayer applies
// at once: the fixture takes the new filter and Box2D drops the contacts the filter now forbids
// at the next step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine::physics2d {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger = false;
    float density = 1.0f;
    float friction = 0.2f;
    float bounciness = 0.0f;
    glm::vec2 offset{0.0f}; // in the object's local units

    std::function<void(Collider2D& other)> onTriggerEnter;
    std::function<void(Collider2D& other)> onTriggerExit;

    const std::string& layer() const { return m_layer; }
    void SetLayer(std::string name);

    b2Fixture* fixture() const { return m_fixture; }
    // The Rigidbody2D the fixture belongs to, or null for a collider with a static body of its own.
    Rigidbody2D* attachedRigidbody() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- for the physics world ---
    // Makes the fixture when there is none yet (and the body it needs exists).
    void CreateFixture(PhysicsWorld2D& physics);
    void DestroyFixture();
    void ApplyFilter(PhysicsWorld2D& physics);
    // Moves an own static body to the object when the object was moved.
    void SyncFromObject(PhysicsWorld2D& physics);
    void ForgetFixture() { m_fixture = nullptr, m_ownBody = nullptr; }

protected:
    // The shape in metres, relative to the body's origin: `scale` turns local units into metres
    // (the object's world scale over pixels per metre) and `center` is the offset in metres.
    virtual std::unique_ptr<b2Shape> MakeShape(float scale, glm::vec2 center) const = 0;

private:
    Handle<PhysicsWorld2D> m_physics;
    std::string m_layer = "Default";
    b2Fixture* m_fixture = nullptr;
    b2Body* m_ownBody = nullptr;
    glm::vec2 m_written{0.0f};
    std::uint64_t m_checkedStamp = 0; // the object's world stamp when last compared with the body
};

} // namespace engine::physics2d
