#pragma once
// Drives network tests: polls each source (a NetService, a GameServer: anything with Poll()
// returning how many handlers ran) round after round until a condition holds. A round in which
// nothing ran sleeps a millisecond, so the loop waits on the kernel instead of spinning. The round
// limit only stops a broken test from hanging; no assertion depends on how long a round takes.
#include <chrono>
#include <cstddef>
#include <thread>

namespace testing_support {

inline constexpr int kMaxPumpRounds = 10000;

template <class Done, class... Sources>
bool PumpUntil(Done&& done, Sources&... sources) {
    for (int round = 0; round < kMaxPumpRounds; ++round) {
        if (done()) return true;
        const std::size_t ran = (std::size_t{0} + ... + sources.Poll());
        if (ran == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Polls a fixed number of rounds, for checking that nothing more happens.
template <class... Sources>
void PumpRounds(int rounds, Sources&... sources) {
    for (int round = 0; round < rounds; ++round) {
        const std::size_t ran = (std::size_t{0} + ... + sources.Poll());
        if (ran == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace testing_support
