#include "foundation/widgets/TweenResetPlay.h"

namespace {

void Replay(engine::ui::Tweener& tween) {
    // Forward first, so that the rewind goes to the start of a tween last played in reverse.
    tween.PlayForward();
    tween.ResetToBeginning();
}

void Replay(engine::ui::SpriteAnimation& animation) {
    animation.ResetToBeginning();
    animation.Play();
}

} // namespace

void TweenResetPlay::OnEnable() {
    ForEachTween([](engine::ui::Tweener& t) { Replay(t); });
    if (auto* fill = _tweenFill.Get()) Replay(*fill);
    if (auto* animation = _spriteAnimation.Get()) Replay(*animation);
    if (auto* animation = ui2dsprAnimation.Get()) Replay(*animation);
    if (auto* fill = _tweenFillU2D.Get()) Replay(*fill);
    ArmAutoDisable();
}
