// The round in the program's table scene, driven by the round's messages as the link hands them
// over: the countdown and its bell, the move into the betting phase, the dice presentation's
// timeline, the result table, the prize chips, the big wins, leaving mid-presentation and the
// small/big balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emulator/EmulWire.h"
#include "foundation/NoticePanel.h"
#include "link/WebSocketManager.h"
#include "platform/device/Vibration.h"
#include "table/ChatWindow.h"
#include "table/DiceControl.h"
#include "table/DiceLog.h"
#include "tests/table/RoundFixture.h"

namespace {

using round_testing::Dice;
using round_testing::Result;
using round_testing::RoundTest;

// Reads the countdown sprites in array order, which runs from the ones digit upwards: 12 comes
// back as 2, 1, blank. A missing sprite yields "?", so the result keeps its length and the
// comparison fails visibly.
std::vector<std::string> Digits(LobbyManager& lobby) {
    std::vector<std::string> out;
    for (auto& sprite : lobby.m_BetTimer.sprTimes)
        out.push_back(sprite ? sprite->spriteName() : "?");
    return out;
}

// An unset list and a list without lines both give an empty string, so a caller's text search
// simply finds nothing.
std::string LastLine(const engine::Handle<engine::ui::TextList>& list) {
    return list && !list->lines().empty() ? list->lines().back() : std::string();
}

TEST_F(RoundTest, CountdownDigitsBellAndEpilogue) {
    ASSERT_EQ(lobby->m_BetTimer.sprTimes.size(), 3u);
    const std::string blank = "digital_Num_Empty";
    struct Case {
        double left;
        std::vector<std::string> digits;
        int bells;
        PlayStatusType phase;
    };
    // The digits show whole seconds, rounded down: 12.4 reads 12 and 2.5 reads 2. Below one second
    // the phase moves on and the digits are blank, without a bell.
    const std::vector<Case> cases = {
        {12.4, {"digital_Num_2", "digital_Num_1", blank}, 0, PlayStatusType::S_Bet_User},
        {2.5, {"digital_Num_2", blank, blank}, 1, PlayStatusType::S_Bet_User},
        {0.9, {blank, blank, blank}, 0, PlayStatusType::S_Bet_Epilogue},
    };
    for (const Case& c : cases) {
        const int bellsBefore = dealer->Count("Bell");
        // The bell flag and the phase are put back for each case, so that a bell rung or a phase
        // ended by one case cannot decide the next.
        lobby->m_bBellAni = false;
        lobby->m_eStatus = PlayStatusType::S_Bet_User;
        // The deadline is placed relative to the current game clock, so the time the earlier cases
        // used up does not matter.
        lobby->DT_BET_DEADLINE = t.tw.world.clock().time() + c.left;
        t.tw.Frames(1);
        EXPECT_EQ(Digits(*lobby), c.digits) << c.left;
        EXPECT_EQ(lobby->m_eStatus, c.phase) << c.left;
        // Further frames ring no second bell.
        t.tw.Frames(10);
        EXPECT_EQ(dealer->Count("Bell") - bellsBefore, c.bells) << c.left;
    }
    // The epilogue came with its sound and the spotlight, and the digits stay blank.
    EXPECT_TRUE(Has(Played(), "BET_END"));
    ASSERT_TRUE(lobby->objDropSpotLight);
    EXPECT_TRUE(lobby->objDropSpotLight->activeSelf());
    // After another second the deadline has passed, and the countdown must not start drawing
    // digits for negative time.
    t.tw.RunFor(1);
    EXPECT_EQ(Digits(*lobby), (std::vector<std::string>(3, blank)));
}

// Three things are checked with the same message: the normal path from prolog to epilogue, a dice
// message that overtakes the delayed opening, and a second bet start that overtakes the first
// one's. The delayed move may act only if the prolog of its own round is still running.
TEST_F(RoundTest, BettingOpensOneSecondAfterTheBetStartOnlyOutOfTheProlog) {
    pktBroadPlayBet bet;
    bet.nSecondToBet = 10;
    bet.nUserCnt = 3;
    bet.nTotalUserCnt = 12;
    lobby->OnChangeState_Bet(bet);
    EXPECT_EQ(lobby->m_eStatus, PlayStatusType::S_Bet_Prolog);
    EXPECT_EQ(dealer->LastCall().szName, "Bet");
    ASSERT_TRUE(lobby->m_Top.labelUserCnt);
    EXPECT_EQ(lobby->m_Top.labelUserCnt->text(), "3/12");
    // The two steps, 0.9 s and then 0.2 s more, bracket the opening at 1 s, leaving a margin on
    // both sides for frame steps.
    t.tw.RunFor(0.9);
    EXPECT_EQ(lobby->m_eStatus, PlayStatusType::S_Bet_Prolog);
    t.tw.RunFor(0.2);
    EXPECT_EQ(lobby->m_eStatus, PlayStatusType::S_Bet_User);
    EXPECT_TRUE(lobby->m_BetTimer.objBetTime->activeSelf());
    EXPECT_TRUE(Has(Played(), "BET_START"));
    // The deadline runs on the game clock: with 1 s of the 10 left, betting is over.
    t.tw.RunFor(7.6);
    EXPECT_EQ(lobby->m_eStatus, PlayStatusType::S_Bet_User);
    // Counted from the bet start, the earlier check falls at 0.9 + 0.2 + 7.6 = 8.7 s and this one
    // at 9.1 s, on either side of the 9 s point where 1 s of the 10 is left.
    t.tw.RunFor(0.4);
    EXPECT_EQ(lobby->m_eStatus, PlayStatusType::S_Bet_Epilogue);

    // A dice message within the first second: the delayed move must not reopen betting.
    lobby->OnChangeState_Bet(bet);
    t.tw.RunFor(0.5);
    lobby->OnChangeState_Dice(Dice({1, 2, 3}, {}));
    // This runs to 1.5 s after the bet start, past the moment the opening was due, and the result
    // phase must survive it.
    t.tw.RunFor(1.0);
    EXPECT_EQ(lobby->m_eStatus, PlayStatusType::S_Result);

    // Nor does the move of an earlier bet start open a later one early.
    lobby->OnChangeState_Bet(bet);
    t.tw.RunFor(0.6);
    lobby->OnChangeState_Bet(bet);
    // This is 1.2 s after the first bet start but 0.6 s after the second. The first one's move has
    // come due and must be ignored; the second opens betting at its own 1 s, within the next 0.5
    // s.
    t.tw.RunFor(0.6);
    EXPECT_EQ(lobby->m_eStatus, PlayStatusType::S_Bet_Prolog);
    t.tw.RunFor(0.5);
    EXPECT_EQ(lobby->m_eStatus, PlayStatusType::S_Bet_User);
}

// Walks one presentation in steps that stop shortly before or after each event, with the elapsed
// time since the dice message in the comments. Each stop also checks that the following stage has
// not begun, so an event that comes too early fails as well as a late one.
TEST_F(RoundTest, PresentationTimeline) {
    Block* winner = FirstBlock();
    auto it = lobby->m_mapBlock.begin();
    ++it;
    Block* eventBlock = it->second;
    Block* loser = (++it)->second;
    // The player has nothing on the event block, so the marker checked further down has to appear
    // from the event itself and not from a stake.
    eventBlock->m_nMyBet = 0;
    const int rowsBefore = HistoryRows();
    lobby->OnChangeState_Bet(pktBroadPlayBet{});
    t.tw.RunFor(1.5);
    // Reading the effects also clears the recording, so the betting sounds are gone before the
    // dice message and later checks see what the presentation plays.
    Played();

    // 999 is a block number the table does not hold: the winners' step has to pass over it and
    // still light the real winner. The non-zero event block turns the round into a double chance.
    lobby->OnChangeState_Dice(Dice({6, 1, 3}, {winner->m_nBlockNo, 999}, eventBlock->m_nBlockNo));
    EXPECT_EQ(lobby->m_eStatus, PlayStatusType::S_Result);
    EXPECT_FALSE(lobby->m_BetTimer.objBetTime->activeSelf());
    EXPECT_TRUE(lobby->m_BetTimer.objWait->activeSelf());
    EXPECT_TRUE(lobby->m_bDoubleChance);
    EXPECT_EQ(dealer->Last("Dice").szArg, "true");
    ASSERT_TRUE(lobby->labelTotalBet);
    EXPECT_EQ(lobby->labelTotalBet->text(), "1,500");

    t.tw.RunFor(0.15); // 0.15 s: nothing thrown yet
    EXPECT_EQ(tray->throwCount(), 0);
    t.tw.RunFor(0.1); // 0.25 s: the throw
    ASSERT_EQ(tray->throwCount(), 1);
    // The tray gets the faces in the order of the message, 6, 1, 3, not sorted as the history row
    // shows them.
    EXPECT_EQ(tray->lastThrow().nValues, (std::array<int, 3>{6, 1, 3}));
    EXPECT_EQ(tray->lastThrow().szDiceRand, "90,10,20,30");
    EXPECT_TRUE(tray->lastThrow().bDouble);
    EXPECT_TRUE(Has(Played(), "DICE_DROP"));
    ASSERT_TRUE(lobby->objDiceRender);
    EXPECT_TRUE(lobby->objDiceRender->activeSelf());
    EXPECT_FALSE(lobby->m_Double.objBlock->activeSelf());

    t.tw.RunFor(1.0); // 1.25 s: the double-chance marker on the event block
    EXPECT_TRUE(lobby->m_Double.objBlock->activeSelf());
    const glm::vec3 marker = lobby->m_Double.objBlock->WorldPosition();
    const glm::vec3 centre = eventBlock->GetCenterPos();
    EXPECT_NEAR(marker.x, centre.x, 0.5f);
    EXPECT_NEAR(marker.y, centre.y, 0.5f);
    EXPECT_FALSE(winner->objAnswer->activeSelf());

    t.tw.RunFor(1.0); // 2.25 s: the winners, the unknown block skipped
    EXPECT_TRUE(winner->objAnswer->activeSelf());
    EXPECT_FALSE(loser->objAnswer->activeSelf());
    // The winners are lit a full step before the round enters the history and the prize is
    // released, so both must still be as they were.
    EXPECT_EQ(HistoryRows(), rowsBefore);
    EXPECT_FALSE(lobby->m_bShowPrize);

    t.tw.RunFor(1.0); // 3.25 s: the history row, the tray closed, the prize released
    EXPECT_EQ(HistoryRows(), rowsBefore + 1);
    EXPECT_EQ(tray->closeCount(), 1);
    EXPECT_TRUE(lobby->m_bShowPrize);
    EXPECT_FALSE(lobby->objDiceRender->activeSelf());
    ASSERT_TRUE(lobby->twBlockClean);
    EXPECT_FALSE(lobby->twBlockClean->enabled());

    t.tw.RunFor(1.9); // 5.15 s: no sweep yet
    EXPECT_FALSE(lobby->twBlockClean->enabled());
    t.tw.RunFor(0.1); // 5.25 s: the sweep
    EXPECT_TRUE(lobby->twBlockClean->enabled());
    EXPECT_TRUE(lobby->twBlockClean->forward());
}

TEST_F(RoundTest, HistoryStripKeepsNineRowsNewestLast) {
    for (int round = 0; round < 11; ++round) {
        // The first face runs through 1 + round % 6, so round 10, the last, gives 5. Of the eleven
        // rounds, 0 and 1 must have dropped out.
        lobby->m_nDices = {1 + round % 6, 2, 3};
        lobby->UpdateDiceLog();
        t.tw.Frames(1);
    }
    EXPECT_EQ(HistoryRows(), 9);
    auto* grid = lobby->m_DiceLog.gridDiceLog.Get();
    // The grid's own child list is used here because it carries the display order, while
    // HistoryRows gives just a count.
    const auto rows = grid->GetChildList();
    ASSERT_EQ(rows.size(), 9u);
    // The last round (faces 5, 2, 3) is the last row: 2 3 5.
    auto* last = rows.back()->GetComponent<DiceLog>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->sprDices[0]->spriteName(), "Dice_2_B");
    EXPECT_EQ(last->sprDices[2]->spriteName(), "Dice_5_R");
    // Laid out down the strip.
    EXPECT_GT(rows.front()->transform.localPosition.y, rows.back()->transform.localPosition.y);
}

