#pragma once
// A typed event with any number of listeners: widgets raise it, scene code and add-ons listen.
// Listeners added or removed while the event is being raised take effect from the next raise.
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        m_listeners.push_back({++m_nextId, std::move(listener)});
        return m_nextId;
    }
    void Remove(int id) {
        std::erase_if(m_listeners, [id](const auto& l) { return l.first == id; });
    }
    void Clear() { m_listeners.clear(); }
    bool empty() const { return m_listeners.empty(); }
    std::size_t size() const { return m_listeners.size(); }

    void Invoke(Args... args) const {
        auto copy = m_listeners;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 0;
};

} // namespace engine::ui
