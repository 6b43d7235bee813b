// The ranker panel at the table: opened from the ranker corner it shows the emulator's lists;
// recorded answers show the row forms, a short answer and nameless rows; the options follow the
// player's standing; the own record's reset.
#include <gtest/gtest.h>

#include "foundation/MsgBox.h"
#include "foundation/PlayerPrefsManager.h"
#include "panels/ranks/RankerPanel.h"
#include "tests/panels/PanelFixture.h"
#include "tests/panels/RanksFixture.h"

using panel_testing::PanelWorld;
using ranks_testing::LabelOf;
using ranks_testing::Rows;
using ranks_testing::TextOf;

namespace {

const char* kList1 = "RankerPanel/Window/List_1";
const char* kList2 = "RankerPanel/Window/List_2";

struct RankerWorld : PanelWorld {
    RankerWorld() {
        Load();
        EXPECT_TRUE(Seat());
    }
    engine::GameObject* Grid(const std::string& list) { return Object(list + "/View/Rows"); }
    bool Open() const { return lobby->m_RankerPanel.IsOpen(); }
};

// Two lists of kind 1 and 2 with the rows that show the forms; the player is "Me".
const char* kAnswer = R"({"Cmd":"RankList","szError":"","Data":{"ranklists":[
  {"eType":1,"nTotalPrize":1234567,"nMinStage":100,
   "pMyRank":{"nRank":7,"szName":"Me","nStageCnt":40,"nScore":250,"nPrize":0,"bValid":false},
   "pRanks":[{"nRank":1,"szName":"Me","nStageCnt":150,"nScore":12345,"nPrize":0,"bValid":true},
             {"nRank":0,"szName":"me","nStageCnt":99,"nScore":-5,"nPrize":0,"bValid":false},
             {"nRank":3,"szName":"","nStageCnt":1,"nScore":1,"nPrize":0,"bValid":true},
             {"nRank":4,"szName":"[ff0000]Abcdefghijklmnop","nStageCnt":1,"nScore":1,"nPrize":0,"bValid":true}]},
  {"eType":2,"nTotalPrize":1000,"nMinStage":100,
   "pRanks":[{"nRank":1,"szName":"Other","nStageCnt":120,"nScore":12345,"nPrize":0,"bValid":true}]}]}})";

} // namespace

TEST(RankerPanel, TheRankerCornerOpensItWithTheEmulatorsLists) {
    RankerWorld w;
    w.Click("Corners/Ranker/Hit");
    w.env.tw.Frames(1);
    ASSERT_TRUE(w.Open());
    EXPECT_EQ(w.Sent("RankList"), 1);
    for (const char* list : {kList1, kList2}) {
        const auto rows = Rows(w.Grid(list));
        ASSERT_EQ(rows.size(), 5u) << list;
        EXPECT_EQ(TextOf(rows[0], "Name"), "User_1");
        EXPECT_EQ(TextOf(rows[4], "Rank"), "5");
    }
    // The emulator's lists carry no kind: each is taken as the kind of its place.
    EXPECT_EQ(TextOf(Rows(w.Grid(kList1))[0], "Score"), "0.99");
    EXPECT_EQ(TextOf(Rows(w.Grid(kList2))[0], "Score"), "99");
    // The close button closes it.
    w.Click("RankerPanel/Window/Close");
    w.env.tw.Frames(1);
    EXPECT_FALSE(w.Open());
}

TEST(RankerPanel, RowsShowTheListFormWithTheOwnNameAndDimming) {
    RankerWorld w;
    w.env.data().USER_NICKNAME = "Me";
    w.env.data().RANKER_INFO.nTotalPrize = 0;
    w.Hold("RankList");
    w.Click("Corners/Ranker/Hit");
    w.Feed(kAnswer);
    w.env.tw.Frames(1);

    EXPECT_EQ(TextOf(w.Object(kList1), "Prize"), "1,234,567");
    const auto rows = Rows(w.Grid(kList1));
    ASSERT_EQ(rows.size(), 4u);
    // Kind 1 scores are hundredths; the player's own name is cyan, a name differing in case is not.
    EXPECT_EQ(TextOf(rows[0], "Score"), "123.45");
    EXPECT_EQ(LabelOf(rows[0], "Name")->color, (engine::Color{0, 1, 1, 1}));
    EXPECT_EQ(TextOf(rows[1], "Rank"), "-");
    EXPECT_EQ(LabelOf(rows[1], "Name")->color.r, 1.0f);
    // Dimmed: a score that does not count, a stage count below the minimum, a row not valid.
    EXPECT_FLOAT_EQ(LabelOf(rows[0], "Score")->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(LabelOf(rows[1], "Score")->alpha(), 0.7f);
    EXPECT_FLOAT_EQ(LabelOf(rows[0], "Stage")->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(LabelOf(rows[1], "Stage")->alpha(), 0.7f);
    EXPECT_FLOAT_EQ(LabelOf(rows[1], "Name")->alpha(), 0.7f);
    // A row without a name is blank, not the template's text.
    EXPECT_EQ(TextOf(rows[2], "Name"), "");
    EXPECT_EQ(TextOf(rows[2], "Score"), "");
    // Another player's long name is cut and shown literally.
    EXPECT_EQ(TextOf(rows[3], "Name"), "[[]ff0000]Abc...");

    // The second kind's score is a whole number; its own row, missing from the answer, is blank.
    const auto second = Rows(w.Grid(kList2));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(TextOf(second[0], "Score"), "12,345");
    EXPECT_EQ(TextOf(w.Object(kList2), "My/Name"), "");
    EXPECT_EQ(TextOf(w.Object(kList1), "My/Score"), "2.50");
}

TEST(RankerPanel, AnAnswerWithOneListClearsTheSecond) {
    RankerWorld w;
    w.Click("Corners/Ranker/Hit");
    ASSERT_EQ(Rows(w.Grid(kList2)).size(), 5u);
    // Each answer below answers an opening of its own.
    w.Hold("RankList");
    const auto reopen = [&w] {
        w.Click("RankerPanel/Window/Close");
        w.env.tw.Frames(1);
        w.Click("Corners/Ranker/Hit");
    };
    reopen();
    w.Feed(R"({"Cmd":"RankList","Data":{"ranklists":[{"eType":1,"nTotalPrize":10,"pRanks":[
        {"nRank":1,"szName":"Solo","nScore":100}]}]}})");
    w.env.tw.Frames(1);
    EXPECT_EQ(Rows(w.Grid(kList1)).size(), 1u);
    EXPECT_TRUE(Rows(w.Grid(kList2)).empty());
    EXPECT_EQ(TextOf(w.Object(kList2), "Prize"), "-");
    // No lists at all: nothing is left of either, and nothing throws.
    reopen();
    w.Feed(R"({"Cmd":"RankList","Data":{"ranklists":[]}})");
    w.env.tw.Frames(1);
    EXPECT_TRUE(Rows(w.Grid(kList1)).empty());
    EXPECT_TRUE(w.Open());
}

