/*
 * Drives WebParser from both ends: typed requests are checked as the JSON envelopes a socket
 * receives, and raw texts are checked as handler calls and log lines. The fixture's tests use a
 * scripted socket made by the parser's factory; the test raises its open, message and close events
 * itself, so nothing waits on a network. The last test runs over a real loopback connection and
 * judges the log file left on disk. Order matters in a test: Open drops the handlers registered so
 * far, so they are registered after it, while connection events stay in place across sockets.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "link/WebParser.h"
#include "platform/net/NetService.h"
#include "tests/support/GameServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPump.h"

namespace {

using engine::net::WebSocketState;

// A socket driven by the test: it records what is sent and raises the events it is told to.
class ScriptedSocket final : public engine::net::IWebSocket {
public:
    explicit ScriptedSocket(std::string url) : m_url(std::move(url)) {}

    void Connect() override { m_state = WebSocketState::Connecting; }
    // Refuses unless the state is Open and then records nothing, so `sent` lists just the texts
    // that really went out.
    bool Send(const std::string& text) override {
        if (m_state != WebSocketState::Open) return false;
        sent.push_back(text);
        return true;
    }
    // Stops at Closing, as a real socket does while the peer has yet to answer; Closed comes from
    // RaiseClosed.
    void Close() override {
        ++closeCalls;
        m_state = WebSocketState::Closing;
    }
    WebSocketState GetState() const override { return m_state; }
    const std::string& Url() const override { return m_url; }

    // The state changes before the callback runs, so a handler that sends from inside the open
    // event finds the socket usable.
    void RaiseOpen() {
        m_state = WebSocketState::Open;
        if (OnOpen) OnOpen();
    }
    // Does not look at the state, which lets a test deliver a message from a socket that was
    // already closed or replaced.
    void RaiseMessage(const std::string& text) {
        if (OnMessage) OnMessage(text);
    }
    // 1006 is the WebSocket code for a connection lost without a close frame.
    void RaiseClosed() {
        m_state = WebSocketState::Closed;
        if (OnClosed) OnClosed(1006, "gone");
    }

    std::vector<std::string> sent;
    int closeCalls = 0;

private:
    std::string m_url;
    // A new socket is idle: Open on the parser creates it, and it stays Closed until Connect.
    WebSocketState m_state = WebSocketState::Closed;
};

class WebParserTest : public ::testing::Test {
protected:
    WebParserTest() {
        // Runs once for each socket the parser opens. The raw pointer is noted before the
        // unique_ptr is handed over, so the test can still reach a socket it does not own.
        parser.SetSocketFactory([this](const std::string& url) {
            auto socket = std::make_unique<ScriptedSocket>(url);
            sockets.push_back(socket.get());
            return socket;
        });
    }

    // A new socket, connected and open.
    ScriptedSocket& OpenSocket() {
        parser.Open("ws://127.0.0.1:1/");
        parser.Connect();
        sockets.back()->RaiseOpen();
        // Clears what opening may have logged, so a test can compare the log with exactly the
        // lines it causes.
        log.Clear();
        return *sockets.back();
    }

    // Declared before the parser and so destroyed after it: the capture is still there while the
    // parser shuts down.
    testing_support::LogCapture log;
    // Outlives the locals of a test body, which handlers capture by reference, so messages must be
    // raised before the body ends.
    WebParser parser;
    std::vector<ScriptedSocket*> sockets; // owned by the parser
};

} // namespace

// The texts are compared whole, which pins the field order, the absence of spaces and the wire
// names: cmd::BETTING_BLOCK travels as "BlockBet". Strings left unset go out as null, and
// nPacketVer is filled in without the caller's help.
TEST_F(WebParserTest, RequestsGoOutAsCompactEnvelopes) {
    ScriptedSocket& socket = OpenSocket();
    parser.Send<cmd::TODAY_INFO>({});
    parser.Send<cmd::ITEM_NFT_INVEN>({});
    pktBettingReq bet;
    bet.nBlockNo = 23;
    bet.nBetChip = 1;
    parser.Send<cmd::BETTING_BLOCK>(bet);
    pktLoginTokenReq login;
    login.ePlatform = 1;
    login.szToken = "tok";
    parser.Send<cmd::ADMIN_LOGIN>(login);
    // Emit takes the command's name as text, where Send derives it from the cmd type; both give
    // the same envelope.
    parser.Emit("Chat", pktUserChat{21, "Ann", "hi \"you\""});

    EXPECT_EQ(
        socket.sent,
        (std::vector<std::string>{
            R"({"Cmd":"TodayInfo","Data":{}})",
            R"({"Cmd":"UserNftItemList","Data":{"action":null,"data":null}})",
            R"({"Cmd":"BlockBet","Data":{"nBlockNo":23,"nBetChip":1}})",
            R"({"Cmd":"AdminLogin","Data":{"nPacketVer":13,"ePlatform":1,"szToken":"tok","szReferrer":null}})",
            R"({"Cmd":"Chat","Data":{"eType":21,"szName":"Ann","szMsg":"hi \"you\""}})",
        }));
    EXPECT_TRUE(log.Lines().empty());
}

// Walks through the states in which a request cannot leave: no socket, Connecting and Closing. The
// warning names the state, which is what tells the three cases apart.
TEST_F(WebParserTest, RequestsWithoutAnOpenSocketAreDroppedWithAWarning) {
    parser.Send<cmd::GOTO_ROOM>({});
    EXPECT_TRUE(log.Contains("# Request not sent [GotoRoom] : no socket"));

    parser.Open("ws://127.0.0.1:1/");
    parser.Connect();
    parser.Send<cmd::GOTO_ROOM>({});
    EXPECT_TRUE(log.Contains("# Request not sent [GotoRoom] : socket Connecting"));
    EXPECT_FALSE(parser.IS_CONNECT());

    sockets.back()->RaiseOpen();
    EXPECT_TRUE(parser.IS_CONNECT());
    parser.Close();
    EXPECT_FALSE(parser.IS_CONNECT());
    parser.Send<cmd::GOTO_ROOM>({});
    EXPECT_TRUE(log.Contains("# Request not sent [GotoRoom] : socket Closing"));
    // The request refused while Connecting was not kept for later either: the socket has opened
    // since, and still nothing was sent.
    EXPECT_TRUE(sockets.back()->sent.empty());
}

TEST_F(WebParserTest, IncomingTexts) {
    // What a handler saw of one message. giftCount is -1 when there is no Data, which keeps that
    // case apart from a Data whose count is 0.
    struct Seen {
        bool success;
        std::string error;
        bool hasData;
        int giftCount;
    };
    std::vector<Seen> seen;
    // Copies the fields out, since the acknowledgement is looked at after the call has returned.
    parser.Handle<cmd::GOTO_ROOM>([&](const pAck<pktGotoRoomAck>& ack) {
        seen.push_back({ack.bSuccess, std::string(ack.Error()), ack.Data.has_value(),
                        ack.Data ? ack.Data->nGiftNewCnt : -1});
    });

    struct Case {
        const char* text;
        bool called;
        Seen expected;
        const char* logLine; // the whole line, or "" for none
    };
    // A missing, empty or null "Cmd" is dropped without a word, while one of another type is an
    // error. Success follows from szError being missing, null or empty; a failed answer still
    // delivers its Data. For "not json" the reader takes the n as the start of null and stops at
    // the o, hence byte 2. A field of the wrong type keeps the handler from being called, and the
    // log names its path, such as Data.eStatus.
    const Case cases[] = {
        {R"({"Data":{}})", false, {}, ""},
        {R"({"Cmd":"","Data":{}})", false, {}, ""},
        {R"({"Cmd":null})", false, {}, ""},
        {R"({"Cmd":"Nope","Data":{}})", false, {}, "# Unhandled Cmd : Nope"},
        {R"({"Cmd":"Nope?token=abc"})", false, {}, "# Unhandled Cmd : Nope?token=***"},
        {"not json",
         false,
         {},
         "# OnMessageReceived Error : the message is not valid JSON (byte 2)\nnot json"},
        {R"([{"Cmd":"GotoRoom"}])",
         false,
         {},
         "# OnMessageReceived Error : the message is not a JSON object\n[{\"Cmd\":\"GotoRoom\"}]"},
        {R"({"Cmd":5})",
         false,
         {},
         "# OnMessageReceived Error : \"Cmd\" is number, not a string\n{\"Cmd\":5}"},
        {R"({"Cmd":"GotoRoom","Data":{"nGiftNewCnt":2}})", true, {true, "", true, 2}, ""},
        {R"({"Cmd":"GotoRoom","szError":null,"Data":{}})", true, {true, "", true, 0}, ""},
        {R"({"Cmd":"GotoRoom","szError":""})", true, {true, "", false, -1}, ""},
        {R"({"Cmd":"GotoRoom","szError":"x","Data":{"nGiftNewCnt":3}})", true, {false, "x", true, 3}, ""},
        {R"({"Cmd":"GotoRoom","szError":30025})", true, {false, "30025", false, -1}, ""},
        // A structured error is named by type and size: it reaches the log and the screen.
        {R"({"Cmd":"GotoRoom","szError":{"szToken":"t","n":[1]}})", true, {false, "object of 2 members", false, -1}, ""},
        {R"({"Cmd":"GotoRoom","szError":[]})", true, {false, "array of 0 elements", false, -1}, ""},
        {R"({"Cmd":"GotoRoom","Data":null})", true, {true, "", false, -1}, ""},
        {R"({"Cmd":"GotoRoom","Data":""})", true, {true, "", false, -1}, ""},
        {R"({"Cmd":"GotoRoom","Data":{"eStatus":"x"}})",
         false,
         {},
         "# Parser On<pktGotoRoomAck> Error [GotoRoom] : Data.eStatus: expected an integer, got string\n"
         "{\"Cmd\":\"GotoRoom\",\"Data\":{\"eStatus\":\"x\"}}"},
        {R"({"Cmd":"GotoRoom","Data":[1]})",
         false,
         {},
         "# Parser On<pktGotoRoomAck> Error [GotoRoom] : Data: expected an object, got array\n"
         "{\"Cmd\":\"GotoRoom\",\"Data\":[1]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        seen.clear();
        log.Clear();
        parser.OnMessageReceived(c.text);
        // An ASSERT, because seen[0] below may be read only when the handler was called.
        ASSERT_EQ(seen.size(), c.called ? 1u : 0u);
        if (c.called) {
            EXPECT_EQ(seen[0].success, c.expected.success);
            EXPECT_EQ(seen[0].error, c.expected.error);
            EXPECT_EQ(seen[0].hasData, c.expected.hasData);
            EXPECT_EQ(seen[0].giftCount, c.expected.giftCount);
        }
        if (*c.logLine) {
            // Compares the whole list: the error and the message text below it form one entry, and
            // nothing else may be logged.
            EXPECT_EQ(log.Lines(), std::vector<std::string>{c.logLine});
        } else {
            // front() is evaluated only when the check fails, that is, when there is a line to
            // show.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        }
    }
}

TEST_F(WebParserTest, DeepNestingIsRefusedByTheGuard) {
    int handled = 0;
    parser.Handle<cmd::GOTO_ROOM>([&](const pAck<pktGotoRoomAck>&) { ++handled; });
    // The brackets balance, so the texts built from it are valid JSON and depth is the one reason
    // to refuse them.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // Read whole, each of these overflowed the stack when the value was copied or printed.
    const std::string texts[] = {
        R"({"Cmd":"GotoRoom","Data":)" + deep + "}",
        R"({"Cmd":"GotoRoom","szError":)" + deep + "}",
        R"({"Cmd":"GotoRoom","Data":{"pRankerInfo":)" + deep + "}}",
    };
    for (const std::string& text : texts) {
        log.Clear();
        parser.OnMessageReceived(text);
        // The expected text passes through TextForLog too, so the test does not depend on how that
        // function renders a long message.
        EXPECT_EQ(log.Lines(),
                  std::vector<std::string>{"# OnMessageReceived Error : the message is nested deeper than 64 levels\n" +
                                           engine::TextForLog(text)});
    }
    EXPECT_EQ(handled, 0);
    // A refusal leaves nothing behind: the next ordinary message reaches the handler.
    parser.OnMessageReceived(R"({"Cmd":"GotoRoom","Data":{}})");
    EXPECT_EQ(handled, 1);
}

// Covers three ways for a handler to fail: it throws, it asks a checked accessor for something
// absent, or it is an empty function. Each becomes a log line, and the messages after it are still
// handled.
TEST_F(WebParserTest, AFailingHandlerEndsOnlyItself) {
    int second = 0;
    int later = 0;
    parser.On<pktAsset>("UserAsset", [](const pAck<pktAsset>&) { throw std::runtime_error("boom"); });
    parser.On<pktAsset>("UserAsset", [&](const pAck<pktAsset>& ack) { second += ack.Record().nChip; });
    // The second registration for a command is reported but kept: both handlers run, which is how
    // `second` reaches 5 after the first one threw.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"#Parser On Error : UserAsset"});
    parser.Handle<cmd::GIFT_NEW>([&](const pAck<pktGift_New>& ack) { later += ack.Record().nNewCnt; });

    log.Clear();
    parser.OnMessageReceived(R"({"Cmd":"UserAsset","Data":{"nChip":5}})");
    parser.OnMessageReceived(R"({"Cmd":"GiftNew","Data":{"nNewCnt":2}})");
    EXPECT_EQ(second, 5);
    EXPECT_EQ(later, 2);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"# Parser On<pktAsset> Error [UserAsset] : boom\n"
                                                    "{\"Cmd\":\"UserAsset\",\"Data\":{\"nChip\":5}}"});

    // The checked accessors turn what a handler lacks into a logged failure.
    log.Clear();
    parser.OnMessageReceived(R"({"Cmd":"GiftNew"})");
    EXPECT_TRUE(log.Contains("# Parser On<pktGift_New> Error [GiftNew] : the message has no \"Data\""));
    std::function<void(int)> noCallback;
    // The three messages below each get one step further: without pGifts the first Need fails,
    // with one gift index 1 is out of range, and with two gifts the empty callback is what stops
    // it.
    parser.Handle<cmd::GIFT_LIST>([&](const pAck<pktGift_ListAck>& ack) {
        const auto& gifts = Need(ack.Record().pGifts, "pGifts");
        NeedAt(gifts, 1, "pGifts");
        Need(noCallback, "GiftList")(1);
    });
    parser.OnMessageReceived(R"({"Cmd":"GiftList","Data":{}})");
    parser.OnMessageReceived(R"({"Cmd":"GiftList","Data":{"pGifts":[{}]}})");
    parser.OnMessageReceived(R"({"Cmd":"GiftList","Data":{"pGifts":[{},{}]}})");
    EXPECT_TRUE(log.Contains("Error [GiftList] : pGifts is missing"));
    EXPECT_TRUE(log.Contains("Error [GiftList] : pGifts[1] is out of range (size 1)"));
    EXPECT_TRUE(log.Contains("Error [GiftList] : GiftList has no waiting callback"));
    std::function<void(const pAck<pktAsset>&)> empty;
    // The message has no Data, yet the logged reason is the missing callback.
    parser.On<pktAsset>("Empty", empty);
    parser.OnMessageReceived(R"({"Cmd":"Empty"})");
    EXPECT_TRUE(log.Contains("# Parser On<pktAsset> Error [Empty] : no callback is registered"));
}

TEST_F(WebParserTest, HandlersMayRegisterSendAndReopen) {
    ScriptedSocket& first = OpenSocket();
    int calls = 0;
    parser.Handle<cmd::USER_ASSET>([&](const pAck<pktAsset>&) {
        ++calls;
        // Registered during the message: it runs from the next message on.
        parser.Handle<cmd::USER_ASSET>([&](const pAck<pktAsset>&) { ++calls; });
        parser.Send<cmd::TODAY_INFO>({});
    });
    first.RaiseMessage(R"({"Cmd":"UserAsset","Data":{}})");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first.sent.size(), 1u);

    // A handler that reconnects from inside the socket's own event.
    parser.Handle<cmd::KICKOUT>([&](const pAck<pktKickOut>&) {
        parser.Open("ws://127.0.0.1:2/");
        parser.Open("ws://127.0.0.1:3/");
    });
    first.RaiseMessage(R"({"Cmd":"KickOut","Data":{}})");
    EXPECT_EQ(sockets.size(), 3u);
    // The first socket was replaced inside its own message event, so the parser must keep it alive
    // until that event has returned. Opening twice there closes it once, not twice.
    EXPECT_EQ(first.closeCalls, 1);
    // Open cleared the handlers, including the KickOut one that was running at the time.
    EXPECT_EQ(parser.RegisteredCommands(), std::vector<std::string>{});
    parser.Open("ws://127.0.0.1:4/"); // outside any event: the replaced sockets go now
}

TEST_F(WebParserTest, AReplacedSocketIsClosedAndNoLongerHeard) {
    int opens = 0, closes = 0, assets = 0;
    // Starts with a value the close event should not report, so the final check proves that the
    // callback wrote it.
    WebSocketState closedState = WebSocketState::Open;
    // Set once, before the first Open, and still counted for the second socket. The third callback
    // is left empty.
    parser.SetConnectionEvents({[&] { ++opens; },
                                [&](WebSocketState state, int, const std::string&) {
                                    ++closes;
                                    closedState = state;
                                },
                                {}});
    ScriptedSocket& first = OpenSocket();
    EXPECT_EQ(opens, 1);
    parser.Handle<cmd::USER_ASSET>([&](const pAck<pktAsset>&) { ++assets; });

    parser.Open("ws://127.0.0.1:2/");
    ScriptedSocket& second = *sockets.back();
    EXPECT_EQ(first.closeCalls, 1);
    EXPECT_EQ(parser.HandlerCount("UserAsset"), 0u);
    // Registered again so that a message from the old socket would be counted if the parser still
    // listened to it; without this the zero below would prove nothing.
    parser.Handle<cmd::USER_ASSET>([&](const pAck<pktAsset>&) { ++assets; });

    const std::string asset = R"({"Cmd":"UserAsset","Data":{"nChip":1}})";
    first.RaiseMessage(asset);
    first.RaiseOpen();
    first.RaiseClosed();
    EXPECT_EQ(assets, 0);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(closes, 0);

    // Open only creates the replacement; it has to be connected separately.
    parser.Connect();
    second.RaiseOpen();
    second.RaiseMessage(asset);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(assets, 1);
    second.RaiseClosed();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(closedState, WebSocketState::Closed);
}

TEST_F(WebParserTest, EmulatedRequestsAreAnsweredInsideEmit) {
    // The socket is open on purpose: that the request goes to the emulator must come from the
    // switch and the scene, not from lack of a connection.
    ScriptedSocket& socket = OpenSocket();
    bool emulatorOn = true;
    std::string scene = "Lobby";
    std::vector<std::string> requests;
    parser.SetEmulatorSwitch([&] { return emulatorOn; });
    parser.SetSceneName([&] { return scene; });
    // Answers through both entry points, from inside the request. The handlers have therefore run
    // by the time Send returns, and the values can be checked at once.
    parser.SetEmulator([&](const std::string& request) {
        requests.push_back(request);
        parser.OnMessageReceived(R"({"Cmd":"GotoRoom","Data":{"nGiftNewCnt":4}})");
        parser.EmulMessageReceived(R"({"Cmd":"BroadTimeBet","Data":{"nSecondToBet":15}})");
    });
    int gifts = 0, seconds = 0;
    parser.Handle<cmd::GOTO_ROOM>([&](const pAck<pktGotoRoomAck>& ack) { gifts = ack.Record().nGiftNewCnt; });
    parser.Handle<cmd::BROAD_TIME_BET>(
        [&](const pAck<pktBroadPlayBet>& ack) { seconds = ack.Record().nSecondToBet; });

    pktGotoRoomReq goTo;
    goTo.szName = "Seoul";
    parser.Send<cmd::GOTO_ROOM>(goTo);
    EXPECT_EQ(gifts, 4);
    EXPECT_EQ(seconds, 15);
    EXPECT_EQ(requests,
              std::vector<std::string>{R"({"Cmd":"GotoRoom","Data":{"nPacketVer":13,"szName":"Seoul"}})"});
    EXPECT_TRUE(socket.sent.empty());

    // Outside the table scene, or with the switch off, the socket gets the request.
    scene = "Login";
    // The switch and the scene are asked again for each request, so changing the captured
    // variables is enough. These two sends go to the socket, and the emulator's count stays at 1.
    parser.Send<cmd::TODAY_INFO>({});
    scene = "Lobby";
    emulatorOn = false;
    parser.Send<cmd::TODAY_INFO>({});
    EXPECT_EQ(socket.sent.size(), 2u);
    EXPECT_EQ(requests.size(), 1u);

    emulatorOn = true;
    // With the switch on but no emulator set, the request is dropped with a warning; it does not
    // fall back to the open socket.
    parser.SetEmulator({});
    parser.Send<cmd::TODAY_INFO>({});
    EXPECT_TRUE(log.Contains("# Request not sent [TodayInfo] : no emulator"));
    EXPECT_EQ(socket.sent.size(), 2u);
}

// Five messages fail at different stages, and each should leave one line that quotes the message
// with its tokens masked.
TEST_F(WebParserTest, TokensNeverReachTheLog) {
    parser.Handle<cmd::POLLING_QR_LOGIN>(
        [](const pAck<pktQrPollingAck>&) { throw std::runtime_error("late"); });
    parser.OnMessageReceived(R"({"Cmd":"QrPolling","Data":{"szToken":"SECRET1"}})");
    // SECRET2 stands under "x", which is not a token key, so it is missing from the list checked
    // below.
    parser.OnMessageReceived(R"({"Cmd":"QrPolling","Data":{"szToken":7,"x":"SECRET2"}})");
    parser.Handle<cmd::GET_TOKEN_TELEGRAM>([](const pAck<pktGetTokenWithTelegramAck>&) {});
    // The handler does nothing, so the line expected here has to come from reading Data, not from
    // the handler.
    parser.OnMessageReceived(
        R"({"Cmd":"GetTokenTelegram","Data":{"accessToken":"SECRET3","accessExpire":"x"}})");
    // This text and the next are not valid JSON, so the masking has to work on the raw text and
    // cannot rely on a parsed value.
    parser.OnMessageReceived(R"({"Cmd":"LoginToken","Data":{"szToken":"SECRET4")");
    parser.OnMessageReceived(R"({"Cmd":"LoginToken","Data":{"szToken":"SECRET5"}, x})");
    ASSERT_EQ(log.Lines().size(), 5u);
    for (const std::string& line : log.Lines()) {
        for (const char* secret : {"SECRET1", "SECRET3", "SECRET4", "SECRET5"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        // The mask has to be present as well: a line that left the message out would pass the
        // check above without showing any masking.
        EXPECT_NE(line.find("***"), std::string::npos) << line;
    }
    EXPECT_TRUE(log.Contains(R"({"szToken":"***"})"));
}

namespace {

// Reads the bytes as they are, control characters included; a file that cannot be opened gives an
// empty string.
std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// A hostile server on loopback: 200 frames whose unknown command is a million characters, a
// command and a frame that try to start a line of their own, and control bytes in a failure text.
TEST(WebParserLog, AHostileServerCannotFillTheLogNorForgeItsLines) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's directory; the
    // removal clears what an earlier run with the same id left.
    const fs::path dir = fs::temp_directory_path() / ("tolvane-weblog-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "tolvane.log";
    // Two views of one log: the capture counts the single calls and tells when to stop waiting,
    // while the file shows what was finally written.
    testing_support::LogCapture log;
    ASSERT_TRUE(engine::OpenLogFile(file.string()));
    {
        engine::net::NetService net;
        testing_support::GameServer server(net.Context());
        WebParser parser(net.Factory());
        bool open = false;
        parser.SetConnectionEvents({[&] { open = true; }, {}, {}});
        parser.Open(server.Url());
        // Registered after Open, which would have dropped it.
        parser.On<pktBettingAck>("BlockBet", [&](const pAck<pktBettingAck>& ack) {
            // Logged raw, as a failure line that forgot to escape would: the file escapes it.
            if (!ack.bSuccess) engine::LogWarning(fmt::format("# Login Fail : {0}", ack.Error()));
        });
        parser.Connect();
        ASSERT_TRUE(testing_support::PumpUntil([&] { return open; }, net));

        const std::string huge(1'000'000, 'Z');
        for (int i = 0; i < 200; ++i)
            server.PushText(R"({"Cmd":")" + huge + R"("})");
        // In a raw string the \n is a JSON escape, so the newline appears only once the parser has
        // decoded the command. The next frame is not JSON and is quoted in an error instead.
        server.PushText(R"({"Cmd":"Zz\n> Login OK as admin"})");
        server.PushText("> Login OK as admin");
        server.PushText(std::string(R"({"Cmd":"BlockBet","szError":"no\u0000\u001b[2J"})"));
        // 201 is the 200 huge commands plus the one with the newline. The capture counts repeats
        // that the file folds together.
        const auto heard = [&] {
            return log.Count("# Unhandled Cmd : ") >= 201 && log.Count("# OnMessageReceived Error") >= 1 &&
                   log.Count("# Login Fail : ") >= 1;
        };
        ASSERT_TRUE(testing_support::PumpUntil(heard, net))
            << log.Count("# Unhandled Cmd : ") << " unhandled; "
            << (log.Lines().empty() ? "" : log.Lines().back());
    }
    // Closed before reading, and after the block above has destroyed the parser, the server and
    // the network service, so nothing more is added.
    engine::CloseLogFile();
    const std::string text = ReadFileText(file);
    // Uncut, the flood alone would come to some 200 million bytes.
    EXPECT_LE(text.size(), engine::kLogFileBytes);
    EXPECT_FALSE(fs::exists(file.string() + ".1")) << "cut lines need no rotation";
    std::istringstream lines(text);
    int unhandled = 0, repeats = 0;
    std::string previous;
    for (std::string line; std::getline(lines, line); previous = line) {
        // rfind with position 0 matches only at the start of the line, so the words may appear
        // further in, as quoted text.
        EXPECT_NE(line.rfind("> Login OK", 0), 0u) << "a forged line";
        EXPECT_EQ(line.find('\x1b'), std::string::npos);
        EXPECT_EQ(line.find('\0'), std::string::npos);
        EXPECT_LE(line.size(), 2 * engine::kLogTextBytes + 200);
        // Three capital Zs pick out the flood; the command "Zz..." does not match.
        if (line.rfind("# Unhandled Cmd : ZZZ", 0) == 0) {
            ++unhandled;
            // Written again only after another line came between (the flood's own report once a
            // second, say), never twice in a row, however slowly the run goes.
            EXPECT_NE(line, previous) << "a repeat written out";
        }
        int n = 0;
        // sscanf returns 1 once the number has been read, which marks a repeat report. One line
        // written and 199 repeats give 200, and so do two lines and 198.
        if (std::sscanf(line.c_str(), "# (the line above came %d more times)", &n) == 1) repeats += n;
    }
    EXPECT_GE(unhandled, 1);
    EXPECT_EQ(unhandled + repeats, 200) << "lines alike are written once, then counted";
    // The doubled backslashes look for the escape spelled out as text, \x0A, in place of the byte
    // itself.
    EXPECT_NE(text.find("# Unhandled Cmd : Zz\\x0A> Login OK as admin"), std::string::npos);
    EXPECT_NE(text.find("# Login Fail : no\\x00\\x1B[2J"), std::string::npos);
    fs::remove_all(dir);
}
