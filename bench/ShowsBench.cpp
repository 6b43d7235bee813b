// One frame of the table during the lotto show, headless: the program's table scene "Lobby" as
// the program starts it (the emulator on, the player seated), with the show panel running draws
// one after another so that the machine's fourteen balls are always in flight (the blower on, a
// released ball on its way out, the dealer picking, the drawn row and the paper growing). Every
// frame's wall time is taken on its own, the frames of each show's start with the call that starts
// it included; the figure that matters is the 99.9th percentile as a share of the 16.7 ms frame
// (goal: 2 % or less; "p999_vs_goal_ratio" is that share over the goal). A second benchmark times
// the Box2D step of the machine alone.
//
// Arg draw: 0 is the headless program's frame; 1 also lays out and submits the drawing to the
// null renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "app/Scenes.h"
#include "bench/FrameStats.h"
#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetKinds.h"
#include "table/LobbyManager.h"
#include "table/ShowPanel.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kGoalPct = 2.0;
// Twenty draws' worth of frames.
constexpr int kFrames = 20 * 25 * 60;

pktLotto_BroadAnnounce NextDraw(int round) {
    static const char* kDraws[] = {"3,1,4,2", "14,7,10,5", "12,9,6,1", "8,13,2,11", "5,6,7,9", "1,14,3,12"};
    pktLotto_BroadAnnounce pkt;
    pkt.nSecShowTime = 25;
    pkt.nBallSet = round % 5;
    pkt.pResult.nRound = round;
    pkt.pResult.nTotalPrize = 120000;
    pkt.pResult.szWinNumber = kDraws[round % std::size(kDraws)];
    return pkt;
}

struct ShowTable {
    engine::PrefsStore prefs;
    engine::CurrentPrefsScope prefsScope{prefs};
    engine::World world{engine::Clock::Mode::Virtual};
    engine::NullRenderer renderer{1080, 1920};
    ShowPanel* show = nullptr;
    int round = 0;

    explicit ShowTable(bool draw) {
        world.MakeCurrent();
        world.random().Seed(42);
        auto& ui = engine::ui::UISystem::Of(world);
        ui.SetRenderer(&renderer);
        ui.drawEachFrame = draw;
        engine::ui::RegisterWidgetKinds();
        if (!RegisterScenes(world, SceneOptions{}) || !world.LoadSceneNow("Lobby")) return;
        for (int frame = 0; frame < 10 * 60; ++frame) {
            world.Frame(kStep);
            LobbyManager* lobby = LobbyManager::Find();
            if (lobby && lobby->m_eStatus != PlayStatusType::T_Ready) break;
        }
        show = ShowPanel::Find();
        // A player holding tickets, so the paper is redrawn at every drawn ball.
        DataManager::instance()->nLottosList = {{3, 1, 9, 10}, {2, 5, 6, 7}, {14, 12, 11, 4}, {1, 2, 3, 4}};
    }

    // Keeps a draw running: a new one starts when the last has ended. Called inside the timed
    // frame, as the show's start runs inside a frame of the program.
    void KeepDrawing() {
        if (show && !show->IsLottoShown()) show->StartLottoShow(NextDraw(++round));
    }
};

void BM_LottoShowFrame(benchmark::State& state) {
    engine::SetLogToStderr(std::getenv("SHOWS_BENCH_LOG") != nullptr);
    {
        ShowTable table(state.range(0) != 0);
        if (!table.show) {
            state.SkipWithError("the table scene has no show panel");
            engine::SetLogToStderr(true);
            return;
        }
        std::vector<double> frameMs;
        frameMs.reserve(kFrames);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            table.KeepDrawing();
            table.world.Frame(kStep);
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        const double p999 = bench::Percentile(frameMs, 0.999);
        state.counters["p50_ms"] = bench::Percentile(frameMs, 0.5);
        state.counters["p99_ms"] = bench::Percentile(frameMs, 0.99);
        state.counters["p999_ms"] = p999;
        state.counters["max_ms"] = frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
        state.counters["p999_of_frame_pct"] = p999 / kFrameMs * 100.0;
        state.counters["p999_vs_goal_ratio"] = p999 / kFrameMs * 100.0 / kGoalPct;
        state.counters["draws"] = double(table.round);
    }
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_LottoShowFrame)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

// The machine's physics step alone: fourteen balls stirred in the bowl.
void BM_MachineStep(benchmark::State& state) {
    engine::SetLogToStderr(false);
    {
        ShowTable table(false);
        if (!table.show) {
            state.SkipWithError("the table scene has no show panel");
            engine::SetLogToStderr(true);
            return;
        }
        table.KeepDrawing();
        for (int frame = 0; frame < 4 * 60; ++frame)
            table.world.Frame(kStep); // to the machine's start
        auto& physics = engine::physics2d::PhysicsWorld2D::Of(table.world);
        for (auto _ : state)
            physics.Step(0.02f);
    }
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_MachineStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
