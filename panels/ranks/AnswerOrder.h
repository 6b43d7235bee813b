#pragma once
// AnswerOrder: which request an answer belongs to, for a command whose waiting callback is one
// slot (the link calls the latest request's callback for every answer). The server answers a
// command's requests in the order they were sent on a connection, so each answer takes the
// oldest ticket still waiting. Tickets of an earlier connection were never answered and are
// dropped, and so are tickets waiting longer than the time-out (their answer is taken as lost),
// so one lost answer does not shift every later pairing for good.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "panels/kit/InFlightGuard.h"

template <class T> class AnswerOrder {
public:
    static constexpr double kTimeoutSeconds = 30.0;
    static constexpr std::size_t kMaxWaiting = 16;

    void Asked(T ticket, const InFlightGuard::Now& now) {
        DropStale(now);
        if (m_waiting.size() >= kMaxWaiting) m_waiting.pop_front();
        m_waiting.push_back(Entry{std::move(ticket), now.connectSeq, now.time});
    }
    // The ticket of the answer that has arrived; none when no request is waiting.
    std::optional<T> Answered(const InFlightGuard::Now& now) {
        DropStale(now);
        if (m_waiting.empty()) return std::nullopt;
        T ticket = std::move(m_waiting.front().ticket);
        m_waiting.pop_front();
        return ticket;
    }
    std::size_t waiting() const { return m_waiting.size(); }

private:
    struct Entry {
        T ticket;
        std::uint64_t connectSeq;
        double time;
    };
    void DropStale(const InFlightGuard::Now& now) {
        while (!m_waiting.empty() && (m_waiting.front().connectSeq != now.connectSeq ||
                                      now.time - m_waiting.front().time > kTimeoutSeconds))
            m_waiting.pop_front();
    }
    std::deque<Entry> m_waiting;
};
