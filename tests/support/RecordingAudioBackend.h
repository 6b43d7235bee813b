#pragma once
// An audio backend for tests: plays nothing, records every call, and answers "playing" the way
// the real mixer would on the test world's game clock (a clip plays for its length from the
// moment it started, a looping clip until stopped). Install() makes it the process's backend for
// the test's lifetime.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace testing_support {

class RecordingAudioBackend : public engine::AudioBackend {
public:
    enum class Kind { Play, Stop, Volume, PlayMusic, StopMusic, MusicVolume };
    struct Event {
        Kind kind;
        int channel; // -1 for music
        std::string clip;
        bool loop;
        float volume;
    };

    explicit RecordingAudioBackend(int channels = 16);

    // Makes a backend the process's audio for as long as the returned guard lives.
    class Guard {
    public:
        explicit Guard(RecordingAudioBackend* backend);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        std::unique_ptr<engine::AudioBackend> m_previous;
    };
    static std::pair<RecordingAudioBackend*, std::unique_ptr<Guard>> Install(int channels = 16);

    int ChannelCount() const override { return static_cast<int>(m_channels.size()); }
    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, engine::AudioClip& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    void PlayMusic(engine::InstanceId owner, engine::AudioClip& clip, bool loop, float volume) override;
    void StopMusic(engine::InstanceId owner) override;
    bool IsMusicPlaying(engine::InstanceId owner) const override;
    void SetMusicVolume(engine::InstanceId owner, float volume) override;

    const std::vector<Event>& events() const { return m_events; }
    void ClearEvents() { m_events.clear(); }
    int CountOf(Kind kind) const;
    // Volume and clip a channel plays at now (volume includes mute).
    float ChannelVolume(int channel) const;
    std::string ChannelClip(int channel) const;
    float MusicVolume() const { return m_music.volume; }
    std::string MusicClip() const { return m_music.clip; }
    int OpenChannels() const;

private:
    struct Track {
        bool open = false, playing = false, loop = false;
        std::string clip;
        double start = 0, length = 0;
        float volume = 0;
        bool Playing() const;
    };
    std::vector<Track> m_channels;
    Track m_music;
    engine::InstanceId m_musicOwner = 0;
    std::vector<Event> m_events;
};

} // namespace testing_support
