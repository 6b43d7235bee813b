// The connection's life and the callback stores, on fake sockets driven by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/bridges/HttpManager.h"
#include "link/WebSocketManager.h"
#include "platform/ui/Markup.h"
#include "tests/link/login/LinkFixture.h"
#include "tests/support/FakeSocket.h"
#include "tests/support/GameServer.h"
#include "tests/support/LoginServer.h"

using shell_testing::RecordingLoginScene;
using shell_testing::ShellWorld;
using testing_support::FakeSocket;
using testing_support::FakeSocketFactory;
using testing_support::GameServer;

namespace {

// A message from the server, as the fake socket delivers it.
std::string Reply(const std::string& cmd, nlohmann::ordered_json data = nullptr,
                  const std::string& error = "") {
    // The default null `data` and empty `error` give the three shapes used below: a success with
    // data, a refusal with text and no data, and a bare reply. No request number goes in, so an
    // answer can be matched to its request only by command and order.
    return GameServer::Envelope(cmd, std::move(data), error).dump();
}

// Both token logins are answered with the same default record; only the command name differs
// between "LoginToken" and "AdminLogin".
std::string LoginReply(const std::string& cmd) {
    return Reply(cmd, wire::ToJson(testing_support::LoginServer::DefaultLoginReply()));
}

// The shell, the link on fake sockets and a login scene controller.
struct LinkEnv {
    // The token is read and written through static calls, so it does not belong to this
    // environment and is cleared before the test as well as after it. The fake factory has to be
    // in place before the first Connect, or the link would not open its sockets on `fakes`.
    LinkEnv() {
        HttpManager::META_TOKEN("");
        env.global().IS_INIT_REMOTE_PASS = true;
        link = WebSocketManager::instance();
        link->SetSocketFactory(fakes.Factory());
        loginScene = env.AddPersistent<RecordingLoginScene>("LoginManager");
    }
    ~LinkEnv() { HttpManager::META_TOKEN(""); }

    DataManager& data() { return *DataManager::instance(); }
    // Connects as the shell does and opens the socket of the attempt.
    FakeSocket* ConnectAndOpen(int code) {
        // Connect only asks for a connection. The socket appears when the next frame runs, so the
        // frame must come before `fakes.Last()`. RaiseOpen then makes the link send its login,
        // which is why callers find one sent message right away. No reply to that login is given
        // here, so the link is open but not yet ready.
        env.shell->Connect(code);
        env.tw.Frames(1);
        FakeSocket* socket = fakes.Last();
        socket->RaiseOpen();
        return socket;
    }

    ShellWorld env;
    FakeSocketFactory fakes;
    WebSocketManager* link = nullptr;
    RecordingLoginScene* loginScene = nullptr;
};

// gtest builds a new fixture for each test, so sockets, waiting callbacks and captured log lines
// start afresh. The ConnectionLogin tests do without it and build a LinkEnv per table row instead.
class ConnectionTest : public ::testing::Test {
protected:
    LinkEnv e;
};

} // namespace

