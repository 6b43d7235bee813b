#pragma once
// The sound output. Effects play on channels (one per AudioSource, taken when the source is made
// and given back when it goes); music plays on the one music stream, which the last source to
// start music owns. Volumes are 0 to 1 and already include any mute. One backend serves the
// process: the mixer in the program, a recording backend in tests, the null backend headless.
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Channels this backend can give out at most.
    virtual int ChannelCount() const = 0;
    // A free channel, or -1 when all are taken.
    virtual int OpenChannel() = 0;
    virtual void CloseChannel(int channel) = 0;

    virtual void Play(int channel, AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void SetVolume(int channel, float volume) = 0;

    virtual void PlayMusic(InstanceId owner, AudioClip& clip, bool loop, float volume) = 0;
    virtual void StopMusic(InstanceId owner) = 0;
    // True while the stream plays music started by this owner.
    virtual bool IsMusicPlaying(InstanceId owner) const = 0;
    virtual void SetMusicVolume(InstanceId owner, float volume) = 0;
};

// The process's backend; a null backend until one is set.
AudioBackend& Audio();
// Installs a backend (null: back to the null backend) and returns the previous one.
std::unique_ptr<AudioBackend> SetAudioBackend(std::unique_ptr<AudioBackend> backend);

// Which channels of a fixed number are taken; backends hand channels out through it.
class ChannelSlots {
public:
    explicit ChannelSlots(int count) : m_used(static_cast<size_t>(count), false) {}
    int count() const { return static_cast<int>(m_used.size()); }
    // The lowest free channel, marked taken; -1 when none is free.
    int Open();
    // Frees a channel; false when it was not a taken channel.
    bool Close(int channel);

private:
    std::vector<bool> m_used;
};

// Plays nothing: channels are handed out up to a fixed count and nothing is ever playing.
class NullAudioBackend : public AudioBackend {
public:
    explicit NullAudioBackend(int channels = 32);
    int ChannelCount() const override { return m_slots.count(); }
    int OpenChannel() override { return m_slots.Open(); }
    void CloseChannel(int channel) override { m_slots.Close(channel); }
    void Play(int, AudioClip&, bool, float) override {}
    void Stop(int) override {}
    bool IsPlaying(int) const override { return false; }
    void SetVolume(int, float) override {}
    void PlayMusic(InstanceId, AudioClip&, bool, float) override {}
    void StopMusic(InstanceId) override {}
    bool IsMusicPlaying(InstanceId) const override { return false; }
    void SetMusicVolume(InstanceId, float) override {}

private:
    ChannelSlots m_slots;
};

} // namespace engine