// Each case bets 500 and varies the prize, which picks the dealer's reaction: 0 is a loss, 1000
// (twice the bet) a draw-type trigger, 5000 and 15000 a win with the small and the big jackpot
// sound. The last case repeats the largest prize with the revival flag off, which drops the sound
// and the vibration but keeps the win.
TEST_F(RoundTest, ResultTable) {
    SoundManager::instance()->IS_JACKPOT_SOUND(true);
    struct Case {
        int prize;
        bool revival;
        const char* trigger;
        const char* sound; // the jackpot sound, or null
        bool chipIn;
    };
    const std::vector<Case> cases = {
        {0, true, "Result_L", nullptr, false},
        {1000, true, "Result_D", nullptr, true},
        {5000, true, "Result_W", "MY_JACKPOT_SMALL", true},
        {15000, true, "Result_W", "MY_JACKPOT_BIG", true},
        {15000, false, "Result_W", nullptr, true},
    };
    for (const Case& c : cases) {
        // The round is played to its release first, so that the result is applied within
        // OnUserResult and can be checked right after the call.
        PlayToRelease(500, Dice({2, 4, 5}, {}));
        Played();
        // The vibration count runs on from case to case, so the difference is compared and not the
        // total.
        const auto buzzes = engine::Vibration::Count();
        t.data().bRevival_Profit = c.revival;
        lobby->OnUserResult(Result(c.prize, 9500 + c.prize));
        EXPECT_EQ(dealer->Last("PlayAni").szArg, c.trigger) << c.prize;
        const auto played = Played();
        EXPECT_EQ(Has(played, "MY_JACKPOT_BIG"), c.sound && std::string(c.sound) == "MY_JACKPOT_BIG")
            << c.prize;
        EXPECT_EQ(Has(played, "MY_JACKPOT_SMALL"), c.sound && std::string(c.sound) == "MY_JACKPOT_SMALL")
            << c.prize;
        EXPECT_EQ(engine::Vibration::Count() - buzzes, c.sound ? 1u : 0u) << c.prize;
        EXPECT_EQ(lobby->m_bChipInPlaying, c.chipIn) << c.prize;
        // The balance is in the record at once; the chip-in only moves the counter.
        EXPECT_EQ(t.data().pAsset.nChip, 9500 + c.prize) << c.prize;
        ASSERT_TRUE(lobby->m_ChatWindow);
        // The chat line holds the dice, the new balance, the bet and the prize. The balance is
        // grouped by thousands and the prize is not: for a prize of 1000 it reads "(2, 4, 5) :
        // 10,500 ( 500 -> 1000 )".
        EXPECT_NE(
            LastLine(lobby->m_ChatWindow->tlBet)
                .find(fmt::format("(2, 4, 5) : {0} ( 500 -> {1} )", EmulWire::N0(9500 + c.prize), c.prize)),
            std::string::npos)
            << LastLine(lobby->m_ChatWindow->tlBet);
        // The chip-in has to finish before the next case, because its flag is itself one of the
        // values checked there.
        t.tw.RunUntil([&] { return !lobby->m_bChipInPlaying; }, 20);
    }

    // No bet in the round: nothing is shown.
    const int aniBefore = dealer->Count("PlayAni");
    const std::size_t linesBefore = lobby->m_ChatWindow->tlBet->lines().size();
    PlayToRelease(0, Dice({1, 1, 1}, {}));
    lobby->OnUserResult(Result(0, 10000));
    EXPECT_EQ(dealer->Count("PlayAni"), aniBefore);
    EXPECT_EQ(lobby->m_ChatWindow->tlBet->lines().size(), linesBefore);
}

