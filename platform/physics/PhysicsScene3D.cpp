/*
 * Runs a Bullet world for the box colliders below one object and keeps the objects and the Bullet
 * bodies in agreement. Join and Leave maintain a list of entries, one per collider; the Bullet
 * body itself is only built by the next Step. Step copies component state into Bullet, advances it
 * once, copies the moving bodies back, then compares touching trigger pairs with those of the
 * previous step and calls the listeners last. Poses cross between the two sides in the scene
 * object's frame, through PoseOf and PlaceAt.
 */
#include "platform/physics/PhysicsScene3D.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/RigidBody3D.h"

namespace engine {

namespace {

btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Bullet takes the quaternion as x, y, z, w while the glm constructor used in FromBt takes w
// first, so the order differs between the two conversions.
btTransform Bt(const Pose3D& pose) {
    const glm::quat& q = pose.rotation;
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(pose.position));
}

Pose3D FromBt(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return {Glm(t.getOrigin()), glm::normalize(glm::quat(q.w(), q.x(), q.y(), q.z()))};
}

// Poses read back from an object's matrices differ from the ones written in the last bits; a move
// by code is far larger than this.
bool SamePose(const Pose3D& a, const Pose3D& b) {
    // The dot product is the squared distance, so 1e-8 means 0.0001 units: a shift of 0.00005
    // counts as the same pose, one of 0.001 does not. The absolute value is needed because q and
    // -q are the same rotation.
    const glm::vec3 d = a.position - b.position;
    return glm::dot(d, d) < 1e-8f && std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

enum class Kind { Static, Kinematic, Dynamic };

// Shortens the vector without turning its axis: length 10 with a max of 7 is scaled by 0.7. A max
// of zero or less means no cap.
btVector3 Capped(btVector3 w, float max) {
    if (max > 0 && w.length() > max) w *= max / w.length();
    return w;
}

} // namespace

// Owns the Bullet objects. Members are destroyed in reverse order of declaration, so the world
// must stay declared after the dispatcher, broadphase, solver and configuration it points to.
struct PhysicsScene3D::Impl {
    struct Entry {
        // Step uses this raw pointer directly, which relies on Leave being called before the
        // collider goes. The handle below serves the places that must cope with a collider that is
        // already gone.
        BoxCollider3D* collider = nullptr;
        Handle<BoxCollider3D> handle;
        // Taken from nextOrder, which only grows, so a number is not reused and a collider that
        // leaves and rejoins counts as a new one.
        std::uint64_t order = 0;
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btRigidBody> body;
        // The size, kind and mass the body was last built from; Shape compares against them to
        // decide whether to rebuild.
        glm::vec3 shapeSize{0.0f};
        Kind kind = Kind::Static;
        float mass = 0.0f;
        // The pose on which object and body last agreed. Step takes a difference from it as a move
        // made by code.
        Pose3D written;
        bool inWorld = false;
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<Entry>> entries; // in the order the colliders joined
    std::uint64_t nextOrder = 1;
    // Trigger pairs that touched at the last step, as entry order numbers with the smaller first.
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching;

    // The entries are destroyed before the world, being declared after it, so their bodies have to
    // be taken out while both still exist.
    ~Impl() {
        for (auto& e : entries)
            if (e->inWorld) world.removeRigidBody(e->body.get());
    }

    Entry* Find(const BoxCollider3D& c) {
        for (auto& e : entries)
            if (e->collider == &c) return e.get();
        return nullptr;
    }

    void Remove(Entry& e) {
        if (e.inWorld) world.removeRigidBody(e.body.get());
        e.inWorld = false;
    }

