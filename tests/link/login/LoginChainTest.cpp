// The login chains over a real socket on 127.0.0.1, against the scripted game server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/bridges/HttpManager.h"
#include "link/WebSocketManager.h"
#include "platform/device/DeviceId.h"
#include "platform/net/NetService.h"
#include "platform/ui/Markup.h"
#include "tests/link/login/LinkFixture.h"
#include "tests/support/GameServer.h"
#include "tests/support/LoginServer.h"

using link_testing::AddQrPanel;
using link_testing::NeverLogged;
using link_testing::TableStandIn;
using shell_testing::RecordingGate;
using shell_testing::RecordingLoginScene;
using shell_testing::ShellWorld;
using testing_support::FramesUntil;
using testing_support::GameServer;
using testing_support::LoginServer;
using testing_support::LoopbackFactory;

namespace {

// Sample launch data. The hash at its end is repeated in the log check of the Telegram test, so
// the two must be changed together.
constexpr const char* kLaunchData = "query_id=AAHdF6IQ&user=%7B%22id%22%3A279058%7D&hash=c501b71e775f74ce";

// Joins virtual frame time with real network traffic. A test starts a connect and then waits with
// Run, which turns both until a condition holds.
class LoginChainTest : public ::testing::Test {
protected:
    LoginChainTest() {
        HttpManager::META_TOKEN("");
        env.global().IS_INIT_REMOTE_PASS = true;
        link = WebSocketManager::instance();
        // The factory needs both the network service and the server, and must be in the link
        // before a test connects.
        link->SetSocketFactory(LoopbackFactory(net, server));
        loginScene = env.AddPersistent<RecordingLoginScene>("LoginManager");
    }
    ~LoginChainTest() override { HttpManager::META_TOKEN(""); }

    DataManager& data() { return *DataManager::instance(); }
    template <class F>
    bool Run(F&& done) {
        // Polls the network between frames, since replies arrive over a real socket and frames
        // alone would not bring them in. Tests wrap the result in ASSERT_TRUE so that a wait that
        // fails ends the test.
        return FramesUntil(env.tw, done, net);
    }
    // The frames of a stretch of virtual time, with the network polled.
    void RunFor(double seconds) {
        // The end is measured on the world's clock and not on real time.
        const double until = env.Now() + seconds;
        Run([&] { return env.Now() >= until; });
    }

    ShellWorld env;
    engine::net::NetService net;
    // The order of the members matters: the server runs on the context of the network service and
    // the login script on the server, so each is built after what it uses and destroyed before it.
    GameServer server{net.Context()};
    LoginServer login{server};
    WebSocketManager* link = nullptr;
    RecordingLoginScene* loginScene = nullptr;
};

} // namespace

// Follows the two-step login: the launch data is exchanged for a token, and the link then logs in
// with that token without being asked again.
TEST_F(LoginChainTest, TelegramTokenThenTokenLogin) {
    data().IS_TELEGRAM = true;
    data().USER_ACCOUNT = kLaunchData;
    data().IS_GUEST = false;

    env.shell->Connect(CommonManager::CONNECT_FROM_LOGIN);
    // The link becomes ready only after the second step, so everything checked below has already
    // been received and stored.
    ASSERT_TRUE(Run([&] { return link->IS_READY; }));

    EXPECT_EQ(server.ReceivedCommands(), (std::vector<std::string>{"GetTokenTelegram", "LoginToken"}));
    EXPECT_EQ(login.Requests("GetTokenTelegram").at(0).data["initData"], kLaunchData);
    // The token in this text was never given to the client by the test, so it must have come from
    // the answer to GetTokenTelegram.
    EXPECT_EQ(login.Requests("LoginToken").at(0).text,
              R"({"Cmd":"LoginToken","Data":{"nPacketVer":13,"ePlatform":5,"szToken":")" + login.token +
                  R"(","szReferrer":""}})");
    EXPECT_EQ(loginScene->loginOks, 1);
    EXPECT_EQ(HttpManager::META_TOKEN(), login.token);
    // The test sets none of these values, so they show that the login reply was written into the
    // player data.
    EXPECT_EQ(data().USER_NICKNAME, "Mira");
    EXPECT_EQ(data().pAsset.nChip, 25000);
    EXPECT_EQ(data().MENTOR, "Oren");
    EXPECT_EQ(data().REFERRAL_CODE, "MIRA77");
    EXPECT_EQ(data().m_pRoomList.size(), 2u);
    EXPECT_FALSE(data().LOGIN_WITH_REFERRER);
    EXPECT_FALSE(env.overlay->activeSelf());
    EXPECT_TRUE(env.log.Contains("- OnAck_Login : "));

    // Neither the session token nor the launch data reaches the log.
    EXPECT_TRUE(NeverLogged(env.log, login.token));
    EXPECT_TRUE(NeverLogged(env.log, "c501b71e775f74ce"));
}