TEST_F(ConnectionTest, OnlyTheLatestSocketIsLiveAndHeard) {
    e.env.shell->Connect(CommonManager::CONNECT_FROM_GUEST);
    e.env.shell->Connect(CommonManager::CONNECT_FROM_GUEST);
    e.env.tw.Frames(1);
    ASSERT_EQ(e.fakes.Count(), 1); // two requests in a frame open one socket
    FakeSocket* first = e.fakes.Last();
    EXPECT_EQ(first->ConnectCalls(), 1);
    first->RaiseOpen();
    // The one message is the login that goes out on opening. The request made next therefore
    // replaces a connection that is in use, not one still being set up.
    ASSERT_EQ(first->Sent().size(), 1u);

    e.env.shell->Connect(CommonManager::CONNECT_FROM_GUEST);
    e.env.tw.Frames(1);
    ASSERT_EQ(e.fakes.Count(), 2);
    EXPECT_EQ(first->CloseCalls(), 1); // closed before the new one connects
    // On a live socket this answer would complete the guest login and set IS_READY. Coming from
    // the replaced socket, it must change nothing, and the close after it must not count as a lost
    // connection: no log line and no overlay.
    first->RaiseMessage(Reply("GuestIn", {{"pRooms", nlohmann::ordered_json::array()}}));
    first->RaiseClosed();
    EXPECT_FALSE(e.link->IS_READY);
    EXPECT_FALSE(e.env.log.Contains("# DisConnected"));
    EXPECT_FALSE(e.env.overlay->activeSelf());

    // The handlers were registered anew, not added to: one per command.
    ASSERT_FALSE(e.link->m_Parser.RegisteredCommands().empty());
    // Each connect registers the handlers, and two have happened by now. With a second handler
    // left on a command, one answer would be handled twice and could use up two waiting callbacks.
    for (const std::string& cmd : e.link->m_Parser.RegisteredCommands())
        EXPECT_EQ(e.link->m_Parser.HandlerCount(cmd), 1u) << cmd;
    EXPECT_EQ(e.link->m_Parser.HandlerCount("GuestIn"), 1u);

    FakeSocket* second = e.fakes.Last();
    second->RaiseOpen();
    second->RaiseMessage(Reply("GuestIn", {{"pRooms", nlohmann::ordered_json::array()}}));
    EXPECT_TRUE(e.link->IS_READY);
    // Exactly one login is counted, so the same answer on the first socket added nothing.
    EXPECT_EQ(e.loginScene->loginOks, 1);
}

TEST_F(ConnectionTest, AnAttemptThatDoesNotOpenInTimeCountsAsClosed) {
    e.env.shell->Connect(CommonManager::CONNECT_FROM_GUEST);
    e.env.tw.Frames(1);
    FakeSocket* stuck = e.fakes.Last();
    // This run stops 0.2 s short of the limit and the next adds 0.3 s, so the timeout falls
    // between the two checks without the test depending on the exact frame.
    e.env.tw.RunFor(WebSocketManager::kOpenTimeoutSeconds - 0.2);
    EXPECT_EQ(stuck->CloseCalls(), 0);
    EXPECT_FALSE(e.env.overlay->activeSelf());

    e.env.tw.RunFor(0.3);
    EXPECT_EQ(stuck->CloseCalls(), 1);
    EXPECT_TRUE(e.env.log.Contains("# Connect timed out"));
    EXPECT_TRUE(e.env.log.Contains("# DisConnected : Connecting"));
    EXPECT_TRUE(e.env.overlay->activeSelf());

    stuck->RaiseOpen(); // too late: no login goes out on it
    stuck->RaiseClosed();
    EXPECT_TRUE(stuck->Sent().empty());
    // The count stays at one: the timeout has already reported this attempt as disconnected, and
    // the late close of the same socket must not report it again.
    EXPECT_EQ(e.env.log.Count("# DisConnected"), 1);

    // The reconnect loop takes over.
    EXPECT_TRUE(e.env.tw.RunUntil([&] { return e.fakes.Count() == 2; }, 11.0));
    EXPECT_EQ(e.link->CONNECT_FROM, CommonManager::CONNECT_FROM_RECONNECT);
}

// --- the waiting callbacks ---