TEST_F(RoundTest, ResultWaitsForTheReleaseAndMarksTheDoubleChance) {
    auto it = lobby->m_mapBlock.begin();
    Block* eventBlock = (++it)->second;
    lobby->OnChangeState_Bet(pktBroadPlayBet{});
    t.data().MY_BET_CHIP = 300;
    // The stake on the event block is what earns the double-chance notice in this result; the 300
    // is the player's total over the round.
    eventBlock->m_nMyBet = 100;
    lobby->OnChangeState_Dice(Dice({3, 3, 3}, {}, eventBlock->m_nBlockNo));
    lobby->OnUserResult(Result(600, 10300));
    // Arrived with the dice: nothing until the presentation has shown the winners.
    t.tw.RunFor(3.0);
    EXPECT_EQ(dealer->Count("PlayAni"), 0);
    EXPECT_EQ(t.data().pAsset.nChip, 10000);
    // With 3.0 s already run this reaches 3.3 s, past the release at 3.2 s, and the waiting result
    // is applied without another message. 600 for a bet of 300 is twice the bet, hence Result_D.
    t.tw.RunFor(0.3);
    EXPECT_EQ(dealer->Last("PlayAni").szArg, "Result_D");
    const std::string line = LastLine(lobby->m_ChatWindow->tlBet);
    EXPECT_NE(line.find("([00F8EC]3[-], [00F8EC]3[-], [00F8EC]3[-]) : 10,300 ( 300 -> 600 ) [[00F8EC]"),
              std::string::npos)
        << line;
    EXPECT_TRUE(line.ends_with("[-]]")) << line;
    EXPECT_TRUE(lobby->m_Double.objFx->activeSelf());
    EXPECT_TRUE(lobby->m_Double.objNotice->activeSelf());
}

