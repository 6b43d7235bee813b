// The ranking window at the table, fed with recorded server answers (the emulator answers none of
// its boards): the stored tab, the profit board's forms for players and operators, the jackpot
// board's dates and cache, and the lotto board's paging.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "foundation/PlayerPrefsManager.h"
#include "panels/ranks/RanksPanel.h"
#include "platform/ui/UISystem.h"
#include "tests/panels/PanelFixture.h"
#include "tests/panels/RanksFixture.h"
#include "tests/support/WidgetCentre.h"

using panel_testing::PanelWorld;
using ranks_testing::LabelOf;
using ranks_testing::Rows;
using ranks_testing::TextOf;

namespace {

struct RanksWorld : PanelWorld {
    // 2024-03-01 12:00 UTC; the device 3 hours ahead of UTC.
    explicit RanksWorld(int storedTab = 1) : PanelWorld(table_testing::UtcDate(), 3 * 3600) {
        PlayerPrefsManager::TAB_RANK(storedTab);
        Load();
        EXPECT_TRUE(Seat());
        panel = Object("RanksPanel")->GetComponent<RanksPanel>();
    }
    void Open() {
        Click("Bottom/Ranks");
        env.tw.Frames(1);
    }
    std::vector<engine::GameObject*> Board(int tab) {
        return Rows(Object(fmt::format("RanksPanel/Window/Views/View_{}/List/Grid", tab)));
    }
    // The player drags the list of a board up by `distance` canvas units and lets go.
    void DragUp(int tab, float distance) {
        const std::string path = fmt::format("RanksPanel/Window/Views/View_{}/List", tab);
        // From near the bottom of the list.
        const glm::vec2 from = testing_support::WidgetCentre(Object(path), path) - glm::vec2(0, 500);
        auto& ui = engine::ui::UISystem::Of(env.tw.world);
        ui.InjectPointerDown(from);
        env.tw.Frames(1);
        for (int i = 1; i <= 6; ++i) {
            ui.InjectPointerMove(from + glm::vec2(0, distance * float(i) / 6.0f));
            env.tw.Frames(1);
        }
        ui.InjectPointerUp(from + glm::vec2(0, distance));
        env.tw.Frames(30);
    }
    RanksPanel* panel = nullptr;
};

std::string LottoPage(int from, int count, const std::string& prefix = "P") {
    std::string rows;
    for (int i = 1; i <= count; ++i)
        rows += fmt::format(R"({}{{"szName":"{}{}","nRank":{},"nPrize":{},"szDate":"2024-02-20 10:00:00"}})",
                            i > 1 ? "," : "", prefix, from + i, from + i, 1000 * (from + i));
    return R"({"Cmd":"LottoRankList","Data":{"pRanks":[)" + rows + "]}}";
}

} // namespace

TEST(RanksPanel, TheRanksButtonOpensTheStoredTabClampedToTheTabs) {
    struct Case {
        int stored, tab;
        const char* cmd;
    };
    for (const Case& c :
         {Case{0, 1, "ProfitRankList"}, Case{2, 2, "JackpotRankList"}, Case{9, 3, "LottoRankList"}}) {
        RanksWorld w(c.stored);
        w.Open();
        ASSERT_TRUE(w.lobby->m_RanksPanel.IsOpen()) << c.stored;
        EXPECT_EQ(w.panel->m_nSel, c.tab);
        EXPECT_EQ(w.Sent(c.cmd), 1) << c.stored;
        for (int t = 1; t <= 3; ++t) {
            EXPECT_EQ(w.Object(fmt::format("RanksPanel/Window/Views/View_{}", t))->activeSelf(), t == c.tab);
            EXPECT_EQ(w.Object(fmt::format("RanksPanel/Window/Tabs/Tab_{}", t))
                          ->GetComponent<engine::ui::Toggle>()
                          ->value(),
                      t == c.tab);
        }
    }
}

