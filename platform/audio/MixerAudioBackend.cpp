/*
 * Drives SDL_mixer for both effects and music. Open brings up the audio subsystem and device, and
 * the destructor takes them down in reverse. Decoded data is stored in the clip with a deleter
 * that frees it, so later plays reuse it. Music calls carry an owner id, and those from a source
 * that no longer owns the stream are ignored.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.3 gives 38.4, so 38.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogError(std::string("### Audio unavailable : ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogError(std::string("### Audio device failed : ") + Mix_GetError());
        // Undoes the successful init above, as no object exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // Sized by the number the mixer reports as allocated, not the number asked for.
    backend->m_slots = ChannelSlots(Mix_AllocateChannels(channels));
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // This may be the last reference, whose deleter calls the mixer, so it is dropped after the
    // halt and before the device closes.
    m_musicPlaying.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::CloseChannel(int channel) {
    // Close rejects -1 and untaken channels, which matters because the mixer reads -1 as every
    // channel.
    if (m_slots.Close(channel)) Mix_HaltChannel(channel);
}

void MixerAudioBackend::Play(int channel, AudioClip& clip, bool loop, float volume) {
    if (!clip.chunk) {
        Mix_Chunk* chunk = clip.file().empty() ? nullptr : Mix_LoadWAV(clip.file().string().c_str());
        if (!chunk) {
            LogWarning("# Sound not playable : " + clip.path());
            return;
        }
        clip.chunk = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }
    Mix_Volume(channel, MixVolume(volume));
    // The last argument counts repeats after the first play, so 0 plays once; for music below it
    // counts plays, so 1 plays once. In both, -1 loops without end.
    Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip.chunk.get()), loop ? -1 : 0);
}

void MixerAudioBackend::Stop(int channel) {
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool MixerAudioBackend::IsPlaying(int channel) const { return channel >= 0 && Mix_Playing(channel) != 0; }

void MixerAudioBackend::SetVolume(int channel, float volume) {
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void MixerAudioBackend::PlayMusic(InstanceId owner, AudioClip& clip, bool loop, float volume) {
    if (!clip.music) {
        Mix_Music* music = clip.file().empty() ? nullptr : Mix_LoadMUS(clip.file().string().c_str());
        if (!music) {
            LogWarning("# Music not playable : " + clip.path());
            return;
        }
        clip.music = std::shared_ptr<void>(music, [](void* m) { Mix_FreeMusic(static_cast<Mix_Music*>(m)); });
    }
    // Halted before m_musicPlaying is replaced, since that assignment can free the previous music.
    // A failed load returns earlier and leaves the current music and its owner untouched.
    Mix_HaltMusic();
    m_musicOwner = owner;
    m_musicPlaying = clip.music;
    Mix_VolumeMusic(MixVolume(volume));
    Mix_PlayMusic(static_cast<Mix_Music*>(clip.music.get()), loop ? -1 : 1);
}

void MixerAudioBackend::StopMusic(InstanceId owner) {
    if (owner != m_musicOwner) return;
    Mix_HaltMusic();
    m_musicOwner = 0;
}

bool MixerAudioBackend::IsMusicPlaying(InstanceId owner) const {
    return owner == m_musicOwner && Mix_PlayingMusic() != 0;
}

void MixerAudioBackend::SetMusicVolume(InstanceId owner, float volume) {
    if (owner == m_musicOwner) Mix_VolumeMusic(MixVolume(volume));
}

} // namespace engine
