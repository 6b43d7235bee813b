// The program against a game server on loopback (the remote configuration served beside it, as a
// Local build reads it): the player's way in from the login scene, the operator's direct start of
// the table, a lost connection and the reconnect loop, and a kick-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/CommonManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "link/WebSocketManager.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "table/LobbyManager.h"
#include "tests/support/ProgramSession.h"

using testing_support::ProgramSession;
using testing_support::ProgramSessionOptions;

namespace {

ProgramSessionOptions Start(const char* scene) {
    ProgramSessionOptions options;
    options.scene = scene;
    options.emulator = false;
    return options;
}

// Seated at a table: the table's answer has set it up.
bool Seated() {
    LobbyManager* lobby = LobbyManager::Find();
    return lobby && lobby->m_eStatus != PlayStatusType::T_Ready;
}

std::size_t DiceLogRows() {
    LobbyManager* lobby = LobbyManager::Find();
    engine::ui::Grid* grid = lobby ? lobby->m_DiceLog.gridDiceLog.Get() : nullptr;
    return grid ? grid->gameObject().children().size() : 0;
}

std::string ChipText() {
    LobbyManager* lobby = LobbyManager::Find();
    engine::ui::Label* label = lobby ? lobby->m_Top.labelMyChip.Get() : nullptr;
    return label ? label->text() : std::string();
}

// The text of the dialog on screen, or empty.
std::string DialogText() {
    MsgBox* box = MsgBox::Find();
    if (!box || !box->IsActiveMsg()) return {};
    engine::ui::Label* label = box->m_Box.labelMsgText.Get();
    return label ? label->text() : std::string();
}

// Screenshots go where TOLVANE_SHOT_DIR says, when it is set.
void Shot(ProgramSession& s, const std::string& name) {
    const char* dir = std::getenv("TOLVANE_SHOT_DIR");
    if (!dir || !*dir) return;
    EXPECT_TRUE(s.Screenshot((std::filesystem::path(dir) / name).string()));
}

int Connection(ProgramSession& s, const char* cmd) {
    const auto requests = s.login().Requests(cmd);
    return requests.empty() ? -1 : requests.back().connection;
}

} // namespace

TEST(ServerStart, AGuestFromTheLoginSceneReachesTheTableAndWatchesARound) {
    ProgramSession s(Start("Login"));
    s.Frame();
    Shot(s, "login-scene.png");
    s.Tap("Login/Buttons/Guest");
    ASSERT_TRUE(s.RunUntil([&] { return s.Scene() == "Lobby" && Seated(); }, 10));
    EXPECT_EQ(s.login().Requests("GuestIn").size(), 1u);
    EXPECT_GE(s.config().requests(), 1);
    EXPECT_TRUE(Global::instance()->IS_INIT_REMOTE_PASS);
    EXPECT_EQ(s.login().Requests("GotoRoom").size(), 1u);

    s.table().OpenBetting(6);
    ASSERT_TRUE(s.RunUntil([] { return LobbyManager::Find()->m_eStatus == PlayStatusType::S_Bet_User; }, 3));
    // A guest's tap on a block is refused at the table: nothing goes to the server.
    s.Tap("Table/Board/Blocks/Block_11/Plus");
    s.RunFor(1);
    EXPECT_TRUE(s.login().Requests("BlockBet").empty());

    const std::size_t rows = DiceLogRows();
    s.table().Throw({2, 3, 5});
    ASSERT_TRUE(s.RunUntil([&] { return DiceLogRows() > rows; }, 8));
    s.RunFor(1);
    Shot(s, "guest-table-after-round.png");
}

