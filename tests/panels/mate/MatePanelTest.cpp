// The mate bet window, opened from the table's button and fed the server's recorded answers (the
// emulator answers no mate command): the three days, the bet state, the amount checks and the
// one bet in flight, the countdown written once per answer, the marker on tomorrow's block, the
// number pad, the history asked once per opening, and the pool broadcast while hidden.
#include <gtest/gtest.h>

#include <chrono>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "panels/mate/MatePanel.h"
#include "panels/mate/MateSlot.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/UISystem.h"
#include "table/Block.h"
#include "tests/panels/PanelFixture.h"

using panel_testing::PanelWorld;
using namespace std::chrono;

namespace {

// Whatever reads as a whole number is sent as typed (the server judges the bet); the rest cannot be.
TEST(MateAmounts, AnyWholeNumberOfTheRequestsRangeIsABet) {
    // An empty result means the text cannot be sent. The range is that of a 32-bit int, so
    // "2147483648", one above the maximum of 2147483647, is refused instead of wrapping. A minus
    // sign and leading zeros are accepted, so "-5" gives -5 and "007" gives 7, but a leading
    // space, a fraction or trailing letters reject the whole text.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"", std::nullopt},
        {"12a", std::nullopt},
        {" 5", std::nullopt},
        {"1.5", std::nullopt},
        {"-", std::nullopt},
        {"2147483648", std::nullopt},
        {"0", 0},
        {"000", 0},
        {"-5", -5},
        {"1234567890", 1'234'567'890},
        {"120", 120},
        {"007", 7},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(MatePanel::ReadAmount(text), expected);
    }
}

// 21:30:15 leaves 2 h 29 min 45 s to midnight. Exactly at midnight the target is already the
// following one, so the text reads "24:00:00" and not "00:00:00".
TEST(MateCountdown, TheTimeLeftRunsToTheNextUtcMidnight) {
    const auto day = sys_days{2026y / 12 / 27};
    EXPECT_EQ(MatePanel::RemainText(day + 21h + 30min + 15s), "02:29:45");
    EXPECT_EQ(MatePanel::RemainText(day + 23h + 59min + 59s), "00:00:01");
    EXPECT_EQ(MatePanel::RemainText(day), "24:00:00");
}

// The last argument is the local offset from UTC in seconds. 23:30 plus 9 × 3600 s is 08:30 the
// next day, so the same text gives "12-25" at offset 0 and "12-26" at nine hours. Text that is no
// date gives an empty string.
TEST(MateRows, TheDateIsTheLocalDayOfTheServersUtcText) {
    const auto now = sys_days{2026y / 12 / 27} + 12h;
    EXPECT_EQ(MateSlot::LocalDay("2026-12-25 23:30:00", now, 0), "12-25");
    EXPECT_EQ(MateSlot::LocalDay("2026-12-25 23:30:00", now, 9 * 3600), "12-26");
    EXPECT_EQ(MateSlot::LocalDay("2026-12-25T10:00:00+09:00", now, 0), "12-25");
    EXPECT_EQ(MateSlot::LocalDay("soon", now, 0), "");
}

// The answer shared by the tests below. Two of them patch it by searching for exact pieces of this
// text, so the spacing, the key order and the distinct numbers matter: each block number and the
// zero count and bet of tomorrow must stay unique, or a patch would land on another day.
constexpr const char* kInfo =
    R"({"Cmd":"MateInfo","Data":{"pYesterday":{"nPrize":5000,"nBlockNo":23,"nCount":4,"nMyCount":2,"nMyBet":100,"nUserCnt":9},)"
    R"("szWinner":"[ff0000]Kim","nWinnerCount":4,"nWinnerBet":1200,"nRound":33,)"
    R"("pToday":{"nPrize":7000,"nBlockNo":31,"nCount":1,"nMyCount":3,"nMyBet":50,"nUserCnt":12},)"
    R"("pTomorrow":{"nPrize":2500,"nBlockNo":13,"nCount":0,"nMyCount":0,"nMyBet":0,"nUserCnt":1234}}})";

class Mate : public ::testing::Test {
protected:
    // The world starts at a fixed UTC time, about two and a half hours before midnight, so the
    // countdown does not depend on the machine's clock and no test here runs across the change of
    // day.
    Mate() : env(sys_days{2026y / 12 / 27} + 21h + 30min + 15s) {}