TEST_F(ConnectionTest, EachAnswerGoesToTheOldestRequestOfItsCommand) {
    e.env.EnterScene("Lobby");
    e.data().IS_GUEST = false;
    FakeSocket* socket = e.ConnectAndOpen(CommonManager::CONNECT_FROM_LOGIN);
    // Lists rather than flags, so that a callback that runs twice, or never, shows up in the
    // comparison.
    std::vector<bool> first, second, third;
    e.link->Request_QrPolling([&](bool ok) { first.push_back(ok); });
    e.link->Request_QrPolling([&](bool ok) { second.push_back(ok); });
    e.link->Request_QrPolling([&](bool ok) { third.push_back(ok); });
    std::vector<double> balances;
    for (int i = 0; i < 2; ++i)
        e.link->Request_OrviBalance([&](const auto& ack) { balances.push_back(ack ? ack->fOrvi : -1); });

    // The answers of two commands are interleaved to show that each command has its own queue. The
    // OrviBalance answer between the two polls takes no poll callback, and the second QrPolling
    // answer still finds the second poll.
    socket->RaiseMessage(Reply("QrPolling", {{"szToken", ""}}));
    socket->RaiseMessage(Reply("OrviBalance", {{"fOrvi", 1.5}, {"nMyChip", 1}, {"fExRate", 100}}));
    socket->RaiseMessage(Reply("QrPolling", {{"szToken", "tok-9"}}));
    socket->RaiseMessage(Reply("OrviBalance", {{"fOrvi", 2.5}, {"nMyChip", 1}, {"fExRate", 100}}));
    EXPECT_EQ(first, (std::vector<bool>{false}));
    EXPECT_EQ(second, (std::vector<bool>{true}));
    EXPECT_EQ(balances, (std::vector<double>{1.5, 2.5}));
    // The handler stores the token itself; the callback hears only true or false. A later token
    // login takes its szToken from this place.
    EXPECT_EQ(HttpManager::META_TOKEN(), "tok-9");

    // A failure without "Data" is a handler failure, logged; its request is answered all the same
    // and its caller hears a failure instead of waiting for good.
    socket->RaiseMessage(Reply("QrPolling", nullptr, "Expired"));
    EXPECT_TRUE(e.env.log.Contains("# Parser On<pktQrPollingAck> Error [QrPolling]"));
    EXPECT_EQ(third, (std::vector<bool>{false}));

    // An answer that no request waits for still writes what it carries.
    pktGuestInAck rooms;
    rooms.pRooms.resize(3);
    socket->RaiseMessage(Reply("GuestIn", wire::ToJson(rooms)));
    EXPECT_EQ(e.data().m_pRoomList.size(), 3u);
    EXPECT_TRUE(e.env.log.Contains(
        R"(# Parser On<pktGuestInAck> Error [GuestIn] : no callback is waiting for "GuestIn")"));
    // Three polls were asked and three callbacks ran, so the unrequested GuestIn answer did not
    // reach a callback of another command.
    EXPECT_EQ(first.size() + second.size() + third.size(), 3u);
}

TEST_F(ConnectionTest, AConnectFailsEveryWaitingCallbackTheWayAFailedAnswerWould) {
    FakeSocket* socket = e.ConnectAndOpen(CommonManager::CONNECT_FROM_GUEST);
    std::vector<bool> polls;
    e.link->Request_QrPolling([&](bool ok) { polls.push_back(ok); });
    e.link->Request_QrPolling([&](bool ok) { polls.push_back(ok); });
    int balances = 0, rooms = 0;
    // The sum tells the outcomes apart: 1 is a single call without a record, 2 would be two such
    // calls, 100 a real answer and 0 no call at all.
    e.link->Request_OrviBalance([&](const auto& ack) { balances += ack ? 100 : 1; });
    // The start value differs from any text expected here, so a callback that never ran cannot
    // pass for one that failed.
    std::string sendChip = "none";
    e.link->Wait<cmd::SEND_CHIP>([&](const std::string& error) { sendChip = error; });
    // A refused room list never reaches its caller: the list on screen stays.
    e.link->Request_RoomData([&](const std::vector<pktRoom>&) { ++rooms; });

    // No frame runs between this call and the checks: the waiting callbacks must be failed inside
    // ConnectServer itself. Each hears failure in its own form, which is false for a poll, an
    // empty record for the balance and kNoAnswerText for the chip callback.
    e.link->ConnectServer(CommonManager::CONNECT_FROM_RECONNECT);
    EXPECT_EQ(polls, (std::vector<bool>{false, false}));
    EXPECT_EQ(balances, 1);
    EXPECT_EQ(sendChip, kNoAnswerText);
    EXPECT_EQ(rooms, 0);
    EXPECT_TRUE(e.link->m_mapCallback.empty());
    EXPECT_TRUE(e.link->m_mapKept.empty());

    // An answer of the earlier connection finds nobody waiting.
    socket->RaiseMessage(Reply("QrPolling", {{"szToken", "tok-1"}}));
    EXPECT_EQ(polls.size(), 2u);
    EXPECT_TRUE(e.env.log.Contains(R"(no callback is waiting for "QrPolling")"));
}

