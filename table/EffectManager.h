#pragma once
// The table scene's chip effects: a bet chip flying from the bettor's seat to a block, and a
// reward burst flying from a panel to the top bar's chip counter. Both are pooled: three of each
// are made when the manager is created, and a pool grows by one only when every clone is in
// flight. A flight runs as a routine of the manager and puts its clone back after its fixed
// lifetime (0.5 s for a bet chip, 3 s for a burst), so a caller that stops waiting never strands a
// clone; when the manager is switched off, every clone goes back at once.
//
// The manager belongs to the table scene: it is reached with Find(), never conjured; callers
// outside the scene skip the effect (a block still waits the flight's 0.5 s).
//
// Places between layers: a burst is drawn over the panels while its ends are objects of other
// layers. The platform draws every layer with one canvas, so there are no cameras to look up by
// layer; `cameraLookup` is where a build with per-layer cameras would answer, and without an
// answer for both ends the place is the world position taken into the parent's coordinates.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "foundation/GameObjectPool.h"
#include "foundation/GameUtil.h"
#include "foundation/MonoSingleton.h"
#include "platform/core/Handle.h"

class EffectManager : public MonoSingleton<EffectManager> {
public:
    static constexpr int kPoolSize = 3;
    static constexpr double kBetFlightSeconds = 0.5;
    static constexpr double kBurstSeconds = 3.0;
    static constexpr const char* kGoalName = "Goal";

    // Scene values: the parent and template of the bet chips, and of the reward bursts.
    engine::Handle<engine::GameObject> transCloneRoot;
    std::string prefabChip = "FlyChip";
    engine::Handle<engine::GameObject> transCloneOverlay;
    std::string pfGetInChip = "GetInChip";

    // The camera that draws an object's layer, if any.
    using CameraLookup = std::function<std::optional<CameraView>(const engine::GameObject&)>;
    CameraLookup cameraLookup;

    // Part of the table scene only: never made on demand.
    static EffectManager* instance() = delete;

    // One bet chip flies between two local positions under transCloneRoot; ends 0.5 s later.
    engine::Routine coBetting(glm::vec3 from, glm::vec3 to, double amount);
    // One reward burst from one object's place to another's; ends 3 s later.
    engine::Routine coGetInChip(engine::GameObject* from, engine::GameObject* to);
    // Hides an effect object and puts it back under transCloneRoot.
    void OnReleaseEffect(engine::GameObject* object);

    // `target`'s place in the local coordinates of `parent` (see the class comment).
    glm::vec3 PlaceIn(const engine::GameObject& target, const engine::GameObject* parent) const;

    GameObjectPool* chipPool() const { return m_poolChip.get(); }
    GameObjectPool* burstPool() const { return m_poolGetInChip.get(); }

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Fly(glm::vec3 from, glm::vec3 to, double amount);
    engine::Routine Burst(engine::Handle<engine::GameObject> from, engine::Handle<engine::GameObject> to);

    std::unique_ptr<GameObjectPool> m_poolChip;
    std::unique_ptr<GameObjectPool> m_poolGetInChip;
};
