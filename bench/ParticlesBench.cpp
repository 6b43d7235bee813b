// The busy table's frame with particles running: the program's table scene "Lobby", started as
// the program starts it, with reward bursts (a spray of chips drawn by its force field to the chip
// counter) and the dealer's muzzle flash (a burst of sparks) started again and again. The frames
// alternate, second by second, between a stretch with the effects and one without, so the
// baseline (the same table, the same rounds) is measured in the same run, interleaved. Each frame
// lays out and submits its drawing to the null renderer. The figures: the 99.9th percentile of
// each stretch's frames as a share of the 16.7 ms frame (goal: 2 % or less), and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/FrameStats.h"
#include "bench/TableWorld.h"
#include "platform/fx/ParticleSystem.h"
#include "table/EffectManager.h"
#include "table/GunEffectTracker.h"

namespace {

constexpr int kStretch = 60;
constexpr int kFrames = 5 * 60 * 60;

void BM_TableFrameWithParticles(benchmark::State& state) {
    const bench::QuietLog quiet("PARTICLES_BENCH_LOG");
    bench::TableWorld table(true);
    if (!table.loaded) {
        state.SkipWithError("the table scene did not load");
        return;
    }
    engine::World& world = table.world;
    table.Frames(10 * 60);
    EffectManager* effects = EffectManager::Find();
    engine::GameObject* counter = world.Find("GoldPosition");
    engine::GameObject* board = world.Find("Board");
    std::vector<double> withMs, withoutMs;
    long frame = 0;
    std::size_t mostParticles = 0;
    for (auto _ : state) {
        const bool effectsOn = (frame / kStretch) % 2 == 0;
        const double ms = bench::TimedMs([&] {
            if (effectsOn && frame % 20 == 0) {
                if (effects && counter && board)
                    effects->StartCoroutine(effects->coGetInChip(board, counter));
                for (GunEffectTracker* tracker : world.FindObjectsOfType<GunEffectTracker>())
                    tracker->PlayMuzzleFlash();
            }
            table.Frame();
        });
        (effectsOn ? withMs : withoutMs).push_back(ms);
        if (effectsOn && frame % kStretch == kStretch - 1) {
            std::size_t particles = 0;
            for (auto* system : world.FindObjectsOfType<engine::fx::ParticleSystem>())
                particles += system->particles().size();
            mostParticles = std::max(mostParticles, particles);
        }
        ++frame;
    }
    const double with = bench::Percentile(withMs, 0.999), without = bench::Percentile(withoutMs, 0.999);
    state.counters["p999_with_ms"] = with;
    state.counters["p999_without_ms"] = without;
    state.counters["p999_with_of_frame_pct"] = with / bench::kFrameMs * 100.0;
    state.counters["p999_without_of_frame_pct"] = without / bench::kFrameMs * 100.0;
    state.counters["with_over_without"] = without > 0 ? with / without : 0;
    state.counters["p50_with_ms"] = bench::Percentile(withMs, 0.5);
    state.counters["p50_without_ms"] = bench::Percentile(withoutMs, 0.5);
    state.counters["particles_at_most"] = double(mostParticles);
}
BENCHMARK(BM_TableFrameWithParticles)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