TEST_F(LoginChainTest, GuestLogin) {
    env.shell->Connect(CommonManager::CONNECT_FROM_GUEST);
    ASSERT_TRUE(Run([&] { return link->IS_READY; }));

    // A guest needs a single request. The list is asserted first because the next line reads its
    // first entry.
    ASSERT_EQ(server.ReceivedCommands(), std::vector<std::string>{"GuestIn"});
    const nlohmann::ordered_json guest = login.Requests("GuestIn").at(0).data;
    EXPECT_EQ(guest["nPacketVer"], 13);
    EXPECT_EQ(guest["ePlatform"], 5);
    // Only the form of the device id is checked, as its value is not fixed by the test.
    EXPECT_TRUE(engine::DeviceId::IsWellFormed(guest["szDeviceId"].get<std::string>()));
    EXPECT_EQ(loginScene->loginOks, 1);
    EXPECT_EQ(data().m_pRoomList.size(), 2u);
    EXPECT_EQ(link->CONNECT_FROM, CommonManager::CONNECT_FROM_GUEST);
}

// The link fetches a login code, the panel polls with it, and the poll that brings a token leads
// to an ordinary token login.
TEST_F(LoginChainTest, QrLoginPollsUntilTheCompanionConfirms) {
    data().IS_GUEST = false;
    auto* qr = AddQrPanel(env);
    // The fourth poll brings the token. The panel sends its first poll at once and then waits 0.5
    // s between polls, so this takes about 1.5 s of virtual time.
    login.qrPollsUntilToken = 4;

    env.shell->Connect(CommonManager::CONNECT_FROM_QR);
    // The panel starts polling in the callback of the code request, so the code has arrived when
    // this wait ends.
    ASSERT_TRUE(Run([&] { return qr->polling; }));
    EXPECT_TRUE(qr->root->activeSelf());
    EXPECT_EQ(link->m_szQid, login.qid);
    ASSERT_TRUE(Run([&] { return link->IS_READY; }));

    EXPECT_EQ(login.QrPolls(), 4);
    for (const auto& poll : login.Requests("QrPolling")) EXPECT_EQ(poll.data["szQid"], login.qid);
    EXPECT_EQ(login.Requests("LoginToken").at(0).data["szToken"], login.token);
    EXPECT_FALSE(qr->root->activeSelf());
    EXPECT_EQ(loginScene->loginOks, 1);
    // Long enough for about six more polls at 0.5 s each, had the panel not stopped.
    RunFor(3.0);
    EXPECT_EQ(login.QrPolls(), 4); // polling ended with the token
    EXPECT_TRUE(NeverLogged(env.log, login.token));
}

TEST_F(LoginChainTest, ADirectTableStartLogsInAsOperatorAndEntersAFreeTable) {
    // Added before the connect, because the link reaches the chat and the table through the hooks
    // this component registers when it wakes.
    auto* table = env.AddPersistent<TableStandIn>("Lobby controller");
    env.EnterScene("Lobby");
    Global::LOBBY_START = true;
    data().IS_GUEST = false;
    env.global().ROOM_ID = 0;

    env.shell->Connect(CommonManager::CONNECT_FROM_LOBBY);
    // Checked before any frame has run: the status line is shown by the connect request itself.
    EXPECT_TRUE(env.StatusShown("[00FF22]try to Connect to Server[-]"));
    ASSERT_TRUE(Run([&] { return link->IS_READY; }));

    // The token is empty because the fixture cleared it, and an operator login is sent all the
    // same.
    EXPECT_EQ(login.Requests("AdminLogin").at(0).text,
              R"({"Cmd":"AdminLogin","Data":{"nPacketVer":13,"ePlatform":5,"szToken":"","szReferrer":null}})");
    EXPECT_TRUE(login.Requests("LoginToken").empty());
    ASSERT_EQ(table->chat.size(), 1u);
    // Only the ending is compared; the line opens with a bracketed part whose content the test
    // does not fix.
    EXPECT_TRUE(table->chat[0].ends_with("] [00AA00]Connected to Server[-]")) << table->chat[0];
    EXPECT_EQ(table->rankerLiveUpdates, 1);
    // The stored table (0) is full: the first free one is entered.
    EXPECT_EQ(table->calls, std::vector<std::string>{"GotoRoom 1"});
    // In a direct start the table takes the place of the login scene, which is not told of the
    // login.
    EXPECT_EQ(loginScene->loginOks, 0);
}

