/*
 * Stores delays with an absolute due time in scaled game time, so they stretch or pause with the
 * time scale. Tick moves the due ones out of the list and runs them, while m_firing tracks those
 * still waiting their turn.
 */
#include "platform/core/Delays.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"

namespace engine {

DelayHandle Delays::After(InstanceId owner, double seconds, std::function<void()> action) {
    // Ids start at 1, so a default handle, with id 0, matches no delay.
    std::uint64_t id = m_nextId++;
    m_entries.push_back(Entry{id, owner, m_clock.frameCount(), m_clock.time() + seconds, std::move(action)});
    return DelayHandle(id);
}

bool Delays::Cancel(DelayHandle handle) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == handle.id(); });
    if (it != m_entries.end()) {
        m_entries.erase(it);
        return true;
    }
    return std::erase(m_firing, handle.id()) != 0;
}

bool Delays::IsPending(DelayHandle handle) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == handle.id(); }) ||
           std::find(m_firing.begin(), m_firing.end(), handle.id()) != m_firing.end();
}

void Delays::CancelOwner(InstanceId owner) {
    std::erase_if(m_entries, [&](const Entry& e) { return e.owner == owner; });
}

void Delays::Tick() {
    // Taken out before running: an action may schedule or cancel others.
    std::vector<Entry> due;
    const double now = m_clock.time() + 1e-9;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // The frame test holds back a delay made in this frame: one of 0 s scheduled in frame 10
        // runs in frame 11 at the earliest.
        if (it->frame < m_clock.frameCount() && it->due <= now) {
            due.push_back(std::move(*it));
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    // An action may cancel one that falls due in the same frame.
    for (const Entry& entry : due) m_firing.push_back(entry.id);
    // Runs in scheduling order, not by due time: delays of 0.02 s and then 0.01 s that fall due in
    // the same frame run in that order.
    for (auto& entry : due) {
        // Nothing erased means an earlier action cancelled it. Removing the id before the call
        // also makes Cancel return false from inside the delay's own action.
        if (std::erase(m_firing, entry.id) == 0) continue;
        if (entry.owner != 0 && LookupAlive(entry.owner) == nullptr) continue;
        try {
            if (entry.action) entry.action();
        } catch (const std::exception& e) {
            LogError(std::string("### Delayed call failed : ") + e.what());
        }
    }
}

} // namespace engine
