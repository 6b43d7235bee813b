/*
 * Steps a frame index by elapsed time and puts the matching picture name on the Sprite of the same
 * object. The list of names is gathered on demand and again when the prefix changes.
 */
#include "platform/ui/SpriteAnimation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/res/Resources.h"
#include "platform/ui/Sprite.h"

namespace engine::ui {

void SpriteAnimation::Collect() {
    // An empty result is not kept as final: the names are searched again on the next call.
    if (m_collectedFor == namePrefix && !m_frames.empty()) return;
    m_collectedFor = namePrefix;
    m_frames.clear();
    for (const std::string& name : Resources::Instance().SpriteNames())
        if (!namePrefix.empty() && name.rfind(namePrefix, 0) == 0) m_frames.push_back(name);
    std::sort(m_frames.begin(), m_frames.end());
}

void SpriteAnimation::Show() {
    Collect();
    auto* sprite = gameObject().GetComponent<Sprite>();
    // The modulo keeps an index from a longer list valid after the prefix changes.
    if (sprite && !m_frames.empty()) sprite->SetSpriteName(m_frames[static_cast<size_t>(m_index) % m_frames.size()]);
}

void SpriteAnimation::ResetToBeginning() {
    m_index = 0;
    m_time = 0;
    Show();
}

void SpriteAnimation::Start() { Show(); }

void SpriteAnimation::Update() {
    if (!m_playing || framesPerSecond <= 0) return;
    Collect();
    if (m_frames.empty()) return;
    m_time += float(world().clock().deltaTime());
    float frameTime = 1.0f / framesPerSecond;
    // A slow update may pass several frames: at 30 per second, 0.11 s advances three and carries
    // about 0.01 s over.
    while (m_time >= frameTime) {
        m_time -= frameTime;
        if (m_index + 1 < int(m_frames.size())) {
            ++m_index;
        } else if (loop) {
            m_index = 0;
        } else {
            m_playing = false;
            break;
        }
    }
    Show();
}

} // namespace engine::ui
