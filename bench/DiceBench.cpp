// The dice's cost. BM_TableFrameDiceInFlight: one frame of the program's table scene "Lobby"
// (started as the program starts it, the player seated) while the three dice are in the air or
// rolling: the tray is thrown again as soon as its dice have settled, so every measured frame
// steps the physics and, with draw 1, also draws the 3D view to the null renderer. The throw's
// start is timed with the frame it begins. The figure that matters is the 99.9th percentile as a
// share of the 16.7 ms frame (goal: 2 % or less; "p999_vs_goal_ratio" is that share over the goal).
// BM_PhysicsStep: one 0.02 s step of the tray's physics scene alone, the dice thrown again every
// 3 s of steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Scenes.h"
#include "bench/FrameStats.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsScene3D.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Renderer.h"
#include "platform/res/Resources.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/WidgetKinds.h"
#include "table/DiceControl.h"
#include "table/DicePanel.h"
#include "table/LobbyManager.h"
#include "table/TableKinds.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kGoalPct = 2.0;
constexpr int kFrames = 5 * 60 * 60;
constexpr const char* kRand = "300,3,18,7";

bool Settled(const DicePanel& tray) {
    for (const auto& die : tray.m_Dices)
        if (die && !die->frozen()) return false;
    return true;
}

void BM_TableFrameDiceInFlight(benchmark::State& state) {
    engine::SetLogToStderr(false);
    {
        engine::PrefsStore prefs;
        engine::CurrentPrefsScope prefsScope{prefs};
        engine::World world{engine::Clock::Mode::Virtual};
        engine::NullRenderer renderer{1080, 1920};
        world.MakeCurrent();
        world.random().Seed(42);
        auto& ui = engine::ui::UISystem::Of(world);
        ui.SetRenderer(&renderer);
        ui.drawEachFrame = state.range(0) != 0;
        engine::ui::RegisterWidgetKinds();
        LobbyManager* lobby = nullptr;
        if (RegisterScenes(world, SceneOptions{}) && world.LoadSceneNow("Lobby"))
            for (int frame = 0; frame < 10 * 60 && !(lobby = LobbyManager::Find()); ++frame)
                world.Frame(kStep);
        DicePanel* tray = lobby ? lobby->m_DicePanel.Get() : nullptr;
        if (!tray) {
            state.SkipWithError("the table scene has no dice tray");
            engine::SetLogToStderr(true);
            return;
        }
        std::vector<double> frameMs;
        frameMs.reserve(kFrames);
        int throws = 0, face = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            if (Settled(*tray) || !tray->objTray->activeSelf()) {
                face = face % 6 + 1;
                tray->StartDice({face, face % 6 + 1, (face + 3) % 6 + 1}, kRand, throws % 2 == 1);
                ++throws;
            }
            // The round's own presentation hides the view between its throws; these keep it shown.
            if (engine::GameObject* render = lobby->objDiceRender.Get()) render->SetActive(true);
            world.Frame(kStep);
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.counters["p50_ms"] = bench::Percentile(frameMs, 0.5);
        state.counters["p999_ms"] = bench::Percentile(frameMs, 0.999);
        state.counters["max_ms"] = frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
        state.counters["p999_of_frame_pct"] = bench::Percentile(frameMs, 0.999) / kFrameMs * 100.0;
        state.counters["p999_vs_goal_ratio"] =
            bench::Percentile(frameMs, 0.999) / kFrameMs * 100.0 / kGoalPct;
        state.counters["throws"] = throws;
    }
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_TableFrameDiceInFlight)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
    engine::SetLogToStderr(false);
    {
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
            engine::SetLogToStderr(true);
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
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