// A prize is split by the chips 1, 10 and 100, the room's largest. 1234 gives 4 ones, 3 tens and
// 12 hundreds, 19 chips. 99999 would need 999 hundreds, so they are limited to what 52 chips leave
// after 9 ones and 9 tens: 34. The label still shows the full prize.
TEST_F(RoundTest, PrizeChipsBySplitAtMostFiftyTwoAndTheCounterLandsLast) {
    struct Case {
        int prize;
        std::size_t ones, tens, hundreds;
        const char* label;
    };
    for (const Case& c : {Case{1234, 4, 3, 12, "1,234"}, Case{99999, 9, 9, 34, "99,999"}}) {
        PlayToRelease(100, Dice({1, 2, 4}, {}));
        lobby->OnUserResult(Result(c.prize, 5000));
        const std::size_t total = c.ones + c.tens + c.hundreds;
        // One chip every 0.1 s; when the last has dropped, all are there.
        t.tw.RunFor(0.1 * double(total) + 0.05);
        const auto chips = PrizeChips();
        ASSERT_EQ(chips.size(), total) << c.prize;
        EXPECT_EQ(std::size_t(std::count(chips.begin(), chips.end(), "1")), c.ones);
        EXPECT_EQ(std::size_t(std::count(chips.begin(), chips.end(), "10")), c.tens);
        EXPECT_EQ(std::size_t(std::count(chips.begin(), chips.end(), "100")), c.hundreds);
        EXPECT_EQ(lobby->m_UserPrize.labelChip->text(), c.label);
        // The last child is the chip dropped last, so a hundred on top means the stack is built
        // from the small values up.
        auto* top = lobby->m_UserPrize.gridChip->GetChildList().back();
        EXPECT_EQ(top->GetComponent<engine::ui::Sprite>()->spriteName(), "Chip_100");
        EXPECT_TRUE(lobby->m_bChipInPlaying);
        // The flag falls once the counter has landed, and the prize display must be hidden by
        // then.
        ASSERT_TRUE(t.tw.RunUntil([&] { return !lobby->m_bChipInPlaying; }, 5));
        EXPECT_FALSE(lobby->m_UserPrize.objRoot->activeSelf());
    }
    // The pool grew to the largest stack and no further.
    EXPECT_EQ(lobby->m_UserPrize.m_poolChip->GetItemEnumerator().size(), 52u);
}

