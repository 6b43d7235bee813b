// The wallet balance query against a loopback HTTPS server: the verified exchange, the answers
// that count and those that do not, the newest query winning over a late one, and the time-out.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "panels/ton/TonBalanceQuery.h"
#include "platform/net/CurrentNet.h"
#include "tests/support/GameServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPump.h"

using testing_support::GameServer;
using testing_support::PumpRounds;
using testing_support::PumpUntil;

namespace {

// Letters and digits only, so it appears in the request target unescaped and can be compared as it
// stands.
constexpr const char* kAddress = "EQCD39VS5jcptHL8vMjEXrzGaRcCVYto7HUn4bpAOg8xqB2N";

// One client and one loopback TLS server, driven from the test's own thread. The scope makes net
// the current service that the query finds. Members are destroyed in reverse, so the query goes
// before the network and the server it talks to.
struct BalanceWorld {
    GameServer server{GameServer::Options{.tls = true}};
    engine::net::NetService net;
    engine::net::CurrentNetScope scope{net};
    testing_support::LogCapture log;
    TonBalanceQuery query;

    // The server's certificate comes from its own authority; unless net trusts that, the handshake
    // is refused and no answer is read.
    BalanceWorld() { EXPECT_TRUE(net.AddTrustedCertificate(server.Cert().authorityPem)); }
    std::string Host() const { return "localhost:" + std::to_string(server.Port()); }
    void Answer(int status, std::string body) {
        // Status and body are captured by value because the handler runs later, while the server
        // is pumped.
        server.OnHttp("/api/v2/getAddressBalance", [status, body](const std::string&) {
            return std::optional<GameServer::HttpReply>(GameServer::HttpReply{status, body});
        });
    }
    // Runs one query to its end; the balance it delivered, if any.
    std::optional<std::string> Run(const std::string& address = kAddress) {
        // Stays empty unless the callback runs, which is how callers tell a refused answer from a
        // delivered balance.
        std::optional<std::string> got;
        EXPECT_TRUE(
            query.Start(Host(), address, [&got](const money::Decimal& ton) { got = ton.ToString(); }));
        EXPECT_TRUE(PumpUntil([&] { return !query.InFlight(); }, net, server));
        // Extra rounds let a delivery that trails the end of the query still show up in the
        // result.
        PumpRounds(2, net, server);
        return got;
    }
};

} // namespace

TEST(TonBalanceQuery, DeliversTheBalanceOfAnOkAnswer) {
    BalanceWorld w;
    std::string target;
    w.server.OnHttp("/api/v2/getAddressBalance", [&target](const std::string& t) {
        target = t;
        return std::optional<GameServer::HttpReply>(
            GameServer::HttpReply{200, R"({"ok":true,"result":"1500000000"})"});
    });
    // The API counts in billionths: 1500000000 / 10^9 = 1.5.
    EXPECT_EQ(w.Run(), "1.5");
    EXPECT_EQ(target, std::string("/api/v2/getAddressBalance?address=") + kAddress);
    // A standard-alphabet address keeps its '+' and '/' out of the query's syntax.
    w.Run("Ef/7+/v7");
    EXPECT_EQ(target, "/api/v2/getAddressBalance?address=Ef%2F7%2B%2Fv7");
}

