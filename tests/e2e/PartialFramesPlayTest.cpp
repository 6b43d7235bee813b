// The table as a window shows it: every frame drawn as the program draws it, where only the areas
// that changed since the last frame are drawn again. Through a round, its throw and result, the
// lotto show and a table change, the picture after each such frame must be the one a whole
// redraw gives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "emulator/ServerManager.h"
#include "foundation/Global.h"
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

// Draws every frame as the program does and holds every `every`-th drawn frame against a whole
// redraw of the same state, right after the widgets' own draw, in the same phase of the same
// frame, so that nothing has changed in between.
class FrameChecker {
public:
    FrameChecker(TableSession& s, int every) : m_s(s), m_every(every) {
        auto* ui = engine::ui::UISystem::Find(s.world());
        EXPECT_NE(ui, nullptr);
        m_ui = ui;
        m_renderer = ui ? dynamic_cast<engine::SdlRenderer*>(ui->renderer()) : nullptr;
        EXPECT_NE(m_renderer, nullptr);
        if (!m_renderer) return;
        EXPECT_TRUE(m_renderer->keepsFrame());
        ui->drawEachFrame = true;
        m_lastFrames = m_renderer->stats().frames;
        m_hook = s.world().AddFrameHook(engine::FramePhase::Render, [this] { Check(); });
    }
    ~FrameChecker() {
        if (m_hook >= 0) m_s.world().RemoveFrameHook(m_hook);
    }
    int compared = 0, partial = 0;
    // Called each frame after the check.
    std::function<void()> onFrame;

private:
    void Check() {
        const engine::RenderStats& stats = m_renderer->stats();
        const bool drawn = stats.frames != m_lastFrames;
        m_lastFrames = stats.frames;
        if (onFrame) onFrame();
        if (!drawn) return;
        if (stats.framePixels < double(m_renderer->outputWidth()) * m_renderer->outputHeight()) ++partial;
        if (stats.frames % std::size_t(m_every) != 0 || m_faults >= 3) return;
        const std::vector<std::uint32_t> shown = m_renderer->ReadPixels();
        m_ui->Draw();
        m_lastFrames = stats.frames;
        const std::vector<std::uint32_t> whole = m_renderer->ReadPixels();
        const Difference d = Compare(shown, whole, m_renderer->outputWidth(), m_renderer->outputHeight());
        ++compared;
        if (d.pixels == 0) return;
        ++m_faults;
        const std::string file =
            (std::filesystem::temp_directory_path() / ("tolvane-partial-" + std::to_string(m_faults)))
                .string();
        m_renderer->SaveScreenshot(file + "-whole.png");
        SavePixels(shown, m_renderer->outputWidth(), m_renderer->outputHeight(), file + "-shown.png");
        ADD_FAILURE() << "at " << m_s.Now() << " s, " << d.pixels << " pixels differ in (" << d.x0 << ", "
                      << d.y0 << ") - (" << d.x1 << ", " << d.y1 << "): " << file
                      << "-shown.png and -whole.png";
    }

    TableSession& m_s;
    int m_every;
    engine::ui::UISystem* m_ui = nullptr;
    engine::SdlRenderer* m_renderer = nullptr;
    std::size_t m_lastFrames = 0;
    int m_hook = -1, m_faults = 0;
};

TEST(PartialFramesPlay, EachFrameShowsWhatAWholeRedrawWouldThroughARoundAndTheLottoShow) {
    TableSession s(31);
    FrameChecker check(s, 10);
    bool lottoSeen = false;
    check.onFrame = [&] {
        if (ShowPanel* show = ShowPanel::Find(); show && show->IsLottoShown()) lottoSeen = true;
    };
    ASSERT_TRUE(
        s.RunUntil([&] { return s.server() && s.server()->eStatus() == PlayStatusType::S_Lotto; }, 120));
    ASSERT_TRUE(s.RunUntil([&] { return lottoSeen && !ShowPanel::Find()->IsOpen(); }, 40));
    EXPECT_GT(check.compared, 50);
    EXPECT_GT(check.partial, 100) << "frames that change only a part of the screen";
}

// The curtain of a table change slides over the table, which changes under it; every other
// frame is held against a whole redraw.
TEST(PartialFramesPlay, EachFrameShowsWhatAWholeRedrawWouldThroughATableChange) {
    TableSession s(32);
    LobbyManager& lobby = *s.lobby();
    s.Frames(30);
    s.Tap(s.CentreOf("Bottom/Room"));
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_RoomPanel.IsOpen(); }, 1));
    s.Frames(20);
    FrameChecker check(s, 2);
    const int room = Global::instance()->ROOM_ID;
    s.Tap(s.CentreOf("RoomPanel/Window/List/Grid/Room_2/Move"));
    ASSERT_TRUE(s.RunUntil(
        [&] { return Global::instance()->ROOM_ID >= 0 && Global::instance()->ROOM_ID != room; }, 5));
    s.Frames(90);
    EXPECT_GT(check.compared, 40);
}

} // namespace
} // namespace e2e
