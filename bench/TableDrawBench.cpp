// The table frame drawn: the program's table scene "Lobby" as it opens (the emulator on, the
// player seated), run on the virtual clock through whole rounds, each frame drawn by SDL's
// software renderer into an offscreen picture of the window's size, beside the same frames
// submitted to the null renderer (which leaves out only the pixel filling). Each frame's wall
// time is taken on its own.
//
// Args: renderer (0 software, 1 null), width (540 or 1080; the height is 16:9 of it), every (1:
// every frame is drawn, as when something moves all the time; 0: a frame is drawn only when its
// picture changed, as the program does).
// Counters: the frame times (p50, p99, p99.9, max, and the share of frames over 20 ms, the goal
// being under 1 % at 540 x 960), the 99.9th percentile as a share of the 16.7 ms frame, the frames
// drawn, and the pixels submitted per drawn frame as a multiple of the output's pixels (goal
// 1.3 or less).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/Scenes.h"
#include "bench/FrameStats.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetKinds.h"
#include "table/LobbyManager.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
// Three minutes of table time: several whole rounds.
constexpr int kFrames = 3 * 60 * 60;

std::unique_ptr<engine::Renderer> MakeRenderer(bool null, int width) {
    const int height = width * 16 / 9;
    if (null) return std::make_unique<engine::NullRenderer>(width, height);
    auto renderer = engine::SdlRenderer::CreateOffscreen(width, height);
    if (!renderer) throw std::runtime_error("offscreen renderer unavailable");
    return renderer;
}

struct DrawnTable {
    engine::PrefsStore prefs;
    engine::CurrentPrefsScope prefsScope{prefs};
    engine::World world{engine::Clock::Mode::Virtual};
    std::unique_ptr<engine::Renderer> renderer;
    bool loaded = false, seated = false;

    DrawnTable(bool null, int width) : renderer(MakeRenderer(null, width)) {
        world.MakeCurrent();
        world.random().Seed(42);
        auto& ui = engine::ui::UISystem::Of(world);
        ui.SetRenderer(renderer.get());
        engine::ui::RegisterWidgetKinds();
        loaded = RegisterScenes(world, SceneOptions{}) && world.LoadSceneNow("Lobby");
        for (int frame = 0; loaded && frame < 10 * 60 && !seated; ++frame) {
            world.Frame(kStep);
            const LobbyManager* lobby = LobbyManager::Find();
            seated = lobby && lobby->m_eStatus != PlayStatusType::T_Ready;
        }
    }
};

void BM_DrawnTableFrame(benchmark::State& state) {
    engine::SetLogToStderr(false);
    {
        DrawnTable table(state.range(0) != 0, int(state.range(1)));
        if (!table.loaded) {
            state.SkipWithError("the table scene did not load");
            engine::SetLogToStderr(true);
            return;
        }
        auto& ui = engine::ui::UISystem::Of(table.world);
        const bool every = state.range(2) != 0;
        const auto& stats = table.renderer->stats();
        const std::size_t framesBefore = stats.frames;
        const double pixelsBefore = stats.pixels;
        double mostPixels = 0;
        std::vector<double> frameMs;
        frameMs.reserve(kFrames);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const std::size_t drawn = stats.frames;
            table.world.Frame(kStep);
            if (every && stats.frames == drawn) ui.Draw();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (stats.frames != drawn) mostPixels = std::max(mostPixels, stats.framePixels);
        }
        const double screen = double(table.renderer->outputWidth()) * double(table.renderer->outputHeight());
        const double drawnFrames = double(stats.frames - framesBefore);
        bench::ReportFrameTimes(state, frameMs);
        state.counters["over_20ms_pct"] =
            frameMs.empty() ? 0
                            : 100.0 *
                                  double(std::count_if(frameMs.begin(), frameMs.end(),
                                                       [](double ms) { return ms > 20.0; })) /
                                  double(frameMs.size());
        state.counters["drawn_pct"] = frameMs.empty() ? 0 : 100.0 * drawnFrames / double(frameMs.size());
        state.counters["pixels_x_screen"] =
            drawnFrames > 0 ? (stats.pixels - pixelsBefore) / drawnFrames / screen : 0;
        state.counters["most_pixels_x_screen"] = mostPixels / screen;
        state.counters["seated"] = table.seated ? 1 : 0;
    }
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_DrawnTableFrame)
    ->ArgNames({"null", "width", "every"})
    ->Args({0, 540, 1})
    ->Args({1, 540, 1})
    ->Args({0, 540, 0})
    ->Args({1, 540, 0})
    ->Args({0, 1080, 1})
    ->Args({1, 1080, 1})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
