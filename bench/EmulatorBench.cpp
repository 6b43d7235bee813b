// Emulated table time: one hour of rounds, draws and shows on the virtual clock at 60 frames per
// second, headless, with the player betting every round through the real message path. The
// figure that matters is the wall time per simulated hour.
#include <benchmark/benchmark.h>

#include "emulator/ServerManager.h"
#include "foundation/Global.h"
#include "link/WebParser.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"

namespace {

void BM_EmulatedHour(benchmark::State& state) {
    engine::SetLogToStderr(false);
    std::int64_t rounds = 0;
    for (auto _ : state) {
        engine::PrefsStore prefs;
        engine::CurrentPrefsScope prefsScope(prefs);
        engine::World world;
        world.MakeCurrent();
        world.random().Seed(42);
        Global::instance()->IS_EMUL_SERVER = true;
        WebParser parser;
        parser.SetEmulatorSwitch([] { return true; });
        parser.SetSceneName([] { return std::string("Lobby"); });
        ServerManager* sm = world.CreateObject("EmulServer")->AddComponent<ServerManager>();
        sm->AttachTo(parser);
        // The table's readers of what the emulator sends, each reading its record.
        ForEachCommand([&]<class C>() {
            if constexpr (IsHandledKind(C::kind)) parser.On<typename C::Reply>(C::name, [](const auto&) {});
        });
        parser.On<pktBroadPlayBet>(PacketCmd::BROAD_TIME_BET, [&](const auto&) {
            ++rounds;
            parser.Emit(PacketCmd::BETTING_BLOCK, pktBettingReq{11, 10});
        });
        parser.Emit(PacketCmd::LOGIN_TOKEN, pktLoginTokenReq{});
        for (int frame = 0; frame < 3600 * 60; ++frame) world.Frame(1.0 / 60.0);
    }
    state.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds) / static_cast<double>(state.iterations()));
    engine::SetLogToStderr(true);
}
BENCHMARK(BM_EmulatedHour)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
