// Text layout against a text's length: one word of n characters wrapped at a chat line's width
// (cut between characters, line after line), and a chat line of a megabyte as the chat lays it
// out (cut to the label's limit first). The time per character should stay flat as n grows (the
// layout is linear in the text's length; a quadratic cut made a 100,000-character word cost
// seconds), and the megabyte line should fit well inside a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/TextLayout.h"

namespace {

constexpr float kChatWidth = 700;

void BM_LayoutOneLongWord(benchmark::State& state) {
    const std::string word(static_cast<std::size_t>(state.range(0)), 'w');
    std::size_t lines = 0;
    for (auto _ : state) {
        const engine::ui::TextLayout layout = engine::ui::LayoutText(word, 28, false, kChatWidth, true);
        lines = layout.lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    state.counters["ns_per_char"] = benchmark::Counter(double(state.range(0)),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayoutOneLongWord)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void BM_ChatLineOfAMegabyte(benchmark::State& state) {
    const std::string line = "> Eve : " + std::string(1 << 20, 'w');
    for (auto _ : state) {
        const std::string kept = engine::ui::CutText(line, engine::ui::kMaxTextChars, true);
        const engine::ui::TextLayout layout = engine::ui::LayoutText(kept, 28, false, kChatWidth, true);
        benchmark::DoNotOptimize(layout.lines.size());
    }
}
BENCHMARK(BM_ChatLineOfAMegabyte)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