// A kick-out shows its dialog, ends the connection and sets the flag under which no reconnect is
// tried.
TEST_F(LoginChainTest, KickOutEndsTheProgramAndStopsReconnecting) {
    env.shell->Connect(CommonManager::CONNECT_FROM_GUEST);
    ASSERT_TRUE(Run([&] { return link->IS_READY; }));

    login.KickOut("[ff0000]Logged in[-] on another device");
    ASSERT_TRUE(Run([&] { return env.DialogShown(); }));
    // Shown as the server wrote it: its brackets are text, not colours.
    EXPECT_EQ(engine::ui::StripMarkup(env.DialogText()),
              "< Kick out>\n[ff0000]Logged in[-] on another device");
    EXPECT_TRUE(env.global().IS_KICKOUT);
    // The connection ends after the dialog appears, so it needs a wait of its own. The overlay
    // stays hidden, unlike after an ordinary server close.
    ASSERT_TRUE(Run([&] { return env.log.Contains("# DisConnected"); }));
    EXPECT_FALSE(link->IS_CONNECT());
    EXPECT_FALSE(env.overlay->activeSelf());

    // Half a minute of virtual time gives a reconnect loop ample room to log a try; the server
    // must still have accepted just one connection.
    env.tw.RunFor(30.0);
    EXPECT_FALSE(env.log.Contains("> Connect try"));
    EXPECT_EQ(server.Accepted(), 1);
    env.box->OnClickOk();
    EXPECT_TRUE(env.tw.world.QuitRequested());
}

// Runs the refusal for a guest and for a QR login. Both end like a kick-out, with the flag set and
// no further connect.
TEST(LoginChainRegion, ARefusedRegionEndsTheProgramWithoutReconnecting) {
    struct Case {
        const char* name;
        bool guest;
    };
    for (const Case& c : {Case{"guest", true}, Case{"QR login", false}}) {
        SCOPED_TRACE(c.name);
        // The world, the network and the server are built anew for each case, since the first case
        // leaves the kick-out flag set.
        ShellWorld env;
        engine::net::NetService net;
        GameServer server{net.Context()};
        LoginServer login{server};
        login.refuseRegion = true;
        env.global().IS_INIT_REMOTE_PASS = true;
        auto* link = WebSocketManager::instance();
        link->SetSocketFactory(LoopbackFactory(net, server));
        DataManager::instance()->IS_GUEST = c.guest;
        auto* qr = AddQrPanel(env);

        env.shell->Connect(c.guest ? CommonManager::CONNECT_FROM_GUEST : CommonManager::CONNECT_FROM_QR);
        ASSERT_TRUE(FramesUntil(env.tw, [&] { return env.DialogShown(); }, net));
        EXPECT_EQ(env.DialogText(), "It's not a serviceable area");
        EXPECT_TRUE(env.global().IS_KICKOUT);
        EXPECT_FALSE(link->IS_READY);
        // The panel is closed once in both cases, also for the guest, who never opened it.
        EXPECT_EQ(qr->closes, 1);

        env.tw.RunFor(30.0);
        EXPECT_FALSE(env.log.Contains("> Connect try"));
        EXPECT_EQ(server.Accepted(), 1);
        EXPECT_FALSE(env.overlay->activeSelf());
    }
}

