// The big-win pop-up: its sizing by the prize's digits, the order it drains its two queues in,
// the lucky layout's rows, and big wins waiting while the player has no table.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Global.h"
#include "panels/jackpot/JackpotPanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "tests/panels/PanelFixture.h"

using panel_testing::PanelWorld;

namespace {

TEST(JackpotSizing, ScaleTimeAndSoundFollowTheDigitsBeyondTheTablesLargestChip) {
    struct Case {
        std::int64_t nPrize;
        int nMaxChipLen;
        int d;
        float scale;
        float seconds;
        bool sound;
    };
    // A table whose largest chip is 1,000 (four digits), and the clamps at both ends.
    const Case cases[] = {
        {1'234, 4, 0, 0.7f, 3, false},
        {12'345, 4, 1, 0.8f, 4, false},
        {123'456, 4, 2, 0.9f, 5, true},
        {1'234'567, 4, 3, 1.0f, 6, true},
        {1'000'000'000, 4, 6, 1.3f, 9, true},
        {5, 6, -5, 0.3f, 3, false},
        {1'000'000'000'000, 4, 9, 1.5f, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nPrize);
        const int d = JackpotPanel::DigitsOver(c.nPrize, c.nMaxChipLen);
        EXPECT_EQ(d, c.d);
        EXPECT_NEAR(JackpotPanel::ContentScale(d), c.scale, 1e-6);
        EXPECT_FLOAT_EQ(JackpotPanel::ShowSeconds(d), c.seconds);
        EXPECT_EQ(JackpotPanel::RingsSound(d), c.sound);
    }
}

TEST(JackpotSizing, ThePopUpSitsAboveTheMiddleByTheCamerasHeightAndItsBackground) {
    EXPECT_FLOAT_EQ(JackpotPanel::PlaceY(1920, 1, 300), 630);
    // A short camera or a tall background never pushes it below its base height.
    EXPECT_FLOAT_EQ(JackpotPanel::PlaceY(960, 1, 300), 600);
    EXPECT_FLOAT_EQ(JackpotPanel::PlaceY(3840, 2, 300), 600 + (1920 - 600 - 600) * 0.5f);
}

class Popup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(env.Load(), nullptr);
        ASSERT_TRUE(env.Seat());
        popup = dynamic_cast<JackpotPanel*>(env.lobby->m_JackpotPanel.Get());
        ASSERT_NE(popup, nullptr) << "the pop-up is placed on the table and in its slot";
    }
    std::string Text(const char* path) {
        engine::GameObject* object = env.Object("JackpotPanel/Root/Scale/" + std::string(path));
        auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
        return label ? label->text() : "<none>";
    }
    bool Shown(const char* path) {
        engine::GameObject* object = env.Object("JackpotPanel/" + std::string(path));
        return object && object->activeInHierarchy();
    }
    // What the pop-up shows now: "lucky", the winner's name of a big win, or "" when hidden.
    std::string Showing() {
        if (!popup->IsOpen()) return "";
        if (Shown("Root/Scale/Lucky")) return "lucky";
        return Text("Jack/Name");
    }

    PanelWorld env;
    JackpotPanel* popup = nullptr;
};

TEST_F(Popup, LuckyResultsGoBeforeBigWinsAndEachEntryStaysItsTime) {
    const int nMaxChip = 100; // the emulated table: chips up to 100, three digits
    ASSERT_EQ(env.lobby->m_mapBlock.size() > 0, true);
    pktJackpot small{"Ann", 21, 10 * nMaxChip}; // four digits: d 1, 4 s
    pktJackpot big{"Bo", 51, 1'000'000};        // seven digits: d 4, 7 s
    popup->AddJackpot(small);
    popup->AddJackpot(big);
    env.Feed(
        R"({"Cmd":"BroadLuckyResult","Data":{"pUsers":[{"nRank":1,"szName":"Kim","nPrizeMine":3000},{"nRank":2,"szName":"[ff0000]Lee","nPrizeMine":20}]}})");
    env.env.tw.Frames(1);
    EXPECT_EQ(Showing(), "lucky");
    EXPECT_EQ(Text("Lucky/Rows/Row_1/Name"), "Kim");
    EXPECT_EQ(Text("Lucky/Rows/Row_1/Prize"), "3,000");
    // Another player's name is shown as typed, not as colour markup.
    EXPECT_EQ(Text("Lucky/Rows/Row_2/Name"), engine::ui::EscapeMarkup("[ff0000]Lee"));
    for (const char* row : {"Row_3", "Row_4", "Row_5"}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Text((std::string("Lucky/Rows/") + row + "/Rank").c_str()), std::string(1, row[4]));
        EXPECT_EQ(Text((std::string("Lucky/Rows/") + row + "/Name").c_str()), "");
        EXPECT_EQ(Text((std::string("Lucky/Rows/") + row + "/Prize").c_str()), "");
    }

    env.env.tw.RunFor(4.9);
    EXPECT_EQ(Showing(), "lucky");
    env.env.tw.RunFor(0.3);
    EXPECT_EQ(Showing(), "Ann");
    EXPECT_EQ(Text("Jack/Prize"), "1,000");
    EXPECT_EQ(Text("Jack/Block"), "Sum 4");
    EXPECT_TRUE(Shown("Root/Scale/BigEffect")) << "exactly ten times the largest chip";
    EXPECT_NEAR(env.Object("JackpotPanel/Root/Scale")->transform.localScale.x, 0.8f, 1e-6);

    env.env.tw.RunFor(3.8);
    EXPECT_EQ(Showing(), "Ann");
    ASSERT_TRUE(env.env.tw.RunUntil([this] { return Showing() == "Bo"; }, 0.5));
    EXPECT_NEAR(env.Object("JackpotPanel/Root/Scale")->transform.localScale.x, 1.1f, 1e-6);
    env.env.tw.RunFor(6.9);
    EXPECT_EQ(Showing(), "Bo");
    env.env.tw.RunFor(0.3);
    EXPECT_EQ(Showing(), "");
}

TEST_F(Popup, ABigWinBelowTenTimesTheLargestChipHasNoBurstAndBigWinsWaitForATable) {
    Global& global = *Global::instance();
    const int room = global.ROOM_ID;
    global.ROOM_ID = -1; // between tables
    popup->AddJackpot({"Ann", 13, 999});
    env.env.tw.RunFor(1);
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(popup->m_QueueJackpot.size(), 1u);

    // A lucky result does not wait for a table.
    popup->AddLuckyResult({});
    env.env.tw.Frames(1);
    EXPECT_EQ(Showing(), "lucky");
    EXPECT_EQ(Text("Lucky/Rows/Row_1/Rank"), "1");
    EXPECT_EQ(Text("Lucky/Rows/Row_1/Name"), "");

    global.ROOM_ID = room;
    env.env.tw.RunFor(5.1);
    EXPECT_EQ(Showing(), "Ann");
    EXPECT_FALSE(Shown("Root/Scale/BigEffect"));
    EXPECT_EQ(Text("Jack/Block"), "Odd");
}

TEST_F(Popup, TheTablesBigWinsAnnouncementQueuesIntoThePopUp) {
    // The controller's size rule: the largest rows from ten times the largest chip.
    env.Feed(
        R"({"Cmd":"BroadJackpotList","Data":{"pJackpots":[{"szName":"Cy","nBlockNo":52,"nPrizeChip":18100}]}})");
    EXPECT_TRUE(env.env.tw.RunUntil([this] { return popup->IsOpen(); }, 10));
    EXPECT_EQ(Showing(), "Cy");
    EXPECT_EQ(Text("Jack/Prize"), "18,100");
    EXPECT_TRUE(env.lobby->m_queueJackpotPopup.empty()) << "the stand-in queue is not used";
}

} // namespace
