/*
 * Draws uniform numbers from one engine; an empty range leaves it unadvanced.
 */
#include "platform/core/Random.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, so Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(m_engine);
}

double Random::Range(double min, double max) {
    if (max <= min) return min;
    std::uniform_real_distribution<double> dist(min, max);
    return dist(m_engine);
}

} // namespace engine
