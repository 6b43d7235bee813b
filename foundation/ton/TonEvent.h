#pragma once
// A list of listeners of one TON bridge event. Listeners are added and removed one at a time by
// the id Add returns; adding the same function twice gives two ids, and it is called twice.
// Raising walks a copy of the list, so a listener may add or remove listeners (itself included)
// while it runs; raising with no listener does nothing.
#include <functional>
#include <utility>
#include <vector>

template <class... Args> class TonEvent {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        m_listeners.emplace_back(++m_lastId, std::move(listener));
        return m_lastId;
    }
    void Remove(int id) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
            if (it->first == id) {
                m_listeners.erase(it);
                return;
            }
    }
    void Raise(Args... args) const {
        const auto listeners = m_listeners;
        for (const auto& entry : listeners)
            if (entry.second) entry.second(args...);
    }
    std::size_t Count() const { return m_listeners.size(); }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_lastId = 0;
};