TEST_F(RoundTest, ABetAnswerAfterTheResultKeepsItsBalance) {
    lobby->OnChangeState_Bet(pktBroadPlayBet{});
    t.data().MY_BET_CHIP = 100;
    lobby->OnChangeState_Dice(Dice({1, 2, 4}, {}));
    // The result comes before the release, so it waits with its balance of 10100.
    lobby->OnUserResult(Result(200, 10100));
    // A bet answer arrives before the result is applied: its balance is the newer one.
    lobby->SetMyChip(7777);
    t.tw.RunFor(3.3);
    // The waiting result is still presented, with 200 for a bet of 100 giving Result_D; just its
    // older balance is passed over.
    EXPECT_EQ(dealer->Last("PlayAni").szArg, "Result_D");
    EXPECT_EQ(t.data().pAsset.nChip, 7777);
}

TEST_F(RoundTest, BigWinsAfterThreeSecondsByThresholdAndOrder) {
    auto it = lobby->m_mapBlock.begin();
    const int nEvent = (++it)->second->m_nBlockNo;
    // The event block is set directly, as no dice are thrown in this test; it is what makes Mira's
    // win on that block a "Double" in the chat.
    lobby->m_nEventBlockNo = nEvent;
    t.data().USER_NICKNAME = "Mira";
    pktJackpotList list;
    // The rows are not sorted by prize, so keeping the message's order can be told from sorting.
    // 900 is the one prize too small for the popup. The name with a colour code in it has to be
    // shown as text, which is why its bracket is expected as "[[]".
    list.pJackpots = {
        {"Oren", 11, 5000}, {"Mira", nEvent, 2000}, {"Sela[ff0000]", 12, 900}, {"Ivo", 13, 1500}};
    const std::size_t allBefore = lobby->m_ChatWindow->tlAll->lines().size();
    lobby->OnJackpotList(list);
    // 2.9 s and then 0.2 s more bracket the 3 s delay.
    t.tw.RunFor(2.9);
    EXPECT_TRUE(lobby->m_queueJackpotPopup.empty());
    t.tw.RunFor(0.2);

    std::vector<int> popup;
    for (const pktJackpot& row : lobby->m_queueJackpotPopup)
        popup.push_back(row.nPrizeChip);
    EXPECT_EQ(popup, (std::vector<int>{5000, 2000, 1500}));
    if (NoticePanel* board = lobby->m_NoticePanel.Get()) {
        ASSERT_EQ(board->boards().size(), 1u);
        auto* label = board->boards().front().trans->GetComponentInChildren<engine::ui::Label>(true);
        EXPECT_EQ(label->text(), "[Sela[[]ff0000]] : 900");
    }
    // The lines are held by reference, so the size read at the end of the test includes whatever
    // was added after this point.
    const auto& lines = lobby->m_ChatWindow->tlAll->lines();
    ASSERT_EQ(lines.size(), allBefore + 4);
    const std::string mine = lines[allBefore + 1];
    EXPECT_TRUE(mine.starts_with("[FFFFFF][")) << mine;
    EXPECT_NE(mine.find("[-] [0EFF00]Mira[-] : [FFE000]2,000[-] chip - "), std::string::npos) << mine;
    EXPECT_TRUE(mine.ends_with(" [FF00FF]Double[-]")) << mine;
    const std::string small = lines[allBefore + 3];
    EXPECT_TRUE(small.starts_with("[BBBBBB][")) << small;
    EXPECT_NE(small.find("[FFFFFF]Sela[[]ff0000][-] : [FFFFFF]900[-] chip - "), std::string::npos) << small;

    // Leaving the table within the 3 s drops the lines.
    lobby->OnJackpotList(list);
    // Raising the room sequence stands in for a table change: the delayed handler belongs to the
    // earlier sequence and must add nothing when its time comes.
    ++lobby->m_nRoomSeq;
    t.tw.RunFor(3.5);
    EXPECT_EQ(lines.size(), allBefore + 4);
}

