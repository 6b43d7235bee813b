// The ranker panel and the ranking window in the program's own start: the player opens the
// ranker panel from the table's ranker corner and reads the emulator's two lists, then opens the
// ranking window from the "Ranks" button and goes through its three boards. The emulator answers
// none of the boards, so the answers a server would send arrive through the link's reading path;
// the lotto board asks its next page when the player drags its list past the last row.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "link/WebSocketManager.h"
#include "panels/ranks/RanksPanel.h"
#include "table/LobbyManager.h"
#include "tests/e2e/TableSession.h"

namespace e2e {
namespace {

void Shot(TableSession& s, const std::string& name) {
    const std::string file = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(s.Screenshot(file));
    std::cout << "[ screenshot ] " << file << "\n";
}

std::size_t ActiveRows(TableSession& s, const std::string& grid) {
    std::size_t n = 0;
    if (engine::GameObject* g = s.Object(grid))
        for (engine::GameObject* row : g->children())
            n += row->activeSelf() ? 1 : 0;
    return n;
}

std::string Text(TableSession& s, const std::string& path) {
    engine::GameObject* object = s.Object(path);
    auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
    return label ? label->text() : "<none>";
}

void ServerSends(const std::string& text) {
    WebSocketManager::instance()->m_Parser.OnMessageReceived(text);
}

std::string LottoPage(int from, int count) {
    static const char* kNames[] = {"Aurelio", "Bea", "Chidi", "Dagny", "Emre", "Fumiko", "Goran", "Hale"};
    std::string rows;
    for (int i = 1; i <= count; ++i)
        rows += fmt::format(R"({}{{"szName":"{}","nRank":{},"nPrize":{},"szDate":"{}"}})", i > 1 ? "," : "",
                            kNames[(from + i) % 8], from + i, 250000 / (from + i),
                            i % 3 == 0 ? "2025-12-31 21:40:00" : "2025-12-03 08:15:00");
    return R"({"Cmd":"LottoRankList","Data":{"pRanks":[)" + rows + "]}}";
}

TEST(RanksPanelPlay, TheRankerCornerAndTheRanksButtonOpenTheirPanelsWithRowsFilled) {
    TableSession s(31);
    ASSERT_TRUE(
        s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
    LobbyManager& lobby = *s.lobby();

    // The ranker panel: the emulator answers its lists.
    s.Tap(s.CentreOf("Corners/Ranker/Hit"));
    ASSERT_TRUE(lobby.m_RankerPanel.IsOpen());
    EXPECT_EQ(ActiveRows(s, "RankerPanel/Window/List_1/View/Rows"), 5u);
    EXPECT_EQ(ActiveRows(s, "RankerPanel/Window/List_2/View/Rows"), 5u);
    EXPECT_EQ(Text(s, "RankerPanel/Window/List_1/View/Rows/1/Name"), "User_1");
    Shot(s, "tolvane-e2e-ranker.png");
    s.Tap(s.CentreOf("RankerPanel/Window/Close"));
    EXPECT_FALSE(lobby.m_RankerPanel.IsOpen());

    // The ranking window, on its first tab: the profit board.
    s.Tap(s.CentreOf("Bottom/Ranks"));
    ASSERT_TRUE(lobby.m_RanksPanel.IsOpen());
    auto* panel = dynamic_cast<RanksPanel*>(lobby.m_RanksPanel.Get());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_nSel, 1);
    ServerSends(R"({"Cmd":"ProfitRankList","Data":{
        "pMyRank":{"szName":"User_1","nRank":0,"nStageCnt":312,"nProfit":-4200},
        "pRanks":[{"szName":"Marguerite Yourcenar","nRank":1,"nStageCnt":18211,"nProfit":982100},
                  {"szName":"Ito","nRank":2,"nStageCnt":4410,"nProfit":551000},
                  {"szName":"[ff0000]Red","nRank":3,"nStageCnt":901,"nProfit":120400},
                  {"szName":"Okonkwo","nRank":4,"nStageCnt":77,"nProfit":0}]}})");
    s.Frames(2);
    EXPECT_EQ(ActiveRows(s, "RanksPanel/Window/Views/View_1/List/Grid"), 4u);
    EXPECT_EQ(Text(s, "RanksPanel/Window/Views/View_1/List/Grid/1/Stage"), "------");
    EXPECT_EQ(Text(s, "RanksPanel/Window/Views/View_1/List/Grid/3/Name"), "[[]ff0000]Red");
    Shot(s, "tolvane-e2e-ranks-profit.png");

    // The jackpot board: the daily list, then the monthly one. (The virtual clock starts on
    // 2026-01-01 00:00 UTC.)
    s.Tap(s.CentreOf("RanksPanel/Window/Tabs/Tab_2"));
    ASSERT_EQ(panel->m_nSel, 2);
    ServerSends(R"({"Cmd":"JackpotRankList","Data":{"pRanks":[
        {"szName":"Hale","nRank":1,"nBetting":5000,"nReward":180000,"szDate":"2025-12-31 20:05:00"},
        {"szName":"User_1","nRank":2,"nBetting":2000,"nReward":72000,"szDate":"2025-12-31 09:30:00"},
        {"szName":"Bea","nRank":3,"nBetting":1000,"nReward":36000,"szDate":"2025-12-30 23:59:00"}]}})");
    s.Frames(1);
    s.Tap(s.CentreOf("RanksPanel/Window/Views/View_2/Period_2"));
    ServerSends(R"({"Cmd":"JackpotRankList","Data":{"pRanks":[
        {"szName":"Chidi","nRank":1,"nBetting":10000,"nReward":360000,"szDate":"2025-12-29 14:00:00"},
        {"szName":"Hale","nRank":2,"nBetting":5000,"nReward":180000,"szDate":"2025-12-03 20:05:00"}]}})");
    s.Frames(2);
    EXPECT_EQ(ActiveRows(s, "RanksPanel/Window/Views/View_2/List/Grid"), 2u);
    EXPECT_EQ(Text(s, "RanksPanel/Window/Views/View_2/List/Grid/1/Date"), "12/29");
    Shot(s, "tolvane-e2e-ranks-jackpot.png");

    // The lotto winners: the first page, then the next one asked by dragging past the last row.
    s.Tap(s.CentreOf("RanksPanel/Window/Tabs/Tab_3"));
    ASSERT_EQ(panel->m_nSel, 3);
    ServerSends(LottoPage(0, 15));
    s.Frames(2);
    ASSERT_EQ(ActiveRows(s, "RanksPanel/Window/Views/View_3/List/Grid"), 15u);
    const glm::vec2 list = s.CentreOf("RanksPanel/Window/Views/View_3/List");
    s.Drag(list - glm::vec2(0, 450), list + glm::vec2(0, 800), 12);
    ServerSends(LottoPage(15, 15));
    s.Frames(60);
    EXPECT_EQ(ActiveRows(s, "RanksPanel/Window/Views/View_3/List/Grid"), 30u) << "the page asked by the drag";
    EXPECT_EQ(DataManager::instance()->m_mapLottoRank[1].size(), 30u);
    Shot(s, "tolvane-e2e-ranks-lotto.png");

    s.Tap(s.CentreOf("RanksPanel/Window/Close"));
    EXPECT_FALSE(lobby.m_RanksPanel.IsOpen());
}

} // namespace
} // namespace e2e