TEST(RanksPanel, TheCloseButtonStoresTheTabAndTheArrowKeysSwitchIt) {
    RanksWorld w;
    w.Open();
    engine::ui::UISystem::Of(w.env.tw.world).InjectKey(engine::ui::Key::Right);
    w.env.tw.Frames(1);
    EXPECT_EQ(w.panel->m_nSel, 2);
    w.Click("RanksPanel/Window/Tabs/Tab_3");
    EXPECT_EQ(w.panel->m_nSel, 3);
    w.Click("RanksPanel/Window/Close");
    w.env.tw.Frames(1);
    EXPECT_FALSE(w.lobby->m_RanksPanel.IsOpen());
    EXPECT_EQ(PlayerPrefsManager::TAB_RANK(), 3);
}

namespace {

const char* kProfit = R"({"Cmd":"ProfitRankList","Data":{
  "pMyRank":{"szName":"User_1","nRank":40,"nStageCnt":12000,"nProfit":-50},
  "pRanks":[{"szName":"Rich","nRank":1,"nStageCnt":12000,"nProfit":5000},
            {"szName":"Poor","nRank":2,"nStageCnt":500,"nProfit":0}]}})";

} // namespace

TEST(RanksPanel, AProfitRowHidesLossesAndLongStageCountsFromPlayersButNotFromOperators) {
    struct Case {
        UserType type;
        int count;
        const char *rank2, *profit2, *stage1;
        bool arrow;
    };
    for (const Case& c : {Case{UserType::USER_NORMAL, 50, "-", "-", "------", false},
                          Case{UserType::USER_ADMIN_SUPER, 100, "2", "0", "12,000", true}}) {
        RanksWorld w;
        w.env.data().eUSER_TYPE = c.type;
        w.Open();
        const wire::Json* sent = w.LastSent("ProfitRankList");
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->at("Data").at("nCount"), c.count);
        EXPECT_EQ(w.Object("RanksPanel/Window/Views/View_1/Order")->activeSelf(), c.arrow);
        w.Feed(kProfit);
        w.env.tw.Frames(1);
        const auto rows = w.Board(1);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(TextOf(rows[0], "Rank"), "1");
        EXPECT_EQ(TextOf(rows[0], "Profit"), "5,000");
        EXPECT_EQ(TextOf(rows[0], "Stage"), c.stage1);
        EXPECT_EQ(TextOf(rows[1], "Rank"), c.rank2);
        EXPECT_EQ(TextOf(rows[1], "Profit"), c.profit2);
        // The own row always shows its stage count, and its name in cyan.
        engine::GameObject* mine = w.Object("RanksPanel/Window/Views/View_1/My");
        EXPECT_TRUE(mine->activeSelf());
        EXPECT_EQ(TextOf(mine, "Stage"), "12,000");
        EXPECT_EQ(LabelOf(mine, "Name")->color, (engine::Color{0, 1, 1, 1}));
    }
}

TEST(RanksPanel, TheOrderArrowReversesTheBoardForOperatorsOnly) {
    RanksWorld w;
    w.env.data().eUSER_TYPE = UserType::USER_ADMIN_SUPER;
    w.Open();
    EXPECT_EQ(w.LastSent("ProfitRankList")->at("Data").at("bAdminReverse"), false);
    w.Click("RanksPanel/Window/Views/View_1/Order");
    EXPECT_EQ(w.Sent("ProfitRankList"), 2);
    EXPECT_EQ(w.LastSent("ProfitRankList")->at("Data").at("bAdminReverse"), true);
    EXPECT_EQ(w.LastSent("ProfitRankList")->at("Data").at("bAdminAll"), true);
    // A player who is no operator never sends the operators' flags, whatever the panel holds.
    w.env.data().eUSER_TYPE = UserType::USER_NORMAL;
    w.panel->CategoryTab(1);
    EXPECT_EQ(w.LastSent("ProfitRankList")->at("Data").at("bAdminReverse"), false);
    EXPECT_EQ(w.LastSent("ProfitRankList")->at("Data").at("bAdminAll"), false);
    w.panel->OnClickAdminOrder();
    EXPECT_EQ(w.Sent("ProfitRankList"), 3);
}

