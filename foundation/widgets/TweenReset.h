#pragma once
// Replays an object's entrance each time it is shown. TweenReset rewinds the tweens and the sprite
// animation it names when its object is enabled (without playing them); with an AutoDisableTime
// above 0 it also hides its object that many seconds later. Hiding the object earlier cancels the
// pending hide, so the time counts from the latest showing. TweenResetPlay (its own file) rewinds
// and plays.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/SpriteAnimation.h"
#include "platform/ui/Tween.h"

// What both components share: the tweens of the six transform and widget properties, the
// self-hiding and its cancelling.
class TweenResetBase : public engine::Component {
public:
    // Seconds after which the object hides itself; 0: never.
    float AutoDisableTime = 0;
    engine::Handle<engine::ui::TweenPosition> _tweenPosition;
    engine::Handle<engine::ui::TweenScale> _tweenScale;
    engine::Handle<engine::ui::TweenRotation> _tweenRotation;
    engine::Handle<engine::ui::TweenAlpha> _tweenAlpha;
    engine::Handle<engine::ui::TweenColor> _tweenColor;
    engine::Handle<engine::ui::TweenWidth> _tweenWidth;
    engine::Handle<engine::ui::SpriteAnimation> _spriteAnimation;

    void OnDisable() override;

protected:
    // The assigned tweens of position, scale, rotation, alpha, colour and width, in that order.
    template <class F>
    void ForEachTween(F&& f) {
        engine::ui::Tweener* tweens[] = {_tweenPosition.Get(), _tweenScale.Get(), _tweenRotation.Get(),
                                         _tweenAlpha.Get(),    _tweenColor.Get(), _tweenWidth.Get()};
        for (engine::ui::Tweener* t : tweens)
            if (t) f(*t);
    }
    void ArmAutoDisable();

private:
    engine::DelayHandle m_autoDisable;
};

class TweenReset : public TweenResetBase {
public:
    void OnEnable() override;
};
