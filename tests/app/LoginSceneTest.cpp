// The login scene as the program starts it: the one-time load, the mentor dialog's decision and
// its two buttons against the loopback game server.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/LoginManager.h"
#include "foundation/CommonManager.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "foundation/PlayerPrefsManager.h"
#include "link/WebSocketManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/ProgramSession.h"

using testing_support::GameServer;
using testing_support::ProgramSession;

namespace {

DataManager& Data() {
    return *DataManager::instance();
}

// No configuration service: the pass never comes on its own, so the test decides when a login
// completes.
testing_support::ProgramSessionOptions WithoutPass() {
    testing_support::ProgramSessionOptions options;
    options.remoteConfig = false;
    return options;
}

bool Shown(ProgramSession& s, const std::string& path) {
    engine::GameObject* object = s.Object(path);
    return object && object->activeInHierarchy();
}

bool Enabled(ProgramSession& s, const std::string& path) {
    engine::GameObject* object = s.Object(path);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    return button && button->isEnabled();
}

} // namespace

TEST(LoginScene, AFreshStartRunsTheOneTimeLoadAndRecordsTheInstallVersion) {
    ProgramSession s;
    s.Frame();
    auto* version = s.Object("Login/Version")->GetComponent<engine::ui::Label>();
    EXPECT_EQ(version->text(), "Ver 10405");
    EXPECT_EQ(PlayerPrefsManager::INSTALL_APK_VERSION(), 10405);
    ASSERT_NE(CommonManager::Find(), nullptr);
    ASSERT_NE(MsgBox::Find(), nullptr);
    EXPECT_TRUE(Global::instance()->m_bInitLoad);
    EXPECT_EQ(s.world().targetFrameRate, 60);
    EXPECT_TRUE(Shown(s, "Login/Buttons/Guest"));
    EXPECT_FALSE(Shown(s, "Login/MentorDlg"));
}

// Back from the table to log in: the login starts at once, and the shell and message layer made
// by the first start are the only ones.
TEST(LoginScene, ANonGuestBroughtBackLogsInAtOnceWithoutASecondLoad) {
    ProgramSession s;
    s.Frame();
    CommonManager* shell = CommonManager::Find();
    shell->ChangeScene("Lobby");
    s.Frames(2);
    ASSERT_EQ(s.Scene(), "Lobby");
    shell->GotoLogin(true);
    s.Frames(2);
    ASSERT_EQ(s.Scene(), "Login");
    EXPECT_FALSE(Shown(s, "Login/Buttons"));
    EXPECT_EQ(WebSocketManager::instance()->CONNECT_FROM, CommonManager::CONNECT_FROM_LOGIN);
    EXPECT_EQ(s.world().FindObjectsOfType<CommonManager>().size(), 1u);
    EXPECT_EQ(s.world().FindObjectsOfType<MsgBox>().size(), 1u);
    EXPECT_EQ(CommonManager::Find(), shell);
}

// Who is asked for a mentor when the shell completes a login.
TEST(LoginScene, MentorDialogOnlyForANewPlayerWithoutReferralOutsideTelegram) {
    struct Case {
        const char* name;
        bool telegram, guest;
        std::optional<std::string> mentor;
        bool referrer;
        bool dialog;
    };
    const Case cases[] = {
        {"new player", false, false, "", false, true},
        {"has a mentor", false, false, "Ann", false, false},
        {"reply without the field", false, false, std::nullopt, false, false},
        {"referral code sent", false, false, "", true, false},
        {"guest", false, true, "", false, false},
        {"inside Telegram", true, false, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramSession s(WithoutPass());
        s.Frame();
        Data().IS_TELEGRAM = c.telegram;
        Data().IS_GUEST = c.guest;
        Data().MENTOR = c.mentor;
        Data().LOGIN_WITH_REFERRER = c.referrer;
        Global::instance()->IS_INIT_REMOTE_PASS = true;
        CommonManager::Find()->LoginOk();
        s.Frames(2);
        EXPECT_EQ(s.Scene(), c.dialog ? "Login" : "Lobby");
        EXPECT_EQ(Shown(s, "Login/MentorDlg"), c.dialog);
    }
}

// The mentor dialog of a player logged in over the loopback server, with "MentorSet" answered as
// the test says.
class MentorDialog : public ::testing::Test {
protected:
    enum class Reply { None, Fail, Ok };

    MentorDialog() {
        s.server().On("MentorSet", [this](const GameServer::Request&) -> std::vector<nlohmann::ordered_json> {
            if (reply == Reply::None) return {};
            return {GameServer::Envelope("MentorSet", nullptr, reply == Reply::Fail ? "No such user" : "")};
        });
        s.Frame();
        // The guest button opens the connection; the login completes once the pass comes, by then
        // as a player who has no mentor yet.
        s.Tap("Login/Buttons/Guest");
        EXPECT_TRUE(s.RunUntil([] { return WebSocketManager::instance()->IS_READY; }, 5));
        Data().IS_GUEST = false;
        Data().MENTOR = "";
        Global::instance()->IS_INIT_REMOTE_PASS = true;
        s.Frames(2);
        EXPECT_TRUE(Shown(s, "Login/MentorDlg"));
    }

    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const auto& request : s.login().Requests("MentorSet"))
            names.push_back(request.data.value("szMentorName", std::string("<none>")));
        return names;
    }
    bool ButtonsEnabled() { return Enabled(s, "Login/MentorDlg/Send") && Enabled(s, "Login/MentorDlg/Skip"); }
    bool ButtonsDisabled() {
        return !Enabled(s, "Login/MentorDlg/Send") && !Enabled(s, "Login/MentorDlg/Skip");
    }

    ProgramSession s{WithoutPass()};
    Reply reply = Reply::None;
};

