/*
 * Drives the SoundManager singleton against a recording audio backend and checks what reached it:
 * which clip, at what volume, looped or not. The fixture sets up preferences, backend and world,
 * and Manager() swaps in short clips on its first call. Tests then run the world clock to let
 * sources go idle, start more effects, and read the outcome from pool(), the channel volumes and
 * the event list. Sources are addressed by pool index, which follows the order in which they were
 * first needed.
 */
#include <gtest/gtest.h>

#include "foundation/PlayerPrefsManager.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestWorld.h"

using Kind = testing_support::RecordingAudioBackend::Kind;

namespace {

// A recording backend, a memory preference store and a fresh world. Effects get one-second clips
// named after their id, so a test decides what is still playing by running the clock.
class SoundTest : public ::testing::Test {
protected:
    // Members are built in declaration order: store first, since m_scope refers to it, then the
    // backend, the scope and last the world. Destruction runs backwards, so the world goes while
    // the backend and the preference scope are still in place. Keep that order when adding
    // members.
    explicit SoundTest(int channels = 16) : m_installed(testing_support::RecordingAudioBackend::Install(channels)), m_scope(store) {}

    // The clips are swapped on the first call rather than in the constructor, so a test can store
    // settings or look at the loaded clips before the manager exists. audioClips is indexed by the
    // eSound value, so the loop has to push in id order.
    SoundManager& Manager() {
        SoundManager* sound = SoundManager::instance();
        if (!m_clipsSet) {
            m_clipsSet = true;
            sound->audioClips.clear();
            for (int n = 0; n < SoundManager::kEffectCount; ++n)
                sound->audioClips.push_back(engine::AudioClip::Make(SoundManager::EffectName(static_cast<eSound>(n)), 1.0));
        }
        return *sound;
    }
    testing_support::RecordingAudioBackend& audio() { return *m_installed.first; }
    // Takes a pool index, not an effect id; at() throws if that source has not been made yet.
    int ChannelOf(std::size_t entry) { return Manager().pool().at(entry).sr->channel(); }

    engine::PrefsStore store;

private:
    std::pair<testing_support::RecordingAudioBackend*, std::unique_ptr<testing_support::RecordingAudioBackend::Guard>>
        m_installed;
    engine::CurrentPrefsScope m_scope;

protected:
    testing_support::TestWorld world;

private:
    bool m_clipsSet = false;
};

class SoundTestFourChannels : public SoundTest {
protected:
    SoundTestFourChannels() : SoundTest(4) {}
};

} // namespace

TEST_F(SoundTest, CreationLoadsEveryEffectClipAndTheStoredSettings) {
    // Both values are stored before the first instance() call because the manager picks them up
    // when it is created. Manager() is avoided here, as it would replace the clips being checked.
    store.SetFloat("CLIENT_VOLUME_BGM", 0.8f);
    store.SetInt("CLIENT_MUTE_SOUND", 1);
    SoundManager* sound = SoundManager::instance();
    ASSERT_EQ(sound->audioClips.size(), 12u);
    for (const auto& clip : sound->audioClips) EXPECT_NE(clip, nullptr);
    EXPECT_EQ(sound->audioClips[6]->path(), "Sound/Effect/CHIP_FLY");
    EXPECT_EQ(sound->VOLUME_BGM(), 0.8f);
    EXPECT_EQ(sound->VOLUME_SOUND(), 1.0f);
    EXPECT_TRUE(sound->MUTE_SOUND());
    EXPECT_FALSE(sound->MUTE_BGM());
    EXPECT_FALSE(sound->IS_JACKPOT_SOUND());
}

TEST_F(SoundTest, MusicByNameIsNotRestartedWhilePlaying) {
    SoundManager& sound = Manager();
    sound.SetBgmVolume(0.8f);
    EXPECT_FLOAT_EQ(audio().MusicVolume(), 0.0f); // nothing started yet
    sound.PlayBgm("Lobby");
    EXPECT_EQ(audio().MusicClip(), "Sound/Bgm/Bgm_Lobby");
    // A set volume of 0.8 is heard as 0.2, so music goes out at a quarter of the setting.
    EXPECT_FLOAT_EQ(audio().MusicVolume(), 0.2f);
    world.RunFor(2);
    sound.PlayBgm("Lobby");
    EXPECT_EQ(audio().CountOf(Kind::PlayMusic), 1);

    // RoomInOut(true) stops the music, and the same name then starts it again: a request is
    // skipped only while that music is really playing.
    sound.RoomInOut(true);
    EXPECT_FALSE(sound.bgmSource()->isPlaying());
    sound.PlayBgm("Lobby");
    EXPECT_EQ(audio().CountOf(Kind::PlayMusic), 2);

    sound.PlayBgm("Show");
    EXPECT_EQ(audio().MusicClip(), "Sound/Bgm/Bgm_Show");
    sound.RoomInOut(true);
    // Passing false brings back the last music without naming it.
    sound.RoomInOut(false);
    EXPECT_EQ(audio().MusicClip(), "Sound/Bgm/Bgm_Show");
    EXPECT_TRUE(sound.bgmSource()->isPlaying());

    testing_support::LogCapture log;
    sound.PlayBgm("Missing");
    EXPECT_TRUE(log.Contains("> BGM Load Fail : Sound/Bgm/Bgm_Missing"));
    EXPECT_EQ(audio().MusicClip(), "Sound/Bgm/Bgm_Show");
    EXPECT_TRUE(sound.bgmSource()->isPlaying());
    // The name changes even though the load failed, so bgmName() can differ from the clip that is
    // still playing.
    EXPECT_EQ(sound.bgmName(), "Bgm_Missing");
}

