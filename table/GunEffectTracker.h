#pragma once
// Keeps an effect object over the spot of the display where a bone of the character is seen: the
// bone's world position is projected into the render camera's viewport, and that viewport point is
// mapped onto the display plane that shows the camera's picture. Animation events play the
// muzzle flash (PlayMuzzleFlash) or show and hide the effect (SetEffectActive).
//
// On the 2D table the render camera is the object whose widget frames what the characters' view
// shows (its rectangle is the viewport, depth always in front), and the display plane's widget
// rectangle is its mesh: the plane's local x and z axes lie along its widget's x and y, so a plane
// turned half a circle shows the picture upright, as a plane under a top-down camera does.
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class GunEffectTracker : public engine::Component {
public:
    using GameObjectRef = engine::Handle<engine::GameObject>;

    GameObjectRef renderCamera;
    GameObjectRef displayPlane;
    GameObjectRef targetBone;
    GameObjectRef trackerObject;
    glm::vec3 offset{0.0f};
    std::string muzzleFlashPrefab; // a template name; empty: none
    bool showDebugLog = false;

    GameObjectRef m_effectInstance;
    glm::vec3 m_vMeshSize{0.0f};
    bool m_bInitialised = false;

    void PlayMuzzleFlash();
    void SetEffectActive(bool b);

    // The viewport point (x, y in 0..1 from the bottom-left, z the depth) of a world position
    // seen by `camera`; none when the camera has no widget to frame its view.
    static std::optional<glm::vec3> WorldToViewportPoint(const engine::GameObject& camera, glm::vec3 world);
    // The plane-local point that shows viewport point `vp` on a plane of size `size`.
    static glm::vec3 PlanePoint(glm::vec3 vp, glm::vec3 size);

    void OnEnable() override;
    void LateUpdate() override;

private:
    bool Initialise();
};
