#pragma once
// Shows one layer of an Animator on the sprite of its object: the sprite takes the name of the
// frame the layer's clip shows now (after `spritePrefix`), and, with `weightAsAlpha`, the layer's
// weight as its alpha (times the alpha it had at creation). A layer whose clip shows no frame
// hides the sprite. It runs in the late step, after the frame's animation.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Sprite;
}

namespace engine::anim {

class Animator;

class SpriteClipPlayer : public Component {
public:
    // Scene values. Without an animator link the nearest Animator of the parents is used.
    Handle<Animator> animator;
    int layer = 0;
    std::string spritePrefix;
    bool weightAsAlpha = false;

    void Awake() override;
    void LateUpdate() override;

private:
    ui::Sprite* m_sprite = nullptr;
    float m_alpha = 1;
};

} // namespace engine::anim
