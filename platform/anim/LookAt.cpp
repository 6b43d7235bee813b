#include "platform/anim/LookAt.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"

namespace engine::anim {

namespace {
// Distance from the head (canvas units) at which the head reaches its full turn.
constexpr float kFullTurnDistance = 300;
// Farther targets are followed as if at this distance, in their direction.
constexpr float kGazeReach = 2 * kFullTurnDistance;
} // namespace

void LookAt::Awake() {
    if (GameObject* h = head.Get()) {
        m_headRest = h->transform.localPosition;
        m_gaze = h->WorldPosition();
    }
}

void LookAt::SetLookAt(bool on, float seconds) {
    m_on = on;
    m_fadeFrom = m_weight;
    m_fadeTime = std::max(seconds, 0.0f);
    m_fadeElapsed = 0;
    if (m_fadeTime == 0) m_weight = on ? 1.0f : 0.0f;
}

void LookAt::LateUpdate() {
    const float dt = static_cast<float>(world().clock().deltaTime());
    const float goal = m_on ? 1.0f : 0.0f;
    if (m_weight != goal) {
        m_fadeElapsed += dt;
        const float t = m_fadeTime > 0 ? std::min(m_fadeElapsed / m_fadeTime, 1.0f) : 1.0f;
        m_weight = m_fadeFrom + (goal - m_fadeFrom) * t;
    }
    GameObject* h = head.Get();
    if (!h) return;
    // The head's resting place in world coordinates: its parent's matrix applied to the rest.
    glm::vec3 rest = m_headRest;
    if (GameObject* p = h->parent()) rest = glm::vec3(p->LocalToWorldMatrix() * glm::vec4(m_headRest, 1.0f));
    if (GameObject* t = target.Get()) {
        // Only the direction of a far target matters: it is followed from a bounded distance, so
        // the gaze comes back from a far point as quickly as from a near one.
        glm::vec3 goal = t->WorldPosition() - rest;
        const float far = glm::length(goal);
        if (far > kGazeReach) goal *= kGazeReach / far;
        const float share = 1.0f - std::exp(-std::max(blendSpeed, 0.0f) * dt);
        m_gaze += (rest + goal - m_gaze) * share;
    }
    glm::vec3 toGaze = m_gaze - rest;
    toGaze.z = 0;
    const float distance = glm::length(toGaze);
    glm::vec3 dir = distance > 1e-3f ? toGaze / distance : glm::vec3(0.0f);
    const float reach = std::min(distance / kFullTurnDistance, 1.0f) * m_weight;
    h->transform.localPosition = m_headRest + dir * (headReach * reach);
    if (GameObject* e = eye.Get())
        e->transform.localRotation =
            glm::angleAxis(glm::radians(-dir.y * eyePitch * reach), glm::vec3(1.0f, 0.0f, 0.0f));
}

} // namespace engine::anim
