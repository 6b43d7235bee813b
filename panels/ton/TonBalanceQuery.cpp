/*
 * Fetches a wallet's balance with one HTTP GET and hands it to a callback. Start numbers the
 * query, sends it and returns; the network service later passes the reply to OnResponse, which
 * drops failures first, then outdated replies, then unusable bodies, and converts the rest from
 * nano units to TON. The callback runs only on success, so the end of a failed query shows only in
 * the log and in InFlight.
 */
#include "panels/ton/TonBalanceQuery.h"

#include <fmt/format.h>

#include "foundation/Global.h"
#include "foundation/Settings.h"
#include "foundation/ton/TonAmount.h"
#include "foundation/ton/TonRecords.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/CurrentNet.h"

#ifndef TOLVANE_TON_API_MAIN
#define TOLVANE_TON_API_MAIN "ton-api.example"
#endif
#ifndef TOLVANE_TON_API_TEST
#define TOLVANE_TON_API_TEST "testnet.ton-api.example"
#endif

std::string TonBalanceQuery::DefaultHost() {
    return Settings::Current().GetString("TonApiHost",
                                         Global::IS_SERVICE() ? TOLVANE_TON_API_MAIN : TOLVANE_TON_API_TEST);
}

// Only the address is encoded. The host goes in as given, so it must be a bare host name without
// scheme or slash.
std::string TonBalanceQuery::Link(std::string_view host, std::string_view address) {
    return fmt::format("https://{0}{1}{2}", host, kPath, engine::PercentEncode(address));
}

bool TonBalanceQuery::Start(std::string_view host, std::string_view address, Answer answer) {
    engine::net::NetService* net = engine::net::CurrentNet();
    if (!net) {
        engine::LogWarning("# Ton balance : no network service, not queried");
        return false;
    }
    // Taking a new number makes every earlier query outdated at once, even one for the same
    // address.
    const std::uint64_t tag = ++m_lastTag;
    const std::string link = Link(host, address);
    m_inFlight = true;
    net->HttpGet(link, timeout,
                 [this, alive = std::weak_ptr<int>(m_alive), tag, link,
                  answer = std::move(answer)](const engine::net::HttpResponse& r) {
                     // The reply can outlive this object, so the weak pointer is tested before any
                     // member is touched.
                     if (alive.expired()) return;
                     OnResponse(tag, link, r.status, r.body, r.error, r.timedOut, answer);
                 });
    return true;
}

void TonBalanceQuery::OnResponse(std::uint64_t tag, const std::string& link, int status,
                                 const std::string& body, const std::string& error, bool timedOut,
                                 const Answer& answer) {
    // With queries 1 and 2 under way, the reply to 1 leaves the flag set, because 2 is still
    // awaited.
    if (tag == m_lastTag) m_inFlight = false;
    const auto warn = [&link](std::string_view kind, std::string_view text) {
        engine::LogWarning(fmt::format("<==== {0}\n{1}\n{2}", link, kind, text));
    };
    if (!error.empty()) {
        warn(timedOut ? "time-out" : "connection error", error);
        return;
    }
    if (status < 200 || status >= 300) {
        warn("protocol error", fmt::format("HTTP {0}", status));
        return;
    }
    engine::Log(fmt::format("<==== {0}\n{1}", link, body));
    if (tag != m_lastTag) {
        engine::Log(fmt::format("> Ton balance : the answer to query {0} is older than query {1}; dropped",
                                tag, m_lastTag));
        return;
    }
    TonTokenValue value;
    try {
        const auto json = engine::ParseJson<wire::Json>(body);
        if (!json.is_object()) throw wire::RecordError("the answer is not a JSON object");
        value = wire::FromJson<TonTokenValue>(json);
    } catch (const std::exception& e) {
        warn("data-processing error", e.what());
        return;
    }
    if (!value.ok) {
        warn("data-processing error", fmt::format("ok is false ({0} {1})", value.code, value.error));
        return;
    }
    // One TON is 1000000000 nano units, so a result of "1500000000" means 1.5 TON.
    const auto ton = ton::TonFromNanoText(value.result);
    if (!ton) {
        warn("data-processing error", fmt::format("result \"{0}\" is not a decimal integer", value.result));
        return;
    }
    answer(*ton);
}
