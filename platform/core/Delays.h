#pragma once
// Cancellable per-object delays: "call this in N seconds unless I cancel it". A delay tied to an
// owner is dropped when the owner is destroyed. Due delays run after the routines of the frame;
// a delay never runs inside the call that scheduled it, even with 0 s.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Clock;

class DelayHandle {
public:
    DelayHandle() = default;
    explicit DelayHandle(std::uint64_t id) : m_id(id) {}
    std::uint64_t id() const { return m_id; }
    bool IsValid() const { return m_id != 0; }

private:
    std::uint64_t m_id = 0;
};

class Delays {
public:
    explicit Delays(const Clock& clock) : m_clock(clock) {}

    DelayHandle After(InstanceId owner, double seconds, std::function<void()> action);
    // Returns true when the delay was still pending.
    bool Cancel(DelayHandle handle);
    bool IsPending(DelayHandle handle) const;
    void CancelOwner(InstanceId owner);
    void Tick();
    std::size_t PendingCount() const { return m_entries.size(); }

private:
    struct Entry {
        std::uint64_t id;
        InstanceId owner;
        std::uint64_t frame;
        double due;
        std::function<void()> action;
    };
    const Clock& m_clock;
    std::uint64_t m_nextId = 1;
    std::vector<Entry> m_entries;
    std::vector<std::uint64_t> m_firing; // taken out by Tick and not run yet: still cancellable
};

} // namespace engine
