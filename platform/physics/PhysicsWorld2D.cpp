/*
 * Steps a Box2D world for the components registered with it and reports sensor contacts to their
 * handlers. Components add themselves to plain pointer lists, and Step walks these to create or
 * sync bodies and fixtures, apply effectors, advance Box2D and write results back. Contacts reach
 * ContactListener while Box2D is busy, so they pass through the m_events queue and are handed out
 * by Deliver at the end of the step. Layer names map to indices, and a symmetric table of bit
 * masks says which layers collide.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <exception>

#include <box2d/box2d.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine::physics2d {

namespace {

// The fixture's user data is read as a Collider2D pointer, so whatever creates a fixture must
// store exactly that type there, or null; Queue skips null.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

template <class T> void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

// Box2D reports sensor contacts from inside its step (and from body changes outside it); they are
// only queued here, to be delivered when Box2D is no longer walking its lists.
class PhysicsWorld2D::ContactListener : public b2ContactListener {
public:
    explicit ContactListener(PhysicsWorld2D& owner) : m_owner(owner) {}
    void BeginContact(b2Contact* contact) override { Queue(contact, true); }
    void EndContact(b2Contact* contact) override { Queue(contact, false); }

private:
    // Contacts between two solid fixtures are ignored. The sensor is moved into the trigger role;
    // if both are sensors, Box2D's order stands, and Deliver informs both sides either way.
    void Queue(b2Contact* contact, bool enter) {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) return;
        if (!a->IsSensor()) std::swap(a, b);
        Collider2D* trigger = ColliderOf(a);
        Collider2D* other = ColliderOf(b);
        if (trigger && other) m_owner.QueueTrigger(trigger, other, enter);
    }
    PhysicsWorld2D& m_owner;
};

// Gravity starts at zero because Step sets it before each advance. A default body definition is
// static, so the ground body stays put.
PhysicsWorld2D::PhysicsWorld2D() : m_world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    std::fill(std::begin(m_masks), std::end(m_masks), std::uint16_t{0xFFFF});
    m_listener = std::make_unique<ContactListener>(*this);
    m_world->SetContactListener(m_listener.get());
    b2BodyDef ground;
    m_ground = m_world->CreateBody(&ground);
}

// The listener is declared after the Box2D world and therefore destroyed before it, so the world
// has to let go of it first.
PhysicsWorld2D::~PhysicsWorld2D() {
    // Destroying the world ends contacts; nothing may be queued or reached from here on.
    m_world->SetContactListener(nullptr);
}

// The object is kept across scene loads, and registering the component as a singleton makes later
// calls return the same one through Find.
PhysicsWorld2D& PhysicsWorld2D::Of(World& world) {
    if (PhysicsWorld2D* found = Find(world)) return *found;
    GameObject* object = world.CreateObject("Physics2D");
    world.DontDestroyOnLoad(object);
    auto* physics = object->AddComponent<PhysicsWorld2D>();
    world.FinishCreation(physics);
    world.RegisterSingleton(typeid(PhysicsWorld2D), physics);
    return *physics;
}

PhysicsWorld2D* PhysicsWorld2D::Find(World& world) {
    return static_cast<PhysicsWorld2D*>(world.RegisteredSingleton(typeid(PhysicsWorld2D)));
}

void PhysicsWorld2D::Awake() {
    World& w = world();
    m_hook = w.AddFrameHook(FramePhase::Physics,
                            [this, &w] { Step(static_cast<float>(w.clock().fixedDeltaTime())); });
}

void PhysicsWorld2D::OnDestroy() {
    World& w = world();
    if (m_hook) w.RemoveFrameHook(m_hook);
    m_hook = 0;
    // Only clears the registration if it is this component's own, so another registered instance
    // stays reachable.
    if (w.RegisteredSingleton(typeid(PhysicsWorld2D)) == this) w.ClearSingleton(typeid(PhysicsWorld2D));
    // The bodies and fixtures go with the Box2D world; the components must not reach them.
    for (Rigidbody2D* body : m_bodies)
        body->ForgetBody();
    for (Collider2D* collider : m_colliders)
        collider->ForgetFixture();
    m_bodies.clear();
    m_colliders.clear();
    m_effectors.clear();
    m_events.clear();
}

// A lookup that also assigns: an unknown name takes the next index. "Default" holds 0, so 15 more
// names fit and the next new one gets -1.
int PhysicsWorld2D::NameToLayer(std::string_view name) {
    for (std::size_t i = 0; i < m_layerNames.size(); ++i)
        if (m_layerNames[i] == name) return static_cast<int>(i);
    if (m_layerNames.size() >= kMaxLayers) {
        LogWarning("# Physics2D : no layer left for \"" + std::string(name) + "\"");
        return -1;
    }
    m_layerNames.emplace_back(name);
    return static_cast<int>(m_layerNames.size()) - 1;
}

std::string PhysicsWorld2D::LayerToName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(m_layerNames.size())) return {};
    return m_layerNames[static_cast<std::size_t>(layer)];
}

// Both masks change together to keep the table symmetric. Ignoring layers 1 and 2 clears bit 2 in
// the first mask, giving 0xFFFB from 0xFFFF, and bit 1 in the second, giving 0xFFFD. The -1 of a
// failed name lookup is dropped by the range check.
void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
    const auto bitA = static_cast<std::uint16_t>(1u << a), bitB = static_cast<std::uint16_t>(1u << b);
    if (ignore) {
        m_masks[a] = static_cast<std::uint16_t>(m_masks[a] & ~bitB);
        m_masks[b] = static_cast<std::uint16_t>(m_masks[b] & ~bitA);
    } else {
        m_masks[a] = static_cast<std::uint16_t>(m_masks[a] | bitB);
        m_masks[b] = static_cast<std::uint16_t>(m_masks[b] | bitA);
    }
    RefilterAll();
}

// Naming a layer here is enough to create it, so rules can be set before any collider uses the
// layer.
void PhysicsWorld2D::IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
    IgnoreLayerCollision(NameToLayer(a), NameToLayer(b), ignore);
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
    return (m_masks[a] & (1u << b)) == 0;
}

// A layer out of range, such as -1, gets an empty mask, which matches no layer.
std::uint16_t PhysicsWorld2D::MaskOf(int layer) const {
    if (layer < 0 || layer >= kMaxLayers) return 0;
    return m_masks[layer];
}

void PhysicsWorld2D::Add(Rigidbody2D* body) {
    if (std::find(m_bodies.begin(), m_bodies.end(), body) == m_bodies.end()) m_bodies.push_back(body);
}
void PhysicsWorld2D::Remove(Rigidbody2D* body) {
    Erase(m_bodies, body);
}
void PhysicsWorld2D::Add(Collider2D* collider) {
    if (std::find(m_colliders.begin(), m_colliders.end(), collider) == m_colliders.end())
        m_colliders.push_back(collider);
}
void PhysicsWorld2D::Remove(Collider2D* collider) {
    Erase(m_colliders, collider);
}
void PhysicsWorld2D::Add(AreaEffector2D* effector) {
    if (std::find(m_effectors.begin(), m_effectors.end(), effector) == m_effectors.end())
        m_effectors.push_back(effector);
}
void PhysicsWorld2D::Remove(AreaEffector2D* effector) {
    Erase(m_effectors, effector);
}

// Stored as handles because either collider may be destroyed before the event is delivered.
void PhysicsWorld2D::QueueTrigger(Collider2D* trigger, Collider2D* other, bool enter) {
    m_events.push_back({Handle<Collider2D>(trigger), Handle<Collider2D>(other), enter});
}

void PhysicsWorld2D::RefilterAll() {
    for (Collider2D* collider : m_colliders)
        collider->ApplyFilter(*this);
}

void PhysicsWorld2D::Step(float dt) {
    Sync();
    for (std::size_t i = 0; i < m_effectors.size(); ++i) {
        AreaEffector2D* effector = m_effectors[i];
        if (effector->isActiveAndEnabled()) effector->Apply(*this);
    }
    // Canvas units become metres: -981 at 100 units per metre is -9.81.
    m_world->SetGravity(b2Vec2(gravity.x / pixelsPerMeter, gravity.y / pixelsPerMeter));
    m_world->Step(dt, velocityIterations, positionIterations);
    ++m_stepCount;
    WriteBack();
    Deliver();
}

// New bodies first, so that the colliders made after them find the body of their object.
void PhysicsWorld2D::Sync() {
    // The loops go by index and read the size each time, so a component added during a call
    // neither breaks the walk nor waits for the next step.
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        Rigidbody2D* body = m_bodies[i];
        if (!body->isActiveAndEnabled()) continue;
        if (!body->body())
            body->CreateBody(*this);
        else
            body->SyncFromObject(*this);
    }
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        Collider2D* collider = m_colliders[i];
        if (!collider->isActiveAndEnabled()) continue;
        if (!collider->fixture())
            collider->CreateFixture(*this);
        else
            collider->SyncFromObject(*this);
    }
}

void PhysicsWorld2D::WriteBack() {
    for (std::size_t i = 0; i < m_bodies.size(); ++i) {
        Rigidbody2D* body = m_bodies[i];
        // A body that is disabled or has no Box2D body yet leaves its object's placement alone.
        if (body->body() && body->isActiveAndEnabled()) body->WriteToObject(*this);
    }
}

void PhysicsWorld2D::Deliver() {
    if (m_events.empty()) return;
    // A handler may change layers or bodies, which queues more events: those wait for the next step.
    std::vector<TriggerEvent> events;
    // Swapping leaves m_events empty for new arrivals, so the loop below walks a list that
    // handlers cannot change.
    events.swap(m_events);
    for (const TriggerEvent& event : events) {
        auto call = [&](const Handle<Collider2D>& self, const Handle<Collider2D>& other) {
            Collider2D* me = self.Get();
            Collider2D* them = other.Get();
            // If either collider is gone the event is dropped, exits included. The handles are
            // resolved inside the call, so the second direction notices what the first handler
            // destroyed.
            if (!me || !them) return;
            const auto& handler = event.enter ? me->onTriggerEnter : me->onTriggerExit;
            if (!handler) return;
            // A failing handler is logged and the remaining events are still delivered.
            try {
                handler(*them);
            } catch (const std::exception& e) {
                LogError(std::string("# Physics2D : a trigger handler failed : ") + e.what());
            }
        };
        call(event.trigger, event.other);
        call(event.other, event.trigger);
    }
}

} // namespace engine::physics2d