TEST(ServerStart, TheDirectTableStartLogsTheOperatorInAndABetTapIsPlayedThrough) {
    ProgramSession s(Start("Lobby"));
    ASSERT_TRUE(s.RunUntil([&] { return Seated(); }, 10));
    EXPECT_EQ(s.login().Requests("AdminLogin").size(), 1u);
    EXPECT_TRUE(s.login().Requests("LoginToken").empty());
    EXPECT_FALSE(Global::instance()->IS_EMUL_SERVER);
    EXPECT_TRUE(Global::instance()->IS_INIT_REMOTE_PASS);
    const int connection = Connection(s, "AdminLogin");

    s.table().OpenBetting(8);
    ASSERT_TRUE(s.RunUntil([] { return LobbyManager::Find()->m_eStatus == PlayStatusType::S_Bet_User; }, 3));
    s.Tap("Table/Board/Blocks/Block_11/Plus");
    ASSERT_TRUE(s.RunUntil([&] { return s.table().StakeOf(connection, 11) > 0; }, 3));
    const std::int64_t stake = s.table().StakeOf(connection, 11);
    ASSERT_TRUE(s.RunUntil([&] { return ChipText() == NumberText::N0(s.table().ChipsOf(connection)); }, 3));
    Shot(s, "direct-table-bet.png");

    // Faces whose winners include the block bet on, so the result pays the stake back with its prize.
    s.table().Throw({1, 2, 4});
    const auto& winners = s.table().LastWinners();
    EXPECT_NE(std::find(winners.begin(), winners.end(), 11), winners.end());
    EXPECT_GT(s.table().LastPrizeOf(connection), stake);
    ASSERT_TRUE(s.RunUntil([&] { return ChipText() == NumberText::N0(s.table().ChipsOf(connection)); }, 10));
    Shot(s, "direct-table-result.png");
}

TEST(ServerStart, ALostConnectionIsTriedAgainAboutEveryTenSecondsUntilTheServerIsBack) {
    ProgramSession s(Start("Lobby"));
    ASSERT_TRUE(s.RunUntil([&] { return Seated(); }, 10));
    CommonManager* shell = CommonManager::Find();
    const int accepted = s.server().Accepted();

    s.server().SetRefusing(true);
    s.login().CloseFromServer();
    ASSERT_TRUE(s.RunUntil([&] { return shell->IsDisconnectedShown(); }, 3));
    // Each attempt is a connect with the reconnect code; note when each one starts.
    std::vector<double> attempts;
    const std::string attempt = "> Connect try(10)";
    int seen = 0;
    s.RunUntil(
        [&] {
            const int now = s.log().Count(attempt);
            if (now > seen) attempts.push_back(s.Now());
            seen = now;
            return attempts.size() >= 3;
        },
        40);
    ASSERT_GE(attempts.size(), 3u);
    for (std::size_t i = 1; i < attempts.size(); ++i)
        EXPECT_NEAR(attempts[i] - attempts[i - 1], 10.0, 0.5) << "between attempts " << i << " and " << i + 1;
    Shot(s, "disconnected.png");

    s.server().SetRefusing(false);
    ASSERT_TRUE(s.RunUntil(
        [&] { return s.login().Requests("AdminLogin").size() == 2 && !shell->IsDisconnectedShown(); }, 15));
    EXPECT_GT(s.server().Accepted(), accepted);
    EXPECT_TRUE(s.RunUntil([&] { return s.login().Requests("GotoRoom").size() == 2; }, 5));
}

TEST(ServerStart, AKickOutEndsWithItsTextAndNoReconnect) {
    ProgramSession s(Start("Lobby"));
    ASSERT_TRUE(s.RunUntil([&] { return Seated(); }, 10));
    const int accepted = s.server().Accepted();

    s.login().KickOut("Logged in elsewhere");
    ASSERT_TRUE(s.RunUntil([&] { return !DialogText().empty(); }, 3));
    EXPECT_EQ(DialogText(), "< Kick out>\nLogged in elsewhere");
    EXPECT_TRUE(Global::instance()->IS_KICKOUT);
    s.RunFor(30);
    EXPECT_EQ(s.server().Accepted(), accepted);
    EXPECT_FALSE(CommonManager::Find()->IsDisconnectedShown());
    EXPECT_EQ(s.log().Count("> Connect try("), 0);
    Shot(s, "kicked-out.png");

    // Its OK ends the program.
    engine::GameObject* ok = s.world().Find("MsgBoxPanel")->Find("MsgRoot/Box/OkBtn");
    s.Tap(ok);
    EXPECT_TRUE(s.world().QuitRequested());
}
