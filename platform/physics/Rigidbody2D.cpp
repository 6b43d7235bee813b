/*
 * Ties one Box2D body to its object and carries places both ways. CreateBody and SyncFromObject
 * take the object's place into the body, WriteToObject brings the body's place back, and all three
 * keep the last agreed place and world stamp so that a move by other code can be told from a
 * write-back. Lengths are divided by pixelsPerMeter on the way into Box2D and multiplied by it on
 * the way out. Before CreateBody has run, the setters and AddForce do nothing, so a velocity given
 * then is lost.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include "platform/core/World.h"
#include "platform/physics/Body2DPlace.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine::physics2d {

namespace {

constexpr float kDegrees = 57.29577951308232f;
// A write-back read again differs from the body only by float rounding; beyond this the object
// was moved by other code.
constexpr float kMovedUnits = 0.01f;
constexpr float kMovedRadians = 1e-4f;

b2BodyType Box2DType(Rigidbody2D::BodyType type) {
    switch (type) {
    case Rigidbody2D::BodyType::Kinematic:
        return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static:
        return b2_staticBody;
    case Rigidbody2D::BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

// Falls back to 100, the default pixelsPerMeter, when the handle is empty, so callers can divide
// by the result.
float Ppm(const Handle<PhysicsWorld2D>& physics) {
    const PhysicsWorld2D* p = physics.Get();
    return p ? p->pixelsPerMeter : 100.0f;
}

} // namespace

void Rigidbody2D::Awake() {
    PhysicsWorld2D& physics = PhysicsWorld2D::Of(world());
    m_physics = &physics;
    physics.Add(this);
}

void Rigidbody2D::OnEnable() {
    if (m_body) {
        m_body->SetEnabled(true);
        // The object may have been placed anew while the body was off.
        if (PhysicsWorld2D* physics = m_physics.Get()) SyncFromObject(*physics);
    }
}

void Rigidbody2D::OnDisable() {
    if (m_body && m_physics) m_body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    PhysicsWorld2D* physics = m_physics.Get();
    // The physics world owns the Box2D world, so with it gone there is no body left to destroy.
    if (!physics) return;
    physics->Remove(this);
    if (m_body) physics->box2d().DestroyBody(m_body);
    m_body = nullptr;
}

void Rigidbody2D::CreateBody(PhysicsWorld2D& physics) {
    const Place2D place = PlaceOf(gameObject());
    b2BodyDef def;
    // These settings are copied once; changing the fields later does not alter a body already made
    // here.
    def.type = Box2DType(bodyType);
    def.position.Set(place.position.x / physics.pixelsPerMeter, place.position.y / physics.pixelsPerMeter);
    def.angle = place.angle;
    def.gravityScale = gravityScale;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.fixedRotation = fixedRotation;
    def.bullet = bullet;
    m_body = physics.box2d().CreateBody(&def);
    m_written = place.position;
    m_writtenAngle = place.angle;
    m_checkedStamp = gameObject().WorldStamp();
}

void Rigidbody2D::SyncFromObject(PhysicsWorld2D& physics) {
    if (!m_body) return;
    // Unmoved since the last write-back or look: nothing to compare.
    const std::uint64_t stamp = gameObject().WorldStamp();
    if (stamp == m_checkedStamp) return;
    m_checkedStamp = stamp;
    const Place2D place = PlaceOf(gameObject());
    // A smaller move leaves m_written as it was, so slow drift adds up: two moves of 0.006 units
    // between write-backs make 0.012 and teleport the body.
    if (glm::length(place.position - m_written) <= kMovedUnits &&
        std::fabs(place.angle - m_writtenAngle) <= kMovedRadians)
        return;
    m_body->SetTransform(
        b2Vec2(place.position.x / physics.pixelsPerMeter, place.position.y / physics.pixelsPerMeter),
        place.angle);
    // SetTransform does not wake a sleeping body, which would otherwise hang where it was put.
    m_body->SetAwake(true);
    m_written = place.position;
    m_writtenAngle = place.angle;
}

void Rigidbody2D::WriteToObject(PhysicsWorld2D& physics) {
    // Skipping these leaves the object's stamp unchanged, so the next SyncFromObject can return
    // early.
    if (!m_body || m_body->GetType() == b2_staticBody || !m_body->IsAwake()) return;
    const b2Vec2 p = m_body->GetPosition();
    Place2D place{{p.x * physics.pixelsPerMeter, p.y * physics.pixelsPerMeter}, m_body->GetAngle()};
    MoveObjectTo(gameObject(), place);
    // Read back what the object now says, so that rounding is not taken for a move.
    const Place2D now = PlaceOf(gameObject());
    m_written = now.position;
    m_writtenAngle = now.angle;
    // Taken after MoveObjectTo, which itself changes the stamp.
    m_checkedStamp = gameObject().WorldStamp();
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!m_body) return glm::vec2(0.0f);
    const b2Vec2 v = m_body->GetLinearVelocity();
    return glm::vec2(v.x, v.y) * Ppm(m_physics);
}

void Rigidbody2D::SetVelocity(glm::vec2 v) {
    if (!m_body) return;
    const float ppm = Ppm(m_physics);
    m_body->SetLinearVelocity(b2Vec2(v.x / ppm, v.y / ppm));
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kDegrees : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degrees) {
    if (m_body) m_body->SetAngularVelocity(degrees / kDegrees);
}

void Rigidbody2D::AddForce(glm::vec2 force) {
    if (!m_body) return;
    const float ppm = Ppm(m_physics);
    // With 100 pixels per metre, a force of 400 on mass 2 becomes 4 N, giving 2 m/s^2 or 200
    // units/s^2. The flag wakes a sleeping body.
    m_body->ApplyForceToCenter(b2Vec2(force.x / ppm, force.y / ppm), true);
}

glm::vec2 Rigidbody2D::position() const {
    if (!m_body) return PlaceOf(gameObject()).position;
    const b2Vec2 p = m_body->GetPosition();
    return glm::vec2(p.x, p.y) * Ppm(m_physics);
}

float Rigidbody2D::mass() const {
    return m_body ? m_body->GetMass() : 0.0f;
}

} // namespace engine::physics2d
