// Saving the preference store at 20,000 and 100,000 keys: building the file's text, and the
// whole save (text, temporary file, flush, rename) into a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

// Times the two stages of saving on stores that Fill loads with the same keys before the timed
// loop. One benchmark only builds the text in memory; the other saves to a fresh temporary folder,
// which is deleted after the last iteration.
void Fill(engine::PrefsStore& store, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string key = "CLIENT_KEY_" + std::to_string(i);
        // The three value types take turns, so 20,000 keys hold 6,667 ints, 6,667 floats and 6,666
        // strings.
        switch (i % 3) {
        case 0: store.SetInt(key, i); break;
        case 1: store.SetFloat(key, static_cast<float>(i) * 0.25f); break;
        default: store.SetString(key, "value " + std::to_string(i)); break;
        }
    }
}

void BM_PrefsToJson(benchmark::State& state) {
    engine::PrefsStore store;
    Fill(store, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(store.ToJson());
    // Counts keys rather than passes, so the rates at both sizes compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsToJson)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PrefsSave(benchmark::State& state) {
    engine::SetLogToStderr(false);
    // mkdtemp overwrites the six X's in place, so this must be a writable string, and the path is
    // taken from it only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    {
        // Scoped so that the store is gone before its folder is removed.
        engine::PrefsStore store(dir / engine::PrefsStore::kFileName);
        Fill(store, static_cast<int>(state.range(0)));
        for (auto _ : state) benchmark::DoNotOptimize(store.Save(true));
    }
    std::filesystem::remove_all(dir);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsSave)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
