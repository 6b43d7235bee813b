#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/net/NetService.h"
#include "tests/support/GameServer.h"
#include "tests/support/NetPump.h"

using engine::net::HttpResponse;
using engine::net::NetService;
using engine::net::NetSettings;
using testing_support::GameServer;
using testing_support::PumpUntil;

namespace {

// One GET through the client, pumped until its completion; the completion must come once.
HttpResponse Get(NetService& net, GameServer& server, const std::string& url,
                 std::chrono::milliseconds timeout = engine::net::kHttpTimeout) {
    std::optional<HttpResponse> response;
    int calls = 0;
    net.HttpGet(url, timeout, [&](const HttpResponse& r) {
        response = r;
        ++calls;
    });
    EXPECT_FALSE(response) << "completed inside HttpGet";
    EXPECT_TRUE(PumpUntil([&] { return response.has_value(); }, net, server));
    testing_support::PumpRounds(3, net, server);
    EXPECT_EQ(calls, 1);
    return response.value_or(HttpResponse{});
}

GameServer::HttpHandler Balance(std::string* seenTarget) {
    return [seenTarget](const std::string& target) -> std::optional<GameServer::HttpReply> {
        *seenTarget = target;
        return GameServer::HttpReply{200, R"({"ok":true,"result":"1500000000"})"};
    };
}

} // namespace

TEST(HttpClient, GetsTheBodyAndTheStatus) {
    NetService net;
    GameServer server;
    std::string target;
    server.OnHttp("/api/v2/getAddressBalance", Balance(&target));

    HttpResponse ok = Get(net, server, server.HttpUrl("/api/v2/getAddressBalance?address=EQabc"));
    EXPECT_TRUE(ok.Ok()) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, R"({"ok":true,"result":"1500000000"})");
    EXPECT_EQ(target, "/api/v2/getAddressBalance?address=EQabc");

    HttpResponse missing = Get(net, server, server.HttpUrl("/nowhere"));
    EXPECT_FALSE(missing.Ok());
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.error.empty());

    server.OnHttp("/broken", [](const std::string&) { return GameServer::HttpReply{500, R"({"ok":false})"}; });
    HttpResponse broken = Get(net, server, server.HttpUrl("/broken"));
    EXPECT_EQ(broken.status, 500);
    EXPECT_EQ(broken.body, R"({"ok":false})");
}

TEST(HttpClient, GetsOverTlsOnlyFromAVerifiedServer) {
    GameServer server(GameServer::Options{.tls = true});
    std::string target;
    server.OnHttp("/api/v2/getAddressBalance", Balance(&target));
    const std::string url = server.HttpUrl("/api/v2/getAddressBalance?address=EQ", "localhost");

    NetService trusting;
    ASSERT_TRUE(trusting.AddTrustedCertificate(server.Cert().authorityPem));
    HttpResponse ok = Get(trusting, server, url);
    EXPECT_TRUE(ok.Ok()) << ok.error;

    NetService systemStoreOnly;
    HttpResponse refused = Get(systemStoreOnly, server, url);
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.error.find("certificate verify failed"), std::string::npos) << refused.error;
}

TEST(HttpClient, FailsWithAClearError) {
    NetService net(NetSettings{.maxMessageBytes = 64});
    GameServer server;
    server.OnHttp("/big", [](const std::string&) { return GameServer::HttpReply{200, std::string(65, 'x')}; });
    server.OnHttp("/fits", [](const std::string&) { return GameServer::HttpReply{200, std::string(64, 'x')}; });
    std::string closedPort;
    {
        GameServer gone;
        closedPort = gone.HttpUrl("/x");
    }
    struct Case {
        std::string url;
        const char* error;
    };
    const Case cases[] = {
        {"http://toncenter.example/api/v2/getAddressBalance", "allowed only to this machine"},
        {"ftp://127.0.0.1/", "must be http or https"},
        {server.HttpUrl("/big"), "exceeds the 64-byte cap"},
        {closedPort, "Cannot connect to 127.0.0.1:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResponse r = Get(net, server, c.url);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.timedOut);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    EXPECT_TRUE(Get(net, server, server.HttpUrl("/fits")).Ok());
}

// Error texts go to the log: the address in them shows no query value.
TEST(HttpClient, AnErrorTextNamesTheAddressWithoutItsQueryValues) {
    NetService net(NetSettings{.maxMessageBytes = 64});
    GameServer server;
    server.OnHttp("/big", [](const std::string&) {
        return GameServer::HttpReply{200, std::string(65, 'x')};
    });
    server.OnHttp("/stall", [](const std::string&) { return std::optional<GameServer::HttpReply>{}; });
    std::string closedPort;
    {
        GameServer gone;
        closedPort = gone.HttpUrl("/x");
    }
    const std::string query = "?key=Q-SECRET&token=T-SECRET";
    for (const std::string& url :
         {server.HttpUrl("/big") + query, closedPort + query, server.HttpUrl("/stall") + query,
          std::string("ftp://127.0.0.1/") + query}) {
        SCOPED_TRACE(url);
        const HttpResponse r = Get(net, server, url, std::chrono::milliseconds(200));
        ASSERT_FALSE(r.error.empty());
        EXPECT_EQ(r.error.find("Q-SECRET"), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find("T-SECRET"), std::string::npos) << r.error;
    }
}

TEST(HttpClient, TimesOutWhenTheServerNeverAnswers) {
    NetService net;
    GameServer server;
    server.OnHttp("/stall", [](const std::string&) { return std::optional<GameServer::HttpReply>{}; });
    HttpResponse r = Get(net, server, server.HttpUrl("/stall"), std::chrono::milliseconds(100));
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("timed out after 100 ms"), std::string::npos) << r.error;
}
