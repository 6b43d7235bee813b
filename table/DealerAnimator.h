#pragma once
// The dealers' animation controller "Dealer", declared once as data: the parameters the table
// sets, the base layer's clips (pose frames named after the character's skin, with the events
// that call Dealer's and GunEffectTracker's methods) and the overlay layers (eyes, emotion, bell,
// sign arm, face). RegisterDealerAnimator makes it known before the scene loads.
#include <memory>

#include "platform/anim/AnimatorController.h"

namespace DealerAnimator {

inline constexpr const char* kName = "Dealer";
inline constexpr int kEmotionCount = 6;

std::shared_ptr<const engine::anim::AnimatorController> Build();
void Register();

} // namespace DealerAnimator