TEST_F(ConnectionTest, AnUnansweredRequestTimesOutAndItsLateAnswerReachesNobody) {
    FakeSocket* socket = e.ConnectAndOpen(CommonManager::CONNECT_FROM_GUEST);
    std::vector<bool> first, second;
    e.link->Request_QrPolling([&](bool ok) { first.push_back(ok); });
    // The limit is 30 s, so the first poll is 15 s old when the second is made. After the next run
    // of 16 s the first is 31 s old and has failed, while the second is 16 s old and still waits.
    e.env.tw.RunFor(WebSocketManager::kAnswerTimeoutSeconds / 2);
    e.link->Request_QrPolling([&](bool ok) { second.push_back(ok); });
    e.env.tw.RunFor(WebSocketManager::kAnswerTimeoutSeconds / 2 + 1);
    EXPECT_EQ(first, (std::vector<bool>{false}));
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(e.env.log.Contains(R"(# No answer to "QrPolling" within 30 s)"));

    // The late answer is the first request's: it is dropped, and the next one goes to the second.
    socket->RaiseMessage(Reply("QrPolling", {{"szToken", "late"}}));
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    socket->RaiseMessage(Reply("QrPolling", {{"szToken", "tok-2"}}));
    EXPECT_EQ(second, (std::vector<bool>{true}));
}

TEST_F(ConnectionTest, ARequestThatDidNotGoOutTakesNoAnswer) {
    e.env.shell->Connect(CommonManager::CONNECT_FROM_GUEST);
    e.env.tw.Frames(1);
    FakeSocket* socket = e.fakes.Last();
    std::vector<bool> unsent, sent;
    // Still connecting: the request is dropped.
    e.link->Request_QrPolling([&](bool ok) { unsent.push_back(ok); });
    EXPECT_TRUE(e.env.log.Contains("# Request not sent [QrPolling]"));
    socket->RaiseOpen();
    // This is the first poll that really goes out. Had the dropped one kept a place ahead of it,
    // the answer below would go to `unsent` and `sent` would wait in vain.
    e.link->Request_QrPolling([&](bool ok) { sent.push_back(ok); });
    socket->RaiseMessage(Reply("QrPolling", {{"szToken", "tok-3"}}));
    EXPECT_EQ(sent, (std::vector<bool>{true}));
    EXPECT_TRUE(unsent.empty());
    // The caller of a dropped request is not told at once. It hears a single false when the answer
    // limit has passed, so code that waits on the callback is still released.
    e.env.tw.RunFor(WebSocketManager::kAnswerTimeoutSeconds + 1);
    EXPECT_EQ(unsent, (std::vector<bool>{false}));
}