TEST_F(RoundTest, LeavingDuringThePresentationStopsItAndKeepsTheWaitingResult) {
    const int rowsBefore = HistoryRows();
    lobby->OnChangeState_Bet(pktBroadPlayBet{});
    t.data().MY_BET_CHIP = 100;
    lobby->OnChangeState_Dice(Dice({2, 2, 5}, {FirstBlock()->m_nBlockNo}));
    lobby->OnUserResult(Result(200, 10100));
    t.tw.RunFor(1.5);
    lobby->RoomInOut(true, false);
    // This goes on to 7.5 s after the dice message, past both the release at about 3.2 s and the
    // sweep at about 5.2 s, so a step that was not cancelled would have run by now.
    t.tw.RunFor(6.0);
    EXPECT_EQ(HistoryRows(), rowsBefore);
    EXPECT_EQ(tray->closeCount(), 0);
    EXPECT_FALSE(lobby->twBlockClean->enabled());
    EXPECT_EQ(dealer->Count("PlayAni"), 0);
    ASSERT_EQ(lobby->m_queuePendingResult.size(), 1u);

    // The next presentation to reach its release applies it, with its own round's bet.
    lobby->OnChangeState_Bet(pktBroadPlayBet{});
    t.data().MY_BET_CHIP = 0;
    lobby->OnChangeState_Dice(Dice({1, 3, 4}, {}));
    // The new round has no bet of its own, yet the old result is shown: it carries the dice 2, 2,
    // 5 and the bet of 100 it was queued with. Taking the current round's values instead would
    // give 1, 3, 4 and 0.
    t.tw.RunFor(3.3);
    EXPECT_EQ(dealer->Last("PlayAni").szArg, "Result_D");
    EXPECT_NE(LastLine(lobby->m_ChatWindow->tlBet).find("(2, 2, 5) : 10,100 ( 100 -> 200 )"),
              std::string::npos);
}

