/*
 * Advances scaled, unscaled and virtual real time together in BeginFrame, then lets the caller
 * draw fixed steps from the scaled time. The mode decides whether real time and dates come from
 * these sums or from the system.
 */
#include "platform/core/Clock.h"

#include <ctime>

namespace engine {

Clock::Clock(Mode mode) : m_mode(mode), m_realStart(std::chrono::steady_clock::now()) {
    // 2026-01-01 00:00:00 UTC: a fixed, repeatable date for virtual runs.
    m_virtualUtcStart = TimePoint(std::chrono::seconds(1767225600));
}

double Clock::realtimeSinceStartup() const {
    if (m_mode == Mode::Virtual) return m_virtualReal;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_realStart).count();
}

Clock::TimePoint Clock::UtcNow() const {
    if (m_mode == Mode::Real) return std::chrono::system_clock::now();
    return m_virtualUtcStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                   std::chrono::duration<double>(m_virtualReal));
}

long Clock::LocalOffsetSeconds() const {
    if (m_mode == Mode::Virtual) return m_virtualOffset;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, including daylight saving when it applies.
    return local.tm_gmtoff;
}

void Clock::SetVirtualDate(TimePoint utcAtStart, long localOffsetSeconds) {
    // The date belongs to real time 0, not to the moment of the call: setting 12:00:00 after 10 s
    // makes UtcNow give 12:00:10.
    m_virtualUtcStart = utcAtStart;
    m_virtualOffset = localOffsetSeconds;
}

void Clock::BeginFrame(double unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    ++m_frameCount;
    m_unscaledDeltaTime = unscaledDelta;
    m_deltaTime = unscaledDelta * m_timeScale;
    m_unscaledTime += unscaledDelta;
    m_time += m_deltaTime;
    m_virtualReal += unscaledDelta;
}

bool Clock::TakeFixedStep() {
    // A small tolerance keeps 0.02 s frames from owing a step one frame late through rounding.
    if (m_fixedTime + m_fixedDeltaTime > m_time + 1e-9) return false;
    m_fixedTime += m_fixedDeltaTime;
    return true;
}

} // namespace engine