    // Builds or rebuilds the world's body for what the components say now.
    void Shape(Entry& e, Kind kind, float mass, const Pose3D& pose) {
        // Each side is kept to at least 0.001, so a zero or negative size still gives a valid box.
        const glm::vec3 size = glm::max(e.collider->size, glm::vec3(1e-3f));
        // The usual case: nothing changed, so the body stays in the world with its contacts.
        if (e.body && e.shapeSize == size && e.kind == kind && e.mass == mass) return;
        // The body leaves the world before its shape, mass or flags change. Step sees inWorld
        // false and adds it again, which lets Bullet sort it anew as static or moving.
        Remove(e);
        if (!e.shape || e.shapeSize != size) {
            // Bullet boxes take half extents: a size of 2 x 1 x 4 is passed as 1, 0.5, 2.
            e.shape = std::make_unique<btBoxShape>(Bt(size * 0.5f));
            e.shapeSize = size;
        }
        // Zero mass means immovable to Bullet, so a dynamic body gets at least 0.0001.
        const float bodyMass = kind == Kind::Dynamic ? std::max(mass, 1e-4f) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (bodyMass > 0) e.shape->calculateLocalInertia(bodyMass, inertia);
        if (!e.body) {
            btRigidBody::btRigidBodyConstructionInfo info(bodyMass, nullptr, e.shape.get(), inertia);
            e.body = std::make_unique<btRigidBody>(info);
            // Leads from a contact back to its entry. Entries are held by unique_ptr, so this
            // address stays valid when the vector grows or shifts.
            e.body->setUserPointer(&e);
            e.body->setWorldTransform(Bt(pose));
            e.body->setInterpolationWorldTransform(Bt(pose));
            // Keeps Step from taking the first placement for a teleport.
            e.written = pose;
        } else {
            e.body->setCollisionShape(e.shape.get());
            e.body->setMassProps(bodyMass, inertia);
            // The world-space inertia follows from the new mass properties; Step reads it for
            // torques before Bullet advances the world.
            e.body->updateInertiaTensor();
        }
        // Both bits are cleared first because setMassProps marks a body of zero mass as static,
        // which would stay set on a kinematic one.
        int flags = e.body->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (kind == Kind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (kind == Kind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        e.body->setCollisionFlags(flags);
        // The forced call is needed because the ordinary setter refuses to leave
        // DISABLE_DEACTIVATION, where a formerly kinematic body would be stuck.
        e.body->forceActivationState(kind == Kind::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        if (kind != Kind::Dynamic) {
            e.body->setLinearVelocity(btVector3(0, 0, 0));
            e.body->setAngularVelocity(btVector3(0, 0, 0));
        }
        e.kind = kind;
        e.mass = mass;
    }
};

PhysicsScene3D::PhysicsScene3D() : m_impl(std::make_unique<Impl>()) {}

// Colliders that outlive the scene must not keep a pointer to it. After OnDestroy the list is
// already empty and this does nothing.
PhysicsScene3D::~PhysicsScene3D() {
    for (auto& e : m_impl->entries)
        if (BoxCollider3D* c = e->handle.Get()) c->m_scene = nullptr;
}

PhysicsScene3D* PhysicsScene3D::Of(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* scene = o->GetComponent<PhysicsScene3D>()) return scene;
    return nullptr;
}

// Undoes the scene object's transform: with the scene at x = 5 and the object at x = 8, neither
// rotated nor scaled, the result is x = 3.
Pose3D PhysicsScene3D::PoseOf(const GameObject& object) const {
    const glm::mat4 m = glm::inverse(gameObject().LocalToWorldMatrix()) * object.LocalToWorldMatrix();
    return {glm::vec3(m[3]), glm::normalize(glm::quat_cast(glm::mat3(m)))};
}

// The reverse of PoseOf: the pose goes to world space, then into the parent's space, because only
// local values can be stored. Local scale is left alone.
void PhysicsScene3D::PlaceAt(GameObject& object, const Pose3D& pose) const {
    const glm::mat4 world = gameObject().LocalToWorldMatrix() *
                            glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation);
    const glm::mat4 local =
        object.parent() ? glm::inverse(object.parent()->LocalToWorldMatrix()) * world : world;
    object.transform.localPosition = glm::vec3(local[3]);
    object.transform.localRotation = glm::normalize(glm::quat_cast(glm::mat3(local)));
}

void PhysicsScene3D::Awake() {
    m_impl->world.setGravity(Bt(gravity));
}

void PhysicsScene3D::OnEnable() {
    // autoStep is read on each call of the hook, so switching it needs no new registration.
    m_hook = world().AddFrameHook(FramePhase::Physics, [this] {
        if (autoStep) Step(static_cast<float>(world().clock().fixedDeltaTime()));
    });
}

void PhysicsScene3D::OnDisable() {
    world().RemoveFrameHook(m_hook);
    m_hook = 0;
}

void PhysicsScene3D::OnDestroy() {
    for (auto& e : m_impl->entries) {
        m_impl->Remove(*e);
        if (BoxCollider3D* c = e->handle.Get()) c->m_scene = nullptr;
    }
    m_impl->entries.clear();
    m_impl->touching.clear();
}

// Only records the collider; its body is made in the next Step from the values current then.
// Joining twice has no effect.
void PhysicsScene3D::Join(BoxCollider3D& collider) {
    if (m_impl->Find(collider)) return;
    auto e = std::make_unique<Impl::Entry>();
    e->collider = &collider;
    e->handle = Handle<BoxCollider3D>(&collider);
    e->order = m_impl->nextOrder++;
    m_impl->entries.push_back(std::move(e));
    collider.m_scene = this;
    // A body coming back into the world starts from the velocities it holds.
    if (RigidBody3D* rb = collider.body()) rb->m_stateDirty = true;
}

void PhysicsScene3D::Leave(BoxCollider3D& collider) {
    auto& entries = m_impl->entries;
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e->collider == &collider; });
    if (it == entries.end()) return;
    // Copied out because erasing the entry frees it, and the number is still needed to drop its
    // pairs.
    const std::uint64_t order = (*it)->order;
    m_impl->Remove(**it);
    entries.erase(it);
    std::erase_if(m_impl->touching,
                  [&](const auto& pair) { return pair.first == order || pair.second == order; });
    collider.m_scene = nullptr;
}

void PhysicsScene3D::Step(float seconds) {
    Impl& impl = *m_impl;
    impl.world.setGravity(Bt(gravity));

    // The components' state into the world.
    for (auto& owned : impl.entries) {
        Impl::Entry& e = *owned;
        BoxCollider3D& c = *e.collider;
        RigidBody3D* rb = c.body();
        // A collider without a rigid body is static scenery; with one, isKinematic decides.
        const Kind kind = !rb ? Kind::Static : rb->isKinematic() ? Kind::Kinematic : Kind::Dynamic;
        const Pose3D pose = PoseOf(c.gameObject());
        impl.Shape(e, kind, rb ? rb->mass : 0.0f, pose);
        btRigidBody& body = *e.body;
        body.setFriction(c.friction);
        body.setRestitution(c.restitution);
        // A trigger still produces contact manifolds, which the scan below depends on, but pushes
        // nothing. The flag is set anew each step, so a collider can change between solid and
        // trigger.
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        if (!SamePose(pose, e.written)) {
            // Moved by code: a teleport.
            body.setWorldTransform(Bt(pose));
            // Moving both transforms leaves no gap between them that Bullet could read as motion.
            body.setInterpolationWorldTransform(Bt(pose));
            if (kind == Kind::Dynamic) body.activate(true);
            e.written = pose;
        }
        if (!e.inWorld) {
            impl.world.addRigidBody(&body);
            e.inWorld = true;
        }
        if (!rb) continue;
        body.setDamping(rb->linearDamping, rb->angularDamping);
        // Velocities are only pushed when flagged as changed; otherwise the body keeps those
        // Bullet computed.
        if (rb->m_stateDirty) {
            body.setLinearVelocity(Bt(kind == Kind::Dynamic ? rb->m_velocity : glm::vec3(0.0f)));
            body.setAngularVelocity(Bt(kind == Kind::Dynamic ? rb->m_angularVelocity : glm::vec3(0.0f)));
            if (kind == Kind::Dynamic) body.activate(true);
            rb->m_stateDirty = false;
        }
        if (kind == Kind::Dynamic) {
            // The step's share of the forces goes straight into the velocities, so that the cap on
            // the angular speed holds before the step moves the body, not only after it.
            btVector3 v = body.getLinearVelocity(), w = body.getAngularVelocity();
            if (rb->m_force != glm::vec3(0.0f) || rb->m_torque != glm::vec3(0.0f)) {
                body.activate(true);
                // A force of 10 on a mass of 2 over 0.02 s adds 10 x 0.5 x 0.02 = 0.1 to the
                // velocity.
                v += Bt(rb->m_force) * (body.getInvMass() * seconds);
                w += body.getInvInertiaTensorWorld() * Bt(rb->m_torque) * seconds;
            }
            body.setLinearVelocity(v);
            body.setAngularVelocity(Capped(w, rb->maxAngularVelocity));
        }
        // Cleared for kinematic bodies too, so that forces do not pile up and act all at once when
        // the body turns dynamic.
        rb->m_force = rb->m_torque = glm::vec3(0.0f);
    }

    // One step of exactly `seconds` (no sub-steps, no interpolation).
    impl.world.stepSimulation(seconds, 0);
    ++m_steps;

    // The moving bodies back into their objects.
    for (auto& owned : impl.entries) {
        Impl::Entry& e = *owned;
        RigidBody3D* rb = e.collider->body();
        if (!rb || e.kind != Kind::Dynamic) {
            if (rb) rb->m_velocity = rb->m_angularVelocity = glm::vec3(0.0f);
            continue;
        }
        btRigidBody& body = *e.body;
        // Contacts solved during the step can spin the body past the cap again, so it is applied a
        // second time.
        const btVector3 w = Capped(body.getAngularVelocity(), rb->maxAngularVelocity);
        body.setAngularVelocity(w);
        rb->m_velocity = Glm(body.getLinearVelocity());
        rb->m_angularVelocity = Glm(w);
        // A sleeping body has not moved, so its object is not rewritten; its velocities were
        // already copied above.
        if (!body.isActive()) continue;
        PlaceAt(e.collider->gameObject(), FromBt(body.getWorldTransform()));
        // Read back through the object's matrices, so the next step compares values with the same
        // rounding instead of seeing a false move.
        e.written = PoseOf(e.collider->gameObject());
    }

    // Trigger enters from the contact manifolds.
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<std::pair<Impl::Entry*, Impl::Entry*>> enters;
    const int manifolds = impl.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = impl.dispatcher.getManifoldByIndexInternal(i);
        auto* a = static_cast<Impl::Entry*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<Impl::Entry*>(m->getBody1()->getUserPointer());
        if (!a || !b || !(a->collider->isTrigger() || b->collider->isTrigger())) continue;
        bool touches = false;
        // A manifold may also hold points that are close but still apart, so at least one at or
        // below zero distance is required.
        for (int p = 0; p < m->getNumContacts() && !touches; ++p)
            touches = m->getContactPoint(p).getDistance() <= 0.0f;
        if (!touches) continue;
        // Puts the lower number first, so 5 with 2 and 2 with 5 give the same key.
        if (a->order > b->order) std::swap(a, b);
        const auto key = std::make_pair(a->order, b->order);
        if (!now.insert(key).second) continue;
        if (!impl.touching.count(key)) enters.emplace_back(a, b);
    }
    // Replaced before any listener runs. Pairs that separated drop out here, so touching again
    // later is a new enter.
    impl.touching = std::move(now);

    // Listeners may change the scene (a collider made solid, an object hidden): each call checks
    // that both colliders still live.
    std::vector<std::pair<Handle<BoxCollider3D>, Handle<BoxCollider3D>>> calls;
    for (auto [a, b] : enters)
        calls.emplace_back(a->handle, b->handle);
    for (auto& [ha, hb] : calls) {
        auto tell = [](const Handle<BoxCollider3D>& self, const Handle<BoxCollider3D>& other) {
            BoxCollider3D* s = self.Get();
            BoxCollider3D* o = other.Get();
            if (!s || !o) return;
            for (auto* listener : s->gameObject().GetComponents<TriggerListener3D>()) {
                try {
                    listener->OnTriggerEnter(*o);
                } catch (const std::exception& ex) {
                    LogError(std::string("### OnTriggerEnter failed on ") + s->gameObject().name() + " : " +
                             ex.what());
                }
                // Checked after each listener, as the one just called may have destroyed either
                // collider.
                if (!self.Get() || !other.Get()) return;
            }
        };
        tell(ha, hb);
        tell(hb, ha);
    }
}

} // namespace engine
