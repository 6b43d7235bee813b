/*
 * Checks how audio sources share an output that only records what it is told to play: effects each
 * hold one of its four channels, while music sources take turns on a single stream. Clips are just
 * a name and a length, and time passes only through the frames a test runs, so no sound device or
 * real waiting is needed.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestWorld.h"

using testing_support::RecordingAudioBackend;

class AudioSourceTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    std::pair<RecordingAudioBackend*, std::unique_ptr<RecordingAudioBackend::Guard>> installed =
        RecordingAudioBackend::Install(4);
    // Refers to the backend inside the pair above, so it must stay declared after it.
    RecordingAudioBackend& audio = *installed.first;
    std::shared_ptr<engine::AudioClip> click = engine::AudioClip::Make("Sound/Effect/UI_CLICK", 0.5);
};

TEST_F(AudioSourceTest, EffectPlaysForItsLengthOnTheGameClock) {
    auto* src = tw.world.CreateObject("Sound")->AddComponent<engine::AudioSource>();
    src->clip = click;
    src->SetVolume(0.5f);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(audio.ChannelClip(src->channel()), "Sound/Effect/UI_CLICK");
    EXPECT_FLOAT_EQ(audio.ChannelVolume(src->channel()), 0.5f);
    tw.RunFor(0.4);
    EXPECT_TRUE(src->isPlaying());
    // 0.6 s in all, past the clip's 0.5 s, so the source ends without a Stop().
    tw.RunFor(0.2);
    EXPECT_FALSE(src->isPlaying());

    src->loop = true;
    src->Play();
    // Four times the clip's length, so only looping can keep it playing.
    tw.RunFor(2.0);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
    auto* src = tw.world.CreateObject("Sound")->AddComponent<engine::AudioSource>();
    src->clip = click;
    src->loop = true;
    src->SetVolume(0.8f);
    // Muted before it starts, so the channel must open at volume 0; unmuting brings back the 0.8
    // kept by the source.
    src->SetMute(true);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(audio.ChannelVolume(src->channel()), 0.0f);
    src->SetMute(false);
    EXPECT_FLOAT_EQ(audio.ChannelVolume(src->channel()), 0.8f);
}

TEST_F(AudioSourceTest, MusicSourcesShareTheOneStream) {
    auto lobby = engine::AudioClip::Make("Sound/Bgm/Bgm_Lobby", 8.0);
    auto show = engine::AudioClip::Make("Sound/Bgm/Bgm_Show", 6.0);
    auto* a = tw.world.CreateObject("BgmA")->AddComponent<engine::AudioSource>();
    auto* b = tw.world.CreateObject("BgmB")->AddComponent<engine::AudioSource>();
    for (auto* s : {a, b}) s->music = true, s->loop = true;
    a->clip = lobby;
    a->Play();
    EXPECT_EQ(a->channel(), -1); // music takes no channel
    EXPECT_TRUE(a->isPlaying());
    b->clip = show;
    b->Play();
    // Starting b takes the stream away from a, which then reports that it is not playing although
    // nobody stopped it.
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_EQ(audio.MusicClip(), "Sound/Bgm/Bgm_Show");
    a->Stop(); // not the owner: the show music goes on
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(AudioSourceTest, ChannelsAreHeldPerSourceAndGivenBack) {
    testing_support::LogCapture log;
    std::vector<engine::AudioSource*> sources;
    // One source more than the four channels installed, and no frame runs meanwhile, so none of
    // the clips can end and free a channel.
    for (int i = 0; i < 5; ++i) {
        sources.push_back(tw.world.CreateObject("S")->AddComponent<engine::AudioSource>());
        sources.back()->clip = click;
        sources.back()->Play();
    }
    EXPECT_EQ(audio.OpenChannels(), 4);
    // The fifth finds no channel: nothing plays, nothing breaks.
    EXPECT_EQ(sources[4]->channel(), -1);
    EXPECT_FALSE(sources[4]->isPlaying());
    EXPECT_TRUE(log.Contains("# AudioSource: no free channel"));

    tw.world.Destroy(&sources[0]->gameObject());
    tw.Frames(1);
    // Destroying a source that is still playing gives its channel back by the next frame; the
    // other three keep theirs.
    EXPECT_EQ(audio.OpenChannels(), 3);
}
