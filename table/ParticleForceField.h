#pragma once
// Where the particles of an effect are drawn to. The platform has no particle system, so this
// stands in for one's force field: it holds the point (a world position) and nothing more.
// Chip_PositionSeeker keeps it on a named object; an effect that draws particles reads it.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

class ParticleForceField : public engine::Component {
public:
    glm::vec3 position{0.0f};
};
