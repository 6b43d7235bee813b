/*
 * Each late frame turns a bone's world position into a viewport point, then a point on the display
 * plane, and moves the tracker object there. Setup runs on enable, and tracking stays off until it
 * has succeeded. The effect is created as a child of the tracker, so it follows without being
 * positioned itself. The muzzle flash and show/hide calls touch only that effect and do nothing
 * when there is none.
 */
#include "table/GunEffectTracker.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/res/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/Widget.h"

namespace {

std::string Text(glm::vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

} // namespace

void GunEffectTracker::OnEnable() {
    // A failed setup leaves the flag false, so the next enable tries again; after a success it is
    // not repeated.
    if (!m_bInitialised) m_bInitialised = Initialise();
}

bool GunEffectTracker::Initialise() {
    // The comma logs the warning and then yields false, so only the first missing reference is
    // reported per attempt.
    if (!renderCamera) return engine::LogWarning("[GunEffectTracker] Render Camera 미설정"), false;
    if (!displayPlane) return engine::LogWarning("[GunEffectTracker] Display Plane 미설정"), false;
    if (!targetBone) return engine::LogWarning("[GunEffectTracker] Target Bone 미설정"), false;
    if (!trackerObject) return engine::LogWarning("[GunEffectTracker] Tracker Object 미설정"), false;
    if (auto* mesh = displayPlane->GetComponent<engine::ui::Widget>()) {
        m_vMeshSize = {mesh->width, 0.0f, mesh->height}; // twice the extents of its bounds
    } else {
        m_vMeshSize = {10.0f, 0.0f, 10.0f};
        engine::LogWarning("[GunEffectTracker] MeshFilter를 찾지 못해 기본 크기(10,0,10)를 사용합니다.");
    }
    if (showDebugLog) engine::Log(fmt::format("[GunEffectTracker] 메시 로컬 크기: {0}", Text(m_vMeshSize)));
    // An instance already held is kept. Without a template or an instance, setup still succeeds
    // and the tracker moves with no effect.
    if (!muzzleFlashPrefab.empty() && !m_effectInstance) {
        if (engine::GameObject* fx =
                engine::Resources::Instance().Instantiate(muzzleFlashPrefab, trackerObject.Get())) {
            fx->transform.localPosition = glm::vec3(0.0f);
            fx->transform.localScale = glm::vec3(1.0f);
            m_effectInstance = GameObjectRef(fx);
        }
    }
    return true;
}

std::optional<glm::vec3> GunEffectTracker::WorldToViewportPoint(const engine::GameObject& camera,
                                                                glm::vec3 world) {
    auto* frame = camera.GetComponent<engine::ui::Widget>();
    if (!frame) return std::nullopt;
    const glm::vec3 local = engine::ui::WorldToLocal(world, &camera);
    const engine::Rect r = frame->LocalRect();
    // Guards the divisions below against an empty frame.
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    // With r.x = -50 and width 100, a local x of 25 gives 0.75. Nothing is clamped, so a bone
    // outside the frame gives values outside 0..1.
    return glm::vec3((local.x - r.x) / r.width, (local.y - r.y) / r.height, 1.0f);
}

glm::vec3 GunEffectTracker::PlanePoint(glm::vec3 vp, glm::vec3 size) {
    // Both axes are mirrored about the centre: on a width of 10, vp.x 0.75 gives -2.5 and 0.5
    // gives 0.
    return {(1 - vp.x - 0.5f) * size.x, 0.0f, (1 - vp.y - 0.5f) * size.z};
}

void GunEffectTracker::LateUpdate() {
    if (!m_bInitialised) return;
    engine::GameObject* camera = renderCamera.Get();
    engine::GameObject* plane = displayPlane.Get();
    engine::GameObject* bone = targetBone.Get();
    engine::GameObject* tracker = trackerObject.Get();
    if (!camera || !plane || !bone || !tracker) return;
    const auto vp = WorldToViewportPoint(*camera, bone->WorldPosition());
    if (!vp || vp->z < 0) return; // behind the camera: stay where it is
    const glm::vec3 p = PlanePoint(*vp, m_vMeshSize);
    // The plane's x and z axes are its widget's x and y; its up vector points out of the canvas.
    const glm::vec3 onPlane = glm::vec3(plane->LocalToWorldMatrix() * glm::vec4(p.x, p.z, 0.01f, 1.0f));
    // Added after the plane's matrix, so the offset is in world units and ignores the plane's
    // rotation and scale.
    const glm::vec3 world = onPlane + offset;
    tracker->transform.localPosition = engine::ui::WorldToLocal(world, tracker->parent());
    if (showDebugLog)
        engine::Log(fmt::format("[GunEffectTracker] Bone:{0}  →  Plane:{1}", Text(bone->WorldPosition()),
                                Text(world)));
}

void GunEffectTracker::PlayMuzzleFlash() {
    engine::GameObject* fx = m_effectInstance.Get();
    if (!fx) return;
    // Undoes an earlier SetEffectActive(false), so a shot shows even after the effect was hidden.
    fx->SetActive(true);
    // A restart: the sparks of the last shot go, the new ones come.
    if (auto* particles = fx->GetComponent<engine::fx::ParticleSystem>()) {
        particles->Stop(true, true);
        particles->Play(true);
    }
    // The glow's motion (its tweens) starts over with it.
    for (auto* tween : fx->GetComponentsInChildren<engine::ui::Tweener>(true)) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

void GunEffectTracker::SetEffectActive(bool b) {
    if (engine::GameObject* fx = m_effectInstance.Get()) fx->SetActive(b);
}
