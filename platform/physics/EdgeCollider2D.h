#pragma once
// A line of connected segments (a Box2D chain) in the object's local units: either the points
// given ("x0 y0 x1 y1 ..."), or, when arcRadius is above 0, an arc around the offset between
// arcFrom and arcTo degrees (counter-clockwise from +x) in arcSegments segments; a ball machine
// is an arc with a gap at the bottom. Box2D chains are one-sided: a line of points is solid on
// the right of the direction it runs, and an arc is solid from the inside (it holds bodies).
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine::physics2d {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<glm::vec2> points;
    float arcRadius = 0.0f;
    float arcFrom = 0.0f;
    float arcTo = 360.0f;
    int arcSegments = 32;
    bool loop = false;

    // The chain's points in local units, before the offset (the arc's when it has a radius).
    std::vector<glm::vec2> ChainPoints() const;

protected:
    std::unique_ptr<b2Shape> MakeShape(float scale, glm::vec2 center) const override;
};

} // namespace engine::physics2d
