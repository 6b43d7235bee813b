#pragma once
// Keeps an effect on the moving edge of a filled sprite (a gauge's spark): while the fill amount
// changes by more than changeThreshold from the last change that counted, the effect shows and
// follows the edge; effectDuration seconds after the last such change it hides again.
//
// The edge for a fill f, in the sprite's local space: horizontal and vertical fills move along
// the middle line from one side (the other side when inverted); the radial fills move round the
// ellipse inside the sprite's rectangle, radial 90 from 0 degrees through 90, radial 180 from -90
// through 180, radial 360 from 90 (the top) through a full turn, clockwise unless inverted.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"

class UISpriteFillEdgeTracker : public engine::Component {
public:
    engine::Handle<engine::GameObject> effect;
    // The filled sprite; the one on the same object when not set.
    engine::Handle<engine::ui::Sprite> targetSprite;
    engine::ui::FillDirection fillDirection = engine::ui::FillDirection::Horizontal;
    bool invertFill = false;
    // The effect's offset from the edge point, in the sprite's local axes.
    glm::vec3 localOffset{0.0f};
    float effectDuration = 0.4f;
    float changeThreshold = 0.001f;
    float previousFillAmount = -1;

    glm::vec3 GetFillEdgeLocalPosition(float fill) const;
    glm::vec3 GetFillEdgeWorldPosition(float fill) const;

    void Start() override;
    void LateUpdate() override;

private:
    void ShowEffect();
    engine::Routine coHide();
    engine::RoutineHandle hideCoroutine;
};