namespace {

// Wins at 06:05 UTC on the 1st (09:05 on the device) and on the 7th of February.
const char* kJackpot = R"({"Cmd":"JackpotRankList","Data":{"pRanks":[
  {"szName":"Lucky","nRank":1,"nBetting":1000,"nReward":36000,"szDate":"2024-03-01 06:05:00"},
  {"szName":"Early","nRank":2,"nBetting":500,"nReward":18000,"szDate":"2024-02-07 01:00:00"},
  {"szName":"Nobody","nRank":0,"nBetting":0,"nReward":0,"szDate":""}]}})";

} // namespace

TEST(RanksPanel, JackpotDatesShowTheTimeOfDayOrTheMonthAndDay) {
    RanksWorld w(2);
    w.Open();
    w.Feed(kJackpot);
    w.env.tw.Frames(1);
    auto rows = w.Board(2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(TextOf(rows[0], "Date"), "9:05");
    EXPECT_FLOAT_EQ(LabelOf(rows[0], "Date")->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(LabelOf(rows[1], "Date")->alpha(), 0.7f);
    EXPECT_EQ(TextOf(rows[0], "Reward"), "36,000");
    for (const char* column : {"Rank", "Betting", "Reward", "Date"})
        EXPECT_EQ(TextOf(rows[2], column), "-") << column;
    EXPECT_EQ(TextOf(rows[2], "Name"), "Nobody");

    w.Click("RanksPanel/Window/Views/View_2/Period_2");
    EXPECT_EQ(w.LastSent("JackpotRankList")->at("Data").at("eType"), 1);
    w.Feed(kJackpot);
    w.env.tw.Frames(1);
    rows = w.Board(2);
    EXPECT_EQ(TextOf(rows[0], "Date"), "3/01");
    EXPECT_EQ(TextOf(rows[1], "Date"), "2/07");
    // Within a week on the monthly board.
    EXPECT_FLOAT_EQ(LabelOf(rows[0], "Date")->alpha(), 1.0f);
}

TEST(RanksPanel, JackpotAnswersAreCachedUnderThePeriodTheyWereAskedFor) {
    RanksWorld w(2);
    w.Open();
    w.Feed(kJackpot);
    w.env.tw.Frames(1);
    // The monthly board, then back to daily within 30 s: drawn from the cache.
    w.Click("RanksPanel/Window/Views/View_2/Period_2");
    w.Feed(
        R"({"Cmd":"JackpotRankList","Data":{"pRanks":[{"szName":"Month","nRank":1,"nReward":9,"szDate":"2024-03-01 00:00:00"}]}})");
    w.env.tw.Frames(1);
    w.Click("RanksPanel/Window/Views/View_2/Period_1");
    EXPECT_EQ(w.Sent("JackpotRankList"), 2);
    EXPECT_EQ(TextOf(w.Board(2).at(0), "Name"), "Lucky");

    // After 30 s the daily list is stale and asked again; before its answer the player moves to
    // the monthly board, still fresh. The late daily answer is kept as the daily list and does
    // not replace the monthly rows on screen.
    w.env.data().m_mapJackpotRank.at(PeriodType::Daily).dtLast -= std::chrono::seconds(31);
    w.Click("RanksPanel/Window/Tabs/Tab_1");
    w.Click("RanksPanel/Window/Tabs/Tab_2");
    EXPECT_EQ(w.Sent("JackpotRankList"), 3);
    w.Click("RanksPanel/Window/Views/View_2/Period_2");
    EXPECT_EQ(w.Sent("JackpotRankList"), 3);
    w.Feed(
        R"({"Cmd":"JackpotRankList","Data":{"pRanks":[{"szName":"NewDay","nRank":1,"nReward":5,"szDate":"2024-03-01 11:00:00"}]}})");
    w.env.tw.Frames(1);
    EXPECT_EQ(TextOf(w.Board(2).at(0), "Name"), "Month");
    const auto& cache = w.env.data().m_mapJackpotRank;
    EXPECT_EQ(cache.at(PeriodType::Daily).pRanks.at(0).szName, "NewDay");
    EXPECT_EQ(cache.at(PeriodType::Monthly).pRanks.at(0).szName, "Month");
}

TEST(RanksPanel, TheLottoBoardPagesOnOverDragUpTo45RowsAndNeverAppendsAPageTwice) {
    RanksWorld w(3);
    w.Open();
    const wire::Json* sent = w.LastSent("LottoRankList");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->at("Data").at("nFromRank"), 0);
    EXPECT_EQ(sent->at("Data").at("eType"), 1);
    w.Feed(LottoPage(0, 15));
    // The same page again (a repeated answer) is not appended.
    w.Feed(LottoPage(0, 15));
    w.env.tw.Frames(1);
    EXPECT_EQ(w.Board(3).size(), 15u);
    EXPECT_EQ(TextOf(w.Board(3)[0], "Prize"), "1,000");
    EXPECT_EQ(TextOf(w.Board(3)[0], "Date"), "2/20");

    for (int from : {15, 30}) {
        w.DragUp(3, 1500);
        ASSERT_EQ(w.LastSent("LottoRankList")->at("Data").at("nFromRank"), from);
        w.Feed(LottoPage(from, 15));
        w.env.tw.Frames(1);
    }
    EXPECT_EQ(w.Board(3).size(), 45u);
    const int asked = w.Sent("LottoRankList");
    w.DragUp(3, 1500);
    EXPECT_EQ(w.Sent("LottoRankList"), asked);
}

TEST(RanksPanel, ALottoPageAnsweredWithoutAListChangesNothingAndIsAskedAgain) {
    RanksWorld w(3);
    w.Open();
    w.Feed(LottoPage(0, 15));
    w.env.tw.Frames(1);
    w.DragUp(3, 1500);
    const int asked = w.Sent("LottoRankList");
    ASSERT_EQ(w.LastSent("LottoRankList")->at("Data").at("nFromRank"), 15);
    w.Feed(R"({"Cmd":"LottoRankList","Data":{"pRanks":null}})");
    w.env.tw.Frames(1);
    EXPECT_EQ(w.Board(3).size(), 15u);
    w.DragUp(3, 1500);
    EXPECT_EQ(w.Sent("LottoRankList"), asked + 1);
    EXPECT_EQ(w.LastSent("LottoRankList")->at("Data").at("nFromRank"), 15);
}

TEST(RanksPanel, ALottoPageLandsOnlyInTheListItWasAskedFor) {
    RanksWorld w(3);
    w.Open();
    // Before the board is drawn once, the list toggles do nothing.
    w.Click("RanksPanel/Window/Views/View_3/Lotto_Weekly");
    EXPECT_EQ(w.Sent("LottoRankList"), 1);
    EXPECT_EQ(w.panel->m_Lotto.nIndex, 1);
    w.Feed(LottoPage(0, 3, "M"));
    w.env.tw.Frames(1);

    // The monthly list asks its second page; the player switches to the other list meanwhile.
    w.DragUp(3, 1500);
    EXPECT_EQ(w.Sent("LottoRankList"), 2);
    w.Click("RanksPanel/Window/Views/View_3/Lotto_Weekly");
    EXPECT_EQ(w.LastSent("LottoRankList")->at("Data").at("eType"), 0);
    w.Feed(LottoPage(3, 3, "M"));
    w.Feed(LottoPage(0, 2, "W"));
    w.env.tw.Frames(1);
    const auto rows = w.Board(3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(TextOf(rows[0], "Name"), "W1");
    EXPECT_TRUE(w.env.data().m_mapLottoRank[1].size() == 3u);
}
