#pragma once
// A sound source on an object: a clip, a volume, a mute and a loop switch, and play/stop. An
// effect source takes one backend channel when it first plays and holds it until it is destroyed;
// a source marked as music plays on the music stream instead. Mute silences without stopping: the source
// goes on playing at volume 0 and is heard again when unmuted.
#include <memory>

#include "platform/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;

    float volume() const { return m_volume; }
    void SetVolume(float volume);
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    bool loop = false;
    // Plays on the music stream rather than a channel.
    bool music = false;
    // Starts playing by itself when enabled.
    bool playOnAwake = false;

    // Plays the clip from its start; logs and does nothing without a clip or channel.
    void Play();
    void Stop();
    bool isPlaying() const;
    // The backend channel, -1 for a music source or when none was free.
    int channel() const { return m_channel; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    float Effective() const { return m_mute ? 0.0f : m_volume; }
    bool TakeChannel();
    float m_volume = 1.0f;
    bool m_mute = false;
    int m_channel = -1;
    bool m_channelAsked = false;
};

} // namespace engine