    // The table has to be loaded and the player seated before the panel is looked up in the
    // lobby's slot. Chips and Mine are both set above zero because betting needs both. They live
    // in a singleton, so setting them here also undoes what an earlier test left behind.
    void SetUp() override {
        ASSERT_NE(env.Load(), nullptr);
        ASSERT_TRUE(env.Seat());
        panel = dynamic_cast<MatePanel*>(env.lobby->m_MatePanel.Get());
        ASSERT_NE(panel, nullptr) << "the mate panel is placed on the table and in its slot";
        DataManager& data = *DataManager::instance();
        data.pAsset.nChip = 1000;
        data.pAsset.nMine = 50;
    }
    // The mate button; the window shows once the days are answered (Feed).
    void Open() {
        // The count is taken before the click and compared as a difference, so this helper can be
        // called again for each further opening in a test.
        const int asked = env.Sent("MateInfo");
        env.Click("Bottom/Mate");
        env.env.tw.Frames(1);
        ASSERT_EQ(env.Sent("MateInfo"), asked + 1);
        ASSERT_FALSE(panel->IsOpen()) << "no window before the days have come";
    }
    void OpenWithInfo() {
        Open();
        env.Feed(kInfo);
        ASSERT_TRUE(panel->IsOpen());
    }
    std::string Text(const std::string& path) {
        engine::GameObject* object = env.Object("MatePanel/Window/" + path);
        auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
        return label ? label->text() : "<none>";
    }
    // Asks the whole parent chain, so an object that is switched on inside a hidden window counts
    // as not shown.
    bool Shown(const std::string& path) {
        engine::GameObject* object = env.Object("MatePanel/Window/" + path);
        return object && object->activeInHierarchy();
    }
    // The name must be that of an input under Tomorrow, "Count" or "Bet", since the result is
    // dereferenced without a check.
    engine::ui::InputField& Input(const char* name) {
        return *env.Object(std::string("MatePanel/Window/Days/Tomorrow/") + name)
                    ->GetComponent<engine::ui::InputField>();
    }
    // Gives an empty string while the bar is hidden, so a message left over in its label is not
    // taken for a new one.
    std::string StatusBar() {
        MsgBox* box = MsgBox::Find();
        engine::GameObject* bar = box ? box->objTab[MsgBox::TAB_BAR].Get() : nullptr;
        if (!bar || !bar->activeInHierarchy() || !box->m_Bar.labelText) return "";
        return box->m_Bar.labelText->text();
    }
    // The values are set directly but the bet goes through the button itself, so whatever holds
    // the button back is part of what the tests see.
    void Bet(const char* count, const char* stake) {
        Input("Count").SetValue(count);
        Input("Bet").SetValue(stake);
        env.Click("MatePanel/Window/Days/Tomorrow/BetBtn");
    }