// A die that lands is normally reported in a trace and a chat line. Here the throw is broken off
// while the dice are in the air, by a reconnect and by a table change, and neither report may
// appear even long after the dice would have come to rest.
TEST_F(RoundTest, AThrowCutShortByLeavingOrReenteringTheTableIsNotJudged) {
    // The trace goes out in every build, the "[Dice]" chat line only outside the live one.
    std::vector<std::string> sent;
    // The outgoing text is collected here in place of being handled by an emulator, so the traces
    // can be counted.
    WebSocketManager::instance()->m_Parser.SetEmulator(
        [&](const std::string& text) { sent.push_back(text); });
    auto traces = [&] {
        return std::count_if(sent.begin(), sent.end(), [](const std::string& s) {
            return s.find("\"TraceClient\"") != std::string::npos;
        });
    };
    engine::ui::TextList* all = lobby->m_ChatWindow->tlAll.Get();
    ASSERT_NE(all, nullptr);
    auto diceLines = [&] {
        return std::count_if(all->lines().begin(), all->lines().end(), [](const std::string& line) {
            return line.find("[Dice]") != std::string::npos;
        });
    };
    pktGotoRoomAck entry;
    // The table is entered again in its result phase, so no new bet start comes in to clear up the
    // broken throw.
    entry.eStatus = PlayStatusType::S_Result;
    struct Case {
        const char* what;
        bool leave; // a table change leaves first; a reconnect re-enters without leaving
    };
    for (const Case c : {Case{"reconnect", false}, Case{"table change", true}}) {
        SCOPED_TRACE(c.what);
        lobby->OnChangeState_Bet(pktBroadPlayBet{});
        pktBroadPlayDice dice = Dice({6, 1, 3}, {});
        // High drops: every die is still falling a second into the throw.
        dice.szDiceRand = "30,60,65,70";
        lobby->OnChangeState_Dice(dice);
        t.tw.RunFor(1.2);
        // Lobby and tray are shared by both cases, so the throw count goes on: 1 in the reconnect
        // case, 2 in the table change.
        ASSERT_EQ(tray->throwCount(), c.leave ? 2 : 1);
        if (c.leave) {
            lobby->RoomInOut(true, true);
            t.tw.RunFor(0.5);
        }
        lobby->OnGotoRoom(entry);
        t.tw.RunFor(6.0);
        for (const auto& handle : tray->m_Dices) {
            DiceControl* die = handle.Get();
            ASSERT_NE(die, nullptr);
            // The dice have to be stopped as well as unjudged; a frozen face of 0 means that no
            // face was read from them.
            EXPECT_TRUE(die->frozen());
            EXPECT_EQ(die->frozenFace(), 0) << "judged";
        }
        EXPECT_EQ(traces(), 0);
        EXPECT_EQ(diceLines(), 0);
    }
}

// Each small outcome (block 11) enters the balance as -1 and each big one (block 12) as +1. The
// queue drops its oldest entry beyond thirty, and the dealer's body is turned by the sum, so 31
// small outcomes give -30 and not -31.
TEST_F(RoundTest, BalanceQueueKeepsThirtyOutcomesAndTurnsTheDealer) {
    Block* small = lobby->FindBlock(11);
    Block* big = lobby->FindBlock(12);
    ASSERT_TRUE(small && big);
    for (int i = 0; i < 31; ++i)
        lobby->ShowAnswer({11});
    EXPECT_EQ(lobby->m_queueBalance.size(), 30u);
    EXPECT_EQ(dealer->Last("SetRotateBody").szArg, "-30");
    // The blocks are added in the order given, +1 and then -1, and two old entries leave at the
    // front. That makes 28 times -1, plus 1, minus 1, which is -28.
    lobby->ShowAnswer({12, 11});
    EXPECT_EQ(lobby->m_queueBalance.size(), 30u);
    EXPECT_EQ(lobby->m_queueBalance.front(), -1);
    EXPECT_EQ(lobby->m_queueBalance.back(), -1);
    EXPECT_EQ(dealer->Last("SetRotateBody").szArg, "-28");
    EXPECT_TRUE(small->objAnswer->activeSelf());
    EXPECT_TRUE(big->objAnswer->activeSelf());
}

} // namespace