TEST(TonBalanceQuery, AnswersThatAreNotABalanceChangeNothing) {
    struct Case {
        int status;
        const char* body;
        const char* logged;
    };
    // The first row has a usable result but ok is false, and the last a perfect body under status
    // 500, so neither the body nor the status is enough alone.
    const Case cases[] = {
        {200, R"({"ok":false,"result":"1500000000","error":"rate limit","code":429})", "ok is false"},
        {200, R"({"ok":true,"result":"1.5"})", "not a decimal integer"},
        {200, R"({"ok":true,"result":"-15"})", "not a decimal integer"},
        {200, R"({"ok":true})", "not a decimal integer"},
        {200, R"({"ok":true,"result":1500000000})", "expected a string"},
        {200, R"(["ok"])", "not a JSON object"},
        {200, "<html>", "data-processing error"},
        {500, R"({"ok":true,"result":"1"})", "protocol error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A fresh world for each row keeps an earlier row's log text from satisfying this one.
        BalanceWorld w;
        w.Answer(c.status, c.body);
        EXPECT_FALSE(w.Run());
        EXPECT_TRUE(w.log.Contains(c.logged));
    }
}

TEST(TonBalanceQuery, AnOlderAnswerNeverOverwritesTheNewestQuery) {
    BalanceWorld w;
    // Shares the first server's certificate, so the authority already trusted covers both and only
    // timing separates them.
    GameServer slow{GameServer::Options{.tls = true, .cert = w.server.Cert()}};
    slow.OnHttp("/api/v2/getAddressBalance", [](const std::string&) {
        return std::optional<GameServer::HttpReply>(
            GameServer::HttpReply{200, R"({"ok":true,"result":"7000000000"})"});
    });
    w.Answer(200, R"({"ok":true,"result":"2000000000"})");
    std::vector<std::string> got;
    // Both queries report into the same list, so a late delivery would appear as a second entry,
    // 7.
    const auto record = [&got](const money::Decimal& ton) { got.push_back(ton.ToString()); };
    ASSERT_TRUE(w.query.Start("localhost:" + std::to_string(slow.Port()), kAddress, record));
    ASSERT_TRUE(w.query.Start(w.Host(), kAddress, record));
    // The newer query is answered first; the older one's server runs only afterwards.
    ASSERT_TRUE(PumpUntil([&] { return !got.empty(); }, w.net, w.server));
    // Only now is the slow server pumped. Its answer is valid but belongs to query 1, so it is
    // logged and dropped.
    ASSERT_TRUE(PumpUntil([&] { return w.log.Contains("older than query 2"); }, w.net, slow));
    EXPECT_EQ(got, (std::vector<std::string>{"2"}));
}

TEST(TonBalanceQuery, TimesOutAndRefusesAnUnverifiedServer) {
    BalanceWorld w;
    // An empty optional means no reply is sent, which leaves the query waiting until its time-out.
    w.server.OnHttp("/api/v2/getAddressBalance",
                    [](const std::string&) { return std::optional<GameServer::HttpReply>(); });
    w.query.timeout = std::chrono::milliseconds(100);
    EXPECT_FALSE(w.Run());
    EXPECT_TRUE(w.log.Contains("time-out"));

    GameServer other{GameServer::Options{.tls = true}}; // a certificate nobody trusts
    // The reply itself is a good balance, so only the certificate can be the reason that nothing
    // is delivered.
    other.OnHttp("/api/v2/getAddressBalance", [](const std::string&) {
        return std::optional<GameServer::HttpReply>(
            GameServer::HttpReply{200, R"({"ok":true,"result":"1"})"});
    });
    // Run always asks the world's own server, so this query is started and pumped by hand.
    std::optional<std::string> got;
    ASSERT_TRUE(w.query.Start("localhost:" + std::to_string(other.Port()), kAddress,
                              [&got](const money::Decimal& ton) { got = ton.ToString(); }));
    ASSERT_TRUE(PumpUntil([&] { return !w.query.InFlight(); }, w.net, other));
    EXPECT_FALSE(got);
    EXPECT_TRUE(w.log.Contains("certificate verify failed"));
}

// No scope installs a network here, so Start fails at once and the port is never contacted.
TEST(TonBalanceQuery, WithoutANetworkNothingIsAsked) {
    testing_support::LogCapture log;
    TonBalanceQuery query;
    EXPECT_FALSE(query.Start("localhost:1", kAddress, [](const money::Decimal&) {}));
    EXPECT_TRUE(log.Contains("no network service"));
}
