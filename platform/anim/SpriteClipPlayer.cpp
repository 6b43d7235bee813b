/*
 * Awake caches the sprite, its starting alpha and an Animator; each LateUpdate copies the layer's
 * current frame name and weight onto that sprite.
 */
#include "platform/anim/SpriteClipPlayer.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Sprite.h"

namespace engine::anim {

void SpriteClipPlayer::Awake() {
    m_sprite = GetComponent<ui::Sprite>();
    if (m_sprite) m_alpha = m_sprite->alpha();
    if (!animator.Get())
        for (GameObject* o = &gameObject(); o; o = o->parent())
            if (auto* found = o->GetComponent<Animator>()) {
                animator = Handle<Animator>(found);
                break;
            }
}

void SpriteClipPlayer::LateUpdate() {
    Animator* a = animator.Get();
    if (!a || !m_sprite) return;
    const std::string& frame = a->CurrentFrame(layer);
    float alpha = weightAsAlpha ? m_alpha * a->GetLayerWeight(layer) : m_alpha;
    // Length is tested first, which keeps compare's start position inside the name, where it would
    // otherwise throw. With a 3-letter prefix and a 5-letter frame, a name that isn't 8 long is
    // replaced at once.
    if (frame.empty())
        alpha = 0;
    else if (m_sprite->spriteName().size() != spritePrefix.size() + frame.size() ||
             m_sprite->spriteName().compare(spritePrefix.size(), std::string::npos, frame) != 0)
        m_sprite->SetSpriteName(spritePrefix + frame);
    m_sprite->SetAlpha(alpha);
}

} // namespace engine::anim
