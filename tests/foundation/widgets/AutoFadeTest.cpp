/*
 * Checks the screen fade by stepping a simulated world frame by frame and looking at its state
 * between steps. A fade darkens for its first time, runs its action under full cover, then clears
 * for its second time. A fade requested meanwhile waits in a queue, and m_Fading stays set until
 * the last one is done. The tests also end fades early by error, disabling and destruction, and
 * read drawn pixels to confirm the cover.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "foundation/AutoFade.h"
#include "foundation/AutoFadeManager.h"
#include "platform/ui/UISystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

const engine::Color kBlack = engine::Color::Black();

} // namespace

TEST(AutoFade, ActionRunsOnTheFrameOfFullCoverAndTheCoverGoesBack) {
    testing_support::TestWorld tw;
    AutoFadeManager* fade = AutoFadeManager::instance();
    int actionFrame = -1;
    float coverAtAction = 0;
    // The action notes the frame and the cover at the moment it runs, since by the time the test
    // looks again the cover may have moved on.
    fade->SetFade(0.5f, 0.5f, kBlack, [&] {
        actionFrame = int(tw.world.clock().frameCount());
        coverAtAction = fade->cover();
    });
    EXPECT_TRUE(fade->m_Fading());
    // Half a second is 30 frames here, so 29 stop just short of full cover.
    tw.Frames(29);
    EXPECT_EQ(actionFrame, -1);
    EXPECT_GT(fade->cover(), 0.9f);
    tw.Frames(2);
    EXPECT_GE(actionFrame, 30);
    EXPECT_LE(actionFrame, 31);
    EXPECT_EQ(coverAtAction, 1.0f);
    // 31 frames have passed. 28 more make 59, one short of the whole 60, and the next 3 go past
    // the end.
    tw.Frames(28);
    EXPECT_TRUE(fade->m_Fading());
    tw.Frames(3);
    EXPECT_FALSE(fade->m_Fading());
    EXPECT_EQ(fade->cover(), 0.0f);
}

TEST(AutoFade, ALongFrameCoversAtOnceAndAnEmptyActionIsFine) {
    // Each frame lasts a whole second, twice the darkening time. The cover must stop at 1 and not
    // reach 2, and it still shows for one frame before it clears.
    testing_support::TestWorld tw(1.0);
    AutoFadeManager* fade = AutoFadeManager::instance();
    fade->SetFade(0.5f, 0.5f, kBlack, nullptr);
    tw.Frames(1);
    EXPECT_EQ(fade->cover(), 1.0f);
    tw.Frames(1);
    EXPECT_FALSE(fade->m_Fading());
}

TEST(AutoFade, AFadeAskedForWhileOneRunsWaitsItsTurn) {
    testing_support::TestWorld tw;
    AutoFadeManager* fade = AutoFadeManager::instance();
    std::vector<std::pair<int, std::uint64_t>> ran;
    fade->SetFade(0.5f, 0.5f, kBlack, [&] { ran.push_back({1, tw.world.clock().frameCount()}); });
    fade->SetFade(0.25f, 0.25f, kBlack, [&] { ran.push_back({2, tw.world.clock().frameCount()}); });
    // The running fade is not counted among those waiting.
    EXPECT_EQ(fade->waiting(), 1u);
    // This works because the flag does not drop between the two fades. If it did, the wait would
    // end after the first and just one action would have run.
    tw.RunUntil([&] { return !fade->m_Fading(); }, 5.0);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].first, 1);
    EXPECT_EQ(ran[1].first, 2);
    // The second darkens only after the first has cleared: 30 frames back plus 15 down.
    EXPECT_GE(ran[1].second - ran[0].second, 44u);
}

TEST(AutoFade, FadeTimesThatAreNotAboveZeroAreRefused) {
    testing_support::TestWorld tw;
    testing_support::LogCapture log;
    AutoFadeManager* fade = AutoFadeManager::instance();
    // NaN and infinity need their own check: NaN compares false with everything, and infinity is
    // above 0, yet neither could ever finish a fade.
    const float bad[] = {0.0f, -1.0f, std::nanf(""), INFINITY};
    bool ran = false;
    for (float t : bad) {
        // Each bad value is tried as the darkening and as the clearing time, so 4 values give the
        // 8 log lines expected below.
        fade->SetFade(t, 0.5f, kBlack, [&] { ran = true; });
        fade->SetFade(0.5f, t, kBlack, [&] { ran = true; });
    }
    EXPECT_FALSE(fade->m_Fading());
    EXPECT_EQ(log.Count("# Fade refused: fade times must be above 0"), 8);
    tw.Frames(120);
    EXPECT_FALSE(ran);
}

TEST(AutoFade, TheFlagClearsHoweverTheFadeEnds) {
    testing_support::TestWorld tw;
    testing_support::LogCapture log;
    AutoFadeManager* fade = AutoFadeManager::instance();

    // A failing action: logged, and the cover still goes back.
    fade->SetFade(0.1f, 0.1f, kBlack, [] { throw std::runtime_error("boom"); });
    tw.RunFor(0.5);
    EXPECT_FALSE(fade->m_Fading());
    EXPECT_TRUE(log.Contains("### Fade action failed : boom"));

    // Disabled while darkening: no action, no flag, waiting fades dropped; later fades run again.
    bool ran = false;
    fade->SetFade(0.5f, 0.5f, kBlack, [&] { ran = true; });
    fade->SetFade(0.5f, 0.5f, kBlack, [&] { ran = true; });
    // 10 of 30 frames: the first fade is still darkening, so its action has not run, and the
    // second is in the queue.
    tw.Frames(10);
    fade->SetEnabled(false);
    EXPECT_FALSE(fade->m_Fading());
    EXPECT_EQ(fade->waiting(), 0u);
    EXPECT_TRUE(log.Contains("1 waiting fade(s) dropped"));
    fade->SetEnabled(true);
    // Enabling again does not resume what was interrupted: two seconds would be enough for either
    // dropped fade.
    tw.RunFor(2);
    EXPECT_FALSE(ran);
    fade->SetFade(0.5f, 0.5f, kBlack, [&] { ran = true; });
    tw.RunFor(2);
    EXPECT_TRUE(ran);

    // Destroyed while darkening: the action never runs.
    AutoFade* persistent = tw.world.CreateObject("Fade")->AddComponent<AutoFade>();
    EXPECT_EQ(AutoFade::m_Instance.Get(), persistent);
    EXPECT_TRUE(persistent->gameObject().IsPersistent());
    ran = false;
    persistent->SetFade(0.5f, 0.5f, kBlack, [&] { ran = true; });
    tw.Frames(5);
    tw.world.Destroy(&persistent->gameObject());
    tw.RunFor(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(AutoFade::m_Instance.Get(), nullptr);
}

TEST(AutoFade, TheCoverIsDrawnOpaqueOverTheWholeScreen) {
    testing_support::TestWorld tw;
    testing_support::OffscreenRenderer off(108, 192);
    auto& ui = engine::ui::UISystem::Of(tw.world);
    ui.SetRenderer(&off.renderer());
    ui.clearColor = engine::Color::White();
    // Half the requested alpha: the cover still becomes fully opaque.
    bool covered = false;
    AutoFadeManager::instance()->SetFade(0.1f, 0.1f, engine::Color{1, 0, 0, 0.5f}, [&] { covered = true; });
    tw.Frames(2);
    EXPECT_NE(off.Sample(0, 0), engine::Color::White()); // partly covered
    ASSERT_TRUE(tw.RunUntil([&] { return covered; }));
    tw.Frames(1); // the frame drawn under the full cover
    EXPECT_EQ(off.Sample(0, 0), (engine::Color{1, 0, 0, 1}));
    // Sample positions are in UI units around the centre, not pixels of the 108 x 192 image. This
    // one lies near the top left corner.
    EXPECT_EQ(off.Sample(-530, 950), (engine::Color{1, 0, 0, 1}));
    tw.RunFor(1);
    EXPECT_EQ(off.Sample(0, 0), engine::Color::White());
}
