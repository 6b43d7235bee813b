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

#include <vector>

#include "bench/FrameStats.h"
#include "bench/TableWorld.h"
#include "foundation/DataManager.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "table/ShowPanel.h"

namespace {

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
    bench::TableWorld table;
    ShowPanel* show = nullptr;
    int round = 0;

    explicit ShowTable(bool draw) : table(draw) {
        if (!table.loaded) return;
        table.Seat();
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
    const bench::QuietLog quiet("SHOWS_BENCH_LOG");
    ShowTable table(state.range(0) != 0);
    if (!table.show) {
        state.SkipWithError("the table scene has no show panel");
        return;
    }
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    for (auto _ : state)
        frameMs.push_back(bench::TimedMs([&] {
            table.KeepDrawing();
            table.table.Frame();
        }));
    bench::ReportFrameTimesVsGoal(state, frameMs);
    state.counters["draws"] = double(table.round);
}
BENCHMARK(BM_LottoShowFrame)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

// The machine's physics step alone: fourteen balls stirred in the bowl.
void BM_MachineStep(benchmark::State& state) {
    const bench::QuietLog quiet;
    ShowTable table(false);
    if (!table.show) {
        state.SkipWithError("the table scene has no show panel");
        return;
    }
    table.KeepDrawing();
    table.table.Frames(4 * 60); // to the machine's start
    auto& physics = engine::physics2d::PhysicsWorld2D::Of(table.table.world);
    for (auto _ : state)
        physics.Step(0.02f);
}
BENCHMARK(BM_MachineStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
