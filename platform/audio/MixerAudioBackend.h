#pragma once
// The SDL2_mixer backend: channels are mixer channels, music is the mixer's music stream. Clips
// are decoded on their first play and kept with the clip.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (and a log line) when there is none.
    static std::unique_ptr<MixerAudioBackend> Open(int channels = 32);
    ~MixerAudioBackend() override;

    int ChannelCount() const override { return m_slots.count(); }
    int OpenChannel() override { return m_slots.Open(); }
    void CloseChannel(int channel) override;
    void Play(int channel, AudioClip& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    void PlayMusic(InstanceId owner, AudioClip& clip, bool loop, float volume) override;
    void StopMusic(InstanceId owner) override;
    bool IsMusicPlaying(InstanceId owner) const override;
    void SetMusicVolume(InstanceId owner, float volume) override;

private:
    MixerAudioBackend() = default;
    ChannelSlots m_slots{0};
    InstanceId m_musicOwner = 0;
    std::shared_ptr<void> m_musicPlaying; // keeps the playing music alive
};

} // namespace engine
