#pragma once
// TonBalanceQuery: the wallet's TON balance from the public TON HTTP API, by one HTTPS GET of
// "https://<host>/api/v2/getAddressBalance?address=<address>" on the program's network service
// (certificate and host name verified, the body capped, 30 s allowed, completed from the frame's
// network poll). The address goes into the query percent-encoded.
//
// An answer counts only when it is a JSON object whose `ok` is true and whose `result` is a
// decimal integer of nano units; anything else is logged as a warning and changes nothing. Each
// query carries a number, and only the answer to the newest one is delivered, so a slow answer for
// an earlier wallet never overwrites a newer balance. Answers that come after the query object is
// gone are dropped.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/money/Decimal.h"

class TonBalanceQuery {
public:
    using Answer = std::function<void(const money::Decimal& ton)>;

    static constexpr std::string_view kPath = "/api/v2/getAddressBalance?address=";

    // The whole exchange (connect, TLS, request, answer) must end within this.
    std::chrono::milliseconds timeout{30000};

    // The API host of this build's server choice: the main network for the live server, the test
    // network otherwise (the setting "TonApiHost" replaces it).
    static std::string DefaultHost();

    // The query's address (without sending anything).
    static std::string Link(std::string_view host, std::string_view address);

    // Starts the query for `address`; `answer` runs once, from a later frame, when a usable answer
    // to this (still the newest) query arrives. False, with a log line, when there is no network.
    bool Start(std::string_view host, std::string_view address, Answer answer);

    // The number of the newest query (0 before the first).
    std::uint64_t LastTag() const { return m_lastTag; }
    bool InFlight() const { return m_inFlight; }

private:
    void OnResponse(std::uint64_t tag, const std::string& link, int status, const std::string& body,
                    const std::string& error, bool timedOut, const Answer& answer);

    std::uint64_t m_lastTag = 0;
    bool m_inFlight = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
