/*
 * Plays one music track and overlapping effects through audio sources attached to the manager's
 * own object. Awake has to run first, because the other methods use the music source and the clip
 * list it prepares. An effect request passes through Play, which drops muted ids and ids without a
 * clip, then takes an idle source of the same id or asks ChooseSource for one. Each pool entry
 * remembers the id it was last given, and stopping and muting select sources by that id.
 */
#include "foundation/SoundManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "foundation/PlayerPrefsManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/res/Resources.h"

namespace {

// A volume from the stored preferences or a setter: 0 to 1, the default when it is not a number.
float Level(float value, float fallback) {
    // The test comes first because clamp would let a NaN through. Infinity also takes the fallback
    // instead of becoming 1, while 1.7 becomes 1 and -0.3 becomes 0.
    if (!std::isfinite(value)) return fallback;
    return std::clamp(value, 0.0f, 1.0f);
}

} // namespace

const char* SoundManager::EffectName(eSound id) {
    // The order must follow the numbers of eSound, since the id is the index: 4 gives DICE_DROP.
    static const char* const names[kEffectCount] = {
        "UI_CLICK",   "BET_START",   "BET_END",           "JACKPOT",        "DICE_DROP",        "CHIP_DROP",
        "CHIP_FLY",   "CHIP_STATCK", "CHIP_STATCK_PRIZE", "MY_JACKPOT_BIG", "MY_JACKPOT_SMALL", "LUCKYBAG_SHOW",
    };
    int n = static_cast<int>(id);
    return n >= 0 && n < kEffectCount ? names[n] : "";
}

void SoundManager::Awake() {
    MonoSingleton<SoundManager>::Awake();
    m_bJackpotSound = PlayerPrefsManager::IS_JACKPOT_SOUND();
    m_bMuteBgm = PlayerPrefsManager::MUTE_BGM();
    m_bMuteSound = PlayerPrefsManager::MUTE_SOUND();
    m_fVolumeBgm = Level(PlayerPrefsManager::VOLUME_BGM(), PrefKeys::VOLUME_BGM.defaultValue);
    m_fVolumeSound = Level(PlayerPrefsManager::VOLUME_SOUND(), PrefKeys::VOLUME_SOUND.defaultValue);

    m_audioBgm = gameObject().AddComponent<engine::AudioSource>();
    m_audioBgm->music = true;
    m_audioBgm->loop = true;
    m_audioBgm->playOnAwake = false;
    m_audioGrap = gameObject().AddComponent<engine::AudioSource>();

    if (audioClips.empty()) {
        for (int n = 0; n < kEffectCount; ++n) {
            std::string path = std::string("Sound/Effect/") + EffectName(static_cast<eSound>(n));
            auto clip = engine::Resources::Instance().LoadAudioClip(path);
            if (!clip) engine::LogWarning("# Sound Load Fail : " + path);
            // A failed load is stored as null too; skipping it would shift the later clips to the
            // wrong ids. Play checks for the null.
            audioClips.push_back(std::move(clip));
        }
    }
}

void SoundManager::PlayBgm(const std::string& name) {
    const std::string file = "Bgm_" + name;
    // The name alone does not decide, because it stays set after StopBgm; a stopped track can
    // therefore be started again by the same name.
    if (m_audioBgm->isPlaying() && m_szBgmName == file) return;
    m_audioBgm->SetMute(m_bMuteBgm);
    m_szBgmName = file;
    const std::string path = "Sound/Bgm/" + file;
    std::shared_ptr<engine::AudioClip> clip = engine::Resources::Instance().LoadAudioClip(path);
    if (!clip) {
        engine::LogWarning(fmt::format("> BGM Load Fail : {0}", path));
        return;
    }
    m_audioBgm->Stop();
    // The default 0.2 gives the source 0.05. SetBgmVolume uses the same factor, and the two must
    // stay equal or the loudness would jump at the next track.
    m_audioBgm->SetVolume(m_fVolumeBgm * 0.25f);
    m_audioBgm->loop = true;
    m_audioBgm->clip = std::move(clip);
    m_audioBgm->Play();
}

void SoundManager::StopBgm() { m_audioBgm->Stop(); }

void SoundManager::PlayEffect(eSound id) { Play(id, m_fVolumeSound * 0.5f, false); }

// The caller's volume is used without the VOLUME_SOUND setting or the half applied in PlayEffect.
void SoundManager::PlayEffectLoop(eSound id, float volume) { Play(id, Level(volume, 1.0f), true); }

bool SoundManager::IsJackpotSound(eSound id) {
    return id == eSound::MY_JACKPOT_BIG || id == eSound::MY_JACKPOT_SMALL || id == eSound::LUCKYBAG_SHOW;
}

