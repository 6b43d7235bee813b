#pragma once
// Where the particles of an effect are drawn to: the particle systems on the same object steer
// their particles toward `position` (a world position) and end those that reach it. Something
// else keeps it in place (Chip_PositionSeeker keeps it on a named object).
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine::fx {

class ParticleForceField : public Component {
public:
    glm::vec3 position{0.0f};
    // How fast a particle turns toward the point: the share of its velocity replaced per second.
    float strength = 4.0f;
    // The speed particles are steered to, in canvas units per second.
    float speed = 1400.0f;
    // Particles closer than this end, as if taken in.
    float killRadius = 24.0f;
};

} // namespace engine::fx
