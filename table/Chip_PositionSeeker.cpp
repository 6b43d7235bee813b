/*
 * Start finds the target and the force field once, and Update then copies the target's world
 * position into the field, so a moving target is followed.
 */
#include "table/Chip_PositionSeeker.h"

#include <fmt/format.h>

#include "foundation/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleForceField.h"

void Chip_PositionSeeker::Start() {
    forceField = GetComponent<engine::fx::ParticleForceField>();
    engine::GameObject* target = GameUtil::SearchHierarchy(gameObject().root(), targetName);
    if (!target) target = world().Find(targetName);
    // On a miss targetTransform stays unset here, which turns Update into a no-op unless it was
    // already set.
    if (!target) {
        engine::LogError("'" + targetName + "' not found! Please check the object name.");
        return;
    }
    targetTransform = target;
    const glm::vec3 at = target->WorldPosition();
    engine::Log(
        fmt::format("'{0}' found successfully! : ({1:.2f}, {2:.2f}, {3:.2f})", targetName, at.x, at.y, at.z));
}

void Chip_PositionSeeker::Update() {
    engine::GameObject* target = targetTransform.Get();
    engine::fx::ParticleForceField* field = forceField.Get();
    if (target && field) field->position = target->WorldPosition();
}
