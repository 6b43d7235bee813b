#pragma once
// Where an object stands on the 2D canvas for the physics (its world position and its angle about
// z) and the write-back of a body's place into an object's local transform. Shared by the bodies
// and the colliders that have a static body of their own.
#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace engine::physics2d {

struct Place2D {
    glm::vec2 position{0.0f}; // canvas units
    float angle = 0.0f;       // radians, counter-clockwise
};

Place2D PlaceOf(const GameObject& object);
// Sets the object's local position (x, y; z kept) and rotation so that it stands at `place`.
void MoveObjectTo(GameObject& object, const Place2D& place);
// The object's world scale as one factor (its x), for shape sizes.
float ScaleOf(const GameObject& object);

} // namespace engine::physics2d
