#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/StopRequest.h"
#include "platform/net/NetService.h"
#include "tests/support/GameServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPump.h"

using engine::net::IWebSocket;
using engine::net::NetService;
using engine::net::NetSettings;
using engine::net::WebSocketState;
using testing_support::GameServer;
using testing_support::PumpRounds;
using testing_support::PumpUntil;
using testing_support::TestCert;

namespace {

// Writes each event of a socket down as a line: "open", "message <text>", "error <text>",
// "closed <code> <reason>".
struct Events {
    std::vector<std::string> lines;

    void Attach(IWebSocket& socket) {
        socket.OnOpen = [this] { lines.push_back("open"); };
        socket.OnMessage = [this](const std::string& text) { lines.push_back("message " + text); };
        socket.OnError = [this](const std::string& error) { lines.push_back("error " + error); };
        socket.OnClosed = [this](int code, const std::string& reason) {
            lines.push_back("closed " + std::to_string(code) + " " + reason);
        };
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& line : lines)
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
    bool Has(const std::string& prefix) const { return Count(prefix) > 0; }
    std::string First(const std::string& prefix) const {
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) return line;
        return {};
    }
};

GameServer::Handler Echo() {
    return [](const GameServer::Request& request) {
        return std::vector<nlohmann::ordered_json>{GameServer::Envelope(request.cmd, request.data)};
    };
}

std::string Request(const std::string& cmd, int n) {
    return nlohmann::ordered_json{{"Cmd", cmd}, {"Data", {{"n", n}}}}.dump();
}

} // namespace

// The server shares the client's context here, so the client's own poll drives both ends.
TEST(WebSocketClient, ExchangesFramesInOrderAndRaisesEventsOnlyFromPoll) {
    NetService net;
    GameServer server(net.Context());
    server.On("Echo", Echo());
    auto socket = net.MakeWebSocket(server.Url());
    Events events;
    events.Attach(*socket);
    EXPECT_EQ(socket->GetState(), WebSocketState::Closed);
    EXPECT_EQ(socket->Url(), server.Url());

    socket->Connect();
    EXPECT_EQ(socket->GetState(), WebSocketState::Connecting);
    EXPECT_TRUE(events.lines.empty());
    ASSERT_TRUE(PumpUntil([&] { return events.Has("open"); }, net));
    EXPECT_EQ(socket->GetState(), WebSocketState::Open);

    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(socket->Send(Request("Echo", n)));
    EXPECT_EQ(events.lines.size(), 1u); // sending raises nothing by itself
    ASSERT_TRUE(PumpUntil([&] { return events.Count("message") == 3; }, net));
    server.Push(GameServer::Envelope("BroadTimeBet", {{"nSecondToBet", 15}}));
    ASSERT_TRUE(PumpUntil([&] { return events.Count("message") == 4; }, net));

    const std::vector<std::string> expected = {
        "open",
        R"(message {"Cmd":"Echo","Data":{"n":1},"szError":""})",
        R"(message {"Cmd":"Echo","Data":{"n":2},"szError":""})",
        R"(message {"Cmd":"Echo","Data":{"n":3},"szError":""})",
        R"(message {"Cmd":"BroadTimeBet","Data":{"nSecondToBet":15},"szError":""})",
    };
    EXPECT_EQ(events.lines, expected);
    EXPECT_EQ(server.ReceivedCommands(), (std::vector<std::string>{"Echo", "Echo", "Echo"}));
    EXPECT_EQ(server.Received()[2].data["n"], 3);

    socket->Close();
    EXPECT_EQ(socket->GetState(), WebSocketState::Closing);
    EXPECT_FALSE(socket->Send(Request("Echo", 4)));
    EXPECT_FALSE(events.Has("closed"));
    ASSERT_TRUE(PumpUntil([&] { return events.Has("closed") && server.OpenConnections() == 0; }, net));
    PumpRounds(5, net);
    EXPECT_EQ(events.Count("closed"), 1);
    EXPECT_EQ(events.lines.back(), "closed 1000 ");
    EXPECT_EQ(socket->GetState(), WebSocketState::Closed);
    EXPECT_FALSE(events.Has("error"));
    EXPECT_EQ(server.Received().size(), 3u);
}

