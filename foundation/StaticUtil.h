#pragma once
// The shared random generator and the in-place shuffle used for lotto number picks. The
// generator is the world's seedable random service, so a seeded test repeats exactly; outside a
// world (a tool, a plain unit test) a process-wide generator with a time-dependent seed serves.
#include <cstddef>
#include <utility>

#include "platform/core/Random.h"

class StaticUtil {
public:
    static engine::Random& rng();

    // Shuffles in place from the end: while n > 1, k = random in [0, n), n = n - 1, swap items k
    // and n. An item may stay where it was; a list of 0 or 1 items draws nothing.
    template <class List> static void Shuffle(List& list) {
        std::size_t n = list.size();
        while (n > 1) {
            auto k = static_cast<std::size_t>(rng().Range(0, static_cast<int>(n)));
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }
};
