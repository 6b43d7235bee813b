/*
 * Throws a die with physics and makes sure it ends with face nValue up. Throw resets the die and
 * schedules Drop and the first SnapToValue; the die falls as a trigger, OnTriggerEnter turns it to
 * its face and bounces it, and SnapToValue checks it repeatedly until it rests, then freezes and,
 * if needed, corrects it. Place puts the die down without a throw, and Abandon ends a throw
 * without a result. These three raise m_nThrowSeq, so checks, effect timers and turns holding an
 * older number stop; m_bFrozen marks a throw as finished.
 */
#include "table/DiceControl.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "foundation/CoroutineUtils.h"
#include "foundation/Global.h"
#include "link/WebSocketManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/RigidBody3D.h"
#include "platform/render/MeshRenderer3D.h"
#include "platform/ui/TextList.h"
#include "table/ChatWindow.h"
#include "table/LobbyManager.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

} // namespace

// Needs a face from 1 to 6: face 0 would become a huge unsigned index. Code that passes nValue
// therefore tests IsFace first.
glm::quat DiceControl::FaceRotation(int face) {
    const DieSides::Euler e = ANGLE.at(static_cast<std::size_t>(face - 1));
    // Turned about z, then x, then y.
    return glm::angleAxis(glm::radians(float(e.y)), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(float(e.x)), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(float(e.z)), glm::vec3(0, 0, 1));
}

int DiceControl::GetTopValue(const glm::quat& localRotation, int nValue) {
    float best = -2.0f;
    int top = nValue;
    for (int face = 1; face <= 6; ++face) {
        // The inverse rotation finds the direction on the die that this face's rotation brings to
        // the top; the dot product is the cosine of its angle to up. A die turned exactly by
        // FaceRotation(3) scores 1 for face 3.
        const float up = glm::dot(localRotation * (glm::inverse(FaceRotation(face)) * kUp), kUp);
        // A later face must win by more than the tolerance, so when the die stands on an edge,
        // rounding does not decide and the lower number stays. The start value -2 lies below the
        // smallest cosine, -1.
        if (up > best + kTopTieTolerance) {
            best = up;
            top = face;
        }
    }
    return top;
}

int DiceControl::GetTopValue() const {
    return GetTopValue(gameObject().transform.localRotation, nValue);
}

void DiceControl::Awake() {
    // References that are already set are kept; the search just fills the gaps.
    if (!mrDice) mrDice = GetComponent<engine::MeshRenderer3D>();
    // The effect lies on the tray, so it is the holder's, beside the die.
    if (!objBounceFx && gameObject().parent()) objBounceFx = gameObject().parent()->Find("BounceFx");
    // The renderer starts with the normal die, which m_bDouble says it shows.
    if (engine::MeshRenderer3D* renderer = mrDice.Get()) renderer->SetMaterial(0, materials[0]);
}

engine::RigidBody3D* DiceControl::Body() const {
    return GetComponent<engine::RigidBody3D>();
}

engine::BoxCollider3D* DiceControl::Collider() const {
    return GetComponent<engine::BoxCollider3D>();
}

void DiceControl::UseMaterial(bool bDouble) {
    if (bDouble == m_bDouble) return;
    if (engine::MeshRenderer3D* renderer = mrDice.Get()) renderer->SetMaterial(0, materials[bDouble ? 1 : 0]);
    m_bDouble = bDouble;
}

void DiceControl::SetHeight(float height) {
    engine::GameObject& go = gameObject();
    if (engine::PhysicsScene3D* scene = engine::PhysicsScene3D::Of(go)) {
        // With a physics scene the height goes through the scene's pose. Without one it is turned
        // into a local value: height 2 under a parent at 0.5 gives 1.5.
        engine::Pose3D pose = scene->PoseOf(go);
        pose.position.y = height;
        scene->PlaceAt(go, pose);
        return;
    }
    const glm::vec3 parentWorld = go.parent() ? go.parent()->WorldPosition() : glm::vec3(0.0f);
    go.transform.localPosition.y = height - parentWorld.y;
}

void DiceControl::Throw(bool bDouble) {
    engine::GameObject& go = gameObject();
    // Stays hidden until Drop activates it, so the reset and the random wait are not seen.
    go.SetActive(false);
    if (engine::GameObject* fx = objBounceFx.Get()) fx->SetActive(false);
    go.transform.localPosition = glm::vec3(0.0f);
    engine::RigidBody3D* body = Body();
    // Freeze left the body kinematic after the last throw; it has to be dynamic again for the
    // drop's force and torque to move it.
    if (body) body->SetKinematic(false);
    UseMaterial(bDouble);
    if (body) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    // From here on, checks and timers of the previous throw no longer match. The stillness record
    // is cleared as well, or the old resting pose would be compared with the new throw.
    const int seq = ++m_nThrowSeq;
    m_bFrozen = false;
    m_nFrozenFace = 0;
    m_LastPose.reset();
    m_nStillChecks = 0;

    // The drop belongs to no throw: a later throw does not stop an earlier drop.
    const double delay = world().random().Range(0.0, kDropDelayMax);
    CoroutineUtils::DelaySecondsRoutine(WeakCall(this, [](DiceControl* self) { self->Drop(); }), delay);
    // Counted from the throw, not from the drop, so the random drop delay is part of this time.
    ScheduleCheck(seq, SETTLE_TIME);
}

