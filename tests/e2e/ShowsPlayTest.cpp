// The lotto draw and the ranker show in the program's own start, at the times the emulator
// gives: each announcement fades into its show, the draw's four balls come out of the machine in
// the emulator's order and the show ends on its own timing; the ranker show lists the emulator's
// winners and ends one second before its show time. The shows then hand the table back to the
// rounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <vector>

#include "emulator/ServerManager.h"
#include "table/LobbyManager.h"
#include "table/LottoBall.h"
#include "table/RankShower_List.h"
#include "table/Ranker_Slot.h"
#include "table/ShowPanel.h"
#include "tests/e2e/TableSession.h"

namespace e2e {
namespace {

std::vector<int> DrawnRow(const ShowPanel& show) {
    std::vector<int> out;
    if (auto* grid = show.m_Lotto.gridWinBall.Get())
        for (engine::GameObject* child : grid->GetChildList())
            if (auto* ball = child->GetComponent<LottoBall>()) out.push_back(ball->BALL_NUMBER);
    return out;
}

TEST(ShowsPlay, TheEmulatorsLottoDrawAndRankerShowRunAtItsTimesAndTheRoundsGoOn) {
    TableSession s(23);
    ASSERT_TRUE(s.RunUntil([&] { return s.lobby() && s.server() && s.lobby()->m_eStatus != PlayStatusType::T_Ready; }, 30));
    LobbyManager& lobby = *s.lobby();
    ServerManager& server = *s.server();
    ShowPanel* show = ShowPanel::Find();
    ASSERT_NE(show, nullptr);

    // The draw: the announcement's fade reaches its middle and the machine takes the screen.
    ASSERT_TRUE(s.RunUntil([&] { return server.eStatus() == PlayStatusType::S_Lotto; }, 90));
    const double announced = s.Now();
    ASSERT_TRUE(s.RunUntil([&] { return show->IsLottoShown(); }, 1.0));
    EXPECT_EQ(lobby.m_eStatus, PlayStatusType::S_Lotto);
    const std::vector<int> expected(ServerManager::LOTTO_WIN_NUMBERS.begin(), ServerManager::LOTTO_WIN_NUMBERS.end());

    ASSERT_TRUE(s.RunUntil([&] { return DrawnRow(*show).size() == 2; }, 15));
    const std::string dir = std::filesystem::temp_directory_path().string();
    EXPECT_TRUE(s.Screenshot(dir + "/tolvane-e2e-lotto.png"));
    std::cout << "[ screenshot ] " << dir << "/tolvane-e2e-lotto.png\n";

    ASSERT_TRUE(s.RunUntil([&] { return DrawnRow(*show).size() == 4; }, 15));
    EXPECT_EQ(DrawnRow(*show), expected);
    // The end call 1 s before the finish time, then the fade back to the table.
    ASSERT_TRUE(s.RunUntil([&] { return !show->IsOpen(); }, 15));
    const double lottoSeconds = s.Now() - announced;
    EXPECT_GT(lottoSeconds, server.TIME_LOTTO_SHOW - 1.0);
    EXPECT_LT(lottoSeconds, server.TIME_LOTTO_SHOW + 1.5);
    EXPECT_TRUE(lobby.m_bLottoFinishing);

    // The ranker show, when the emulator announces it.
    ASSERT_TRUE(s.RunUntil([&] { return server.eStatus() == PlayStatusType::S_Ranking; }, 240));
    const double rankerAnnounced = s.Now();
    ASSERT_TRUE(s.RunUntil([&] { return show->IsRankingShown(); }, 1.0));
    EXPECT_EQ(lobby.m_eStatus, PlayStatusType::S_Ranking);
    s.Frames(2);
    for (const auto& list : show->m_Ranking.ranklist) {
        ASSERT_TRUE(list);
        EXPECT_FALSE(list->grid->gameObject().GetComponentsInChildren<Ranker_Slot>().empty());
    }
    ASSERT_TRUE(s.RunUntil([&] { return !show->IsOpen(); }, 20));
    // Its end comes a second before the show time is up, counted from the fade's middle; the
    // exact rule is the show's unit tests', here the window of the whole program's run.
    const double rankerSeconds = s.Now() - rankerAnnounced;
    EXPECT_GT(rankerSeconds, server.TIME_RANKER_SHOW - 1.0);
    EXPECT_LT(rankerSeconds, server.TIME_RANKER_SHOW + 0.5);

    // The next round opens the table again.
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus == PlayStatusType::S_Bet_User; }, 60));
}

} // namespace
} // namespace e2e
