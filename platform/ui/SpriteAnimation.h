#pragma once
// Frame-by-frame animation of a sprite: the atlas pictures whose names start with the prefix,
// in name order, shown at framesPerSecond; looping or stopping on the last frame.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine::ui {

class SpriteAnimation : public Component {
public:
    std::string namePrefix;
    float framesPerSecond = 30;
    bool loop = true;

    bool isPlaying() const { return m_playing; }
    int frameIndex() const { return m_index; }
    void Play() { m_playing = true; }
    void Pause() { m_playing = false; }
    // Back to the first frame (shown at once).
    void ResetToBeginning();

    void Start() override;
    void Update() override;

private:
    void Show();
    void Collect();
    std::vector<std::string> m_frames;
    std::string m_collectedFor;
    int m_index = 0;
    float m_time = 0;
    bool m_playing = true;
};

} // namespace engine::ui
