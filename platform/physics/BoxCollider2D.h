#pragma once
// A rectangle of a size in the object's local units, centred on the collider's offset, turned by
// `angle` degrees on its body.
#include "platform/physics/Collider2D.h"

namespace engine::physics2d {

class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size{100.0f, 100.0f};
    float angle = 0.0f;

protected:
    std::unique_ptr<b2Shape> MakeShape(float scale, glm::vec2 center) const override;
};

} // namespace engine::physics2d
