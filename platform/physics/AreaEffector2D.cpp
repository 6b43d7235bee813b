/*
 * Pushes the dynamic bodies touching the object's trigger colliders, found by walking Box2D's
 * contact lists. Awake seeds the generator and registers with the physics world; Apply then does
 * the whole job once per call and keeps only the count of bodies pushed. Touching state dates from
 * Box2D's last contact update, so a body that has just moved in is first pushed a step later.
 */
#include "platform/physics/AreaEffector2D.h"

#include <cmath>
#include <sstream>

#include <box2d/box2d.h>

#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace engine::physics2d {

namespace {

// Names on layers 1 and 3 give the bits 0b1010. A name with a negative index adds nothing, so a
// mask made only of such names matches no body.
std::uint16_t LayerBits(PhysicsWorld2D& physics, const std::string& names) {
    if (names.empty()) return 0xFFFF;
    std::uint16_t bits = 0;
    std::istringstream in(names);
    std::string name;
    while (in >> name) {
        const int layer = physics.NameToLayer(name);
        if (layer >= 0) bits = static_cast<std::uint16_t>(bits | (1u << layer));
    }
    return bits;
}

} // namespace

// A seed of 0 runs the same sequence as 1; the field still keeps 0.
void AreaEffector2D::SetSeed(std::uint32_t value) {
    seed = value;
    m_random.seed(value == 0 ? 1 : value);
}

void AreaEffector2D::Awake() {
    SetSeed(seed);
    PhysicsWorld2D& physics = PhysicsWorld2D::Of(world());
    m_physics = &physics;
    physics.Add(this);
}

void AreaEffector2D::OnDestroy() {
    if (PhysicsWorld2D* physics = m_physics.Get()) physics->Remove(this);
}

void AreaEffector2D::Apply(PhysicsWorld2D& physics) {
    m_affected = 0;
    const std::uint16_t mask = LayerBits(physics, colliderMask);
    const float radians = forceAngle / 57.29577951308232f;
    const b2Vec2 direction(std::cos(radians), std::sin(radians));
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    std::vector<b2Body*> pushed;
    for (Collider2D* sensor : gameObject().GetComponents<Collider2D>()) {
        b2Fixture* own = sensor->fixture();
        if (!sensor->isTrigger || !own || !sensor->isActiveAndEnabled()) continue;
        // The list covers every fixture of the body, so contacts that don't involve this sensor
        // yield null below and are skipped.
        for (b2ContactEdge* edge = own->GetBody()->GetContactList(); edge; edge = edge->next) {
            b2Contact* contact = edge->contact;
            if (!contact->IsTouching()) continue;
            b2Fixture* other = contact->GetFixtureA() == own   ? contact->GetFixtureB()
                               : contact->GetFixtureB() == own ? contact->GetFixtureA()
                                                               : nullptr;
            if (!other || other->IsSensor()) continue;
            b2Body* body = other->GetBody();
            if (body->GetType() != b2_dynamicBody) continue;
            if ((other->GetFilterData().categoryBits & mask) == 0) continue;
            // A body with several colliders, or inside several triggers, gets one push and one
            // random draw per step.
            bool seen = false;
            for (b2Body* done : pushed)
                seen = seen || done == body;
            if (seen) continue;
            pushed.push_back(body);

            // With 100 pixels per metre, a magnitude of 500 and a variation of 100 give 4 to 6
            // newtons.
            const float magnitude =
                (forceMagnitude + forceVariation * spread(m_random)) / physics.pixelsPerMeter;
            body->ApplyForceToCenter(magnitude * direction, true);
            // Multiplying by mass makes the slowdown the same for light and heavy bodies.
            if (drag > 0.0f)
                body->ApplyForceToCenter(-drag * body->GetMass() * body->GetLinearVelocity(), true);
            if (angularDrag > 0.0f)
                body->ApplyTorque(-angularDrag * body->GetInertia() * body->GetAngularVelocity(), true);
        }
    }
    m_affected = static_cast<int>(pushed.size());
}

} // namespace engine::physics2d
