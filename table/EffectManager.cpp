#include "table/EffectManager.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "foundation/SoundManager.h"
#include "platform/core/World.h"
#include "platform/ui/Tween.h"
#include "platform/ui/Widget.h"
#include "table/ChipMove.h"

using engine::ui::WorldToLocal;

namespace {

// Sends the burst's moving chips from where the template puts them to the goal, again from the
// start each time the burst is reused.
void ReplayBurst(engine::GameObject& burst, const engine::GameObject* goal, const EffectManager& effects) {
    for (engine::ui::Tweener* tween : burst.GetComponentsInChildren<engine::ui::Tweener>(true)) {
        if (auto* move = dynamic_cast<engine::ui::TweenPosition*>(tween); move && goal)
            move->to = effects.PlaceIn(*goal, move->gameObject().parent());
        tween->PlayForward();
        tween->ResetToBeginning();
    }
}

} // namespace

void EffectManager::Awake() {
    // The manager's own creation step: it is registered by the first Find(), as the scene put it.
    if (!transCloneRoot) transCloneRoot = &gameObject();
    if (!transCloneOverlay) transCloneOverlay = &gameObject();
    m_poolChip = std::make_unique<GameObjectPool>(prefabChip, kPoolSize, transCloneRoot.Get());
    m_poolGetInChip = std::make_unique<GameObjectPool>(pfGetInChip, kPoolSize, transCloneOverlay.Get());
}

void EffectManager::OnDisable() {
    // Flights stop with the manager's routines; their clones go back to the pools with them.
    if (m_poolChip) m_poolChip->ClearAllInstance();
    if (m_poolGetInChip) m_poolGetInChip->ClearAllInstance();
}

engine::Routine EffectManager::coBetting(glm::vec3 from, glm::vec3 to, double amount) {
    // The flight runs on the manager, so its chip goes back even if the caller stops waiting.
    engine::RoutineHandle flight = StartCoroutine(Fly(from, to, amount));
    if (flight.IsValid())
        co_await flight;
    else
        co_await engine::Seconds{kBetFlightSeconds};
}

engine::Routine EffectManager::Fly(glm::vec3 from, glm::vec3 to, double amount) {
    SoundManager::instance()->PlayEffect(eSound::CHIP_FLY);
    engine::Handle<engine::GameObject> chip = m_poolChip->GetNextObject();
    if (engine::GameObject* flying = chip.Get())
        if (auto* move = flying->GetComponent<ChipMove>()) move->InitSet(from, to, amount);
    co_await engine::Seconds{kBetFlightSeconds};
    GameObjectPool::freeObject(chip.Get());
}

engine::Routine EffectManager::coGetInChip(engine::GameObject* from, engine::GameObject* to) {
    engine::RoutineHandle burst = StartCoroutine(Burst(from, to));
    if (burst.IsValid())
        co_await burst;
    else
        co_await engine::Seconds{kBurstSeconds};
}

engine::Routine EffectManager::Burst(engine::Handle<engine::GameObject> from,
                                     engine::Handle<engine::GameObject> to) {
    engine::Handle<engine::GameObject> burst = m_poolGetInChip->GetNextObject();
    if (engine::GameObject* shown = burst.Get()) {
        if (engine::GameObject* source = from.Get())
            shown->transform.localPosition = PlaceIn(*source, shown->parent());
        engine::GameObject* goal = shown->Find(kGoalName);
        if (engine::GameObject* target = to.Get(); target && goal)
            goal->transform.localPosition = PlaceIn(*target, goal->parent());
        ReplayBurst(*shown, goal, *this);
    }
    SoundManager::instance()->PlayEffect(eSound::CHIP_FLY);
    co_await engine::Seconds{kBurstSeconds};
    GameObjectPool::freeObject(burst.Get());
}

void EffectManager::OnReleaseEffect(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    object->SetParent(transCloneRoot.Get());
}

glm::vec3 EffectManager::PlaceIn(const engine::GameObject& target, const engine::GameObject* parent) const {
    const glm::vec3 world = target.WorldPosition();
    std::optional<CameraView> targetCamera, parentCamera;
    if (cameraLookup && parent) {
        targetCamera = cameraLookup(target);
        parentCamera = cameraLookup(*parent);
    }
    if (!targetCamera || !parentCamera) return WorldToLocal(world, parent);
    // Through the screen: where the target appears under its camera, taken back into the world
    // under the parent's camera, in the parent's plane.
    const glm::vec4 viewport(0.0f, 0.0f, 1.0f, 1.0f);
    const glm::vec3 screen = glm::project(world, targetCamera->view, targetCamera->projection, viewport);
    const glm::vec3 back = glm::unProject(screen, parentCamera->view, parentCamera->projection, viewport);
    glm::vec3 local = WorldToLocal(back, parent);
    local.z = 0.0f;
    return local;
}
