#include <gtest/gtest.h>

#include "platform/net/Url.h"

using engine::net::ParseUrl;
using engine::net::UrlForLog;
using engine::net::UrlKind;

TEST(Url, ReadsTheAddressesTheClientsOpen) {
    struct Case {
        const char* text;
        UrlKind kind;
        const char* scheme;
        const char* host;
        int port;
        const char* target;
        const char* hostHeader;
    };
    const Case cases[] = {
        {"wss://game.example/api/ws", UrlKind::WebSocket, "wss", "game.example", 443, "/api/ws", "game.example"},
        {"WSS://Game.Example:8443/api/ws?x=1#top", UrlKind::WebSocket, "wss", "game.example", 8443, "/api/ws?x=1",
         "game.example:8443"},
        {"ws://127.0.0.1:8080", UrlKind::WebSocket, "ws", "127.0.0.1", 8080, "/", "127.0.0.1:8080"},
        {"ws://[::1]:9000/api/ws", UrlKind::WebSocket, "ws", "::1", 9000, "/api/ws", "[::1]:9000"},
        {"ws://localhost/api/ws", UrlKind::WebSocket, "ws", "localhost", 80, "/api/ws", "localhost"},
        {"https://toncenter.example/api/v2/getAddressBalance?address=EQ", UrlKind::Http, "https", "toncenter.example",
         443, "/api/v2/getAddressBalance?address=EQ", "toncenter.example"},
        {"http://127.0.0.2:81?q", UrlKind::Http, "http", "127.0.0.2", 81, "/?q", "127.0.0.2:81"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto url = ParseUrl(c.text, c.kind, error);
        ASSERT_TRUE(url) << error;
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->HostHeader(), c.hostHeader);
    }
}

TEST(Url, RefusesBadAndPlainOffMachineAddresses) {
    struct Case {
        const char* text;
        UrlKind kind;
        const char* reason;
    };
    const Case cases[] = {
        {"ws://game.example/api/ws", UrlKind::WebSocket, "allowed only to this machine"},
        {"ws://10.0.0.1:8080/api/ws", UrlKind::WebSocket, "allowed only to this machine"},
        {"ws://localhost.evil.example/", UrlKind::WebSocket, "allowed only to this machine"},
        {"http://api.example/", UrlKind::Http, "allowed only to this machine"},
        {"https://api.example/", UrlKind::WebSocket, "must be ws or wss"},
        {"wss://game.example/", UrlKind::Http, "must be http or https"},
        {"game.example/api/ws", UrlKind::WebSocket, "no scheme"},
        {"wss:///api/ws", UrlKind::WebSocket, "no host"},
        {"wss://game.example:0/", UrlKind::WebSocket, "bad port"},
        {"wss://game.example:70000/", UrlKind::WebSocket, "bad port"},
        {"wss://game.example:/", UrlKind::WebSocket, "bad port"},
        {"wss://game.example:8a/", UrlKind::WebSocket, "bad port"},
        {"wss://user@game.example/", UrlKind::WebSocket, "user names"},
        {"wss://[::1/", UrlKind::WebSocket, "unclosed"},
        {"wss://game.example/a b", UrlKind::WebSocket, "space or a control character"},
        {"https://api.example/x\r\nHost: evil", UrlKind::Http, "space or a control character"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseUrl(c.text, c.kind, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Url, LogFormShowsWhereAnAddressPointsOnly) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"wss://game.example/api/ws", "wss://game.example/api/ws"},
        {"wss://game.example/api/ws?token=abc", "wss://game.example/api/ws?token=***"},
        {"wss://game.example/api/ws?x=1&accessToken=abc#frag", "wss://game.example/api/ws?x=***&accessToken=***"},
        {"https://h/p?flag&ref=", "https://h/p?flag&ref=***"},
        {"wss://user:pass@game.example/api/ws", "wss://***@game.example/api/ws"},
        {"wss://game.example/a@b", "wss://game.example/a@b"},
        {"wss://game.example/x\r\n# Injected", "wss://game.example/x%0D%0A"},
        {"not an address ?token=abc", "not an address ?token=***"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlForLog(c.text), c.logged) << c.text;

    // The failure text of a refused address is shown and logged: it gets the same form.
    std::string error;
    EXPECT_FALSE(ParseUrl("ws://game.example/api/ws?token=abc", UrlKind::WebSocket, error));
    EXPECT_EQ(error.find("abc"), std::string::npos) << error;
    EXPECT_NE(error.find("?token=***"), std::string::npos) << error;
}
