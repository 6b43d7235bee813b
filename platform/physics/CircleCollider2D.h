#pragma once
// A circle of a radius in the object's local units, around the collider's offset.
#include "platform/physics/Collider2D.h"

namespace engine::physics2d {

class CircleCollider2D : public Collider2D {
public:
    float radius = 50.0f;

protected:
    std::unique_ptr<b2Shape> MakeShape(float scale, glm::vec2 center) const override;
};

} // namespace engine::physics2d
