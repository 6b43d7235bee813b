/*
 * Loads the full table scene and steers LobbyManager by handing it server answers, changing the
 * shared player data or letting the test clock run, then reads the labels, panels and blocks it
 * changed. TableWorld loads the scene and its Connect seats the player. SeatedTable does both and
 * then notes the command of each request before passing it on to the emulated server, so a case
 * can check what was sent as well as what was shown. Cases that need no seated player, or that
 * check the seating itself, use TableWorld alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "foundation/PlayerPrefsManager.h"
#include "platform/core/Json.h"
#include "platform/ui/Sprite.h"
#include "table/Block.h"
#include "table/ChatWindow.h"
#include "tests/table/TableFixture.h"

namespace {

using table_testing::TableWorld;
using table_testing::UtcDate;

// A seated table whose requests are recorded on their way to the emulator.
class SeatedTable {
public:
    // Stops quietly when loading or connecting fails and leaves seated false, so a test must
    // assert on that flag before it touches the lobby.
    SeatedTable() {
        lobby = env.Load();
        if (lobby && env.Connect()) {
            seated = true;
            ServerManager* server = env.server;
            // Hooked in after Connect, so the requests that seated the player are not in the list;
            // a later "GotoRoom" therefore counts as the first. The callback keeps a pointer to
            // this object, which must not be copied or moved.
            WebSocketManager::instance()->m_Parser.SetEmulator([this, server](const std::string& text) {
                // A request without a "Cmd" is noted as an empty string, so the list still has one
                // entry for each request.
                cmds.push_back(engine::ParseJson<wire::Json>(text).value("Cmd", std::string()));
                // The text still goes to the emulated server, so requests are answered as they
                // would be without the recording.
                server->Parse(text);
            });
        }
    }
    // Counts since the table was seated. Where play may already have sent the command, take the
    // count before the step and compare the difference.
    int Sent(const std::string& cmd) const {
        return static_cast<int>(std::count(cmds.begin(), cmds.end(), cmd));
    }
    // Returns a copy, so lines added later do not disturb a loop over it, and an empty list when
    // the window has no list widget.
    std::vector<std::string> AllLines() const {
        auto* list = lobby->m_ChatWindow->tlAll.Get();
        return list ? std::vector<std::string>(list->lines().begin(), list->lines().end())
                    : std::vector<std::string>{};
    }
    // Looks for a part of a line, because the chat lines may carry more than the text a test asks
    // for.
    bool Logged(const std::string& part) const {
        for (const std::string& line : AllLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    TableWorld env;
    LobbyManager* lobby = nullptr;
    bool seated = false;
    std::vector<std::string> cmds;
};

TEST(TableHub, TheDirectStartWithTheEmulatorSeatsThePlayerOnceTheSwitchIsTurned) {
    TableWorld env;
    LobbyManager* lobby = env.Load();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(Global::LOBBY_START);
    EXPECT_TRUE(env.global().IS_EMUL_SERVER);
    EXPECT_FALSE(env.data().IS_GUEST);
    // The name is already in the player data here, while the top bar goes on showing "Guest" until
    // the table is entered.
    EXPECT_EQ(env.data().USER_NICKNAME, "User_1");
    // The operator login of the start step stays unanswered: nobody sits yet.
    EXPECT_EQ(lobby->m_eStatus, PlayStatusType::T_Ready);
    EXPECT_EQ(lobby->m_Top.labelNickname->text(), "Guest");
    EXPECT_FALSE(env.Seated());

    ASSERT_TRUE(env.Connect());
    EXPECT_EQ(lobby->m_Top.labelNickname->text(), "User_1");
    EXPECT_EQ(lobby->m_Top.labelMyChip->text(), "10,000");
    EXPECT_EQ(lobby->m_mapBlock.size(), 33u);
    // The log counts tables from 0 and the chat line from 1, so both lines speak of the same
    // table.
    EXPECT_TRUE(env.log.Contains("> Table 0 entered"));
    const auto& lines = lobby->m_ChatWindow->tlAll->lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("[00AAAA]Sit at Table 1[-]"), std::string::npos) << lines.back();
}

TEST(TableHub, TheTableSetUpFollowsTheAnsweredPhase) {
    SeatedTable t;
    ASSERT_TRUE(t.seated);
    struct Case {
        PlayStatusType answered;
        PlayStatusType phase;
        const char* wait; // null: the wait panel stays as it was
    };
    // The first row is the one where the phase differs from the answer: a player who enters during
    // S_Bet_Prolog goes straight on to S_Bet_User.
    const Case cases[] = {
        {PlayStatusType::S_Bet_Prolog, PlayStatusType::S_Bet_User, nullptr},
        {PlayStatusType::S_Result, PlayStatusType::S_Result, "Compensating for Bets"},
        {PlayStatusType::S_Lotto, PlayStatusType::S_Lotto, "Drawing Lotto"},
        {PlayStatusType::S_Ranking, PlayStatusType::S_Ranking, "Rewarding Ranker"},
        {PlayStatusType::Stop, PlayStatusType::Stop, nullptr},
    };
    for (const Case& c : cases) {
        // Closed before each case, so a panel opened by the row before cannot pass for one opened
        // by this answer.
        t.lobby->objWaitPanel->SetActive(false);
        pktGotoRoomAck ack;
        ack.eStatus = c.answered;
        ack.nSecondToBet = 7;
        // No frame runs between this reading and the call, so the deadline can be compared
        // exactly: 7 seconds to bet give now + 7.
        const double now = t.env.tw.world.clock().time();
        t.lobby->OnGotoRoom(ack);
        EXPECT_EQ(t.lobby->m_eStatus, c.phase) << static_cast<int>(c.answered);
        EXPECT_EQ(t.lobby->objWaitPanel->activeSelf(), c.wait != nullptr);
        if (c.wait) {
            EXPECT_EQ(t.lobby->labelWaitMsg->text(), c.wait);
        }
        if (c.answered == PlayStatusType::S_Bet_Prolog) {
            EXPECT_DOUBLE_EQ(t.lobby->DT_BET_DEADLINE, now + 7);
        }
    }
}

TEST(TableHub, AReconnectMidRoundRestoresTheStakesOnceAndSumsThePlayersTotal) {
    SeatedTable t;
    ASSERT_TRUE(t.seated);
    pktGotoRoomAck ack;
    ack.eStatus = PlayStatusType::S_Bet_Prolog;
    ack.nSecondToBet = 5;
    // Rows are block number and amount. Block 99 is in both lists to show that an unknown number
    // is passed over without spoiling the rows around it.
    ack.TotalBet = {{11, 1230}, {12, 40}, {99, 500}};
    ack.myBet = {{11, 300}, {12, 20}, {99, 7}};
    t.lobby->OnGotoRoom(ack);
    Block* small = *t.lobby->m_mapBlock.find(11);
    // Kept to compare with the count after the second answer; the stacks must be replaced, not
    // added to.
    const int chips = small->m_nChipCnt;
    EXPECT_GT(chips, 0);
    // The same answer again (a second reconnect) lays the same stacks, not twice as many.
    t.lobby->OnGotoRoom(ack);
    EXPECT_EQ(small->m_nChipCnt, chips);
    EXPECT_EQ(small->m_nBlockBet, 1230);
    EXPECT_EQ(small->m_nMyBet, 300);
    // The player's own stake also becomes the auto bet of the block, which is what the next round
    // would repeat.
    EXPECT_EQ(small->m_nAutoBet, 300);
    // Block 99 is not on this table: skipped, and its stake is not counted.
    EXPECT_DOUBLE_EQ(t.env.data().MY_BET_CHIP, 320);
    // 300 on block 11 plus 20 on block 12; the 7 on block 99 is left out.
    EXPECT_EQ(t.lobby->labelMyBet->text(), "320");

    // A bet's answer shows the round total in the same form as the entry.
    WebSocketManager::instance()->m_Parser.OnMessageReceived(
        R"({"Cmd":"BlockBet","Data":{"nBlockNo":11,"nMyBlockBet":1300,"nMyTotalBet":1320,"nMyChip":9000}})");
    EXPECT_EQ(small->m_nMyBet, 1300);
    EXPECT_EQ(t.lobby->labelMyBet->text(), "1,320");
    // The older answer takes the total back from 1,320 to 320, which shows that entering sets the
    // sum anew from its own rows instead of adding to it.
    t.lobby->OnGotoRoom(ack);
    EXPECT_EQ(t.lobby->labelMyBet->text(), "320");
}

TEST(TableHub, AReconnectKeepsTheAutoBetsAndTheNextRoundRepeatsThem) {
    SeatedTable t;
    ASSERT_TRUE(t.seated);
    t.lobby->tgAutoBet->Set(true);
    Block* small = *t.lobby->m_mapBlock.find(11);
    Block* odd = *t.lobby->m_mapBlock.find(13);
    odd->m_nAutoBet = 200; // the last confirmed bet of an earlier round
    // The table answers again without leaving it; its own-bet rows name block 11 only.
    pktGotoRoomAck ack;
    // A phase without betting, so the next round's start is still to come and can be waited for
    // below.
    ack.eStatus = PlayStatusType::S_Result;
    ack.myBet = {{11, 300}};
    t.lobby->OnGotoRoom(ack);
    // Block 13 has no row in the answer, so its auto bet of 200 must survive, while block 11 takes
    // over the 300 from its row.
    EXPECT_EQ(odd->m_nAutoBet, 200);
    EXPECT_EQ(small->m_nAutoBet, 300);
    // A kept auto bet is not a stake: nothing lies on block 13 in this round until the bet is sent
    // again.
    EXPECT_EQ(odd->m_nMyBet, 0);
    EXPECT_TRUE(t.lobby->tgAutoBet->value());

    const int before = t.Sent("BlockBet");
    // Lets the table play on until betting opens; the limit of 60 makes the test fail instead of
    // running without end.
    ASSERT_TRUE(t.env.tw.RunUntil([&] { return t.lobby->m_eStatus == PlayStatusType::S_Bet_User; }, 60));
    // Leaves time for the requests to go out and for their answers to come back, since the stakes
    // are checked next.
    t.env.tw.RunFor(0.5);
    EXPECT_EQ(t.Sent("BlockBet") - before, 2) << "both auto bets go out at the next round start";
    // The stakes of the new round match the auto bets, 300 and 200, so the amounts were repeated
    // and not just the number of requests.
    EXPECT_EQ(small->m_nMyBet, 300);
    EXPECT_EQ(odd->m_nMyBet, 200);
}

TEST(TableHub, TheChipUnitStaysWhenTheRoomHasItElseTheFirstOfTheListIsUsedUnstored) {
    SeatedTable t;
    ASSERT_TRUE(t.seated);
    struct Case {
        int stored;
        int unit;
    };
    // 1 is not among the room's units, so the first of the list, 10, is used; 100 and 1000 are and
    // stay as they are.
    for (Case c : {Case{1, 10}, Case{100, 100}, Case{1000, 1000}}) {
        PlayerPrefsManager::CHIP_UNIT(c.stored);
        t.lobby->m_nBetChipUnit = c.stored;
        t.lobby->SetChipUnits({10, 100, 1000});
        EXPECT_EQ(t.lobby->m_nBetChipUnit, c.unit) << c.stored;
        // The stored choice is untouched even when another unit is in use, so a room that does
        // offer it can still go back to it.
        EXPECT_EQ(PlayerPrefsManager::CHIP_UNIT(), c.stored);
        std::vector<std::string> shown, on;
        // Collects the visible toggles and the ones switched on, to check that the room's list is
        // shown in full and that just the unit in use is on.
        for (const auto& toggle : t.lobby->m_tgChipUnitList) {
            if (toggle->gameObject().activeSelf()) shown.push_back(toggle->gameObject().name());
            if (toggle->value()) on.push_back(toggle->gameObject().name());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"10", "100", "1000"}));
        EXPECT_EQ(on, (std::vector<std::string>{std::to_string(c.unit)}));
    }
    // A room without a chip list changes nothing.
    t.lobby->SetChipUnits({});
    // 1000 is left over from the last case above, so an empty list must not fall back to some
    // first unit.
    EXPECT_EQ(t.lobby->m_nBetChipUnit, 1000);

    // A player's click picks and stores the unit.
    auto* hundred = t.env.Widget<engine::ui::Toggle>("UI Root/Table/Bottom/ChipUnits/100");
    ASSERT_NE(hundred, nullptr);
    // Goes through the widget as a player's press does. Unlike the choice made by SetChipUnits,
    // this one is written to the preferences.
    hundred->OnPointerClick({});
    EXPECT_EQ(t.lobby->m_nBetChipUnit, 100);
    EXPECT_EQ(PlayerPrefsManager::CHIP_UNIT(), 100);
}

// Picture 4 covers the night across midnight: it is shown at 20:00 and still at 06:59, while 08:59
// gives 1, 12:00 gives 2 and 17:00 gives 3.
TEST(TableHub, TheDayTimeBackgroundFollowsTheLocalHour) {
    struct Case {
        int hour, minute;
        long offset; // the device's time zone, seconds from UTC
        int n;
    };
    // 23:59 UTC on a UTC+9 device is 08:59 there.
    for (Case c : {Case{8, 59, 0, 1}, Case{23, 59, 9 * 3600, 1}, Case{12, 0, 0, 2}, Case{17, 0, 0, 3},
                   Case{20, 0, 0, 4}, Case{6, 59, 0, 4}}) {
        // A new world for each case, because the background is checked straight after loading,
        // with no frame run in between.
        TableWorld env(UtcDate(c.hour, c.minute), c.offset);
        LobbyManager* lobby = env.Load();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(lobby->sprDayTime->spriteName(), "BackGround_BG_" + std::to_string(c.n))
            << c.hour << ":" << c.minute;
        // The extra effect object belongs to picture 4 and must be off with the other three.
        EXPECT_EQ(lobby->objDayTimeEffct4->activeSelf(), c.n == 4) << c.hour;
    }
}

TEST(TableHub, TheNoticesFirstBracketedTimeIsShownInLocalTime) {
    struct Case {
        const char* notice;
        long offset;
        const char* shown;
    };
    // Notices are written in UTC+9 time. For a device on UTC, 14:30 becomes 5:30, without a
    // leading zero, and 05:10 goes back past midnight to 20:10. The first time found is replaced
    // wherever the same text appears again, so both [14:30] change and [16:00] stays. Brackets
    // without digits, or without an end, are left as they are.
    const Case cases[] = {
        {"Maintenance [14:30] to [16:00], from [14:30]", 0, "Maintenance [5:30] to [16:00], from [5:30]"},
        {"Maintenance [14:30]", 9 * 3600, "Maintenance [14:30]"},
        {"Maintenance [05:10]", 0, "Maintenance [20:10]"},
        {"[Notice] the table opens", 0, "[Notice] the table opens"},
        {"[Notice] at [ab:cd]", 0, "[Notice] at [ab:cd]"},
        {"Soon: [14:30", 0, "Soon: [14:30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LobbyManager::RewriteNoticeTime(c.notice, c.offset), c.shown) << c.notice;

    TableWorld env(UtcDate(), 0);
    // Set before loading, since the label is read without running a frame.
    Global::REMOTE_INFORM = "Maintenance [14:30]";
    LobbyManager* lobby = env.Load();
    // Cleared before the assertion, so that even a failed load does not leave the notice behind
    // for the next test.
    Global::REMOTE_INFORM.reset();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->labelInform->gameObject().activeSelf());
    EXPECT_EQ(lobby->labelInform->text(), "Maintenance [5:30]");
}

TEST(TableHub, TheTicketCountShowsUpTo99AndATildeBeyond) {
    SeatedTable t;
    ASSERT_TRUE(t.seated);
    struct Case {
        std::size_t tickets;
        bool shown;
        const char* text;
    };
    // The row with no tickets comes last, after the label has been visible, so it must really be
    // hidden again. Its text is not checked, because nobody sees it.
    for (Case c :
         {Case{150, true, "~"}, Case{100, true, "~"}, Case{99, true, "99"}, Case{0, false, nullptr}}) {
        // Identical tickets will do, as the label depends on how many there are.
        t.env.data().nLottosList.assign(c.tickets, DataManager::LottoTicket{1, 2, 3, 4});
        t.lobby->UpdateLottoInfo();
        EXPECT_EQ(t.lobby->m_Lotto.labelMyPaper->gameObject().activeSelf(), c.shown) << c.tickets;
        if (c.text) {
            EXPECT_EQ(t.lobby->m_Lotto.labelMyPaper->text(), c.text);
        }
    }
}

TEST(TableHub, TheRankerAutoResetNeedsHalfAnHourBeforeTheShowAndTheAutoStopSwitchesAutoBetOff) {
    SeatedTable t;
    ASSERT_TRUE(t.seated);
    DataManager& data = t.env.data();
    engine::World& world = t.env.tw.world;
    struct Case {
        int minutesAway;
        bool reset;
    };
    // 20 minutes is too close to the show for a reset and 45 is far enough; the limit lies at half
    // an hour.
    for (Case c : {Case{20, false}, Case{45, true}}) {
        // The data is filled anew for each case, because a reset overwrites the scores and counts
        // that the check compares with.
        data.bRevival_Profit = true;
        data.m_bRankerAutoReset = true;
        data.DT_RANKER_ANNOUNCE = world.clock().LocalNow() + std::chrono::minutes(c.minutesAway);
        data.pRankerLives = {pktRankLive{}, pktRankLive{}};
        data.pRankerLives[0].nScore = 99;
        data.pRankerLives[0].nStageCnt = 12;
        data.pRankerLives[1].nScore = 5;
        // Taken right before the call, so the difference shows whether this call told the server.
        const int sent = t.Sent("RankerReset");
        t.lobby->JobRankerLive();
        EXPECT_EQ(data.pRankerLives[0].nScore, c.reset ? 0 : 99) << c.minutesAway;
        EXPECT_EQ(data.pRankerLives[0].nStageCnt, c.reset ? 0 : 12);
        EXPECT_EQ(data.pRankerLives[1].nScore, 5) << "a kind-2 score of 0 or more is kept";
        EXPECT_EQ(t.Sent("RankerReset") - sent, c.reset ? 1 : 0);
        EXPECT_EQ(t.lobby->m_Ranker.objAutoResetMark->activeSelf(), c.reset);
    }

    // In overall loss with the automatic stop on, both kinds valid and full: auto bet goes off.
    data.m_bRankerAutoReset = false;
    // From here the other automatic is tested alone: the reset is off and the stop is on.
    data.m_bRankerAutoStop = true;
    data.RANKER_INFO.nTotalPrize = 0;
    data.pRankerLives[0] = pktRankLive{};
    data.pRankerLives[0].nScore = 500;
    data.pRankerLives[0].nStageCnt = 100;
    data.pRankerLives[1].nScore = 5;
    data.pRankerLives[1].nStageCnt = 120;
    // Auto bet is switched on and a stake of 300 is set first, so the checks below can tell that
    // the stop cleared the toggle, the stored preference and the block's amount.
    t.lobby->tgAutoBet->Set(true);
    (*t.lobby->m_mapBlock.find(11))->m_nAutoBet = 300;
    t.lobby->JobRankerLive();
    EXPECT_FALSE(t.lobby->tgAutoBet->value());
    EXPECT_FALSE(PlayerPrefsManager::AUTO_BET());
    EXPECT_EQ((*t.lobby->m_mapBlock.find(11))->m_nAutoBet, 0);
    // The first kind's score is kept in hundredths, so 500 reads 5.00, while the second is shown
    // as the whole number 5. The counts 100 and 120 follow in brackets, and scores and counts
    // alike carry the [s] marks.
    EXPECT_EQ(t.lobby->m_Ranker.labelLive->text(), "[s]5.00[/s]([s]100[/s]) [s]5[/s]([s]120[/s]) ");
}

TEST(TableHub, LeavingRaisesTheRoomSequenceStopsTheRoutinesAndTellsTheServer) {
    SeatedTable t;
    ASSERT_TRUE(t.seated);
    int ticks = 0;
    // The counter is passed as a parameter and not captured: the lambda object is gone after this
    // statement, and a coroutine that used its captures later would read freed memory. The
    // variable itself outlives the routine's use of it.
    t.lobby->StartCoroutine([](int& n) -> engine::Routine {
        for (;;) {
            ++n;
            co_await engine::NextFrame{};
        }
    }(ticks));
    t.lobby->m_bChipInPlaying = true;
    const int seq = t.lobby->m_nRoomSeq;
    // Lets the routine count for a moment first; without that, the unchanged count after leaving
    // would prove nothing.
    t.env.tw.Frames(2);
    ASSERT_GT(ticks, 0);

    t.lobby->RoomInOut(true, true);
    const int after = ticks;
    t.env.tw.Frames(3);
    // Three more frames without a tick show that leaving stopped a routine which would otherwise
    // run forever.
    EXPECT_EQ(ticks, after);
    EXPECT_EQ(t.lobby->m_nRoomSeq, seq + 1);
    EXPECT_FALSE(t.lobby->m_bChipInPlaying);
    EXPECT_EQ(t.Sent("LeaveRoom"), 1);
    EXPECT_TRUE(t.Logged("[FFA200]Rise from the Table 1[-]"));

    // Back in: a new room entry.
    t.lobby->RoomInOut(false, false);
    EXPECT_EQ(t.Sent("GotoRoom"), 1);
}

TEST(TableHub, TheBackKeyClosesTheFirstOpenPanelAtTheFramePoint) {
    TableWorld env;
    LobbyManager* lobby = env.Load();
    ASSERT_NE(lobby, nullptr);
    lobby->OpenPanel(lobby->m_GiftPanel);
    lobby->OpenPanel(lobby->m_MorePanel);
    EXPECT_FALSE(lobby->m_MorePanel.IsOpen()) << "opened at the frame point, not inside the call";
    env.tw.Frames(1);
    ASSERT_TRUE(lobby->m_MorePanel.IsOpen());
    ASSERT_TRUE(lobby->m_GiftPanel.IsOpen());

    // Two presses in one frame close More, then Gift (the order of the list, not of opening).
    EXPECT_TRUE(lobby->DoEscape());
    // The first press has not closed anything yet, as the next line shows, so the second must pass
    // over a panel already due to close and take the next one.
    EXPECT_TRUE(lobby->DoEscape());
    EXPECT_TRUE(lobby->m_MorePanel.IsOpen());
    env.tw.Frames(1);
    EXPECT_FALSE(lobby->m_MorePanel.IsOpen());
    EXPECT_FALSE(lobby->m_GiftPanel.IsOpen());
    // With nothing left to close, the press is reported as unused and the panel stack is empty.
    EXPECT_FALSE(lobby->DoEscape());
    EXPECT_EQ(lobby->m_PanelStack.Top(), nullptr);
}

} // namespace
