// The table's panel buttons in the program's own start: the player taps them at their laid-out
// places while the emulator runs its rounds and announces its lotto draw and ranker show. The
// panels behind them are those of the scene (stand-ins where a panel is not there yet); what is
// checked is which taps are taken when.
#include <gtest/gtest.h>

#include "emulator/ServerManager.h"
#include "table/LobbyManager.h"
#include "tests/e2e/TableSession.h"

namespace e2e {
namespace {

TEST(TableButtonsPlay, DuringTheEmulatorsShowsThePanelButtonsAreRefusedAndBetweenThemTheyAreTaken) {
    TableSession s(11);
    ASSERT_TRUE(
        s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
    LobbyManager& lobby = *s.lobby();

    // Between shows a tap on the room button opens the room list.
    s.Tap(s.CentreOf("Bottom/Room"));
    EXPECT_TRUE(lobby.m_RoomPanel.IsOpen());
    lobby.ClosePanel(lobby.m_RoomPanel);
    s.Frame();

    // The emulator's lotto draw: its announcement fades into the show; the show and its phase keep
    // the buttons from acting.
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus == PlayStatusType::S_Lotto; }, 90));
    s.Tap(s.CentreOf("Bottom/Room"));
    s.Tap(s.CentreOf("Bottom/More"));
    s.Tap(s.CentreOf("Corners/Lotto/Hit"));
    EXPECT_FALSE(lobby.m_RoomPanel.IsOpen());
    EXPECT_FALSE(lobby.m_MorePanel.IsOpen());
    EXPECT_FALSE(lobby.m_LottoPanel.IsOpen());
    // The next bet start opens the table again.
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus == PlayStatusType::S_Bet_User; }, 60));
    s.Tap(s.CentreOf("Corners/Lotto/Hit"));
    EXPECT_TRUE(lobby.m_LottoPanel.IsOpen());
    lobby.ClosePanel(lobby.m_LottoPanel);
    s.Frame();

    // The ranker show refuses them the same way.
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus == PlayStatusType::S_Ranking; }, 240));
    s.Tap(s.CentreOf("Bottom/Ranks"));
    EXPECT_FALSE(lobby.m_RanksPanel.IsOpen());
}

} // namespace
} // namespace e2e
