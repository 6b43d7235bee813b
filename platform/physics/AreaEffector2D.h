#pragma once
// AreaEffector2D: a force applied, each physics step, to every moving body that overlaps the
// trigger colliders of its object (Box2D has no effectors of its own). The force points forceAngle
// degrees counter-clockwise from +x in canvas terms; its size is forceMagnitude, changed each
// step and body by up to forceVariation either way, and drag slows the bodies inside. Only
// bodies whose overlapping collider is on one of the colliderMask layers are pushed (an empty
// mask: every layer). The variation draws from the effector's own generator (seed), so a run
// repeats and the game's random sequence is not disturbed.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::physics2d {

class PhysicsWorld2D;

class AreaEffector2D : public Component {
public:
    float forceAngle = 90.0f;
    float forceMagnitude = 0.0f; // canvas force units (mass x units / s^2)
    float forceVariation = 0.0f;
    float drag = 0.0f;        // per second, on linear velocity
    float angularDrag = 0.0f; // per second, on angular velocity
    std::string colliderMask; // layer names separated by spaces
    std::uint32_t seed = 1;

    void SetSeed(std::uint32_t value);
    // Bodies pushed at the last step.
    int affectedCount() const { return m_affected; }

    void Awake() override;
    void OnDestroy() override;

    // --- for the physics world: before each step ---
    void Apply(PhysicsWorld2D& physics);

private:
    Handle<PhysicsWorld2D> m_physics;
    std::minstd_rand m_random{1};
    int m_affected = 0;
};

} // namespace engine::physics2d
