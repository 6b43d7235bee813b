/*
 * Tells the component registry how to build the animation components from scene data, pairing each
 * scene key with the member it fills. Scene files depend on these key strings, which can differ
 * from the member names.
 */
#include "platform/anim/AnimKinds.h"

#include "platform/anim/Animator.h"
#include "platform/anim/LookAt.h"
#include "platform/anim/SpriteClipPlayer.h"
#include "platform/res/ComponentRegistry.h"

namespace engine::anim {

void RegisterAnimKinds() {
    // The key "controller" fills controllerName, which Awake looks up, so that controller must be
    // registered before the object wakes.
    ComponentRegistry::Register(
        ComponentKind::Of<Animator>("Animator").Field("controller", &Animator::controllerName));
    ComponentRegistry::Register(ComponentKind::Of<SpriteClipPlayer>("SpriteClipPlayer")
                                    .Link("animator", &SpriteClipPlayer::animator)
                                    .Field("layer", &SpriteClipPlayer::layer)
                                    .Field("spritePrefix", &SpriteClipPlayer::spritePrefix)
                                    .Field("weightAsAlpha", &SpriteClipPlayer::weightAsAlpha));
    // LookAt reads the head's resting position in Awake, so the head link must be set by then.
    ComponentRegistry::Register(ComponentKind::Of<LookAt>("LookAt")
                                    .Link("target", &LookAt::target)
                                    .Link("head", &LookAt::head)
                                    .Link("eye", &LookAt::eye)
                                    .Field("blendSpeed", &LookAt::blendSpeed)
                                    .Field("headReach", &LookAt::headReach)
                                    .Field("eyePitch", &LookAt::eyePitch));
}

} // namespace engine::anim
