/*
 * These tests drive the shell through simulated frames and check what it does to the link, the
 * login scene, the table, the version gate and the dialog. Each world comes from ShellWorld, and
 * recorders added to it register themselves as the hooks the shell calls. A test sets flags on
 * Global or the recorders, calls the shell or injects a key, runs frames, then reads back the
 * recorded calls, dialog text and log. Time moves only as frames run, so waits of many minutes
 * cost little and timing checks allow a few frames of slack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CommonManager.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "platform/ui/Label.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UISystem.h"
#include "tests/foundation/shell/ShellFixture.h"

using shell_testing::RecordingGate;
using shell_testing::RecordingLoginScene;
using shell_testing::RecordingShellTable;
using shell_testing::ShellWorld;

namespace {

// The server link as the shell sees it: records each connect with its real time.
class RecordingLink : public engine::Component, public ShellLink {
public:
    struct Attempt {
        int code;
        double at;
    };
    // Connecting only records the attempt. The link stays closed until a test sets open, so the
    // reconnect loop keeps trying.
    void ConnectServer(int code) override {
        attempts.push_back({code, world().clock().realtimeSinceStartup()});
        // ConnectFrom reports the latest code, which is how a test can also pose as a given kind
        // of login by writing this field directly.
        from = code;
    }
    void Close() override { ++closes; }
    bool IS_CONNECT() const override { return open; }
    int ConnectFrom() const override { return from; }
    void Awake() override { RegisterShellHook<ShellLink>(this); }

    std::vector<Attempt> attempts;
    int closes = 0;
    int from = 0;
    bool open = false;
};

// Injects one Escape and runs a frame so that the shell sees it. It is a free function because the
// back key tests that build a world for each case do not use the fixture.
void PressBackIn(ShellWorld& env) {
    engine::ui::UISystem::Of(env.tw.world).InjectKey(engine::ui::Key::Escape);
    env.tw.Frames(1);
}

// OnClickClose does nothing here, so when the root goes inactive in a test, the shell itself has
// hidden it.
class QrPanelStub : public engine::Component, public ShellQrPanel {
public:
    engine::GameObject* UiRoot() override { return root.Get(); }
    void Login() override {}
    void OnClickClose() override {}
    engine::Handle<engine::GameObject> root;
};

// GoogleTest builds a new fixture for each test, so no world, link or attempt list carries over.
// The link is added in the constructor body, once env exists, and the pointer does not own it.
class CommonManagerTest : public ::testing::Test {
protected:
    CommonManagerTest() { link = env.AddPersistent<RecordingLink>("Link"); }

    // Takes an absolute time on the world's clock, not a duration. It stops on the first frame at
    // or past that time and does nothing if the time has already gone by.
    void RunUntilTime(double seconds) {
        while (env.Now() < seconds) env.tw.Frames(1);
    }
    void PressBack() { PressBackIn(env); }
    // Each pair is users and maximum, and the position in the list serves as the table's number:
    // the second pair is table 1.
    void SetRooms(std::vector<std::pair<int, int>> usersAndMax) {
        std::vector<pktRoomInfo> rooms;
        for (auto [users, max] : usersAndMax) {
            pktRoomInfo info;
            info.nUser = users;
            info.nMaxUser = max;
            rooms.push_back(info);
        }
        DataManager::instance()->SetRoomInfo(rooms);
    }

    ShellWorld env;
    RecordingLink* link = nullptr;
};

} // namespace

// --- reconnect loop ---

TEST_F(CommonManagerTest, ReconnectsAboutEveryTenSecondsAndGivesUpAfterSixHundred) {
    // The login connect at 20 s comes long before the loss at 100 s, so the loop has no wait left
    // when the connection drops. The give-up clock counts from the loss: 100 + 600 = 700 s.
    RunUntilTime(20.0);
    env.shell->Connect(CommonManager::CONNECT_FROM_LOGIN);
    RunUntilTime(100.0);
    env.shell->ShowDisConnected(true);
    EXPECT_TRUE(env.overlay->activeSelf());

    while (!env.DialogShown() && env.Now() < 720.0) env.tw.Frames(1);
    // The loop above also ends at 720 s, so a dialog that does not come fails the checks below
    // instead of hanging the test.
    const double gaveUpAt = env.Now();
    EXPECT_EQ(env.DialogText(), "Please reconnect");
    EXPECT_GT(gaveUpAt, 700.0);
    EXPECT_LE(gaveUpAt, 700.1);
    EXPECT_TRUE(env.shell->IsReconnectGaveUp());

    // The login button's connect, then the loop's: at once (the mark of 25 s is old), then about
    // every 10 s, the last before the give-up.
    ASSERT_GE(link->attempts.size(), 4u);
    EXPECT_EQ(link->attempts[0].code, CommonManager::CONNECT_FROM_LOGIN);
    EXPECT_NEAR(link->attempts[1].at, 100.0, 0.05);
    // The tolerance grows with each attempt because every wait ends on the first frame after ten
    // seconds, and those fractions of a frame add up.
    EXPECT_NEAR(link->attempts[2].at, 110.0, 0.1);
    EXPECT_NEAR(link->attempts[3].at, 120.0, 0.15);
    for (std::size_t i = 1; i < link->attempts.size(); ++i) {
        EXPECT_EQ(link->attempts[i].code, CommonManager::CONNECT_FROM_RECONNECT);
        // The gap before the first loop attempt is 80 s, from the login at 20 s to the loss at 100
        // s, so spacing is checked from the second one on.
        if (i > 1) {
            EXPECT_GT(link->attempts[i].at - link->attempts[i - 1].at, 10.0);
            EXPECT_LT(link->attempts[i].at - link->attempts[i - 1].at, 10.05);
        }
    }
    EXPECT_LT(link->attempts.back().at, 700.0);

    // Given up: no more attempts; OK closes the link and quits.
    const std::size_t attempts = link->attempts.size();
    // Thirty seconds would hold at least two more attempts if the loop were still running.
    env.tw.RunFor(30.0);
    EXPECT_EQ(link->attempts.size(), attempts);
    env.box->OnClickOk();
    EXPECT_EQ(link->closes, 1);
    EXPECT_TRUE(env.tw.world.QuitRequested());
}

// The overlay goes up on the first frame, yet the loop still waits until 15 s have passed since
// the start. Had it measured from the loss alone, an attempt would come at once or after ten
// seconds.
TEST_F(CommonManagerTest, TheFirstAttemptComesNoEarlierThanFifteenSecondsAfterCreation) {
    env.tw.Frames(1);
    env.shell->ShowDisConnected(true);
    while (link->attempts.empty() && env.Now() < 30.0) env.tw.Frames(1);
    ASSERT_EQ(link->attempts.size(), 1u);
    EXPECT_GT(link->attempts[0].at, 15.0);
    EXPECT_LT(link->attempts[0].at, 15.05);
}

TEST_F(CommonManagerTest, NoAttemptWhileOpenEmulatedOrKickedOut) {
    struct Case {
        const char* name;
        bool open, emulated, kickedOut;
    };
    for (const Case& c : {Case{"socket open", true, false, false}, Case{"emulated server", false, true, false},
                          Case{"kicked out", false, false, true}}) {
        SCOPED_TRACE(c.name);
        // All cases share one world and one link, so the attempts are cleared and all three flags
        // are set anew each time.
        link->attempts.clear();
        link->open = c.open;
        env.global().IS_EMUL_SERVER = c.emulated;
        env.global().IS_KICKOUT = c.kickedOut;
        env.shell->ShowDisConnected(true);
        // A kicked-out player does not get the overlay at all; in the other two cases it shows,
        // but no attempt follows.
        EXPECT_EQ(env.overlay->activeSelf(), !c.kickedOut);
        // Forty seconds is longer than both the 15 s start wait and the 10 s spacing, so an empty
        // list is not just a wait still running.
        env.tw.RunFor(40.0);
        EXPECT_TRUE(link->attempts.empty());
        env.shell->ShowDisConnected(false);
    }
}

// The first loss at 100 s would give up at 700 s. Because the connection came back at 300 s, the
// loss at 400 s starts a new count that ends at 400 + 600 = 1000 s.
TEST_F(CommonManagerTest, AConnectionBackRestartsTheGiveUpClock) {
    RunUntilTime(100.0);
    env.shell->ShowDisConnected(true);
    RunUntilTime(300.0);
    env.shell->ShowDisConnected(false); // a new socket opened and its login went out
    EXPECT_FALSE(env.overlay->activeSelf());
    RunUntilTime(400.0);
    env.shell->ShowDisConnected(true);
    env.shell->ShowDisConnected(true); // a second close keeps the clock's start
    RunUntilTime(990.0);
    EXPECT_FALSE(env.DialogShown());
    RunUntilTime(1000.1);
    EXPECT_EQ(env.DialogText(), "Please reconnect");
}

// --- login completion and the watchdog ---

TEST_F(CommonManagerTest, LoginCompletesOnceThePassComes) {
    auto* login = env.AddPersistent<RecordingLoginScene>("LoginManager");
    // The overlay is raised first so that its disappearance below can be credited to the finished
    // login.
    env.shell->ShowDisConnected(true);

    env.global().IS_INIT_REMOTE_PASS = true;
    env.shell->LoginOk();
    EXPECT_EQ(login->loginOks, 1); // the pass was there: within the call
    EXPECT_FALSE(env.shell->IsLoginOkPending());
    EXPECT_FALSE(env.overlay->activeSelf());

    env.global().IS_INIT_REMOTE_PASS = false;
    env.shell->LoginOk();
    env.shell->LoginOk(); // ignored while one waits
    // Three seconds stays under the five-second watchdog, so the login is still waiting and no
    // failure dialog has come up.
    env.tw.RunFor(3.0);
    EXPECT_EQ(login->loginOks, 1);
    EXPECT_TRUE(env.shell->IsLoginOkPending());
    env.global().IS_INIT_REMOTE_PASS = true;
    // The waiting login looks at the flag as frames run, so one frame is enough to finish it.
    env.tw.Frames(1);
    EXPECT_EQ(login->loginOks, 2);
    // Neither the ignored second call nor the watchdog may act after completion; ten seconds is
    // twice the watchdog's time.
    env.tw.RunFor(10.0);
    EXPECT_EQ(login->loginOks, 2);
    EXPECT_FALSE(env.DialogShown());
}

// The watchdog fires five seconds after LoginOk if the pass has not come. It holds back its dialog
// during maintenance, and leaves an ending dialog that is already up in place.
TEST(CommonManagerWatchdog, EndsAWaitWithoutPassUnlessAnEndingIsUp) {
    struct Case {
        const char* name;
        bool maintenance;
        bool gateDialog;
        const char* dialogAfter;
    };
    const Case cases[] = {
        {"no pass", false, false, "Remote Fail"},
        {"maintenance announced", true, false, ""},
        {"the gate's update dialog", false, true, "I need an update\n(10405 -> 10406)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShellWorld env;
        env.global().IS_UNDER_INSPECTION = c.maintenance;
        env.shell->LoginOk();
        if (c.gateDialog) CommonManager::ShowEnding("I need an update\n(10405 -> 10406)", [] {});
        // 4.95 s and then 0.1 s more bracket the five-second limit: nothing new may show before
        // it, and the result must be there just after.
        env.tw.RunFor(4.95);
        EXPECT_EQ(env.DialogText(), c.gateDialog ? c.dialogAfter : "");
        env.tw.RunFor(0.1);
        EXPECT_EQ(env.DialogText(), c.dialogAfter);
        EXPECT_EQ(env.log.Contains("# Remote Fail : an ending dialog is already shown"), c.gateDialog);
    }
}

TEST_F(CommonManagerTest, ALoginAtTheTableEntersTheFirstFreeTable) {
    auto* table = env.AddPersistent<RecordingShellTable>("Lobby controller");
    auto* gate = env.AddPersistent<RecordingGate>("Patcher");
    env.EnterScene("Lobby");
    env.global().IS_INIT_REMOTE_PASS = true;
    env.global().ROOM_ID = 0;

    // Table 0 is full, so table 1 is chosen, though table 2 has more free seats: the first free
    // one wins, not the emptiest. The recorder writes ROOM_ID as it stands during the call, so
    // "GotoRoom 1" also shows the number was set beforehand.
    SetRooms({{10, 10}, {4, 10}, {1, 10}});
    link->from = CommonManager::CONNECT_FROM_RECONNECT;
    env.shell->LoginOk();
    EXPECT_EQ(table->calls, std::vector<std::string>{"GotoRoom 1"});
    EXPECT_EQ(gate->rechecks, 1);

    // With every table full the player cannot enter: no further GotoRoom is recorded and the
    // dialog's OK quits.
    SetRooms({{10, 10}, {10, 10}});
    link->from = CommonManager::CONNECT_FROM_LOBBY;
    env.shell->LoginOk();
    EXPECT_EQ(table->calls.size(), 1u);
    EXPECT_EQ(gate->rechecks, 1);
    EXPECT_EQ(env.DialogText(), "Full User");
    env.box->OnClickOk();
    EXPECT_TRUE(env.tw.world.QuitRequested());
}

// --- back key ---

TEST(CommonManagerBackKey, QuitsOnASecondPressWithinOneSecond) {
    struct Case {
        double gap;
        bool quits;
        int toasts;
    };
    // After 0.8 s the second press quits and only the first toast was shown. After 1.2 s the first
    // press has lapsed, so the second counts as a new first press and shows the toast again.
    for (const Case& c : {Case{0.8, true, 1}, Case{1.2, false, 2}}) {
        SCOPED_TRACE(c.gap);
        ShellWorld env;
        auto* link = env.AddPersistent<RecordingLink>("Link");
        env.tw.Frames(1);
        PressBackIn(env);
        env.tw.RunFor(c.gap);
        PressBackIn(env);
        env.tw.Frames(1);
        EXPECT_EQ(env.tw.world.QuitRequested(), c.quits);
        EXPECT_EQ(link->closes, c.quits ? 1 : 0);
        EXPECT_EQ(env.log.Count(CommonManager::BACK_KEY_TOAST), c.toasts);
    }
}

TEST_F(CommonManagerTest, BackKeyClosesTheQrPanelOrATablePanelFirst) {
    auto* qr = env.AddPersistent<QrPanelStub>("QrEncodePanel");
    engine::GameObject* qrRoot = env.tw.world.CreateObject("QrRoot", &qr->gameObject());
    qr->root = qrRoot;
    env.shell->m_QrPanel = qr;
    auto* table = env.AddPersistent<RecordingShellTable>("Lobby controller");
    // This makes DoEscape return true, which tells the shell that the table has used up the key.
    table->panelOpen = true;
    env.tw.Frames(1);

    PressBack(); // hides the QR panel only
    EXPECT_FALSE(qrRoot->activeSelf());
    EXPECT_TRUE(table->calls.empty());
    EXPECT_EQ(env.log.Count(CommonManager::BACK_KEY_TOAST), 0);

    env.EnterScene("Lobby");
    PressBack(); // closes the table's panel
    // Two quick presses would normally quit, but presses taken by the panel do not count towards
    // the exit.
    PressBack();
    EXPECT_EQ(table->calls, (std::vector<std::string>{"DoEscape", "DoEscape"}));
    EXPECT_FALSE(env.tw.world.QuitRequested());

    // DoEscape now returns false, so the presses reach the exit check and the second one quits.
    table->panelOpen = false;
    PressBack();
    PressBack();
    EXPECT_TRUE(env.tw.world.QuitRequested());
}

// --- scenes ---

TEST_F(CommonManagerTest, SceneChangesKeepWhereThePlayerCameFrom) {
    // No scene has been changed yet, so the shell counts as having come from the scene it is in.
    EXPECT_TRUE(env.shell->IsFromSelfScene());
    EXPECT_EQ(env.shell->SceneCur(), "Login");
    EXPECT_TRUE(CommonManager::IS_LOGIN_SCENE());

    env.shell->ChangeScene("Nowhere"); // unknown: nothing changes
    EXPECT_TRUE(env.shell->IsFromSelfScene());

    env.shell->ChangeScene("Lobby");
    EXPECT_TRUE(CommonManager::IS_LOGIN_SCENE()); // the load comes at the end of the frame
    env.tw.Frames(1);
    EXPECT_TRUE(CommonManager::IS_LOBBY_SCENE());
    EXPECT_TRUE(env.shell->IsFromLogin());
    EXPECT_FALSE(env.shell->IsFromSelfScene());
    // The shell sits on an object kept across loads, so the pointer held by the test stays good
    // after a scene change.
    EXPECT_EQ(env.shell, CommonManager::Find()); // the shell lives on

    env.shell->GotoLogin(true);
    env.tw.Frames(1);
    EXPECT_FALSE(DataManager::instance()->IS_GUEST);
    EXPECT_EQ(CommonManager::GetSceneName(), "Login");
    EXPECT_EQ(env.shell->ScenePrev(), "Lobby");
}

// --- curtain ---

TEST_F(CommonManagerTest, ATableChangeBehindTheCurtainIgnoresANewRequest) {
    auto* table = env.AddPersistent<RecordingShellTable>("Lobby controller");
    engine::GameObject* left = env.tw.world.CreateObject("Left");
    engine::GameObject* right = env.tw.world.CreateObject("Right");
    env.shell->m_LoadingSlide.twLeft = left->AddComponent<engine::ui::TweenPosition>();
    env.shell->m_LoadingSlide.twRight = right->AddComponent<engine::ui::TweenPosition>();
    env.global().ROOM_ID = 0;
    env.tw.Frames(1);

    env.shell->ChangeRoomSlide(2);
    // The closing curtain brings the left half to the middle from its side and starts the right
    // half at 960; once the change is over, both halves end back at -960 and 960.
    EXPECT_EQ(env.shell->m_LoadingSlide.twLeft->to, glm::vec3(1, 0, 0));
    EXPECT_EQ(env.shell->m_LoadingSlide.twRight->from, glm::vec3(960, 0, 0));
    env.tw.RunFor(0.3);
    // Table 3 is dropped, not queued: the change to table 2 goes on and ROOM_ID ends at 2.
    env.shell->ChangeRoomSlide(3);
    EXPECT_TRUE(env.log.Contains("# ChangeRoomSlide(3) : a table change is under way"));
    env.tw.RunFor(0.25);
    // About 0.55 s in, the old table has been left and the new one not yet entered, which ROOM_ID
    // marks with -1.
    EXPECT_EQ(env.global().ROOM_ID, -1);
    env.tw.RunFor(1.0);

    // The recorder adds the current ROOM_ID to each call, so this fixes the order: leave while it
    // is still 0, and enter only after it has become 2.
    EXPECT_EQ(table->calls, (std::vector<std::string>{"out clean 0", "in 2"}));
    EXPECT_EQ(env.global().ROOM_ID, 2);
    EXPECT_FALSE(env.shell->IsRoomSlideRunning());
    EXPECT_EQ(env.shell->m_LoadingSlide.twLeft->to, glm::vec3(-960, 0, 0));
    EXPECT_EQ(env.shell->m_LoadingSlide.twRight->to, glm::vec3(960, 0, 0));
}

// --- operator overlay ---

TEST(CommonManagerOperator, TheFrameRateShowsInItsColourWhileTheModeIsOn) {
    struct Case {
        double frameSeconds;
        const char* text;
        engine::Color color;
    };
    const Case cases[] = {
        {1.0 / 60.0, "60 fps", engine::Color::White()},
        {1.0 / 20.0, "20 fps", engine::Color::Bytes(255, 235, 4)},
        {1.0 / 8.0, "8 fps", engine::Color::Bytes(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The frame length is fixed for the whole world, so the expected rate is its inverse: 1/20
        // s gives 20 fps.
        ShellWorld env(c.frameSeconds);
        engine::GameObject* system = env.tw.world.CreateObject("System");
        auto* fps = env.tw.world.CreateObject("Fps", system)->AddComponent<engine::ui::Label>();
        auto* memory = env.tw.world.CreateObject("Memory", system)->AddComponent<engine::ui::Label>();
        system->SetActive(false);
        env.shell->m_System = {system, fps, memory};
        env.global().IS_ADMIN_MODE(true);
        env.shell->UpdateAdminMode();
        EXPECT_TRUE(system->activeSelf());
        env.tw.RunFor(1.5);
        EXPECT_EQ(fps->text(), c.text);
        EXPECT_EQ(fps->color, c.color);
        EXPECT_EQ(memory->text(), "-");

        env.global().IS_ADMIN_MODE(false);
        // UpdateAdminMode is not called this time; the shell notices the cleared flag by itself as
        // frames run.
        env.tw.Frames(2);
        EXPECT_FALSE(system->activeSelf());
    }
}

TEST_F(CommonManagerTest, OperatorLogLinesAreWrittenOnlyInOperatorMode) {
    std::vector<engine::ui::Label*> labels;
    for (int i = 0; i < 2; ++i) {
        labels.push_back(env.tw.world.CreateObject("Line")->AddComponent<engine::ui::Label>());
        env.shell->m_Admin.labelAdminLogs.push_back(labels.back());
    }
    auto* log = env.tw.world.CreateObject("Log")->AddComponent<engine::ui::Label>();
    env.shell->m_Admin.labelLog = log;

    env.shell->AdminLog(1, "off");
    EXPECT_EQ(labels[0]->text(), "");
    env.global().IS_ADMIN_MODE(true);
    for (int line : {0, 1, 2, 3}) env.shell->AdminLog(line, "line " + std::to_string(line));
    EXPECT_EQ(labels[0]->text(), "line 1");
    EXPECT_EQ(labels[1]->text(), "line 2");
    env.shell->AdminLog("a");
    env.shell->AdminLog("b");
    // The form without a line number appends to a single label and ends each entry with a line
    // feed and a carriage return, in that order.
    EXPECT_EQ(log->text(), "a\n\rb\n\r");
}

TEST_F(CommonManagerTest, ADelayedExitClosesTheLinkAndQuitsAfterItsDelay) {
    CommonManager::DelayExit(0.1);
    // The checks at 0.05 s and about 0.15 s lie on either side of the 0.1 s delay.
    env.tw.RunFor(0.05);
    EXPECT_FALSE(env.tw.world.QuitRequested());
    env.tw.RunFor(0.1);
    EXPECT_TRUE(env.tw.world.QuitRequested());
    EXPECT_EQ(link->closes, 1);
}
