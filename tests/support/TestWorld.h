#pragma once
// A world on the virtual clock for tests: each frame advances game and real time by exactly
// 1/60 s (or the chosen step), so timings are exact and repeatable.
#include <cmath>

#include "platform/core/World.h"

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(double frameSeconds = 1.0 / 60.0) : m_step(frameSeconds) { world.MakeCurrent(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(m_step);
    }
    // Runs whole frames until at least `seconds` of game time has passed.
    void RunFor(double seconds) { Frames(static_cast<int>(std::ceil(seconds / m_step - 1e-9))); }
    // Runs frames until the condition holds or the time runs out; returns whether it held.
    template <class F>
    bool RunUntil(F condition, double maxSeconds = 60.0) {
        const int limit = static_cast<int>(std::ceil(maxSeconds / m_step));
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            world.Frame(m_step);
        }
        return condition();
    }
    double step() const { return m_step; }

    engine::World world;

private:
    double m_step;
};

} // namespace testing_support
