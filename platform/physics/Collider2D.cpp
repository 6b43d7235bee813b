#include "platform/physics/Collider2D.h"

#include <cmath>

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include "platform/core/World.h"
#include "platform/physics/Body2DPlace.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine::physics2d {

namespace {

b2Filter FilterOf(PhysicsWorld2D& physics, const std::string& layer) {
    b2Filter filter;
    const int index = physics.NameToLayer(layer);
    if (index < 0) {
        // No layer could be given: the fixture collides with nothing rather than with everything.
        filter.categoryBits = 0;
        filter.maskBits = 0;
        return filter;
    }
    // Layer 3 becomes category bit 0x0008; the mask holds the layers it may meet.
    filter.categoryBits = static_cast<std::uint16_t>(1u << index);
    filter.maskBits = physics.MaskOf(index);
    return filter;
}

} // namespace

void Collider2D::Awake() {
    PhysicsWorld2D& physics = PhysicsWorld2D::Of(world());
    m_physics = &physics;
    physics.Add(this);
}

void Collider2D::OnDisable() {
    DestroyFixture();
}

void Collider2D::OnDestroy() {
    DestroyFixture();
    if (PhysicsWorld2D* physics = m_physics.Get()) physics->Remove(this);
}

void Collider2D::SetLayer(std::string name) {
    m_layer = std::move(name);
    if (PhysicsWorld2D* physics = m_physics.Get()) ApplyFilter(*physics);
}

void Collider2D::ApplyFilter(PhysicsWorld2D& physics) {
    // SetFilterData also flags the fixture's contacts, so Box2D filters them again at its next
    // step (a ball that moved to a layer that passes the gate stops touching it there).
    if (m_fixture) m_fixture->SetFilterData(FilterOf(physics, m_layer));
}

// Also null while no fixture exists, even if the object has a Rigidbody2D.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!m_fixture || m_ownBody) return nullptr;
    return gameObject().GetComponent<Rigidbody2D>();
}

void Collider2D::CreateFixture(PhysicsWorld2D& physics) {
    if (m_fixture) return;
    b2Body* body = nullptr;
    glm::vec2 center = offset;
    const float scale = ScaleOf(gameObject()) / physics.pixelsPerMeter;
    if (Rigidbody2D* rigidbody = gameObject().GetComponent<Rigidbody2D>()) {
        // Wait for the body (made in the same step when the body is enabled).
        if (!rigidbody->body()) return;
        body = rigidbody->body();
    } else {
        const Place2D place = PlaceOf(gameObject());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(place.position.x / physics.pixelsPerMeter,
                         place.position.y / physics.pixelsPerMeter);
        def.angle = place.angle;
        m_ownBody = physics.box2d().CreateBody(&def);
        m_written = place.position;
        m_checkedStamp = gameObject().WorldStamp();
        body = m_ownBody;
    }
    std::unique_ptr<b2Shape> shape = MakeShape(scale, center * scale);
    if (!shape) {
        if (m_ownBody) physics.box2d().DestroyBody(m_ownBody);
        m_ownBody = nullptr;
        return;
    }
    b2FixtureDef def;
    def.shape = shape.get();
    def.isSensor = isTrigger;
    def.density = density;
    def.friction = friction;
    def.restitution = bounciness;
    def.filter = FilterOf(physics, m_layer);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_fixture = body->CreateFixture(&def);
}

// Without a physics world there is nothing to destroy through, so the pointers are just dropped.
void Collider2D::DestroyFixture() {
    PhysicsWorld2D* physics = m_physics.Get();
    if (!physics) {
        ForgetFixture();
        return;
    }
    if (m_ownBody) {
        physics->box2d().DestroyBody(m_ownBody); // its fixture goes with it
    } else if (m_fixture) {
        m_fixture->GetBody()->DestroyFixture(m_fixture);
    }
    ForgetFixture();
}

void Collider2D::SyncFromObject(PhysicsWorld2D& physics) {
    if (!m_ownBody) return;
    // Unmoved since the last look: nothing to compare.
    const std::uint64_t stamp = gameObject().WorldStamp();
    if (stamp == m_checkedStamp) return;
    m_checkedStamp = stamp;
    const Place2D place = PlaceOf(gameObject());
    if (glm::length(place.position - m_written) <= 0.01f) return;
    m_ownBody->SetTransform(
        b2Vec2(place.position.x / physics.pixelsPerMeter, place.position.y / physics.pixelsPerMeter),
        place.angle);
    m_written = place.position;
}

} // namespace engine::physics2d
