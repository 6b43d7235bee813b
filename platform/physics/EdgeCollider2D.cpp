/*
 * Turns a list of points or a computed arc into a Box2D chain. ChainPoints picks the source in
 * local units, and MakeShape checks the count, converts to metres and builds the chain open or
 * closed. Too few points log a warning and give no shape.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/Log.h"

namespace engine::physics2d {

std::vector<glm::vec2> EdgeCollider2D::ChainPoints() const {
    if (arcRadius <= 0.0f) return points;
    // At least one segment, which also keeps the division below away from zero.
    const int segments = arcSegments < 1 ? 1 : arcSegments;
    std::vector<glm::vec2> out;
    out.reserve(static_cast<std::size_t>(segments) + 1);
    // Clockwise, so that the one-sided chain is solid from the inside.
    for (int i = segments; i >= 0; --i) {
        // An arc from 0 to 180 in 2 segments visits 180, 90 and 0 degrees: three points, both ends
        // included.
        const float degrees =
            arcFrom + (arcTo - arcFrom) * static_cast<float>(i) / static_cast<float>(segments);
        const float radians = degrees / 57.29577951308232f;
        out.emplace_back(arcRadius * std::cos(radians), arcRadius * std::sin(radians));
    }
    return out;
}

std::unique_ptr<b2Shape> EdgeCollider2D::MakeShape(float scale, glm::vec2 center) const {
    const std::vector<glm::vec2> local = ChainPoints();
    // An open line needs two points, a closed one three.
    if (local.size() < 2 || (loop && local.size() < 3)) {
        LogWarning("# EdgeCollider2D : \"" + gameObject().name() + "\" has too few points");
        return nullptr;
    }
    std::vector<b2Vec2> vertices;
    vertices.reserve(local.size());
    for (const glm::vec2& p : local)
        vertices.emplace_back(p.x * scale + center.x, p.y * scale + center.y);
    auto shape = std::make_unique<b2ChainShape>();
    const auto count = static_cast<int32>(vertices.size());
    if (loop)
        shape->CreateLoop(vertices.data(), count);
    else
        shape->CreateChain(vertices.data(), count, vertices.front(), vertices.back());
    return shape;
}

} // namespace engine::physics2d
