#pragma once
// PhysicsWorld2D: the 2D rigid-body world of one engine World, on Box2D. It is made on first use
// (Of) as a persistent object and steps on the frame's fixed step (0.02 s, the Physics phase of
// World::Frame), before the components' FixedUpdate:
//   1 bodies and fixtures of new components are made, and a body whose object was moved by other
//     code since the last step is teleported there (a grid laying its children out);
//   2 the area effectors apply their forces to the bodies overlapping their sensors;
//   3 Box2D steps;
//   4 the moving bodies write their positions and angles back to their objects;
//   5 the trigger events Box2D reported during the step (and while bodies were disabled or
//     destroyed since the last step) are delivered, in the order they happened. Delivering them
//     after the step lets a handler change layers, hide objects or destroy bodies safely.
//
// Units: the components speak canvas units (positions, sizes, velocities, forces and gravity in
// units, units per second and so on); Box2D works in metres, pixelsPerMeter to a metre.
//
// Collision layers are named ("Default" is layer 0; a new name takes the next of 16 layers); two
// layers collide unless IgnoreLayerCollision says otherwise. A fixture's category is its layer's
// bit and its mask the layers its layer collides with.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class b2World;
class b2Body;

namespace engine {
class World;
}

namespace engine::physics2d {

class AreaEffector2D;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D : public Component {
public:
    static constexpr int kMaxLayers = 16;

    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    // The world's physics, made on first use.
    static PhysicsWorld2D& Of(World& world);
    // The world's physics if it was made; null otherwise.
    static PhysicsWorld2D* Find(World& world);

    glm::vec2 gravity{0.0f, -981.0f};
    float pixelsPerMeter = 100.0f;
    int velocityIterations = 8;
    int positionIterations = 3;

    // The layer of a name: "Default" is 0, a new name takes the next free layer; -1 when all 16
    // are taken (logged).
    int NameToLayer(std::string_view name);
    std::string LayerToName(int layer) const;
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    void IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // The layers a layer collides with, as bits.
    std::uint16_t MaskOf(int layer) const;

    // One fixed step of dt seconds (the frame calls it; tests may too).
    void Step(float dt);
    std::uint64_t stepCount() const { return m_stepCount; }

    b2World& box2d() { return *m_world; }
    b2Body* groundBody() { return m_ground; }

    // --- for the components ---
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Add(AreaEffector2D* effector);
    void Remove(AreaEffector2D* effector);
    // A sensor contact began or ended; kept until after the step.
    void QueueTrigger(Collider2D* trigger, Collider2D* other, bool enter);
    // All fixtures read their filters again (after a change of the collision matrix).
    void RefilterAll();

    void Awake() override;
    void OnDestroy() override;

private:
    class ContactListener;
    struct TriggerEvent {
        Handle<Collider2D> trigger;
        Handle<Collider2D> other;
        bool enter = true;
    };
    void Sync();
    void WriteBack();
    void Deliver();

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<ContactListener> m_listener;
    b2Body* m_ground = nullptr;
    std::vector<std::string> m_layerNames{"Default"};
    std::uint16_t m_masks[kMaxLayers];
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    std::vector<AreaEffector2D*> m_effectors;
    std::vector<TriggerEvent> m_events;
    std::uint64_t m_stepCount = 0;
    int m_hook = 0;
};

} // namespace engine::physics2d