    PanelWorld env;
    MatePanel* panel = nullptr;
};

TEST_F(Mate, OpeningAsksForTheDaysAndTheAnswerFillsThemWithTheCountdownWrittenOnce) {
    Open();
    EXPECT_EQ(env.Sent("MateInfo"), 1);
    EXPECT_EQ(env.Sent("BlockCountList"), 1) << "the table shows the bettor counts beside it";
    EXPECT_FALSE(Shown("MyChip/Value")) << "no blank days and no chip count of 0 before the answer";
    env.Feed(kInfo);
    ASSERT_TRUE(panel->IsOpen()) << "the answer opens the window";
    EXPECT_EQ(Text("Days/Yesterday/Block"), "Sum 6");
    EXPECT_EQ(Text("Days/Yesterday/Prize"), "5,000");
    EXPECT_EQ(Text("Days/Yesterday/Winner"), engine::ui::EscapeMarkup("[ff0000]Kim"));
    EXPECT_EQ(Text("Days/Yesterday/WinnerMine"), "1,200");
    EXPECT_EQ(Text("Days/Today/Block"), "Sum 14");
    EXPECT_EQ(Text("Days/Today/Prize"), "7,000");
    EXPECT_EQ(Text("Days/Today/MyBetCnt"), "3");
    EXPECT_EQ(Text("Days/Tomorrow/Block"), "Odd");
    EXPECT_EQ(Text("Days/Tomorrow/UserCnt"), "1,234");
    EXPECT_EQ(Text("MyChip/Value"), "1,000");
    EXPECT_EQ(Input("Count").value(), "");
    EXPECT_TRUE(Shown("Days/Tomorrow/BetBtn"));
    EXPECT_FALSE(Shown("Days/Tomorrow/Completed"));

    // The expected text is taken from the world's clock before any further frame runs, so it
    // belongs to the same moment as the answer. Five seconds later a running countdown would
    // differ from it; after closing and reopening, the new answer writes the later time.
    const engine::Clock& clock = env.env.tw.world.clock();
    const std::string answered = MatePanel::RemainText(clock.UtcNow());
    EXPECT_EQ(Text("Days/Today/RemainTime"), answered);
    env.env.tw.RunFor(5);
    EXPECT_EQ(Text("Days/Today/RemainTime"), answered) << "the countdown does not run";
    env.Click("MatePanel/Window/Close");
    env.env.tw.Frames(1);
    Open();
    env.Feed(kInfo);
    EXPECT_EQ(Text("Days/Today/RemainTime"), MatePanel::RemainText(clock.UtcNow()));
    EXPECT_NE(Text("Days/Today/RemainTime"), answered);
}

TEST_F(Mate, TheMarkerGoesOntoTomorrowsBlockOneSecondLaterOnlyForTheOpeningThatAsked) {
    Open();
    env.Feed(kInfo);
    // The two waits bracket the one-second delay: hidden at 0.9 s, shown at 1.1 s.
    env.env.tw.RunFor(0.9);
    EXPECT_FALSE(Shown("TomorrowPick"));
    env.env.tw.RunFor(0.2);
    ASSERT_TRUE(Shown("TomorrowPick"));
    const glm::vec3 block = env.lobby->GetBlockCenterPos(13);
    const glm::vec3 marker = env.Object("MatePanel/Window/TomorrowPick")->WorldPosition();
    EXPECT_NEAR(marker.x, block.x, 0.5f);
    EXPECT_NEAR(marker.y, block.y, 0.5f);

    // Closed and opened again before the second: the first answer's marker never shows.
    env.Click("MatePanel/Window/Close");
    EXPECT_FALSE(panel->IsOpen());
    Open();
    env.Feed(kInfo);
    env.Click("MatePanel/Window/Close");
    // This last opening gets no answer on purpose. The 1.5 s wait outlasts the delay started by
    // the opening before it, so a marker still pending from there would appear in this window.
    Open();
    env.env.tw.RunFor(1.5);
    EXPECT_FALSE(Shown("TomorrowPick")) << "the reopened window has had no answer yet";
}

TEST_F(Mate, WhoMayBetAndWhatTheInputsShow) {
    struct Case {
        const char* what;
        bool guest;
        int nMine;
        const char* tomorrowMyBet;
        bool possible;
    };
    // Betting needs all three at once: not a guest, some Mine, and no bet on tomorrow yet. Each of
    // the last three rows breaks just one of them.
    const Case cases[] = {
        {"a cash player with Mine and no bet yet", false, 50, "0", true},
        {"a cash player with no Mine", false, 0, "0", false},
        {"a player who bet on tomorrow already", false, 50, "300", false},
        {"a guest", true, 50, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataManager& data = *DataManager::instance();
        data.IS_GUEST = c.guest;
        data.pAsset.nMine = c.nMine;
        Open();
        std::string info = kInfo;
        // Replaces the 23 characters of tomorrow's zero count and bet, a pair that occurs once in
        // the answer. A bet of "300" turns it into a count of 7 and a bet of 300; a bet of "0"
        // leaves it as it was.
        info.replace(info.find(R"("nMyCount":0,"nMyBet":0)"), 23,
                     std::string(R"("nMyCount":)") + (c.tomorrowMyBet[0] == '0' ? "0" : "7") +
                         R"(,"nMyBet":)" + c.tomorrowMyBet);
        env.Feed(info);
        EXPECT_EQ(panel->IsBetPossible(), c.possible);
        EXPECT_EQ(Shown("Days/Tomorrow/BetBtn"), c.possible);
        EXPECT_EQ(Shown("Days/Tomorrow/Completed"), !c.possible);
        EXPECT_EQ(Input("Count").enabled(), c.possible);
        EXPECT_EQ(Shown("Days/Tomorrow/Guest"), c.guest);
        // A bet already made is shown in the same inputs, which are then disabled.
        if (c.tomorrowMyBet[0] != '0') {
            EXPECT_EQ(Input("Count").value(), "7");
            EXPECT_EQ(Input("Bet").value(), "300");
        }
        // The window is closed so that the next case opens it afresh, and the guest flag is put
        // back because the singleton outlives this test.
        env.Click("MatePanel/Window/Close");
        data.IS_GUEST = false;
    }
}

TEST_F(Mate, ABetSendsWhatWasTypedOnceAndIsAnsweredIntoTheBetState) {
    Open();
    env.Feed(kInfo);
    // What is no whole number cannot be sent.
    for (const auto& [count, stake] : {std::pair{"", "100"}, {"5", "1.5"}, {"abc", "100"}}) {
        SCOPED_TRACE(std::string(count) + " / " + stake);
        Bet(count, stake);
        EXPECT_EQ(StatusBar(), MatePanel::kInvalidNumber);
        EXPECT_EQ(env.Sent("MateBet"), 0);
    }
    // Any whole number goes to the server as typed, which judges the bet: each refusal frees the
    // button for the next.
    struct Sent {
        const char* count;
        const char* stake;
        int nMyCount, nMyBetChip;
    };
    // None of these is judged on the client: zero, a negative count and a stake far above the
    // 1,000 chips held all go out unchanged. The refusal fed at the end of each round is needed,
    // as the next bet would otherwise be held back by the one still in flight.
    for (const Sent& c :
         {Sent{"0", "100", 0, 100}, Sent{"-3", "100", -3, 100}, Sent{"5", "1234567890", 5, 1'234'567'890}}) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.stake);
        const int before = env.Sent("MateBet");
        Bet(c.count, c.stake);
        ASSERT_EQ(env.Sent("MateBet"), before + 1);
        EXPECT_EQ((*env.LastSent("MateBet"))["Data"]["nMyCount"], c.nMyCount);
        EXPECT_EQ((*env.LastSent("MateBet"))["Data"]["nMyBetChip"], c.nMyBetChip);
        env.Feed(R"({"Cmd":"MateBet","szError":"Invalid bet"})");
    }
    // Emptying the record restarts the counts, so the checks below can use plain totals.
    env.sent.clear();

    Bet("5", "100");
    ASSERT_EQ(env.Sent("MateBet"), 1);
    EXPECT_EQ((*env.LastSent("MateBet"))["Data"]["nMyCount"], 5);
    EXPECT_EQ((*env.LastSent("MateBet"))["Data"]["nMyBetChip"], 100);
    // A second press before the answer sends nothing.
    Bet("5", "100");
    EXPECT_EQ(env.Sent("MateBet"), 1);

    // A refusal leaves betting open and frees the button; Return in an input bets as well.
    env.Feed(R"({"Cmd":"MateBet","szError":"Not enough Mine"})");
    EXPECT_TRUE(panel->IsBetPossible());
    // The click gives the input the focus that the Return key goes to, and the key takes effect in
    // the next frame. The inputs still hold 5 and 100 from the refused bet.
    env.Click("MatePanel/Window/Days/Tomorrow/Bet");
    engine::ui::UISystem::Of(env.env.tw.world).InjectKey(engine::ui::Key::Return);
    env.env.tw.Frames(1);
    EXPECT_EQ(env.Sent("MateBet"), 2);
    // The chips shown afterwards come from this answer's asset, 900 in place of 1,000.
    env.Feed(R"({"Cmd":"MateBet","Data":{"pAsset":{"nChip":900,"nMine":50}}})");
    EXPECT_FALSE(panel->IsBetPossible());
    EXPECT_TRUE(Shown("Days/Tomorrow/Completed"));
    EXPECT_EQ(Text("MyChip/Value"), "900");
}

TEST_F(Mate, WithoutChipsTheBetIsRefusedAndALostAnswerFreesTheButtonAfterItsTime) {
    Open();
    env.Feed(kInfo);
    // The chips are read when the button is pressed, so changing them after the answer is enough.
    // The refused press does not count as a bet in flight: once there are chips again, the next
    // one is sent at once.
    DataManager::instance()->pAsset.nChip = 0;
    Bet("5", "100");
    EXPECT_EQ(StatusBar(), MatePanel::kNotEnoughChip);
    EXPECT_EQ(env.Sent("MateBet"), 0);

    DataManager::instance()->pAsset.nChip = 1000;
    Bet("5", "100");
    EXPECT_EQ(env.Sent("MateBet"), 1);
    // No answer is fed, so only the passing of the guard's timeout can free the button. The extra
    // half second puts the next press clearly beyond it.
    env.env.tw.RunFor(InFlightGuard::kDefaultTimeoutSeconds + 0.5);
    Bet("5", "100");
    EXPECT_EQ(env.Sent("MateBet"), 2);
}

TEST_F(Mate, TheNumberPadTypesIntoTheTouchedInputAndClearStartsANewNumber) {
    // Set before opening, since the pad is expected as soon as the window shows. It is a global
    // flag and is cleared again at the end for the tests that follow.
    Global::instance()->IS_CANT_INPUT = true;
    Open();
    env.Feed(kInfo);
    EXPECT_TRUE(Shown("NumberPad"));
    // No target yet: a key does nothing.
    env.Click("MatePanel/Window/NumberPad/Num_3");
    EXPECT_EQ(Input("Count").value(), "");

    env.Click("MatePanel/Window/Days/Tomorrow/Count");
    env.env.tw.Frames(1);
    for (const char* key : {"Num_1", "Num_2", "Num_0"})
        env.Click(std::string("MatePanel/Window/NumberPad/") + key);
    EXPECT_EQ(Input("Count").value(), "120");
    // Clear only marks the number as finished: the next digit replaces the text, so 5 after "120"
    // gives "5" and not "1205".
    env.Click("MatePanel/Window/NumberPad/Clear");
    EXPECT_EQ(Input("Count").value(), "120") << "the field keeps its text until the next digit";
    env.Click("MatePanel/Window/NumberPad/Num_5");
    EXPECT_EQ(Input("Count").value(), "5");

    // Touching the other input moves the pad's target there, and what was typed into the first
    // stays.
    env.Click("MatePanel/Window/Days/Tomorrow/Bet");
    env.env.tw.Frames(1);
    env.Click("MatePanel/Window/NumberPad/Num_9");
    EXPECT_EQ(Input("Bet").value(), "9");
    EXPECT_EQ(Input("Count").value(), "5");
    Global::instance()->IS_CANT_INPUT = false;
}

TEST_F(Mate, TheHistoryIsAskedOncePerOpeningAndAgainAfterAnEmptyAnswer) {
    Open();
    env.Feed(kInfo);
    env.Click("MatePanel/Window/HistoryTab");
    EXPECT_TRUE(Shown("History"));
    EXPECT_TRUE(Shown("BetTab"));
    EXPECT_FALSE(Shown("HistoryTab"));
    EXPECT_EQ(env.Sent("MateHistory"), 1);
    EXPECT_EQ((*env.LastSent("MateHistory"))["Data"]["nCount"], 24);
    env.Feed(R"({"Cmd":"MateHistory","Data":{"pRounds":[]}})");

    env.Click("MatePanel/Window/BetTab");
    EXPECT_FALSE(Shown("History"));
    env.Click("MatePanel/Window/HistoryTab");
    EXPECT_EQ(env.Sent("MateHistory"), 2) << "an empty answer lets the next click ask again";
    env.Feed(
        R"({"Cmd":"MateHistory","Data":{"pRounds":[)"
        R"({"nRound":32,"szDate":"2026-12-26 00:00:00","nPrize":5000,"nBlockNo":23,"nCount":4,"szWinner":"Kim","nWinnerCount":4,"nWinnerBet":1200,"nUserCnt":9},)"
        R"({"nRound":31,"szDate":"2026-12-25 00:00:00","nPrize":123456,"nBlockNo":52,"nCount":0,"szWinner":"","nWinnerCount":0,"nWinnerBet":0,"nUserCnt":3}]}})");
    engine::GameObject* grid = env.Object("MatePanel/Window/History/List/Grid");
    ASSERT_EQ(grid->children().size(), 2u);
    EXPECT_EQ(grid->children()[0]->name(), "12-26");
    EXPECT_EQ(grid->children()[1]->GetComponent<MateSlot>()->labelPrize->text(), "123,456");
    EXPECT_EQ(grid->children()[1]->GetComponent<MateSlot>()->labelBlock->text(), "Triple 2");

    env.Click("MatePanel/Window/BetTab");
    env.Click("MatePanel/Window/HistoryTab");
    EXPECT_EQ(env.Sent("MateHistory"), 2) << "held for this opening";

    // A new opening asks again and replaces the rows.
    env.Click("MatePanel/Window/Close");
    OpenWithInfo();
    env.Click("MatePanel/Window/HistoryTab");
    EXPECT_EQ(env.Sent("MateHistory"), 3);
    env.env.tw.Frames(1);
    // The old rows are hidden, not destroyed: the grid's list is empty while its children are
    // still there to be used again.
    EXPECT_TRUE(grid->GetComponent<engine::ui::Grid>()->GetChildList().empty());
    // Its answer shows the rows kept from the last one for its days.
    const engine::InstanceId first = grid->children()[0]->GetInstanceID();
    env.Feed(
        R"({"Cmd":"MateHistory","Data":{"pRounds":[)"
        R"({"nRound":33,"szDate":"2026-12-27 00:00:00","nPrize":7,"nBlockNo":23,"nCount":1,"szWinner":"","nWinnerCount":0,"nWinnerBet":0,"nUserCnt":1}]}})");
    const std::vector<engine::GameObject*> shown = grid->GetComponent<engine::ui::Grid>()->GetChildList();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetInstanceID(), first);
    EXPECT_EQ(shown[0]->name(), "12-27");
    EXPECT_EQ(shown[0]->GetComponent<MateSlot>()->labelPrize->text(), "7");
}

// A day's block text is the table's, as the history rows show it: "-" for a block the table
// lacks, 0 among them.
TEST_F(Mate, ADayWithoutABlockOfTheTableShowsADash) {
    Open();
    std::string info = kInfo;
    // Each search text is 13 characters long and occurs once, so every day gets its own
    // replacement: 0 for yesterday and tomorrow, and 999, a number the table does not have, for
    // today.
    info.replace(info.find(R"("nBlockNo":23)"), 13, R"("nBlockNo":0)");
    info.replace(info.find(R"("nBlockNo":31)"), 13, R"("nBlockNo":999)");
    info.replace(info.find(R"("nBlockNo":13)"), 13, R"("nBlockNo":0)");
    env.Feed(info);
    EXPECT_EQ(Text("Days/Yesterday/Block"), "-");
    EXPECT_EQ(Text("Days/Today/Block"), "-");
    EXPECT_EQ(Text("Days/Tomorrow/Block"), "-");
}

TEST_F(Mate, AHistoryAskedByAnEarlierOpeningIsNotAppendedToTheNewOne) {
    const std::string history =
        R"({"Cmd":"MateHistory","Data":{"pRounds":[)"
        R"({"nRound":32,"szDate":"2026-12-26 00:00:00","nPrize":5000,"nBlockNo":23,"nCount":4,"szWinner":"Kim","nWinnerCount":4,"nWinnerBet":1200,"nUserCnt":9},)"
        R"({"nRound":31,"szDate":"2026-12-25 00:00:00","nPrize":100,"nBlockNo":52,"nCount":0,"szWinner":"","nWinnerCount":0,"nWinnerBet":0,"nUserCnt":3}]}})";
    OpenWithInfo();
    env.Click("MatePanel/Window/HistoryTab");
    env.Click("MatePanel/Window/Close");
    OpenWithInfo();
    env.Click("MatePanel/Window/HistoryTab");
    // Closing with the first request unanswered does not block the second opening from asking, so
    // two answers are now on their way.
    ASSERT_EQ(env.Sent("MateHistory"), 2);
    // The first opening's answer, then the second's.
    env.Feed(history);
    // Both answers carry the same two rounds. Two rows, not four, must remain after both have
    // come.
    env.Feed(history);
    env.env.tw.Frames(1);
    EXPECT_EQ(env.Object("MatePanel/Window/History/List/Grid")->children().size(), 2u);
}

TEST_F(Mate, ThePoolBroadcastIsAppliedWhileTheWindowIsHidden) {
    Open();
    env.Feed(kInfo);
    env.Click("MatePanel/Window/Close");
    env.Feed(R"({"Cmd":"BroadMateBet","Data":{"nPrize":9100,"nUserCnt":1300}})");
    // No new answer is fed after this opening, so the 1,300 can only come from the broadcast; the
    // earlier answer said 1,234. The label can be read although the window itself is still hidden.
    Open();
    EXPECT_EQ(Text("Days/Tomorrow/UserCnt"), "1,300");
    // Closing hides the table's bettor counts and the mate marker with the window.
    EXPECT_FALSE(env.Object("Board/MateBlock")->activeSelf());
}

} // namespace