TEST(RankerPanel, TheOptionsFollowThePlayersStanding) {
    struct Case {
        bool bRevival;
        std::int64_t nChip;
        bool reset, stop;
    };
    for (const Case& c :
         {Case{false, 10, false, false}, Case{true, 1000, true, false}, Case{true, 999, true, true}}) {
        RankerWorld w;
        DataManager& data = w.env.data();
        data.m_bRankerAutoReset = data.m_bRankerAutoStop = true;
        data.bRevival_Profit = c.bRevival;
        data.pAsset.nChip = c.nChip;
        w.Click("Corners/Ranker/Hit");
        EXPECT_EQ(w.Object("RankerPanel/Window/AutoReset")->activeSelf(), c.reset) << c.nChip;
        EXPECT_EQ(w.Object("RankerPanel/Window/AutoStop")->activeSelf(), c.stop) << c.nChip;
        // A hidden option is switched off (in memory only).
        EXPECT_EQ(data.m_bRankerAutoReset, c.reset);
        EXPECT_EQ(data.m_bRankerAutoStop, c.stop);
    }
}

TEST(RankerPanel, TogglingAutomaticResetStoresItAndShowsTheCornerMark) {
    RankerWorld w;
    DataManager& data = w.env.data();
    data.bRevival_Profit = true;
    data.pAsset.nChip = 500;
    w.Click("Corners/Ranker/Hit");
    w.Click("RankerPanel/Window/AutoReset/Box");
    EXPECT_TRUE(data.m_bRankerAutoReset);
    EXPECT_TRUE(PlayerPrefsManager::RANKER_AUTO_RESET());
    EXPECT_TRUE(w.lobby->m_Ranker.objAutoResetMark->activeSelf());
    w.Click("RankerPanel/Window/AutoStop/Box");
    EXPECT_TRUE(data.m_bRankerAutoStop);
    EXPECT_TRUE(PlayerPrefsManager::RANKER_AUTO_STOP());
    w.Click("RankerPanel/Window/AutoReset/Box");
    EXPECT_FALSE(PlayerPrefsManager::RANKER_AUTO_RESET());
    EXPECT_FALSE(w.lobby->m_Ranker.objAutoResetMark->activeSelf());
}

TEST(RankerPanel, ResettingTheOwnSecondKindRecordSaysSoAndKeepsTheRows) {
    RankerWorld w;
    w.Hold("RankList");
    w.Click("Corners/Ranker/Hit");
    w.Feed(kAnswer);
    w.env.tw.Frames(1);
    DataManager& data = w.env.data();
    ASSERT_GE(data.pRankerLives.size(), 2u);
    data.pRankerLives[1].nScore = 77;
    data.pRankerLives[1].nStageCnt = 9;

    w.Click(std::string(kList2) + "/Reset");
    EXPECT_EQ(data.pRankerLives[1].nScore, 0);
    EXPECT_EQ(data.pRankerLives[1].nStageCnt, 0);
    const wire::Json* sent = w.LastSent("RankerReset");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->at("Data").at("eType"), 2);
    ASSERT_NE(MsgBox::Layer(), nullptr);
    EXPECT_EQ(MsgBox::Layer()->m_Bar.labelText->text(), "Your records have been erased");
    // The list is not asked again and its rows stay.
    EXPECT_EQ(w.Sent("RankList"), 1);
    EXPECT_EQ(TextOf(Rows(w.Grid(kList2)).at(0), "Name"), "Other");
}
