#pragma once
// The frame-time statistics the frame benchmarks report: a share (0.5, 0.99, 0.999) of the
// measured frame times, by the nearest rank.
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

} // namespace bench