TEST_F(SoundTest, MuteSwitchesAreStoredAndAllMuteLeavesEffectsAlone) {
    SoundManager& sound = Manager();
    sound.PlayBgm("Lobby");
    sound.PlayEffectLoop(eSound::CHIP_FLY, 0.6f);
    const int fly = ChannelOf(0);

    sound.AllMute(true);
    EXPECT_EQ(audio().MusicVolume(), 0.0f);
    // The loop volume arrives as given, 0.6 with the effect volume at 1, without the halving that
    // PlayEffect applies.
    EXPECT_FLOAT_EQ(audio().ChannelVolume(fly), 0.6f);
    sound.AllMute(false);
    EXPECT_FLOAT_EQ(audio().MusicVolume(), 0.05f);

    sound.SetMuteBgm(true);
    EXPECT_EQ(store.GetInt("CLIENT_MUTE_BGM"), 1);
    // Lifting AllMute must not override the stored music mute, so the volume stays at 0.
    sound.AllMute(false);
    EXPECT_EQ(audio().MusicVolume(), 0.0f);

    sound.SetMuteEffect(true);
    EXPECT_EQ(store.GetInt("CLIENT_MUTE_SOUND"), 1);
    EXPECT_EQ(audio().ChannelVolume(fly), 0.0f);
    sound.SetMuteEffect(false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt("CLIENT_MUTE_SOUND", -1), 0);
    EXPECT_FLOAT_EQ(audio().ChannelVolume(fly), 0.6f);

    // Volumes that are not numbers keep the last good value.
    sound.SetSoundVolume(std::nanf(""));
    EXPECT_EQ(sound.VOLUME_SOUND(), 1.0f);
}

TEST_F(SoundTest, EffectsPlayByIdAtHalfTheEffectVolume) {
    SoundManager& sound = Manager();
    sound.SetSoundVolume(0.5f);
    sound.PlayEffect(eSound::DICE_DROP);
    ASSERT_EQ(sound.pool().size(), 1u);
    EXPECT_EQ(audio().ChannelClip(ChannelOf(0)), "DICE_DROP");
    EXPECT_FLOAT_EQ(audio().ChannelVolume(ChannelOf(0)), 0.25f);
    EXPECT_FALSE(audio().events().back().loop);

    sound.StopEffect(eSound::CHIP_FLY);
    EXPECT_TRUE(sound.pool()[0].sr->isPlaying());
    sound.StopEffect(eSound::DICE_DROP);
    EXPECT_FALSE(sound.pool()[0].sr->isPlaying());

    testing_support::LogCapture log;
    // Id 40 is past the end of the 12 clips, so it is reported instead of played.
    sound.PlayEffect(static_cast<eSound>(40));
    EXPECT_TRUE(log.Contains("# SoundManager: no clip for effect 40"));
}

TEST_F(SoundTest, TheMuteMatrix) {
    struct Case {
        bool muteSound, jackpotSwitch;
        eSound id;
        bool plays;
    };
    // Unmuted effects play whatever the switch says. Once muted, only MY_JACKPOT_BIG,
    // MY_JACKPOT_SMALL and LUCKYBAG_SHOW get through, and only with the jackpot switch on; JACKPOT
    // itself is not exempt.
    const Case cases[] = {
        {false, false, eSound::CHIP_FLY, true},        {true, true, eSound::MY_JACKPOT_BIG, true},
        {true, true, eSound::MY_JACKPOT_SMALL, true},  {true, true, eSound::LUCKYBAG_SHOW, true},
        {true, true, eSound::CHIP_FLY, false},         {true, true, eSound::JACKPOT, false},
        {true, false, eSound::MY_JACKPOT_BIG, false},  {true, false, eSound::CHIP_FLY, false},
    };
    SoundManager& sound = Manager();
    for (const Case& c : cases) {
        sound.SetMuteEffect(c.muteSound);
        sound.IS_JACKPOT_SOUND(c.jackpotSwitch);
        // Stopping the sources and clearing the events makes the count below cover this case
        // alone.
        sound.StopSoundAll();
        audio().ClearEvents();
        sound.PlayEffect(c.id);
        EXPECT_EQ(audio().CountOf(Kind::Play), c.plays ? 1 : 0) << static_cast<int>(c.id);
    }
}

