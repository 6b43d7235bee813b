#pragma once
// Pager: the paging of a list that loads more rows when the player drags past its end. One page
// request at a time (an in-flight guard), and a page is appended at most once: the page is known
// by the last rank already loaded that it was asked from.
#include <cstdint>
#include <set>

#include "panels/kit/InFlightGuard.h"

class Pager {
public:
    explicit Pager(double timeoutSeconds = InFlightGuard::kDefaultTimeoutSeconds) : m_guard(timeoutSeconds) {}

    // Whether the page from `fromRank` may be asked now (begins the guard when it may).
    bool TryRequest(int fromRank, const InFlightGuard::Now& now);
    // The page from `fromRank` arrived: true when it is new and should be appended.
    bool Accept(int fromRank);
    // The answer carried no page: the next request may go, and that page may be asked again.
    void Unanswered() { m_guard.End(); }
    // The list was emptied (a new opening, another board): every page may be asked again.
    void Reset();
    bool Busy(const InFlightGuard::Now& now) const { return m_guard.Busy(now); }

private:
    InFlightGuard m_guard;
    std::set<int> m_loaded;
};
