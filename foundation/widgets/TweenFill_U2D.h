#pragma once
// A tween of the fill amount of the sprite widget on its object, with its own from and to (the
// factor is clamped to 0..1, so an overshooting curve never overfills). Begin starts the toolkit's
// own fill tween instead, from the sprite's current fill.
#include "platform/core/Handle.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"

class TweenFill_U2D : public engine::ui::Tweener {
public:
    float from = 1, to = 1;

    // The sprite's fill amount; 0 without a sprite, where writes are ignored.
    float value() const;
    void value(float fill);
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() { to = value(); }

    // Starts the toolkit's fill tween (not this class) on the object, from its current fill to
    // `fill` over `duration`; 0 or less applies the end at once and leaves the tween off.
    static engine::ui::TweenFill* Begin(engine::GameObject& object, float duration, float fill);

protected:
    void OnUpdate(float factor, bool finished) override;

private:
    engine::ui::Sprite* sprite() const;
    mutable bool mCached = false;
    mutable engine::Handle<engine::ui::Sprite> mSprite;
};