// Unlike a kick-out, a plain close by the server raises the overlay and starts the reconnect loop,
// which repeats the guest login on a second connection.
TEST_F(LoginChainTest, AServerCloseIsFollowedByAReconnectThatLogsInAgain) {
    auto* gate = env.AddPersistent<RecordingGate>("Patcher");
    env.shell->Connect(CommonManager::CONNECT_FROM_GUEST);
    ASSERT_TRUE(Run([&] { return link->IS_READY; }));

    login.CloseFromServer();
    ASSERT_TRUE(Run([&] { return env.overlay->activeSelf(); }));
    EXPECT_FALSE(link->IS_CONNECT());
    // The origin is part of the condition so that only the login made by the reconnect can end the
    // wait.
    ASSERT_TRUE(Run([&] { return link->CONNECT_FROM == CommonManager::CONNECT_FROM_RECONNECT && link->IS_READY; }));

    EXPECT_EQ(server.Accepted(), 2);
    EXPECT_EQ(link->CONNECT_FROM, CommonManager::CONNECT_FROM_RECONNECT);
    EXPECT_EQ(server.ReceivedCommands(), (std::vector<std::string>{"GuestIn", "GuestIn"}));
    EXPECT_EQ(loginScene->loginOks, 2);
    // One recheck for two connects: the gate is asked on the reconnect and not on the first
    // connect.
    EXPECT_EQ(gate->rechecks, 1);
    EXPECT_FALSE(env.overlay->activeSelf());
    EXPECT_TRUE(env.log.Contains("> Connect try(10) : False"));
}

TEST(LoginChainTls, AServerWithAnUntrustedCertificateIsRefused) {
    ShellWorld env;
    engine::net::NetService net;
    // This server is built from options and not on the client's network context, so FramesUntil is
    // handed the server as well as the network.
    GameServer server{GameServer::Options{.tls = true}};
    LoginServer login{server};
    env.global().IS_INIT_REMOTE_PASS = true;
    auto* link = WebSocketManager::instance();
    link->SetSocketFactory(LoopbackFactory(net, server));

    env.shell->Connect(CommonManager::CONNECT_FROM_GUEST);
    // The overlay is the sign that the first attempt has failed. The server has received no
    // message by then, so no login data went out on the refused connection.
    ASSERT_TRUE(FramesUntil(env.tw, [&] { return env.overlay->activeSelf(); }, net, server));
    EXPECT_TRUE(server.Received().empty());
    EXPECT_FALSE(link->IS_READY);

    // Once the authority is trusted, the reconnect loop gets through.
    ASSERT_TRUE(net.AddTrustedCertificate(server.Cert().authorityPem));
    ASSERT_TRUE(FramesUntil(env.tw, [&] { return link->IS_READY; }, net, server));
    EXPECT_EQ(server.ReceivedCommands(), std::vector<std::string>{"GuestIn"});
    EXPECT_FALSE(env.overlay->activeSelf());
}

// A server that hangs without closing: the socket's idle time-out ends the connection and the
// shell's reconnect logs in again on a fresh one.
TEST(LoginChainSilentServer, AServerThatStopsAnsweringIsLeftAndTheReconnectLogsInAgain) {
    ShellWorld env;
    engine::net::NetSettings quick;
    // Short limits keep the test quick, as the network runs in real time. They are passed to the
    // constructor, so they must be set before the service is built.
    quick.idleTimeout = std::chrono::milliseconds(300);
    quick.closeTimeout = std::chrono::milliseconds(300);
    engine::net::NetService net(quick);
    GameServer server{net.Context()};
    LoginServer login{server};
    HttpManager::META_TOKEN("");
    env.global().IS_INIT_REMOTE_PASS = true;
    env.AddPersistent<RecordingGate>("Patcher");
    auto* loginScene = env.AddPersistent<RecordingLoginScene>("LoginManager");
    auto* link = WebSocketManager::instance();
    link->SetSocketFactory(LoopbackFactory(net, server));

    env.shell->Connect(CommonManager::CONNECT_FROM_GUEST);
    ASSERT_TRUE(FramesUntil(env.tw, [&] { return link->IS_READY; }, net));
    // The server stops answering but does not close, so only the client's idle limit of 300 ms can
    // end this connection.
    server.Silence();
    ASSERT_TRUE(FramesUntil(env.tw, [&] { return env.overlay->activeSelf(); }, net));
    EXPECT_FALSE(link->IS_CONNECT());
    // The state in this line tells the cases apart: a lost connection logs "Closed", an attempt
    // that never opened logs "Connecting".
    EXPECT_TRUE(env.log.Contains("# DisConnected : Closed"));
    ASSERT_TRUE(FramesUntil(
        env.tw, [&] { return link->CONNECT_FROM == CommonManager::CONNECT_FROM_RECONNECT && link->IS_READY; }, net));
    // The second connection is answered again, so the silence applied to the first one only.
    EXPECT_EQ(server.Accepted(), 2);
    EXPECT_EQ(server.ReceivedCommands(), (std::vector<std::string>{"GuestIn", "GuestIn"}));
    EXPECT_EQ(loginScene->loginOks, 2);
    EXPECT_FALSE(env.overlay->activeSelf());
}
