#pragma once
// InFlightGuard: one request of a kind at a time (a purchase, a page). Begun when the request is
// sent, it holds until the answer ends it, the connection it was sent on is gone (a request sent
// while the socket is closed, or before a reconnect, is never answered) or the time-out has
// passed, so a lost answer never blocks the panel for good.
#include <cstdint>

class InFlightGuard {
public:
    static constexpr double kDefaultTimeoutSeconds = 10.0;

    explicit InFlightGuard(double timeoutSeconds = kDefaultTimeoutSeconds) : m_fTimeout(timeoutSeconds) {}

    // What the guard compares against: the game clock and the link's connection.
    struct Now {
        double time = 0;
        std::uint64_t connectSeq = 0;
        bool connected = true;
    };

    bool Busy(const Now& now) const;
    // Starts the guard unless it is busy; false when another request is still in flight.
    bool TryBegin(const Now& now);
    void End() { m_bActive = false; }

private:
    double m_fTimeout;
    bool m_bActive = false;
    double m_fStarted = 0;
    std::uint64_t m_nConnectSeq = 0;
};
