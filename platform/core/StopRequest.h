#pragma once
// A request to end the program, as a stop signal (SIGTERM, SIGINT) makes it. The signal handler
// only sets the flag (a lock-free atomic store is all a handler may do); the frame loop ends at
// the next frame boundary when it is set, and the long loops inside a frame (the socket's message
// delivery) stop at the next message, so a frame under a flood ends early too.
#include <atomic>

namespace engine {

namespace detail {
inline std::atomic<bool> g_stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
} // namespace detail

inline void RequestStop() noexcept {
    detail::g_stopRequested.store(true, std::memory_order_relaxed);
}
inline bool StopRequested() noexcept {
    return detail::g_stopRequested.load(std::memory_order_relaxed);
}
// For tests, which run several programs in one process.
inline void ClearStopRequest() noexcept {
    detail::g_stopRequested.store(false, std::memory_order_relaxed);
}

} // namespace engine
