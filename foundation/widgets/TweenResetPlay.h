#pragma once
// Rewinds and plays an object's entrance each time it is shown: the six property tweens, the fill
// tween, the sprite animations and a TweenFill_U2D, each when assigned; hides the object after
// AutoDisableTime like TweenReset (see TweenReset.h).
#include "foundation/widgets/TweenFill_U2D.h"
#include "foundation/widgets/TweenReset.h"

class TweenResetPlay : public TweenResetBase {
public:
    engine::Handle<engine::ui::TweenFill> _tweenFill;
    engine::Handle<TweenFill_U2D> _tweenFillU2D;
    engine::Handle<engine::ui::SpriteAnimation> ui2dsprAnimation;

    void OnEnable() override;
};