// With effects muted and the switch on, LUCKYBAG_SHOW is heard but JACKPOT is not, as it is not
// one of the exempt ids.
bool SoundManager::EffectMuted(eSound id) const { return m_bMuteSound && !(IsJackpotSound(id) && m_bJackpotSound); }

void SoundManager::Play(eSound id, float volume, bool loop) {
    // Leaving before a source is chosen keeps a muted effect from cutting an audible one. A loop
    // requested while muted is not started by a later unmute.
    if (EffectMuted(id)) return;
    const int index = static_cast<int>(id);
    if (index < 0 || index >= static_cast<int>(audioClips.size()) || !audioClips[static_cast<size_t>(index)]) {
        engine::LogWarning(fmt::format("# SoundManager: no clip for effect {}", index));
        return;
    }
    engine::AudioSource* source = nullptr;
    for (const cAudio& entry : m_AudioList)
        if (entry.eID == id && !entry.sr->isPlaying()) {
            source = entry.sr;
            break;
        }
    if (!source) source = ChooseSource(id);
    // Whatever the source played before, this start sets every flag of its own.
    source->SetVolume(volume);
    source->SetMute(EffectMuted(id));
    source->loop = loop;
    source->clip = audioClips[static_cast<size_t>(index)];
    source->Play();
}

engine::AudioSource* SoundManager::ChooseSource(eSound id) {
    const int n = static_cast<int>(m_AudioList.size());
    // A cap of at least 1 makes an empty pool take the AddSource return below, so n is never 0 in
    // the remainders.
    const int cap = std::max(1, engine::Audio().ChannelCount());
    if (n < MAX_SOUNDSOURCE && n < cap) return AddSource(id);
    for (int i = 0; i < n; ++i) {
        // With 10 sources, the pointer at 8 and sources 8 and 9 busy, the third step tries (8 + 2)
        // % 10 = 0; if that one is idle, the pointer moves to 1.
        int at = (m_nSearchPtr + i) % n;
        cAudio& entry = m_AudioList[static_cast<size_t>(at)];
        if (!entry.sr->isPlaying()) {
            m_nSearchPtr = (at + 1) % n;
            entry.eID = id;
            return entry.sr;
        }
    }
    // Reached with room left only when the pool has at least MAX_SOUNDSOURCE sources and all are
    // playing: 10 busy sources on 32 channels get an eleventh.
    if (n < cap) return AddSource(id);
    // Every channel is busy: cut the effect the search points at.
    cAudio& entry = m_AudioList[static_cast<size_t>(m_nSearchPtr % n)];
    m_nSearchPtr = (m_nSearchPtr + 1) % n;
    entry.sr->Stop();
    entry.eID = id;
    return entry.sr;
}

engine::AudioSource* SoundManager::AddSource(eSound id) {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    m_AudioList.push_back({id, source});
    return source;
}

void SoundManager::StopEffect(eSound id) {
    for (const cAudio& entry : m_AudioList)
        if (entry.eID == id) entry.sr->Stop();
}

void SoundManager::StopSoundAll() {
    m_audioBgm->Stop();
    for (const cAudio& entry : m_AudioList) entry.sr->Stop();
}

void SoundManager::SetBgmVolume(float value) {
    // A value that is not finite leaves the current volume as it is.
    m_fVolumeBgm = Level(value, m_fVolumeBgm);
    m_audioBgm->SetVolume(m_fVolumeBgm * 0.25f);
}

void SoundManager::SetSoundVolume(float value) { m_fVolumeSound = Level(value, m_fVolumeSound); }

void SoundManager::SetMuteBgm(bool value) {
    m_bMuteBgm = value;
    PlayerPrefsManager::MUTE_BGM(value);
    m_audioBgm->SetMute(value);
}

void SoundManager::SetMuteEffect(bool value) {
    // The field must change before SetEffectAudioMute runs, which reads it and not its argument.
    m_bMuteSound = value;
    PlayerPrefsManager::MUTE_SOUND(value);
    SetEffectAudioMute(value);
}

void SoundManager::SetEffectAudioMute(bool) {
    for (const cAudio& entry : m_AudioList) {
        // An exempt jackpot sound keeps the mute it has.
        if (IsJackpotSound(entry.eID) && m_bJackpotSound) continue;
        entry.sr->SetMute(m_bMuteSound);
    }
}

void SoundManager::AllMute(bool value) {
    // Passing false restores the player's own choice, since m_bMuteBgm is only read here: music
    // muted in the settings stays muted.
    m_audioBgm->SetMute(value || m_bMuteBgm);
    SetEffectAudioMute(value);
}

void SoundManager::RoomInOut(bool bOut) {
    if (bOut) {
        StopSoundAll();
        return;
    }
    // Before any track has been loaded there is no clip, and entering a table starts nothing.
    if (m_audioBgm->clip) m_audioBgm->Play();
}
