/*
 * Stands in for the audio mixer by keeping one track per channel plus a single music track, and by
 * appending an event for play, stop and volume calls. Whether something is playing is not stored
 * as it changes but worked out on demand from the start time, the clip length and the current
 * world's clock. Install() puts a backend in place, and its guard puts the previous one back.
 */
#include "tests/support/RecordingAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"

namespace testing_support {

namespace {

// Without a current world the time is 0, so a clip started and queried that way does not run out.
double Now() {
    engine::World* w = engine::World::Current();
    return w ? w->clock().time() : 0.0;
}

} // namespace

RecordingAudioBackend::RecordingAudioBackend(int channels) : m_channels(static_cast<size_t>(channels)) {}

RecordingAudioBackend::Guard::Guard(RecordingAudioBackend* backend)
    : m_previous(engine::SetAudioBackend(std::unique_ptr<engine::AudioBackend>(backend))) {}

RecordingAudioBackend::Guard::~Guard() { engine::SetAudioBackend(std::move(m_previous)); }

std::pair<RecordingAudioBackend*, std::unique_ptr<RecordingAudioBackend::Guard>>
RecordingAudioBackend::Install(int channels) {
    // Ownership passes to the process's audio through the guard. The raw pointer is for reading
    // the record: do not delete it, and do not use it once the guard is gone.
    auto* backend = new RecordingAudioBackend(channels);
    return {backend, std::make_unique<Guard>(backend)};
}

// The flag stays set when a clip runs out; the clock decides. A 2 s clip started at 10 plays at
// 11.9 and has ended at exactly 12, while a looping one goes on until the flag is cleared.
bool RecordingAudioBackend::Track::Playing() const {
    if (!playing) return false;
    return loop || Now() - start < length;
}

int RecordingAudioBackend::OpenChannel() {
    for (size_t i = 0; i < m_channels.size(); ++i)
        if (!m_channels[i].open) {
            // The lowest free channel is taken and its track reset, so the clip and volume of an
            // earlier user do not show through. With all channels open the result is -1.
            m_channels[i] = Track{};
            m_channels[i].open = true;
            return static_cast<int>(i);
        }
    return -1;
}

void RecordingAudioBackend::CloseChannel(int channel) {
    // A channel out of range is ignored here and in IsPlaying, whereas Play, Stop and SetVolume
    // throw through at().
    if (channel >= 0 && static_cast<size_t>(channel) < m_channels.size()) m_channels[static_cast<size_t>(channel)] = {};
}

void RecordingAudioBackend::Play(int channel, engine::AudioClip& clip, bool loop, float volume) {
    Track& t = m_channels.at(static_cast<size_t>(channel));
    t.playing = true;
    t.loop = loop;
    t.clip = clip.path();
    t.start = Now();
    t.length = clip.length();
    t.volume = volume;
    m_events.push_back({Kind::Play, channel, clip.path(), loop, volume});
}

void RecordingAudioBackend::Stop(int channel) {
    Track& t = m_channels.at(static_cast<size_t>(channel));
    // Clip and volume are kept, so ChannelClip still names what was stopped.
    t.playing = false;
    m_events.push_back({Kind::Stop, channel, t.clip, t.loop, t.volume});
}

bool RecordingAudioBackend::IsPlaying(int channel) const {
    return channel >= 0 && static_cast<size_t>(channel) < m_channels.size() &&
           m_channels[static_cast<size_t>(channel)].Playing();
}

void RecordingAudioBackend::SetVolume(int channel, float volume) {
    Track& t = m_channels.at(static_cast<size_t>(channel));
    t.volume = volume;
    m_events.push_back({Kind::Volume, channel, t.clip, t.loop, volume});
}

void RecordingAudioBackend::PlayMusic(engine::InstanceId owner, engine::AudioClip& clip, bool loop, float volume) {
    // There is one music track: a new owner replaces the previous one, whose later stop and volume
    // calls are then dropped without an event.
    m_musicOwner = owner;
    m_music = Track{true, true, loop, clip.path(), Now(), clip.length(), volume};
    m_events.push_back({Kind::PlayMusic, -1, clip.path(), loop, volume});
}

void RecordingAudioBackend::StopMusic(engine::InstanceId owner) {
    if (owner != m_musicOwner) return;
    m_music.playing = false;
    m_events.push_back({Kind::StopMusic, -1, m_music.clip, m_music.loop, m_music.volume});
}

bool RecordingAudioBackend::IsMusicPlaying(engine::InstanceId owner) const {
    return owner == m_musicOwner && m_music.Playing();
}

void RecordingAudioBackend::SetMusicVolume(engine::InstanceId owner, float volume) {
    if (owner != m_musicOwner) return;
    m_music.volume = volume;
    m_events.push_back({Kind::MusicVolume, -1, m_music.clip, m_music.loop, volume});
}

int RecordingAudioBackend::CountOf(Kind kind) const {
    int n = 0;
    for (const Event& e : m_events)
        if (e.kind == kind) ++n;
    return n;
}

float RecordingAudioBackend::ChannelVolume(int channel) const { return m_channels.at(static_cast<size_t>(channel)).volume; }

std::string RecordingAudioBackend::ChannelClip(int channel) const {
    return m_channels.at(static_cast<size_t>(channel)).clip;
}

int RecordingAudioBackend::OpenChannels() const {
    int n = 0;
    for (const Track& t : m_channels)
        if (t.open) ++n;
    return n;
}

} // namespace testing_support
