// The dice's cost. BM_TableFrameDiceInFlight: one frame of the program's table scene "Lobby"
// (started as the program starts it, the player seated) while the three dice are in the air or
// rolling: the tray is thrown again as soon as its dice have settled, so every measured frame
// steps the physics and, with draw 1, also draws the 3D view to the null renderer. The throw's
// start is timed with the frame it begins. The figure that matters is the 99.9th percentile as a
// share of the 16.7 ms frame (goal: 2 % or less; "p999_vs_goal_ratio" is that share over the goal).
// BM_PhysicsStep: one 0.02 s step of the tray's physics scene alone, the dice thrown again every
// 3 s of steps.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/FrameStats.h"
#include "bench/TableWorld.h"
#include "platform/physics/PhysicsScene3D.h"
#include "platform/res/Resources.h"
#include "table/DiceControl.h"
#include "table/DicePanel.h"
#include "table/LobbyManager.h"
#include "table/TableKinds.h"

namespace {

constexpr int kFrames = 5 * 60 * 60;
constexpr const char* kRand = "300,3,18,7";

bool Settled(const DicePanel& tray) {
    for (const auto& die : tray.m_Dices)
        if (die && !die->frozen()) return false;
    return true;
}

void BM_TableFrameDiceInFlight(benchmark::State& state) {
    const bench::QuietLog quiet;
    bench::TableWorld table(state.range(0) != 0);
    table.Seat();
    LobbyManager* lobby = LobbyManager::Find();
    DicePanel* tray = lobby ? lobby->m_DicePanel.Get() : nullptr;
    if (!tray) {
        state.SkipWithError("the table scene has no dice tray");
        return;
    }
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    int throws = 0, face = 0;
    for (auto _ : state)
        frameMs.push_back(bench::TimedMs([&] {
            if (Settled(*tray) || !tray->objTray->activeSelf()) {
                face = face % 6 + 1;
                tray->StartDice({face, face % 6 + 1, (face + 3) % 6 + 1}, kRand, throws % 2 == 1);
                ++throws;
            }
            // The round's own presentation hides the view between its throws; these keep it shown.
            if (engine::GameObject* render = lobby->objDiceRender.Get()) render->SetActive(true);
            table.Frame();
        }));
    bench::ReportFrameTimesVsGoal(state, frameMs);
    state.counters["throws"] = throws;
}
BENCHMARK(BM_TableFrameDiceInFlight)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
    const bench::QuietLog quiet;
    engine::World world{engine::Clock::Mode::Virtual};
    world.MakeCurrent();
    world.random().Seed(42);
    RegisterTableKinds();
    engine::GameObject* root = world.CreateObject("DiceRoot");
    DicePanel* tray = nullptr;
    {
        engine::World::Batch batch(world);
        if (engine::GameObject* t = engine::Resources::Instance().Instantiate("DiceTray", root))
            t->SetActive(false);
        tray = root->AddComponent<DicePanel>();
    }
    engine::PhysicsScene3D* scene =
        tray->objTray ? tray->objTray->GetComponent<engine::PhysicsScene3D>() : nullptr;
    if (!scene) {
        state.SkipWithError("the tray has no physics scene");
        return;
    }
    // The frames run without the scene's own steps; the benchmark steps it.
    scene->autoStep = false;
    tray->StartDice({1, 2, 3}, kRand, false);
    world.Frame(0.25); // past the drops
    long steps = 0;
    for (auto _ : state) {
        scene->Step(0.02f);
        if (++steps % 150 == 0) {
            tray->StartDice({4, 5, 6}, kRand, false);
            world.Frame(0.25);
        }
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
