#pragma once
// RequestContext: which answers a panel still wants. Each opening of the panel raises the opening
// number; each request is asked under a context (a tab, a board, a period) and carries a ticket of
// both. An answer is applied only when its ticket matches the panel's current opening and
// context, so the answer to an earlier opening or an earlier tab is dropped.
#include <cstdint>

class RequestContext {
public:
    struct Ticket {
        std::uint64_t opening = 0;
        int context = 0;
    };

    // The panel opened again: every ticket handed out before is outdated.
    void Open() { ++m_nOpening; }
    // A request for this context; the context becomes the current one.
    Ticket Ask(int context = 0) {
        m_nContext = context;
        return Ticket{m_nOpening, context};
    }
    bool IsCurrent(const Ticket& ticket) const {
        return ticket.opening == m_nOpening && ticket.context == m_nContext;
    }
    std::uint64_t opening() const { return m_nOpening; }
    int context() const { return m_nContext; }

private:
    std::uint64_t m_nOpening = 0;
    int m_nContext = 0;
};
