/*
 * Builds a Box2D circle; only the radius is scaled here, since the centre already arrives in
 * metres.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

namespace engine::physics2d {

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(float scale, glm::vec2 center) const {
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_radius = radius * scale;
    shape->m_p.Set(center.x, center.y);
    return shape;
}

} // namespace engine::physics2d
