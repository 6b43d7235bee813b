#pragma once
// Turns a character's head and eyes towards a target object: the gaze point follows the target's
// world position at `blendSpeed` (the share of the remaining way covered per second, eased), the
// head is moved by up to `headReach` canvas units in the gaze's direction, and the eye is pitched
// by up to `eyePitch` degrees about x (up is negative, as a turned-up eye bone reads). The whole
// effect has a weight that SetLookAt fades in or out over a given time; a new call cancels the
// running fade and starts from the weight reached.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::anim {

class LookAt : public Component {
public:
    // Scene values.
    Handle<GameObject> target;
    Handle<GameObject> head;
    Handle<GameObject> eye;
    float blendSpeed = 3;
    float headReach = 14;
    float eyePitch = 15;

    void SetLookAt(bool on, float seconds);
    bool isOn() const { return m_on; }
    float weight() const { return m_weight; }
    // The point looked at now, in world coordinates.
    glm::vec3 gazePoint() const { return m_gaze; }

    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec3 m_headRest{0.0f};
    glm::vec3 m_gaze{0.0f};
    bool m_on = false;
    float m_weight = 0;
    float m_fadeFrom = 0, m_fadeTime = 0, m_fadeElapsed = 0;
};

} // namespace engine::anim