void DiceControl::Place(bool bDouble) {
    engine::GameObject& go = gameObject();
    ++m_nThrowSeq;
    UseMaterial(bDouble);
    if (engine::GameObject* fx = objBounceFx.Get()) fx->SetActive(false);
    go.transform.localPosition = glm::vec3(0.0f);
    if (IsFace(nValue)) go.transform.localRotation = FaceRotation(nValue);
    go.SetActive(true);
    Freeze();
    // The position was zeroed above, so the height has to be set after it.
    SetHeight(kTouchHeight);
    m_bFrozen = true;
    // Read from the actual rotation: if nValue is no face, the die keeps the rotation it had and
    // that face is reported.
    m_nFrozenFace = GetTopValue();
}

void DiceControl::Drop() {
    gameObject().SetActive(true);
    // As a trigger the die is not stopped by what it meets; the first overlap arrives in
    // OnTriggerEnter, which takes over from there.
    if (engine::BoxCollider3D* collider = Collider()) collider->SetTrigger(true);
    engine::Random& random = world().random();
    const float r1 = static_cast<float>(random.Range(-kDropTorque, kDropTorque));
    const float r2 = static_cast<float>(random.Range(-kDropTorque, kDropTorque));
    if (engine::RigidBody3D* body = Body()) {
        body->AddTorque({r1, r1, r2});
        body->AddForce(-kUp * kDropForce);
    }
}

void DiceControl::OnTriggerEnter(engine::BoxCollider3D& /*other*/) {
    engine::BoxCollider3D* collider = Collider();
    // The trigger flag doubles as the mark for the first touch: it is cleared at once, so further
    // contacts of the same throw do not bounce the die again.
    if (!collider || !collider->isTrigger()) return;
    collider->SetTrigger(false);
    // The die already overlaps what it touched, so it is lifted to a fixed height as it becomes
    // solid.
    SetHeight(kTouchHeight);
    // Starts the bounce from the wanted face. The torque below can still turn the die away from
    // it, which is why SnapToValue compares the face at the end.
    if (IsFace(nValue)) gameObject().transform.localRotation = FaceRotation(nValue);
    engine::Random& random = world().random();
    const float r1 = static_cast<float>(random.Range(-kTouchTorque, kTouchTorque));
    const float r2 = static_cast<float>(random.Range(-kTouchTorque, kTouchTorque));
    if (engine::RigidBody3D* body = Body()) {
        // Without clearing the fall speed, the bounce would depend on how fast the die came down.
        body->SetVelocity(glm::vec3(0.0f));
        body->AddTorque({r1, r1, r2});
        body->AddForce(kUp * kTouchForce);
    }
    if (engine::GameObject* fx = objBounceFx.Get()) {
        // On the tray under the die, flat.
        if (engine::PhysicsScene3D* scene = engine::PhysicsScene3D::Of(*fx)) {
            engine::Pose3D pose = scene->PoseOf(gameObject());
            pose.position.y = 0.01f;
            pose.rotation = glm::quat(1, 0, 0, 0);
            scene->PlaceAt(*fx, pose);
        }
        fx->SetActive(true);
        const int seq = m_nThrowSeq;
        CoroutineUtils::DelaySecondsRoutine(WeakCall(this,
                                                     [seq](DiceControl* self) {
                                                         // After a new throw the effect may be showing again
                                                         // for that throw, and this old timer must not hide
                                                         // it.
                                                         if (self->m_nThrowSeq != seq) return;
                                                         if (auto* o = self->objBounceFx.Get())
                                                             o->SetActive(false);
                                                     }),
                                            kBounceFxSeconds);
    }
}

void DiceControl::ScheduleCheck(int seq, double seconds) {
    CoroutineUtils::DelaySecondsRoutine(WeakCall(this, [seq](DiceControl* self) { self->SnapToValue(seq); }),
                                        seconds);
}

void DiceControl::Freeze() {
    // A die stopped before its first touch is still a trigger, so it is made solid here too. The
    // speeds are cleared while the body can still be dynamic, before it turns kinematic.
    if (engine::BoxCollider3D* collider = Collider()) collider->SetTrigger(false);
    if (engine::RigidBody3D* body = Body()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetKinematic(true);
    }
}

engine::Pose3D DiceControl::CurrentPose() const {
    const engine::GameObject& go = gameObject();
    if (const engine::PhysicsScene3D* scene = engine::PhysicsScene3D::Of(go)) return scene->PoseOf(go);
    engine::Pose3D pose;
    pose.position = go.WorldPosition();
    pose.rotation = go.transform.localRotation;
    return pose;
}

