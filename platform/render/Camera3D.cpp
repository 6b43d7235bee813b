/*
 * Builds the view and projection matrices of a perspective camera and uses both to map a stage
 * point to the viewport. The eye comes from PositionIn, so that it shares the stage's frame with
 * the target and the mapped point.
 */
#include "platform/render/Camera3D.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace engine {

glm::vec3 Camera3D::PositionIn(const GameObject* stage) const {
    const glm::mat4& world = gameObject().LocalToWorldMatrix();
    if (!stage) return glm::vec3(world[3]);
    return glm::vec3(glm::inverse(stage->LocalToWorldMatrix()) * world[3]);
}

glm::mat4 Camera3D::ViewMatrix(const GameObject* stage) const {
    const glm::vec3 eye = PositionIn(stage);
    // Looking straight down or up: any horizontal "up" will do.
    const glm::vec3 forward = target - eye;
    // With y as up, a vertical view direction would be parallel to it and lookAt would normalise a
    // zero cross product.
    const bool vertical = std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f;
    return glm::lookAt(eye, target, vertical ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0));
}

glm::mat4 Camera3D::ProjectionMatrix(float aspect) const {
    const float fov = std::clamp(fieldOfView, 0.1f, 179.0f);
    return glm::perspective(glm::radians(fov), std::max(aspect, 1e-3f), std::max(nearClip, 1e-4f),
                            std::max(farClip, nearClip + 1e-3f));
}

glm::vec3 Camera3D::WorldToViewportPoint(const glm::vec3& point, const GameObject* stage,
                                         float aspect) const {
    const glm::vec4 view = ViewMatrix(stage) * glm::vec4(point, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    const float distance = -view.z;
    // At or behind the eye clip.w is zero or negative, so the division would fail or mirror the
    // point.
    if (distance <= 0.0f) return {0.0f, 0.0f, distance};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, distance};
}

} // namespace engine