TEST(WebSocketClient, DropsASendWhileConnecting) {
    NetService net;
    GameServer server;
    server.On("Echo", Echo());
    auto socket = net.MakeWebSocket(server.Url());
    Events events;
    events.Attach(*socket);
    EXPECT_FALSE(socket->Send(Request("Echo", 0))); // before Connect
    socket->Connect();
    EXPECT_FALSE(socket->Send(Request("Echo", 1)));
    ASSERT_TRUE(PumpUntil([&] { return events.Has("open"); }, net, server));
    EXPECT_TRUE(socket->Send(Request("Echo", 2)));
    ASSERT_TRUE(PumpUntil([&] { return events.Has("message"); }, net, server));
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].data["n"], 2);
}

TEST(WebSocketClient, RefusesPlainWebSocketOffThisMachineAtTheNextPoll) {
    NetService net;
    for (const char* url :
         {"ws://game.example/api/ws", "ws://10.1.2.3:8080/api/ws", "http://127.0.0.1/", "nonsense"}) {
        SCOPED_TRACE(url);
        auto socket = net.MakeWebSocket(url);
        Events events;
        events.Attach(*socket);
        socket->Connect();
        EXPECT_TRUE(events.lines.empty());
        EXPECT_EQ(socket->GetState(), WebSocketState::Connecting);
        net.Poll();
        ASSERT_EQ(events.lines.size(), 2u);
        EXPECT_TRUE(events.Has("error Bad address"));
        EXPECT_TRUE(events.Has("closed 1006 Bad address"));
        EXPECT_EQ(socket->GetState(), WebSocketState::Closed);
    }
}

TEST(WebSocketClient, ConnectsOverTlsWhenTheAuthorityIsTrusted) {
    GameServer server(GameServer::Options{.tls = true});
    // The certificate names both localhost and 127.0.0.1: the name check and the address check.
    for (const char* host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        NetService net;
        ASSERT_TRUE(net.AddTrustedCertificate(server.Cert().authorityPem));
        server.On("Ping", Echo());
        auto socket = net.MakeWebSocket(server.Url(host));
        Events events;
        events.Attach(*socket);
        socket->Connect();
        ASSERT_TRUE(PumpUntil([&] { return events.Has("open") || events.Has("closed"); }, net, server));
        ASSERT_TRUE(events.Has("open")) << events.First("error");
        socket->Send(Request("Ping", 7));
        ASSERT_TRUE(PumpUntil([&] { return events.Has("message"); }, net, server));
        EXPECT_EQ(events.First("message"), R"(message {"Cmd":"Ping","Data":{"n":7},"szError":""})");
        socket->Close();
        ASSERT_TRUE(PumpUntil([&] { return events.Has("closed"); }, net, server));
        EXPECT_EQ(events.First("closed"), "closed 1000 ");
    }
}