// Tells whether the die has stayed in place over several checks in a row, whatever speeds the body
// reports. Each call past the trigger test stores the pose for the next one, so it should run once
// per check.
bool DiceControl::LainStill() {
    const engine::BoxCollider3D* collider = Collider();
    if (collider && collider->isTrigger()) return false; // still falling towards its first touch
    const engine::Pose3D now = CurrentPose();
    // Stores the new pose and hands back the previous one; the first check of a throw has nothing
    // to compare with and answers false.
    const std::optional<engine::Pose3D> before = std::exchange(m_LastPose, now);
    if (!before) return false;
    const float turned =
        glm::degrees(glm::angle(glm::normalize(before->rotation * glm::inverse(now.rotation))));
    // angle() of a quaternion and of its negation differ by 360 degrees.
    const float turn = std::min(turned, 360.0f - turned);
    const bool unmoved =
        glm::distance(before->position, now.position) <= kStillDistance && turn <= kStillDegrees;
    // One movement beyond the limits starts the count again at 0.
    m_nStillChecks = unmoved ? m_nStillChecks + 1 : 0;
    return m_nStillChecks >= kStillChecks;
}

void DiceControl::SnapToValue(int seq) {
    // Leaves when a newer throw, Place or Abandon has taken over, or when this throw is already
    // finished.
    if (seq != m_nThrowSeq || m_bFrozen) return;
    engine::RigidBody3D* body = Body();
    // A die out of the simulation (hidden with its tray) keeps its speeds: it is checked again
    // until the tray's close or the next throw ends its throw.
    if (body && !body->isKinematic()) {
        const glm::vec3 v = body->velocity(), w = body->angularVelocity();
        // Squared lengths are compared with squared limits, which saves the roots: a speed of
        // (0.3, 0, 0.4) gives 0.25.
        const bool moving = glm::dot(v, v) > kMaxSqrSpeed || glm::dot(w, w) > kMaxSqrAngularSpeed;
        const bool still = LainStill();
        // A slow die is done at once. A die with speed left is done if it has lain still, but only
        // while it is active in the scene: a hidden one does not move either, and that says
        // nothing about having settled.
        if (moving && (!still || !gameObject().activeInHierarchy())) {
            ScheduleCheck(seq, kRecheck);
            return;
        }
    }
    Freeze();
    m_bFrozen = true;
    // Keeps the face physics produced. The correction below turns the die but leaves this value,
    // which the two messages report beside nValue.
    m_nFrozenFace = GetTopValue();
    if (m_nFrozenFace == nValue || !IsFace(nValue)) return;

    if (!Global::IS_SERVICE())
        if (LobbyManager* lobby = LobbyManager::Find())
            if (ChatWindow* chat = lobby->m_ChatWindow.Get())
                if (engine::ui::TextList* all = chat->tlAll.Get())
                    all->Add(fmt::format("[Dice] {0} → {1}", m_nFrozenFace, nValue));
    // The gradual turn needs a duration and an active component to run on; otherwise the rotation
    // is set in one step.
    if (SNAP_DURATION > 0 && isActiveAndEnabled())
        StartCoroutine(CoSmoothSnap(seq));
    else
        gameObject().transform.localRotation = FaceRotation(nValue);
    WebSocketManager::instance()->Send_TraceClient(fmt::format("Dice ({0}→{1}) r{2} h{3} [{4}]",
                                                               m_nFrozenFace, nValue, nRandAngle, nRandHeight,
                                                               Global::eFLATFORM),
                                                   1);
}

void DiceControl::Abandon() {
    // A throw that has finished keeps its face. An unfinished one gets face 0, meaning no result,
    // and the raised number stops its pending checks.
    if (m_bFrozen) return;
    ++m_nThrowSeq;
    if (engine::GameObject* fx = objBounceFx.Get()) fx->SetActive(false);
    Freeze();
    m_bFrozen = true;
    m_nFrozenFace = 0;
}

engine::Routine DiceControl::CoSmoothSnap(int seq) {
    // Target and start are read once, so a change of nValue during the turn does not bend it.
    const glm::quat target = FaceRotation(nValue);
    const glm::quat from = gameObject().transform.localRotation;
    const double duration = SNAP_DURATION;
    double t = 0.0;
    while (t < duration) {
        // Throw or Place may have given the die a new rotation since the last frame; going on
        // would overwrite it.
        if (m_nThrowSeq != seq) co_return;
        t += world().clock().deltaTime();
        // Time is added before turning, so the first step already moves: with a duration of 0.3
        // and frames of 0.1 the fractions are about 1/3, 2/3 and 1. The cap keeps a long frame
        // from turning past the target.
        gameObject().transform.localRotation =
            glm::slerp(from, target, static_cast<float>(std::min(1.0, t / duration)));
        co_await engine::NextFrame{};
    }
    // The number is tested once more because a new throw can begin during the last wait. Setting
    // the target outright removes any rounding left by the steps.
    if (m_nThrowSeq == seq) gameObject().transform.localRotation = target;
}