TEST_F(SoundTest, MutingEffectsSparesTheJackpotSoundsWhileTheSwitchIsOn) {
    SoundManager& sound = Manager();
    sound.IS_JACKPOT_SOUND(true);
    // Three different ids started together get three sources, so pool entries 0, 1 and 2 match the
    // order of these calls.
    sound.PlayEffect(eSound::MY_JACKPOT_BIG);
    sound.PlayEffect(eSound::CHIP_FLY);
    sound.PlayEffect(eSound::LUCKYBAG_SHOW);
    sound.SetMuteEffect(true);
    EXPECT_GT(audio().ChannelVolume(ChannelOf(0)), 0.0f);
    EXPECT_EQ(audio().ChannelVolume(ChannelOf(1)), 0.0f);
    EXPECT_GT(audio().ChannelVolume(ChannelOf(2)), 0.0f);
}

TEST_F(SoundTest, IdleSourcesOfTheSameEffectComeFirstThenTheRoundRobin) {
    SoundManager& sound = Manager();
    // Below ten sources, a busy effect gets a new source even beside idle sources of other ids.
    sound.PlayEffect(eSound::BET_START);
    world.RunFor(1.5);
    sound.PlayEffect(eSound::CHIP_FLY);
    // The first CHIP_FLY source is still busy, so this one gets its own: the pool is now
    // BET_START, CHIP_FLY, CHIP_FLY.
    sound.PlayEffect(eSound::CHIP_FLY);
    EXPECT_EQ(sound.pool().size(), 3u);
    world.RunFor(1.5);
    sound.PlayEffect(eSound::CHIP_FLY); // the first idle CHIP_FLY source
    EXPECT_EQ(sound.pool().size(), 3u);
    EXPECT_TRUE(sound.pool()[1].sr->isPlaying());
    EXPECT_FALSE(sound.pool()[2].sr->isPlaying());

    // No time passes between these calls, so each finds the earlier ones busy and adds a source: 3
    // + 7 = 10.
    for (int i = 0; i < 7; ++i) sound.PlayEffect(eSound::CHIP_STATCK);
    ASSERT_EQ(sound.pool().size(), 10u);
    world.RunFor(1.5);
    // Ten sources, all idle: each new id takes the next source after the last one chosen.
    sound.PlayEffect(eSound::DICE_DROP);
    sound.PlayEffect(eSound::CHIP_DROP);
    EXPECT_EQ(sound.pool()[0].eID, eSound::DICE_DROP);
    EXPECT_EQ(sound.pool()[1].eID, eSound::CHIP_DROP);
    world.RunFor(1.5);
    // Sources 0 and 1 are idle again, yet the turn moves on to 2 instead of starting over.
    sound.PlayEffect(eSound::BET_END);
    EXPECT_EQ(sound.pool()[2].eID, eSound::BET_END);
    EXPECT_EQ(sound.pool().size(), 10u);
}

TEST_F(SoundTest, EveryStartSetsLoopAndMuteWhateverTheSourceHadBefore) {
    SoundManager& sound = Manager();
    sound.PlayEffectLoop(eSound::CHIP_FLY, 1.0f);
    sound.StopEffect(eSound::CHIP_FLY);
    sound.PlayEffect(eSound::CHIP_FLY); // the same idle source, now once
    ASSERT_EQ(sound.pool().size(), 1u);
    EXPECT_FALSE(sound.pool()[0].sr->loop);
    EXPECT_FALSE(audio().events().back().loop);

    // Ten muted CHIP_FLY sources; with the jackpot switch on a jackpot sound recycles one of them
    // and must be heard.
    for (int i = 0; i < 9; ++i) sound.PlayEffect(eSound::CHIP_FLY);
    ASSERT_EQ(sound.pool().size(), 10u);
    sound.SetMuteEffect(true);
    world.RunFor(1.5);
    sound.IS_JACKPOT_SOUND(true);
    // The recycled source was muted as CHIP_FLY. Its mute has to be worked out again for the new
    // id, or the jackpot sound would start silent.
    sound.PlayEffect(eSound::MY_JACKPOT_BIG);
    const auto& started = audio().events().back();
    EXPECT_EQ(started.kind, Kind::Play);
    EXPECT_EQ(started.clip, "MY_JACKPOT_BIG");
    EXPECT_GT(started.volume, 0.0f);
}

TEST_F(SoundTestFourChannels, ThePoolStopsGrowingAtTheChannelCount) {
    SoundManager& sound = Manager();
    // Loops do not end by themselves, so all four channels stay busy and the next effects must
    // take over a playing source.
    for (int i = 0; i < 4; ++i) sound.PlayEffectLoop(eSound::CHIP_FLY, 1.0f);
    EXPECT_EQ(sound.pool().size(), 4u);
    sound.PlayEffect(eSound::BET_END);
    sound.PlayEffect(eSound::BET_START);
    EXPECT_EQ(sound.pool().size(), 4u);
    EXPECT_EQ(audio().OpenChannels(), 4);
    // The newest effects took the first sources in turn.
    EXPECT_EQ(sound.pool()[0].eID, eSound::BET_END);
    EXPECT_EQ(sound.pool()[1].eID, eSound::BET_START);
    EXPECT_EQ(audio().ChannelClip(ChannelOf(1)), "BET_START");
    EXPECT_TRUE(sound.pool()[3].sr->isPlaying());
}
