// The back key through SDL's own event queue, as the program with a window receives it.
#include <gtest/gtest.h>

#include "platform/ui/UISystem.h"
#include "tests/foundation/shell/ShellFixture.h"
#include "tests/support/SdlEvents.h"

namespace {

using shell_testing::ShellWorld;
using testing_support::PushKey;

TEST(CommonManagerBackKeyFromSdl, HoldingTheKeyCountsOnePressAndTwoReleasesQuit) {
    testing_support::DummyVideo video;
    ShellWorld env;
    engine::ui::UISystem::Of(env.tw.world).pumpSdlEvents = true;
    env.tw.Frames(1);

    // Held for half a second: the key repeats every frame; nothing counts until it is let go.
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    for (int frame = 0; frame < 30; ++frame) {
        PushKey(SDL_KEYDOWN, SDLK_ESCAPE, true);
        env.tw.Frames(1);
    }
    EXPECT_EQ(env.log.Count(CommonManager::BACK_KEY_TOAST), 0);
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    env.tw.Frames(2);
    EXPECT_FALSE(env.tw.world.QuitRequested());
    EXPECT_EQ(env.log.Count(CommonManager::BACK_KEY_TOAST), 1);

    // A second release within the second quits.
    env.tw.RunFor(0.5);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    env.tw.Frames(2);
    EXPECT_TRUE(env.tw.world.QuitRequested());
}

} // namespace
