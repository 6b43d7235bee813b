// Cost of one frame of the loop per active component, at 1,000 and 10,000 components.
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

// Times the frame loop itself: each object carries one component whose Update only adds one, so
// nearly all the measured cost is the engine's own.
class Counter : public engine::Component {
public:
    void Update() override { ++ticks; }
    long ticks = 0;
};

void BM_FrameLoop(benchmark::State& state) {
    engine::SetLogToStderr(false);
    engine::World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject("C")->AddComponent<Counter>();
    world.Frame(1.0 / 60.0); // starts
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
    // Inverting the rate gives seconds per component update: 1,000 frames of 1,000 components in
    // 10 ms come out as 1e-8, that is 10 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
