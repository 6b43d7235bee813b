#pragma once
// WaitingCallbacks: the callbacks that wait for the answers of requests, one queue per command,
// for one callback life of the command catalogue (link/Commands.h). WebSocketManager holds one
// store per life (the bool-answered requests and the record or text queries); both are emptied at
// every connect, each waiting callback then hearing a failure.
//
// Over one connection the server answers a command's requests in the order they were sent, so
// each answer takes the oldest callback waiting for its command. A callback that waits longer
// than its time-out hears a failure and keeps its place as an empty waiter, so that its late
// answer is dropped instead of reaching the next request. A request that never went out (the
// socket was not open) leaves the answer order at once and waits only for its time-out or the
// next connect.
//
// The store is typed by the catalogue's tag types: Store<cmd::X> takes exactly cmd::X::Callback
// and only for a command of this store's life, so a sender cannot put a callback in the wrong
// store or of the wrong shape. FailedAnswer<cmd::X> says how a callback hears a failure: the way a
// failed answer of its command reaches it.
#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "link/Commands.h"
#include "link/Envelope.h"

// The text a chip transfer's callback gets when no answer comes (its failures are texts).
inline constexpr std::string_view kNoAnswerText = "The server did not answer";

// How the callback of command C hears a failure; empty when a failed answer never reaches it (a
// refused room list keeps the list that is there).
template <class C> std::function<void()> FailedAnswer(const typename C::Callback& callback) {
    using Callback = typename C::Callback;
    if (!callback) return nullptr;
    if constexpr (std::is_same_v<C, cmd::ROOM_DATA>) {
        return nullptr;
    } else if constexpr (std::is_same_v<C, cmd::SEND_CHIP>) {
        return [callback] { callback(std::string(kNoAnswerText)); };
    } else if constexpr (std::is_same_v<C, cmd::GOTO_ROOM>) {
        return [callback] { callback(std::nullopt, 0); };
    } else if constexpr (std::is_same_v<Callback, std::function<void(bool)>>) {
        return [callback] { callback(false); };
    } else if constexpr (std::is_same_v<Callback, std::function<void(double)>>) {
        return [callback] { callback(0.0); };
    } else if constexpr (std::is_same_v<Callback, std::function<void(const std::string&)>>) {
        // The trade ids, token ids and login ids: an empty one is a refusal.
        return [callback] { callback(std::string()); };
    } else {
        return [callback] { callback(std::nullopt); };
    }
}

// One waiting callback: the caller's callback (a C::Callback), how it hears a failure, and its
// time-out on the game clock.
struct Waiter {
    std::any callback;
    std::function<void()> fail;
    double deadline = 0;
    // Timed out: its failure has been heard; it only holds its place for a late answer.
    bool timedOut = false;
};

template <CallbackLife L> class WaitingCallbacks {
public:
    static_assert(L != CallbackLife::None, "a command without a waiting callback has no store");

    // Queues the callback behind the others of its command.
    template <class C> void Store(typename C::Callback callback, double deadline) {
        static_assert(C::life == L, "the command keeps its callback in the other store");
        static_assert(L != CallbackLife::Connection ||
                          std::is_same_v<typename C::Callback, std::function<void(bool)>>,
                      "every callback of the connection store takes the success flag");
        std::function<void()> fail = FailedAnswer<C>(callback);
        m_queues[C::name].push_back(Waiter{std::any(std::move(callback)), std::move(fail), deadline, false});
    }

    // The waiter an answer of the command belongs to, taken out of its queue; none when nothing
    // waits.
    std::optional<Waiter> TakeOldest(std::string_view name) {
        auto it = m_queues.find(name);
        if (it == m_queues.end() || it->second.empty()) return std::nullopt;
        Waiter waiter = std::move(it->second.front());
        it->second.pop_front();
        return waiter;
    }

    // The newest request of the command did not go out: it leaves the answer order, and waits
    // only for its time-out or the next connect.
    void NotSent(std::string_view name) {
        auto it = m_queues.find(name);
        if (it == m_queues.end() || it->second.empty()) return;
        m_unsent.emplace_back(it->first, std::move(it->second.back()));
        it->second.pop_back();
    }

    // The failures of the callbacks whose time-out has passed by `now`. The ones in the answer
    // order keep their place.
    std::vector<std::pair<std::string_view, std::function<void()>>> Expire(double now) {
        std::vector<std::pair<std::string_view, std::function<void()>>> failures;
        for (auto& [name, queue] : m_queues)
            for (Waiter& waiter : queue)
                if (!waiter.timedOut && waiter.deadline <= now) {
                    waiter.timedOut = true;
                    failures.emplace_back(name, std::exchange(waiter.fail, nullptr));
                    waiter.callback.reset();
                }
        // Queues of nothing but timed-out waiters stay: their answers may still come.
        for (auto it = m_unsent.begin(); it != m_unsent.end();) {
            if (it->second.deadline > now) {
                ++it;
                continue;
            }
            failures.emplace_back(it->first, std::move(it->second.fail));
            it = m_unsent.erase(it);
        }
        return failures;
    }

    // Empties the store; the failures of every callback still waiting, oldest first per command.
    std::vector<std::function<void()>> Drain() {
        std::vector<std::function<void()>> failures;
        for (auto& [name, queue] : m_queues)
            for (Waiter& waiter : queue)
                if (!waiter.timedOut) failures.push_back(std::move(waiter.fail));
        for (auto& [name, waiter] : m_unsent)
            failures.push_back(std::move(waiter.fail));
        clear();
        return failures;
    }

    // Whether a callback waits for an answer of the command.
    bool Has(std::string_view name) const { return waiting(name) > 0; }
    // Callbacks waiting for answers of the command (timed-out places not counted).
    std::size_t waiting(std::string_view name) const {
        auto it = m_queues.find(name);
        if (it == m_queues.end()) return 0;
        std::size_t count = 0;
        for (const Waiter& waiter : it->second)
            if (!waiter.timedOut) ++count;
        return count;
    }
    bool empty() const {
        if (!m_unsent.empty()) return false;
        for (const auto& [name, queue] : m_queues)
            if (!queue.empty()) return false;
        return true;
    }
    // Forgets every waiter without a word to its owner.
    void clear() {
        m_queues.clear();
        m_unsent.clear();
    }

private:
    // Keyed by the catalogue's command texts, which live as long as the program.
    std::map<std::string_view, std::deque<Waiter>, std::less<>> m_queues;
    std::vector<std::pair<std::string_view, Waiter>> m_unsent;
};
