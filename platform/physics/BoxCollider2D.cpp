/*
 * Builds the box as a polygon from half extents: a side of 100 at scale 0.01 reaches 0.5 m each
 * way.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

namespace engine::physics2d {

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(float scale, glm::vec2 center) const {
    auto shape = std::make_unique<b2PolygonShape>();
    shape->SetAsBox(size.x * scale * 0.5f, size.y * scale * 0.5f, b2Vec2(center.x, center.y),
                    angle / 57.29577951308232f);
    return shape;
}

} // namespace engine::physics2d