TEST_F(MentorDialog, SkipSendsAQuestionMarkAndBothButtonsWaitForTheAnswer) {
    s.Tap("Login/MentorDlg/Skip");
    ASSERT_TRUE(s.RunUntil([&] { return SentNames().size() == 1; }, 2));
    EXPECT_EQ(SentNames()[0], "?");
    EXPECT_TRUE(ButtonsDisabled());
    s.Tap("Login/MentorDlg/Send");
    s.Tap("Login/MentorDlg/Skip");
    s.RunFor(1);
    EXPECT_EQ(SentNames().size(), 1u);

    // No answer: the buttons come back after the wait.
    s.RunFor(LoginManager::kMentorWaitSeconds);
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_TRUE(Shown(s, "Login/MentorDlg"));
}

TEST_F(MentorDialog, AFailureKeepsTheDialogForAnotherTryAndASuccessMovesToTheTable) {
    reply = Reply::Fail;
    s.Tap("Login/MentorDlg/Input");
    s.Type("Ann");
    s.Tap("Login/MentorDlg/Send");
    ASSERT_TRUE(s.RunUntil([&] { return SentNames().size() == 1 && ButtonsEnabled(); }, 3));
    EXPECT_EQ(SentNames()[0], "Ann");
    EXPECT_TRUE(Shown(s, "Login/MentorDlg"));
    EXPECT_EQ(s.Scene(), "Login");

    reply = Reply::Ok;
    s.Tap("Login/MentorDlg/Send");
    ASSERT_TRUE(s.RunUntil([&] { return s.Scene() == "Lobby"; }, 3));
    EXPECT_EQ(SentNames().size(), 2u);
}

TEST_F(MentorDialog, ALostConnectionGivesTheButtonsBack) {
    s.Tap("Login/MentorDlg/Skip");
    ASSERT_TRUE(s.RunUntil([&] { return SentNames().size() == 1; }, 2));
    EXPECT_TRUE(ButtonsDisabled());
    s.server().CloseConnections();
    EXPECT_TRUE(s.RunUntil([&] { return ButtonsEnabled(); }, 2));
}

// The program's login screen left alone is drawn once; a dialog over it draws while it opens and
// then nothing more.
TEST(LoginScene, AnIdleLoginScreenAndAnIdleDialogDrawNoFurtherFrames) {
    ProgramSession s(WithoutPass());
    auto& ui = engine::ui::UISystem::Of(s.world());
    ui.drawEachFrame = true; // as in a window
    const auto& stats = ui.renderer()->stats();
    s.Frames(30);
    ASSERT_TRUE(Shown(s, "Login/Buttons/Guest"));
    const std::size_t shown = stats.frames;
    EXPECT_GE(shown, 1u);
    s.Frames(180);
    EXPECT_EQ(stats.frames, shown) << "the idle login screen";

    MsgBox::Layer()->Admin_DialogOk("Hello", [](bool) {});
    s.Frames(60);
    ASSERT_TRUE(MsgBox::Layer()->IsActiveMsg());
    const std::size_t opened = stats.frames;
    EXPECT_GT(opened, shown);
    s.Frames(180);
    EXPECT_EQ(stats.frames, opened) << "the idle dialog";
}
