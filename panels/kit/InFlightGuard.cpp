/*
 * Compares the stored start with the caller's Now; an elapsed time equal to the time-out already
 * counts as free.
 */
#include "panels/kit/InFlightGuard.h"

bool InFlightGuard::Busy(const Now& now) const {
    if (!m_bActive) return false;
    if (!now.connected || now.connectSeq != m_nConnectSeq) return false;
    return now.time - m_fStarted < m_fTimeout;
}

bool InFlightGuard::TryBegin(const Now& now) {
    if (Busy(now)) return false;
    m_bActive = true;
    m_fStarted = now.time;
    m_nConnectSeq = now.connectSeq;
    return true;
}
