#pragma once
// The client's sound: one looping music track chosen by name ("Sound/Bgm/Bgm_{name}") and short
// effects chosen by an eSound id. Effects play on a pool of sources on the manager's own object:
// an idle source that last played the same effect is reused first; below MAX_SOUNDSOURCE sources
// a busy pool grows; from there idle sources are recycled round-robin. The pool never holds more
// sources than the mixer has channels: with every channel busy, the source the round-robin search
// points at is stopped and reused.
//
// Volumes and mutes are read from the stored preferences when the manager is created; the mute
// setters store the mutes again, the settings panel stores the volumes and the jackpot switch.
// Music plays at a quarter of VOLUME_BGM, effects started by id at half of VOLUME_SOUND. The
// jackpot sounds (MY_JACKPOT_BIG, MY_JACKPOT_SMALL, LUCKYBAG_SHOW) stay audible while effects are
// muted as long as the jackpot switch is on.
//
// A manager singleton that lives for the process; the effect clips are loaded by id name from
// "Sound/Effect/" when it is created, unless its template supplied them.
#include <memory>
#include <string>
#include <vector>

#include "foundation/MonoSingleton.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

enum class eSound : int {
    UI_CLICK = 0,
    BET_START = 1,
    BET_END = 2,
    JACKPOT = 3,
    DICE_DROP = 4,
    CHIP_DROP = 5,
    CHIP_FLY = 6,
    CHIP_STATCK = 7,
    CHIP_STATCK_PRIZE = 8,
    MY_JACKPOT_BIG = 9,
    MY_JACKPOT_SMALL = 10,
    LUCKYBAG_SHOW = 11,
};

class SoundManager : public MonoSingleton<SoundManager> {
public:
    static constexpr int MAX_SOUNDSOURCE = 10;
    static constexpr int kEffectCount = 12;
    // The file name of an effect's clip under "Sound/Effect/" (the id's name).
    static const char* EffectName(eSound id);

    struct cAudio {
        eSound eID;
        engine::AudioSource* sr;
    };

    // Entry n is the clip of eSound n.
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;

    bool IS_JACKPOT_SOUND() const { return m_bJackpotSound; }
    // Set by the settings panel, which also stores it.
    void IS_JACKPOT_SOUND(bool value) { m_bJackpotSound = value; }
    bool MUTE_BGM() const { return m_bMuteBgm; }
    bool MUTE_SOUND() const { return m_bMuteSound; }
    float VOLUME_BGM() const { return m_fVolumeBgm; }
    float VOLUME_SOUND() const { return m_fVolumeSound; }

    // Plays "Bgm_" + name unless that track is already playing.
    void PlayBgm(const std::string& name);
    void StopBgm();
    void PlayEffect(eSound id);
    void PlayEffectLoop(eSound id, float volume);
    void StopEffect(eSound id);
    void StopSoundAll();
    void SetBgmVolume(float value);
    // Sources already playing keep their volume.
    void SetSoundVolume(float value);
    void SetMuteBgm(bool value);
    void SetMuteEffect(bool value);
    // Sets every pool source's mute by the effect mute (the argument plays no part).
    void SetEffectAudioMute(bool value);
    // Mutes the music while hidden (or while MUTE_BGM); effects follow MUTE_SOUND only.
    void AllMute(bool value);
    // Leaving a table stops everything; entering it again restarts the current music track.
    void RoomInOut(bool bOut);

    // Kept for the callers of the wider sound interface; they do nothing.
    void PlayEffect(const std::string&) {}
    void AddEffects(const std::vector<std::shared_ptr<engine::AudioClip>>&) {}
    void RemoveEffects(const std::vector<std::shared_ptr<engine::AudioClip>>&) {}
    void ToggleSound() {}
    void ToggleMusic() {}
    void SetSoundEnabled(bool) {}
    void SetMusicEnabled(bool) {}

    const std::vector<cAudio>& pool() const { return m_AudioList; }
    engine::AudioSource* bgmSource() const { return m_audioBgm; }
    const std::string& bgmName() const { return m_szBgmName; }

    void Awake() override;

private:
    static bool IsJackpotSound(eSound id);
    // The mute a pool source of this id gets: the effect mute, unless the id is exempt.
    bool EffectMuted(eSound id) const;
    void Play(eSound id, float volume, bool loop);
    engine::AudioSource* ChooseSource(eSound id);
    engine::AudioSource* AddSource(eSound id);

    bool m_bJackpotSound = false;
    bool m_bMuteBgm = false;
    bool m_bMuteSound = false;
    float m_fVolumeBgm = 0.2f;
    float m_fVolumeSound = 1.0f;

    std::vector<cAudio> m_AudioList;
    engine::AudioSource* m_audioBgm = nullptr;
    engine::AudioSource* m_audioGrap = nullptr;
    int m_nSearchPtr = 0;
    std::string m_szBgmName;
};
