#pragma once
// Keeps the force field of a particle effect on a named object of the scene, so the effect's
// particles are drawn toward it (reward chips toward the gold counter). The target is looked for
// once, at start: first below the effect's own scene root, then anywhere. A missing target is
// reported once and the field stays where it is.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::fx {
class ParticleForceField;
}

class Chip_PositionSeeker : public engine::Component {
public:
    std::string targetName = "GoldPosition";
    engine::Handle<engine::GameObject> targetTransform;
    engine::Handle<engine::fx::ParticleForceField> forceField;

    void Start() override;
    void Update() override;
};
