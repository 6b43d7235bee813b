/*
 * Rewinds on enable, then arms a delayed hide. ArmAutoDisable drops the pending timer before
 * starting another, so at most one hide waits per component.
 */
#include "foundation/widgets/TweenReset.h"

#include "platform/core/GameObject.h"

void TweenResetBase::ArmAutoDisable() {
    if (AutoDisableTime <= 0) return;
    CancelInvoke(m_autoDisable);
    m_autoDisable = Invoke(AutoDisableTime, [this] { gameObject().SetActive(false); });
}

void TweenResetBase::OnDisable() {
    CancelInvoke(m_autoDisable);
    m_autoDisable = {};
}

void TweenReset::OnEnable() {
    ForEachTween([](engine::ui::Tweener& t) { t.ResetToBeginning(); });
    if (engine::ui::SpriteAnimation* animation = _spriteAnimation.Get()) animation->ResetToBeginning();
    ArmAutoDisable();
}
