#pragma once
// A perspective camera for the 3D views (View3D): it sits at its object's position and looks at
// `target`, a point of the frame the view draws in (the view's stage), with y up. fieldOfView is
// the vertical angle in degrees; the view's width over height gives the horizontal one.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

class Camera3D : public Component {
public:
    float fieldOfView = 11.0f;
    float nearClip = 0.3f;
    float farClip = 200.0f;
    glm::vec3 target{0.0f};

    // The camera's position in the frame of `stage` (its own world position without one).
    glm::vec3 PositionIn(const GameObject* stage) const;
    // World-of-the-stage to camera, and camera to clip space for a viewport of that aspect.
    glm::mat4 ViewMatrix(const GameObject* stage) const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // A point of the stage's frame on a viewport of that aspect: x and y from 0 to 1 (bottom-left
    // to top-right) and the distance in front of the camera; a distance at or below nearClip
    // means the point is not in front of the camera.
    glm::vec3 WorldToViewportPoint(const glm::vec3& point, const GameObject* stage, float aspect) const;
};

} // namespace engine
