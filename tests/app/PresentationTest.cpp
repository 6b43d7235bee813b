#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <SDL.h>

#include "app/Presentation.h"
#include "platform/core/World.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UISystem.h"
#include "tests/support/SdlEvents.h"

namespace {

// Headless frames are seen by no one: they are not drawn, and a screenshot draws the one it saves.
TEST(Presentation, HeadlessFramesAreNotDrawnUntilAScreenshotIsTaken) {
    struct Case {
        const char* name;
        std::string screenshot;
    };
    // The process id keeps test processes running side by side from sharing a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tolvane-presentation-" + std::to_string(::getpid()) + ".png");
    for (const Case& c : {Case{"no screenshot", ""}, Case{"screenshot", file.string()}}) {
        SCOPED_TRACE(c.name);
        AppOptions options;
        options.headless = true;
        options.screenshot = c.screenshot;
        Presentation presentation;
        EXPECT_FALSE(presentation.Open(options));
        // Declared after the presentation it is attached to, so the world is destroyed first.
        engine::World world(engine::Clock::Mode::Virtual);
        presentation.Attach(world);
        auto& ui = engine::ui::UISystem::Of(world);
        // A visible sprite gives the screenshot something to copy, which the check on copies
        // needs.
        auto* box = world.CreateObject("Box")->AddComponent<engine::ui::Sprite>();
        box->SetSpriteName("White");
        for (int i = 0; i < 5; ++i)
            world.Frame(1.0 / 60);
        ASSERT_NE(ui.renderer(), nullptr);
        // The renderer exists, yet five world frames have added nothing to its count.
        EXPECT_EQ(ui.renderer()->stats().frames, 0u);
        if (c.screenshot.empty()) continue;
        ASSERT_TRUE(presentation.SaveScreenshot(c.screenshot));
        // Exactly one: the five earlier frames are not drawn afterwards.
        EXPECT_EQ(ui.renderer()->stats().frames, 1u);
        EXPECT_GT(ui.renderer()->stats().copies, 0u);
        std::filesystem::remove(file);
    }
}

// The table is a portrait picture: a window made landscape (or any other shape) takes the
// canvas's 9:16 shape again at its height, so the table fills it with no bands at its sides.
TEST(Presentation, AWindowResizedToAnotherShapeTakesThePortraitShapeAtItsHeight) {
    testing_support::DummyVideo video;
    AppOptions options;
    Presentation presentation;
    ASSERT_TRUE(presentation.Open(options)) << SDL_GetError();
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 16 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    struct Case {
        int width, height, expectedWidth;
    };
    for (const Case& c :
         {Case{960, 540, 304}, Case{1920, 1080, 608}, Case{300, 900, 506}, Case{540, 960, 540}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        SDL_SetWindowSize(window, c.width, c.height);
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(w, c.expectedWidth);
    }
}

} // namespace
