/*
 * Plays effects and music through SDL2_mixer, calling it only by function pointers looked up at
 * run time. Open must succeed first: it loads the library, starts SDL audio, opens the device and
 * sizes the channel slots, and the other methods use Mixer() without a null check because an
 * instance exists only after that. Play and PlayMusic decode a clip on first use and store the
 * result in the clip. Music calls carry an owner id, and only the current owner can stop, query or
 * adjust the stream.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// The mixer library is opened on the first Open, not linked: it brings the sound codecs and their
// own libraries, which a headless run never needs and would otherwise load at every start. Only
// the declarations of its header are used, for the signatures.
struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&::Mix_Playing) Playing = nullptr;
    decltype(&::Mix_Volume) Volume = nullptr;
    decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
};

// The library's functions, or null (and a log line) when it cannot be opened; tried once.
const MixerLibrary* Mixer() {
    // The static's initializer runs once, so a failure is remembered too and later calls return
    // null without trying again. The library is never closed, which keeps the pointers valid until
    // the process ends.
    static const MixerLibrary* loaded = []() -> const MixerLibrary* {
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            LogError(std::string("### Sound library not found : ") + dlerror());
            return nullptr;
        }
        static MixerLibrary mix;
        bool complete = true;
        // A missing function does not end the binding, so the log names each one; a single miss
        // still makes the whole library count as unavailable.
        auto bind = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn) {
                LogError(std::string("### Sound library lacks ") + name);
                complete = false;
            }
        };
        bind(mix.OpenAudio, "Mix_OpenAudio");
        bind(mix.CloseAudio, "Mix_CloseAudio");
        bind(mix.AllocateChannels, "Mix_AllocateChannels");
        bind(mix.LoadWAV_RW, "Mix_LoadWAV_RW");
        bind(mix.FreeChunk, "Mix_FreeChunk");
        bind(mix.LoadMUS, "Mix_LoadMUS");
        bind(mix.FreeMusic, "Mix_FreeMusic");
        bind(mix.PlayChannelTimed, "Mix_PlayChannelTimed");
        bind(mix.HaltChannel, "Mix_HaltChannel");
        bind(mix.Playing, "Mix_Playing");
        bind(mix.Volume, "Mix_Volume");
        bind(mix.PlayMusic, "Mix_PlayMusic");
        bind(mix.HaltMusic, "Mix_HaltMusic");
        bind(mix.PlayingMusic, "Mix_PlayingMusic");
        bind(mix.VolumeMusic, "Mix_VolumeMusic");
        return complete ? &mix : nullptr;
    }();
    return loaded;
}

int MixVolume(float v) {
    // Scales to the mixer's integer range, 0 to 128: 0.5 gives 64, and 0.3 gives 38.4, rounded to
    // 38. Values outside 0 to 1 are clamped first.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int channels) {
    const MixerLibrary* mix = Mixer();
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogError(std::string("### Audio unavailable : ") + SDL_GetError());
        return nullptr;
    }
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogError(std::string("### Audio device failed : ") + SDL_GetError());
        // Balances the SDL_InitSubSystem above, since no backend will exist whose destructor could
        // do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // The slots follow the count the mixer reports, not the one asked for, so each slot handed out
    // has a mixer channel behind it.
    backend->m_slots = ChannelSlots(mix->AllocateChannels(channels));
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Here -1 means every channel. Playback stops and the music reference is dropped while the
    // device is still open; the device closes before the SDL subsystem it runs on.
    Mixer()->HaltChannel(-1);
    Mixer()->HaltMusic();
    m_musicPlaying.reset();
    Mixer()->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::CloseChannel(int channel) {
    // Halting only a channel that was really taken keeps a source without one (-1) from silencing
    // all the others.
    if (m_slots.Close(channel)) Mixer()->HaltChannel(channel);
}

void MixerAudioBackend::Play(int channel, AudioClip& clip, bool loop, float volume) {
    if (!clip.chunk) {
        // The final 1 makes the mixer close the file stream itself, whether or not decoding works.
        Mix_Chunk* chunk = clip.file().empty()
                               ? nullptr
                               : Mixer()->LoadWAV_RW(SDL_RWFromFile(clip.file().string().c_str(), "rb"), 1);
        if (!chunk) {
            LogWarning("# Sound not playable : " + clip.path());
            return;
        }
        clip.chunk =
            std::shared_ptr<void>(chunk, [](void* c) { Mixer()->FreeChunk(static_cast<Mix_Chunk*>(c)); });
    }
    // Set before the start because a channel keeps its previous volume. For the loop argument, -1
    // repeats forever and 0 plays once; the last -1 sets no time limit.
    Mixer()->Volume(channel, MixVolume(volume));
    Mixer()->PlayChannelTimed(channel, static_cast<Mix_Chunk*>(clip.chunk.get()), loop ? -1 : 0, -1);
}

void MixerAudioBackend::Stop(int channel) {
    // The mixer reads -1 as all channels, hence the guard here and in the next two methods.
    if (channel >= 0) Mixer()->HaltChannel(channel);
}

bool MixerAudioBackend::IsPlaying(int channel) const {
    return channel >= 0 && Mixer()->Playing(channel) != 0;
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
    if (channel >= 0) Mixer()->Volume(channel, MixVolume(volume));
}

void MixerAudioBackend::PlayMusic(InstanceId owner, AudioClip& clip, bool loop, float volume) {
    if (!clip.music) {
        Mix_Music* music = clip.file().empty() ? nullptr : Mixer()->LoadMUS(clip.file().string().c_str());
        if (!music) {
            LogWarning("# Music not playable : " + clip.path());
            // Returning before the halt below leaves the music already playing, and its owner,
            // untouched.
            return;
        }
        clip.music =
            std::shared_ptr<void>(music, [](void* m) { Mixer()->FreeMusic(static_cast<Mix_Music*>(m)); });
    }
    // The old music must stop before m_musicPlaying is replaced, as that may drop its last
    // reference and free it.
    Mixer()->HaltMusic();
    m_musicOwner = owner;
    m_musicPlaying = clip.music;
    Mixer()->VolumeMusic(MixVolume(volume));
    // Unlike the loop count for channels, this one counts plays: 1 is once, -1 forever.
    Mixer()->PlayMusic(static_cast<Mix_Music*>(clip.music.get()), loop ? -1 : 1);
}

void MixerAudioBackend::StopMusic(InstanceId owner) {
    // A source whose music has since been replaced by another's cannot stop the newer music.
    if (owner != m_musicOwner) return;
    Mixer()->HaltMusic();
    m_musicOwner = 0;
}

bool MixerAudioBackend::IsMusicPlaying(InstanceId owner) const {
    return owner == m_musicOwner && Mixer()->PlayingMusic() != 0;
}

void MixerAudioBackend::SetMusicVolume(InstanceId owner, float volume) {
    if (owner == m_musicOwner) Mixer()->VolumeMusic(MixVolume(volume));
}

} // namespace engine
