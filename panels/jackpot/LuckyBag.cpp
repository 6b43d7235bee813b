/*
 * Drives the bag through a round: an announcement stores the round number and shows the bag,
 * Update moves it frame by frame, and a tap swaps it for the shot effect and schedules the close.
 * Update and SmoothDamp share targetPosition and velocity, and NewTarget redraws the target once
 * the bag gets near. The round number ties a delayed close to the round it was made for.
 * Visibility of the objects doubles as state, since a hidden bag stops drifting.
 */
#include "panels/jackpot/LuckyBag.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "foundation/CoroutineUtils.h"
#include "link/WebSocketManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "table/LobbyManager.h"
#include "table/SceneRefs.h"

using namespace table_refs;

engine::ComponentKind LuckyBag::Kind() {
    return engine::ComponentKind::Of<LuckyBag>("LuckyBag")
        .Link("objWidget", &LuckyBag::objWidget)
        .Link("objBagRoot", &LuckyBag::objBagRoot)
        .Link("objBagEnable", &LuckyBag::objBagEnable)
        .Link("objBagDisable", &LuckyBag::objBagDisable)
        .Link("objBagShot", &LuckyBag::objBagShot)
        .Field("areaSize", &LuckyBag::areaSize)
        .Field("speed", &LuckyBag::speed)
        .Field("smoothTime", &LuckyBag::smoothTime);
}

void LuckyBag::Awake() {
    if (LobbyManager* lobby = LobbyManager::Find()) lobby->m_LuckyBag.Set(this);
    // The click handler holds a handle instead of a raw pointer, so a click arriving after this
    // component is gone does nothing.
    if (engine::GameObject* bag = objBagRoot.Get())
        if (auto* button = bag->GetComponent<engine::ui::Button>())
            button->onClick.Add([self = engine::Handle<LuckyBag>(this)] {
                if (LuckyBag* me = self.Get()) me->OnClickBag();
            });
}

// --- opening and closing ---

void LuckyBag::InitSet(const pktLucky_BroadAnnounce& pkt) {
    // Storing the new number first outdates closes still pending for an earlier round.
    m_nRound = pkt.nRound;
    Show(objWidget, true);
    Show(objBagRoot, true);
    // A round can start while the previous shot effect is still showing, so the effect is hidden
    // and the bag brought back here.
    Show(objBagShot, false);
    const LobbyManager* lobby = LobbyManager::Find();
    // Without a lobby the player counts as not valid and the bag takes the disabled look.
    const bool valid = lobby && lobby->IsValidLuckyUser();
    Show(objBagEnable, valid);
    Show(objBagDisable, !valid);
}

void LuckyBag::CloseRound(int nRound) {
    if (nRound != m_nRound) return;
    CloseBag();
}

void LuckyBag::CloseBag() {
    Show(objWidget, false);
}

void LuckyBag::Open() {
    Show(objWidget, true);
}

bool LuckyBag::IsOpen() const {
    const engine::GameObject* widget = objWidget.Get();
    return widget && widget->activeInHierarchy();
}

// --- the shot ---

void LuckyBag::OnClickBag() {
    WebSocketManager::instance()->Send_LuckyShot();
    engine::GameObject* bag = objBagRoot.Get();
    if (engine::GameObject* shot = objBagShot.Get()) {
        // The effect takes over the bag's place before it is activated, so it appears where the
        // bag was tapped.
        if (bag) shot->transform.localPosition = bag->transform.localPosition;
        shot->SetActive(true);
    }
    // Hiding the bag also stops the drift, because Update returns early for an inactive bag.
    if (bag) bag->SetActive(false);
    const int nRound = m_nRound;
    CoroutineUtils::DelaySecondsRoutine(WeakCall(this,
                                                 [nRound](LuckyBag* self) {
                                                     // A later round owns the bag now.
                                                     if (self->m_nRound != nRound) return;
                                                     // Bag and effect are put back before the widget
                                                     // hides, so a plain Open later shows the bag and not
                                                     // a finished effect.
                                                     Show(self->objBagRoot, true);
                                                     Show(self->objBagShot, false);
                                                     self->CloseBag();
                                                 }),
                                        kShotSeconds);
}

// --- the drift ---

void LuckyBag::Update() {
    engine::GameObject* bag = objBagRoot.Get();
    if (!bag || !bag->activeInHierarchy()) return;
    // A reference, so the assignment below moves the bag itself.
    glm::vec3& position = bag->transform.localPosition;
    position = SmoothDamp(position, targetPosition, velocity, smoothTime, speed,
                          static_cast<float>(world().clock().deltaTime()));
    if (glm::distance(position, targetPosition) < kReachedDistance) NewTarget();
}

void LuckyBag::NewTarget() {
    engine::Random& random = world().random();
    const engine::GameObject* bag = objBagRoot.Get();
    // The range is centred on the origin: a width of 1080 gives x from -540 to 540.
    targetPosition.x = static_cast<float>(random.Range(-areaSize.x / 2.0, areaSize.x / 2.0));
    targetPosition.y = static_cast<float>(random.Range(-areaSize.y / 2.0, areaSize.y / 2.0));
    // Keeping the bag's own z makes the drift stay in its plane.
    targetPosition.z = bag ? bag->transform.localPosition.z : 0.0f;
}

glm::vec3 LuckyBag::SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                               float smoothTime, float maxSpeed, float deltaTime) {
    // With no time elapsed the position and velocity stay as they are, and the division by
    // deltaTime below is avoided.
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    glm::vec3 change = current - target;
    // Limits the pull of a distant target: 500 * 0.01 = 5 units, so a target 100 units away is
    // treated as one 5 units away in the same direction.
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    if (length > maxChange && length > 0) change *= maxChange / length;
    const glm::vec3 goal = current - change;

    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = goal + (change + temp) * decay;
    // Past the real target: stop on it.
    if (glm::dot(target - current, output - target) > 0) {
        output = target;
        // The output already equals the target, so this leaves a zero velocity and the next step
        // starts from rest.
        velocity = (output - target) / deltaTime;
    }
    return output;
}