TEST(WebSocketClient, RefusesAServerItCannotVerify) {
    struct Case {
        const char* name;
        bool trustAuthority;
        std::vector<std::string> certNames;
        const char* host;
        const char* why;
    };
    const Case cases[] = {
        {"system store only",
         false,
         {"DNS:localhost", "IP:127.0.0.1"},
         "127.0.0.1",
         "self-signed certificate"},
        {"host name not in the certificate", true, {"DNS:game.example"}, "localhost", "hostname mismatch"},
        {"address not in the certificate", true, {"DNS:localhost"}, "127.0.0.1", "IP address mismatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameServer server(GameServer::Options{.tls = true, .cert = TestCert::Make(c.certNames)});
        NetService net;
        if (c.trustAuthority) {
            ASSERT_TRUE(net.AddTrustedCertificate(server.Cert().authorityPem));
        }
        auto socket = net.MakeWebSocket(server.Url(c.host));
        Events events;
        events.Attach(*socket);
        socket->Connect();
        ASSERT_TRUE(PumpUntil([&] { return events.Has("closed"); }, net, server));
        EXPECT_FALSE(events.Has("open"));
        EXPECT_NE(events.First("error").find("certificate verify failed"), std::string::npos)
            << events.First("error");
        EXPECT_NE(events.First("error").find(c.why), std::string::npos) << events.First("error");
        EXPECT_EQ(events.First("closed").rfind("closed 1006 ", 0), 0u);
        EXPECT_EQ(server.Accepted(), 0);
    }
}

TEST(WebSocketClient, ReportsHowTheConnectionEnded) {
    struct Case {
        const char* name;
        std::function<void(GameServer&)> end; // null: refused before the open
        const char* error;                    // "" when no error event is expected
        const char* closed;
    };
    const Case cases[] = {
        {"server closes", [](GameServer& s) { s.CloseConnections(4001, "bye"); }, "", "closed 4001 bye"},
        {"server drops", [](GameServer& s) { s.DropConnections(); }, "error ", "closed 1006 "},
        {"upgrade refused", nullptr, "error WebSocket upgrade failed", "closed 1006 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetService net;
        GameServer server;
        server.SetRefusing(!c.end);
        auto socket = net.MakeWebSocket(server.Url());
        Events events;
        events.Attach(*socket);
        socket->Connect();
        if (c.end) {
            ASSERT_TRUE(
                PumpUntil([&] { return events.Has("open") && server.OpenConnections() == 1; }, net, server));
            c.end(server);
        }
        ASSERT_TRUE(PumpUntil([&] { return events.Has("closed"); }, net, server));
        PumpRounds(5, net, server);
        EXPECT_EQ(events.Count("closed"), 1);
        EXPECT_EQ(events.First("closed").rfind(c.closed, 0), 0u) << events.First("closed");
        if (*c.error) {
            EXPECT_EQ(events.First("error").rfind(c.error, 0), 0u) << events.First("error");
        } else {
            EXPECT_FALSE(events.Has("error"));
        }
        EXPECT_EQ(socket->GetState(), WebSocketState::Closed);
    }
}

TEST(WebSocketClient, ReportsAServerThatIsNotThere) {
    NetService net;
    std::string url;
    {
        GameServer gone;
        url = gone.Url();
    }
    auto socket = net.MakeWebSocket(url);
    Events events;
    events.Attach(*socket);
    socket->Connect();
    ASSERT_TRUE(PumpUntil([&] { return events.Has("closed"); }, net));
    EXPECT_TRUE(events.Has("error Cannot connect to 127.0.0.1:"));
    EXPECT_FALSE(events.Has("open"));
}

TEST(WebSocketClient, CapsTheFrameSizeBothWays) {
    testing_support::LogCapture log;
    NetService net(NetSettings{.maxMessageBytes = 1024});
    GameServer server;
    auto socket = net.MakeWebSocket(server.Url());
    Events events;
    events.Attach(*socket);
    socket->Connect();
    ASSERT_TRUE(PumpUntil([&] { return events.Has("open") && server.OpenConnections() == 1; }, net, server));

    EXPECT_FALSE(socket->Send(std::string(1025, 'x')));
    EXPECT_TRUE(log.Contains("# WebSocket: a frame of 1025 bytes was not sent (the cap is 1024)"));
    EXPECT_TRUE(socket->Send(std::string(1024, 'y')));
    ASSERT_TRUE(PumpUntil([&] { return server.Received().size() == 1; }, net, server));
    EXPECT_EQ(server.Received()[0].text.size(), 1024u);

    server.PushText(std::string(1024, 'a'));
    server.PushText(std::string(1025, 'b'));
    ASSERT_TRUE(PumpUntil([&] { return events.Has("closed"); }, net, server));
    EXPECT_EQ(events.Count("message"), 1);
    EXPECT_EQ(events.First("error"), "error A frame from the server exceeds the 1024-byte cap");
    EXPECT_EQ(events.First("closed").rfind("closed 1009 ", 0), 0u) << events.First("closed");
}

TEST(WebSocketClient, SurvivesHandlersThatThrowOrDestroyTheSocket) {
    testing_support::LogCapture log;
    NetService net;
    GameServer server(net.Context());
    auto socket = net.MakeWebSocket(server.Url());
    int messages = 0;
    socket->OnMessage = [&](const std::string&) {
        if (++messages == 1) throw std::runtime_error("bad record");
    };
    bool opened = false;
    socket->OnOpen = [&] { opened = true; };
    socket->Connect();
    ASSERT_TRUE(PumpUntil([&] { return opened && server.OpenConnections() == 1; }, net));
    server.PushText("first");
    server.PushText("second");
    ASSERT_TRUE(PumpUntil([&] { return messages == 2; }, net));
    EXPECT_TRUE(log.Contains("### WebSocket message handler failed: bad record"));

    // The owner lets go of the socket from inside its own event.
    socket->OnMessage = [&](const std::string&) { socket.reset(); };
    server.PushText("third");
    server.PushText("fourth");
    ASSERT_TRUE(PumpUntil([&] { return !socket && server.OpenConnections() == 0; }, net));
}

TEST(WebSocketClient, TurnsClosedWhenTheServiceGoesFirst) {
    testing_support::LogCapture log;
    std::unique_ptr<IWebSocket> socket;
    {
        NetService net;
        GameServer server;
        socket = net.MakeWebSocket(server.Url() + "?token=secret");
        bool opened = false;
        socket->OnOpen = [&] { opened = true; };
        socket->Connect();
        ASSERT_TRUE(PumpUntil([&] { return opened; }, net, server));
    }
    EXPECT_EQ(socket->GetState(), WebSocketState::Closed);
    EXPECT_FALSE(socket->Send("late"));
    socket->Connect();
    EXPECT_TRUE(log.Contains("the network service is gone"));
    // The line shows where the socket pointed, never its query values.
    EXPECT_TRUE(log.Contains("?token=***"));
    EXPECT_FALSE(log.Contains("secret"));
}

namespace {

// Short time-outs, so that a test waits a fraction of a second for what takes seconds in the game.
NetSettings QuickTimeouts() {
    NetSettings s;
    s.maxMessageBytes = 1024;
    s.idleTimeout = std::chrono::milliseconds(300);
    s.closeTimeout = std::chrono::milliseconds(300);
    return s;
}

// A WebSocket frame header claiming a text payload of 2^63 - 1 bytes, and nothing after it.
std::string HugeFrameHeader() {
    std::string header = {'\x81', '\x7f', '\x7f'};
    header.append(7, '\xff');
    return header;
}

bool WallTimePassed(std::chrono::steady_clock::time_point since, std::chrono::milliseconds span) {
    return std::chrono::steady_clock::now() - since >= span;
}

} // namespace

// The server's stream answers pings by itself while it reads, so a quiet game stays connected.
TEST(WebSocketClient, StaysOpenWhileTheServerAnswersPingsThoughNothingIsSaid) {
    NetService net(QuickTimeouts());
    GameServer server(net.Context());
    auto socket = net.MakeWebSocket(server.Url());
    Events events;
    events.Attach(*socket);
    socket->Connect();
    ASSERT_TRUE(PumpUntil([&] { return events.Has("open"); }, net));
    const auto since = std::chrono::steady_clock::now();
    PumpUntil([&] { return events.Has("closed") || WallTimePassed(since, std::chrono::milliseconds(1500)); },
              net);
    EXPECT_FALSE(events.Has("closed"));
    EXPECT_EQ(socket->GetState(), WebSocketState::Open);
}

// A server that hangs is noticed, and every way of ending the connection is bounded by the
// time-outs, whatever the server leaves unanswered.
TEST(WebSocketClient, EndsTheConnectionOfAServerThatStopsAnswering) {
    struct Case {
        const char* name;
        std::function<void(GameServer&, IWebSocket&)> then; // after the server went silent
        const char* error;                                  // "" when no error event is expected
    };
    const Case cases[] = {
        {"no ping answered", [](GameServer&, IWebSocket&) {}, "error The server did not answer for 300 ms"},
        {"refused frame, close unanswered", [](GameServer& s, IWebSocket&) { s.PushRaw(HugeFrameHeader()); },
         "error The server did not finish closing the connection"},
        {"own close unanswered", [](GameServer&, IWebSocket& socket) { socket.Close(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetService net(QuickTimeouts());
        GameServer server(net.Context());
        auto socket = net.MakeWebSocket(server.Url());
        Events events;
        events.Attach(*socket);
        socket->Connect();
        ASSERT_TRUE(PumpUntil([&] { return events.Has("open") && server.OpenConnections() == 1; }, net));
        server.Silence();
        c.then(server, *socket);
        ASSERT_TRUE(PumpUntil([&] { return events.Has("closed"); }, net))
            << "still " << ToString(socket->GetState());
        EXPECT_EQ(socket->GetState(), WebSocketState::Closed);
        if (*c.error) {
            EXPECT_EQ(events.First("error"), c.error);
            EXPECT_EQ(events.First("closed").rfind("closed 1006 ", 0), 0u) << events.First("closed");
        } else {
            EXPECT_FALSE(events.Has("error"));
        }
    }
}

// A flood: each poll delivers a bounded number of messages, the rest wait in order for the next
// polls, and the flood is logged once a second with its count.
TEST(WebSocketClient, AFloodIsReadABoundedNumberPerPollInOrderAndLoggedOnceASecond) {
    testing_support::LogCapture log;
    NetService net;
    GameServer server(net.Context());
    auto socket = net.MakeWebSocket(server.Url());
    std::vector<int> heard;
    bool open = false;
    socket->OnOpen = [&] { open = true; };
    socket->OnMessage = [&](const std::string& text) {
        heard.push_back(nlohmann::json::parse(text).at("Data").at("n"));
    };
    socket->Connect();
    ASSERT_TRUE(PumpUntil([&] { return open; }, net));
    const int total = 1000;
    for (int n = 0; n < total; ++n)
        server.PushText(Request("BroadChat", n));
    const std::size_t bound = NetSettings{}.maxMessagesPerPoll;
    // Polls the service and keeps the most messages one poll delivered.
    struct Counting {
        NetService& net;
        const std::vector<int>& heard;
        std::size_t most = 0;
        std::size_t Poll() {
            const std::size_t before = heard.size();
            const std::size_t ran = net.Poll();
            most = std::max(most, heard.size() - before);
            return ran;
        }
    } counting{net, heard};
    bool slept = false;
    ASSERT_TRUE(PumpUntil(
        [&] {
            if (!slept && heard.size() >= bound) {
                // A second passes inside the flood: the next message reports it.
                std::this_thread::sleep_for(std::chrono::milliseconds(1050));
                slept = true;
            }
            return heard.size() == static_cast<std::size_t>(total);
        },
        counting))
        << heard.size() << " heard, at most " << counting.most << " a poll";
    EXPECT_EQ(counting.most, bound);
    for (int n = 0; n < total; ++n)
        ASSERT_EQ(heard[static_cast<std::size_t>(n)], n);
    EXPECT_EQ(log.Count("# WebSocket: a flood of "), 1) << "one line for the second that passed";
}

// A stop signal seen inside the delivery ends the poll at the next message.
TEST(WebSocketClient, AStopRequestEndsThePollsDeliveryAtTheNextMessage) {
    NetService net;
    GameServer server(net.Context());
    auto socket = net.MakeWebSocket(server.Url());
    int heard = 0, atStop = -1;
    bool open = false;
    socket->OnOpen = [&] { open = true; };
    socket->OnMessage = [&](const std::string&) {
        if (++heard == 5) {
            engine::RequestStop();
            atStop = heard;
        }
    };
    socket->Connect();
    ASSERT_TRUE(PumpUntil([&] { return open; }, net));
    for (int n = 0; n < 50; ++n)
        server.PushText(Request("BroadChat", n));
    ASSERT_TRUE(PumpUntil([&] { return atStop > 0; }, net));
    EXPECT_EQ(heard, atStop) << "nothing more in the poll that saw the stop";
    engine::ClearStopRequest();
    ASSERT_TRUE(PumpUntil([&] { return heard == 50; }, net));
}
