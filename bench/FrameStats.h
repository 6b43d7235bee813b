#pragma once
// The frame-time statistics the frame benchmarks report: a share (0.5, 0.99, 0.999) of the
// measured frame times, by the nearest rank.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

// The frame at 60 frames a second, and the goal: the 99.9th percentile at 2 % of it or less.
inline constexpr double kFrameMs = 1000.0 / 60.0;
inline constexpr double kGoalPct = 2.0;

// The wall time of one call, in ms.
template <class F> double TimedMs(F&& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// The frame-time counters of a frame benchmark: p50, p99, p99.9 and the longest frame in ms, and
// the 99.9th percentile as a share of the 16.7 ms frame (the goal: 2 % or less).
inline void ReportFrameTimes(benchmark::State& state, const std::vector<double>& frameMs) {
    const double p999 = Percentile(frameMs, 0.999);
    state.counters["p50_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["p999_ms"] = p999;
    state.counters["max_ms"] = frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
    state.counters["p999_of_frame_pct"] = p999 / kFrameMs * 100.0;
}

// The counters above, and that share over the goal ("p999_vs_goal_ratio").
inline void ReportFrameTimesVsGoal(benchmark::State& state, const std::vector<double>& frameMs) {
    ReportFrameTimes(state, frameMs);
    state.counters["p999_vs_goal_ratio"] = Percentile(frameMs, 0.999) / kFrameMs * 100.0 / kGoalPct;
}

} // namespace bench
