#pragma once
// The one clock service. Game time is the scaled sum of frame times; real time is the time since
// start, either read from the monotonic clock (a paced program) or summed from the frame times
// (tests and unpaced headless runs, where it is exact and repeatable). UTC and local dates derive
// from a base date plus real time in virtual mode. Nothing else reads the system clock.
#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    enum class Mode { Virtual, Real };

    explicit Clock(Mode mode = Mode::Virtual);

    Mode mode() const { return m_mode; }
    double deltaTime() const { return m_deltaTime; }
    double unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    double time() const { return m_time; }
    double unscaledTime() const { return m_unscaledTime; }
    double realtimeSinceStartup() const;
    std::uint64_t frameCount() const { return m_frameCount; }
    double timeScale() const { return m_timeScale; }
    void SetTimeScale(double scale) { m_timeScale = scale < 0 ? 0 : scale; }
    double fixedDeltaTime() const { return m_fixedDeltaTime; }

    TimePoint UtcNow() const;
    // Local wall time as a time point shifted by the local offset (format it as if it were UTC).
    TimePoint LocalNow() const { return UtcNow() + std::chrono::seconds(LocalOffsetSeconds()); }
    long LocalOffsetSeconds() const;

    // Virtual mode: the date real time 0 stands for, and the local offset from UTC.
    void SetVirtualDate(TimePoint utcAtStart, long localOffsetSeconds = 0);

    // Called by the world once per frame with the frame's unscaled length.
    void BeginFrame(double unscaledDelta);
    // Seconds of fixed steps owed since the last frame, consumed step by step.
    bool TakeFixedStep();

private:
    Mode m_mode;
    double m_deltaTime = 0, m_unscaledDeltaTime = 0, m_time = 0, m_unscaledTime = 0;
    double m_virtualReal = 0;
    double m_timeScale = 1.0;
    double m_fixedDeltaTime = 0.02;
    double m_fixedTime = 0;
    std::uint64_t m_frameCount = 0;
    std::chrono::steady_clock::time_point m_realStart;
    TimePoint m_virtualUtcStart;
    long m_virtualOffset = 0;
};

} // namespace engine