TEST(ConnectionLogin, TokenLoginsCarryTheReferralCodeOnlyForTheTokenLogin) {
    struct Case {
        const char* name;
        // Selects the command: true logs in with AdminLogin, false with LoginToken.
        bool lobbyStart;
        const char* referrer;
        const char* text;
        // Expected LOGIN_WITH_REFERRER once the login has been sent, before its reply.
        bool withReferrer;
        // Expected PENDING_REFERRER after the reply. A token login uses the code up, while the
        // operator login sends null and leaves "ANN5" pending.
        const char* pendingAfter;
    };
    const Case cases[] = {
        {"token login", false, "",
         R"({"Cmd":"LoginToken","Data":{"nPacketVer":13,"ePlatform":5,"szToken":"tok-1","szReferrer":""}})",
         false, ""},
        {"token login with a code", false, "ANN5",
         R"({"Cmd":"LoginToken","Data":{"nPacketVer":13,"ePlatform":5,"szToken":"tok-1","szReferrer":"ANN5"}})",
         true, ""},
        {"operator login", true, "ANN5",
         R"({"Cmd":"AdminLogin","Data":{"nPacketVer":13,"ePlatform":5,"szToken":"tok-1","szReferrer":null}})",
         false, "ANN5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new environment per row, because its constructor clears the token. The row's token and
        // flags must therefore be set after this line and before the connect, which builds the
        // login message from them.
        LinkEnv e;
        e.env.EnterScene("Lobby");
        Global::LOBBY_START = c.lobbyStart;
        e.data().IS_GUEST = false;
        e.data().PENDING_REFERRER = c.referrer;
        HttpManager::META_TOKEN("tok-1");

        FakeSocket* socket = e.ConnectAndOpen(CommonManager::CONNECT_FROM_LOGIN);
        ASSERT_EQ(socket->Sent().size(), 1u);
        // The whole text is compared, so the order of the fields counts as well as their values.
        EXPECT_EQ(socket->Sent()[0], c.text);
        EXPECT_EQ(e.data().LOGIN_WITH_REFERRER, c.withReferrer);

        socket->RaiseMessage(LoginReply(c.lobbyStart ? "AdminLogin" : "LoginToken"));
        EXPECT_TRUE(e.link->IS_READY);
        EXPECT_EQ(e.data().PENDING_REFERRER, c.pendingAfter);
    }
}

TEST(ConnectionLogin, AFailedStepShowsItsEndingAndStopsTheChain) {
    struct Case {
        const char* cmd;
        // At most one flag is set per row and it decides the first command: telegram gives
        // GetTokenTelegram, guest GuestIn, lobbyStart AdminLogin, and none of them LoginToken.
        bool telegram, guest, lobbyStart;
        const char* error;
        const char* dialog;
    };
    // "abcdef" and "-" are chosen because the client's own brackets turn them into "[abcdef]" and
    // "[-]", which look like a colour tag and its end. An operator refusal is shown without any
    // text around it.
    const Case cases[] = {
        {"GetTokenTelegram", true, false, false, "Bad hash", "GetToken Fail [Bad hash]"},
        {"LoginToken", false, false, false, "Invalid Token", "Login Fail [Invalid Token]"},
        {"AdminLogin", false, false, true, "Not an operator", "Not an operator"},
        {"GuestIn", false, true, false, "Max User", "Guest In Fail [Max User]"},
        // The server's text is shown as it came, never read as colours, and the brackets the
        // client puts around it stay brackets.
        {"LoginToken", false, false, false, "[ff0000]Banned[-]", "Login Fail [[ff0000]Banned[-]]"},
        {"GuestIn", false, true, false, "abcdef", "Guest In Fail [abcdef]"},
        {"GetTokenTelegram", true, false, false, "-", "GetToken Fail [-]"},
        {"AdminLogin", false, false, true, "[00ff00]Not an operator", "[00ff00]Not an operator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        LinkEnv e;
        e.env.EnterScene("Lobby");
        Global::LOBBY_START = c.lobbyStart;
        e.data().IS_TELEGRAM = c.telegram;
        e.data().USER_ACCOUNT = c.telegram ? "query_id=1" : "";
        e.data().IS_GUEST = c.guest;

        FakeSocket* socket = e.ConnectAndOpen(CommonManager::CONNECT_FROM_LOGIN);
        ASSERT_EQ(socket->Sent().size(), 1u);
        EXPECT_NE(socket->Sent()[0].find(std::string(R"({"Cmd":")") + c.cmd + "\""), std::string::npos);
        socket->RaiseMessage(Reply(c.cmd, nullptr, c.error));

        // Markup is stripped before comparing, so what remains is what the player reads. A server
        // text taken as a colour tag would vanish here: "[ff0000]Banned[-]" would come out as
        // "Banned".
        EXPECT_EQ(engine::ui::StripMarkup(e.env.DialogText()), c.dialog);
        EXPECT_EQ(socket->Sent().size(), 1u); // nothing follows
        EXPECT_FALSE(e.link->IS_READY);
        EXPECT_EQ(e.loginScene->loginOks, 0);
        // The dialog is an ending, not a notice: confirming it closes the socket and asks the
        // application to quit.
        e.env.box->OnClickOk();
        EXPECT_EQ(socket->CloseCalls(), 1);
        EXPECT_TRUE(e.env.tw.world.QuitRequested());
    }
}
