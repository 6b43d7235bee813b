/*
 * Routes each request either to the music stream, keyed by this component's instance id, or to the
 * effect channel it holds. Volume and mute are stored here and reach the backend as one effective
 * value.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

bool AudioSource::TakeChannel() {
    if (!m_channelAsked) {
        // Set before the result is known, so a source that was refused a channel doesn't ask or
        // warn again on later plays.
        m_channelAsked = true;
        m_channel = Audio().OpenChannel();
        if (m_channel < 0) LogWarning("# AudioSource: no free channel for " + gameObject().name());
    }
    return m_channel >= 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    if (music) {
        Audio().StopMusic(GetInstanceID());
    } else if (m_channel >= 0) {
        // Stopped before it is given back, since a closed channel may be handed to another source.
        Audio().Stop(m_channel);
        Audio().CloseChannel(m_channel);
        m_channel = -1;
    }
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (music)
        Audio().SetMusicVolume(GetInstanceID(), Effective());
    else if (m_channel >= 0)
        Audio().SetVolume(m_channel, Effective());
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    // Passing the stored volume again leaves it unchanged but sends the new effective value: at
    // volume 0.8, muting sends 0 and unmuting sends 0.8.
    SetVolume(m_volume);
}

void AudioSource::Play() {
    if (!clip) {
        LogWarning("# AudioSource: no clip on " + gameObject().name());
        return;
    }
    if (music) {
        Audio().PlayMusic(GetInstanceID(), *clip, loop, Effective());
        return;
    }
    if (!TakeChannel()) return;
    Audio().Play(m_channel, *clip, loop, Effective());
}

void AudioSource::Stop() {
    if (music)
        Audio().StopMusic(GetInstanceID());
    else if (m_channel >= 0)
        Audio().Stop(m_channel);
}

bool AudioSource::isPlaying() const {
    if (music) return Audio().IsMusicPlaying(GetInstanceID());
    return m_channel >= 0 && Audio().IsPlaying(m_channel);
}

} // namespace engine
