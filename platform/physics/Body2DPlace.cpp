/*
 * Converts between an object's 3D transform and a flat position and angle: PlaceOf reads the world
 * place, and MoveObjectTo solves for the local transform that yields it under the parent.
 */
#include "platform/physics/Body2DPlace.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/GameObject.h"

namespace engine::physics2d {

namespace {

// Follows where the x axis ends up: a quarter turn about z sends it to (0, 1), giving pi/2.
// Results stay within -pi to pi, so full turns are lost.
float AngleOf(const glm::quat& rotation) {
    const glm::vec3 x = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

} // namespace

Place2D PlaceOf(const GameObject& object) {
    const glm::vec3 world = object.WorldPosition();
    return {glm::vec2(world.x, world.y), AngleOf(object.WorldRotation())};
}

void MoveObjectTo(GameObject& object, const Place2D& place) {
    const glm::quat turn = glm::angleAxis(place.angle, glm::vec3(0.0f, 0.0f, 1.0f));
    if (GameObject* parent = object.parent()) {
        const glm::vec3 world(place.position, parent->WorldPosition().z + object.transform.localPosition.z);
        const glm::vec4 local = glm::inverse(parent->LocalToWorldMatrix()) * glm::vec4(world, 1.0f);
        object.transform.localPosition.x = local.x;
        object.transform.localPosition.y = local.y;
        // World rotation is parent times local, so the parent's inverse goes on the left.
        object.transform.localRotation = glm::inverse(parent->WorldRotation()) * turn;
    } else {
        object.transform.localPosition.x = place.position.x;
        object.transform.localPosition.y = place.position.y;
        object.transform.localRotation = turn;
    }
}

// A mirrored object (negative x scale) still gives a positive size.
float ScaleOf(const GameObject& object) {
    return std::fabs(object.WorldScale().x);
}

} // namespace engine::physics2d
