/*
 * Accept ends the guard even for a duplicate page, whose second insert then returns false.
 */
#include "panels/kit/Pager.h"

bool Pager::TryRequest(int fromRank, const InFlightGuard::Now& now) {
    if (m_loaded.count(fromRank)) return false;
    return m_guard.TryBegin(now);
}

bool Pager::Accept(int fromRank) {
    m_guard.End();
    return m_loaded.insert(fromRank).second;
}

void Pager::Reset() {
    m_guard.End();
    m_loaded.clear();
}
