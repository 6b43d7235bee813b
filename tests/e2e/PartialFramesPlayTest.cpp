// The table as a window shows it: every frame drawn as the program draws it, where only the areas
// that changed since the last frame are drawn again. Through a round, its throw and result, and
// the lotto show, the picture after each such frame must be the one a whole redraw gives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "emulator/ServerManager.h"
#include "platform/render/SdlRenderer.h"
#include "table/LobbyManager.h"
#include "table/ShowPanel.h"
#include "tests/e2e/TableSession.h"

namespace e2e {
namespace {

// Where a partial frame shows what a whole redraw does not: the pixels inside a patch of at least
// 5 x 5 pixels that all differ by more than a little. A draw missed or left behind differs over
// its whole patch; a faint line of a background may differ by a step or two of colour (seen: one
// row of the sky, two steps darker in the whole frame).
struct Difference {
    int pixels = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

Difference Compare(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& whole,
                   int width, int height) {
    Difference d;
    if (shown.size() != whole.size() || shown.size() != std::size_t(width) * std::size_t(height)) {
        d.pixels = 1;
        return d;
    }
    auto differs = [&](int x, int y) {
        const std::uint32_t a = shown[std::size_t(y * width + x)], b = whole[std::size_t(y * width + x)];
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return true;
        return false;
    };
    constexpr int kHalf = 2;
    for (int y = kHalf; y + kHalf < height; ++y)
        for (int x = kHalf; x + kHalf < width; ++x) {
            bool patch = true;
            for (int yy = y - kHalf; yy <= y + kHalf && patch; ++yy)
                for (int xx = x - kHalf; xx <= x + kHalf && patch; ++xx)
                    patch = differs(xx, yy);
            if (!patch) continue;
            ++d.pixels;
            d.x0 = std::min(d.x0, x), d.y0 = std::min(d.y0, y), d.x1 = std::max(d.x1, x),
            d.y1 = std::max(d.y1, y);
        }
    return d;
}

void SavePixels(std::vector<std::uint32_t> pixels, int width, int height, const std::string& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

TEST(PartialFramesPlay, EachFrameShowsWhatAWholeRedrawWouldThroughARoundAndTheLottoShow) {
    TableSession s(31);
    auto* ui = engine::ui::UISystem::Find(s.world());
    ASSERT_NE(ui, nullptr);
    auto* renderer = dynamic_cast<engine::SdlRenderer*>(ui->renderer());
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->keepsFrame());
    ui->drawEachFrame = true;

    int compared = 0, partial = 0, faults = 0;
    std::size_t lastFrames = renderer->stats().frames;
    const double screen = double(renderer->outputWidth()) * renderer->outputHeight();
    bool lottoSeen = false;
    // Right after the widgets' own draw, in the same phase of the same frame, so that nothing
    // has changed in between.
    const int hook = s.world().AddFrameHook(engine::FramePhase::Render, [&] {
        const engine::RenderStats& stats = renderer->stats();
        const bool drawn = stats.frames != lastFrames;
        lastFrames = stats.frames;
        if (ShowPanel* show = ShowPanel::Find(); show && show->IsLottoShown()) lottoSeen = true;
        if (!drawn) return;
        if (stats.framePixels < screen) ++partial;
        // Every tenth drawn frame is held against a whole redraw of the same state.
        if (stats.frames % 10 != 0 || faults >= 3) return;
        const std::vector<std::uint32_t> shown = renderer->ReadPixels();
        ui->Draw();
        lastFrames = stats.frames;
        const std::vector<std::uint32_t> whole = renderer->ReadPixels();
        const Difference d = Compare(shown, whole, renderer->outputWidth(), renderer->outputHeight());
        ++compared;
        if (d.pixels == 0) return;
        ++faults;
        const std::string file =
            (std::filesystem::temp_directory_path() / ("tolvane-partial-" + std::to_string(faults))).string();
        renderer->SaveScreenshot(file + "-whole.png");
        SavePixels(shown, renderer->outputWidth(), renderer->outputHeight(), file + "-shown.png");
        ADD_FAILURE() << "at " << s.Now() << " s, " << d.pixels << " pixels differ in (" << d.x0 << ", "
                      << d.y0 << ") - (" << d.x1 << ", " << d.y1 << "): " << file
                      << "-shown.png and -whole.png";
    });
    ASSERT_TRUE(
        s.RunUntil([&] { return s.server() && s.server()->eStatus() == PlayStatusType::S_Lotto; }, 120));
    ASSERT_TRUE(s.RunUntil([&] { return lottoSeen && !ShowPanel::Find()->IsOpen(); }, 40));
    s.world().RemoveFrameHook(hook);
    EXPECT_GT(compared, 50);
    EXPECT_GT(partial, 100) << "frames that change only a part of the screen";
}

} // namespace
} // namespace e2e
