#pragma once
// The frame-time statistics the frame benchmarks report: a share (0.5, 0.99, 0.999) of the
// measured frame times, by the nearest rank.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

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
    state.counters["p999_of_frame_pct"] = p999 / (1000.0 / 60.0) * 100.0;
}

} // namespace bench
