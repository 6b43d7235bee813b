// Ten minutes at the program's own table, played as a player plays: taps and drags at the places
// the laid-out scene shows, the chip units and auto bet picked by tapping their toggles, a table
// change in the middle of a round and another one during a result. The observer compares the
// table with the emulator's books all along; the run is repeated with the same seed and must tell
// the same story.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "emulator/ServerManager.h"
#include "foundation/CommonManager.h"
#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "table/Block.h"
#include "table/LobbyManager.h"
#include "tests/e2e/TableObserver.h"
#include "tests/e2e/TableSession.h"

namespace e2e {
namespace {

constexpr double kSessionSeconds = 600;
// The player taps while the countdown shows: it closes at 1 s left, and a tap takes two frames.
// A bet tapped in the last moments still flies and is sent (the server takes bets to the end).
constexpr double kLastTapLeft = 1.0 + 3.0 / 60.0;

// The player: what they see (the countdown, the board, the status bar) and what they do.
class Player {
public:
    Player(TableSession& s, TableObserver& o) : s(s), o(o) {}

    LobbyManager& lobby() { return *s.lobby(); }
    ServerManager& server() { return *s.server(); }
    PlayStatusType phase() { return lobby().m_eStatus; }
    double Left() { return lobby().DT_BET_DEADLINE - s.Now(); }
    bool CountdownShown() {
        engine::GameObject* timer = s.Object("RoundHud/BetTime");
        return timer && timer->activeInHierarchy();
    }
    bool BettingOpen() { return phase() == PlayStatusType::S_Bet_User && CountdownShown(); }
    std::int64_t Chips() { return DataManager::instance()->pAsset.nChip; }
    Block* BlockOf(int no) { return lobby().FindBlock(no); }

    std::string PathOf(int no) { return fmt::format("Board/Blocks/Block_{}", no); }
    glm::vec2 PlusOf(int no) { return s.CentreOf(PathOf(no) + "/Plus"); }
    glm::vec2 PileOf(int no) { return s.CentreOf(PathOf(no) + "/MyBet"); }

    // The status bar as it shows now ("" when hidden).
    std::string StatusBar() {
        MsgBox* box = MsgBox::Find();
        engine::GameObject* bar = box ? box->objTab[MsgBox::TAB_BAR].Get() : nullptr;
        if (!bar || !bar->activeInHierarchy() || !box->m_Bar.labelText) return "";
        return box->m_Bar.labelText->text();
    }

    // Picks a chip unit by tapping its toggle.
    void PickUnit(int unit) {
        s.Tap(s.CentreOf(fmt::format("Bottom/ChipUnits/{}", unit)));
        EXPECT_EQ(lobby().m_nBetChipUnit, unit) << "the chip-unit toggle " << unit << " was tapped";
    }

    // A tap the rules accept: one unit more on the block in the books once it has flown.
    void Bet(int no, int taps = 1) {
        for (int i = 0; i < taps && Left() > kLastTapLeft; ++i) {
            const int unit = lobby().m_nBetChipUnit;
            s.Tap(PlusOf(no));
            ledger[no] += unit;
        }
    }
    // Waits until every tap's chip has flown and its bet has its answer.
    bool Settled() {
        for (const auto& [no, block] : lobby().m_mapBlock)
            if (block->m_nInFlight != 0) return false;
        return lobby().m_queueSentBet.empty();
    }
    void Settle() {
        s.Frames(2);
        EXPECT_TRUE(s.RunUntil([&] { return Settled(); }, 2)) << "a bet got no answer";
    }
    // The books hold exactly what the accepted taps add up to.
    void ExpectBooksMatchLedger(const char* when) {
        for (const auto& [no, stake] : ledger)
            EXPECT_EQ(o.BookStake(no), stake) << "block " << no << " " << when;
    }

    // A tap that the table must refuse without sending anything.
    void ExpectTapSendsNothing(int no, const char* why) {
        const int before = o.answers;
        const std::int64_t betting = BlockOf(no)->m_nBetting;
        const std::int64_t books = o.BookStake(no);
        s.Tap(PlusOf(no));
        s.Frames(45); // longer than the flight
        EXPECT_EQ(o.answers, before) << why << ": a bet was sent";
        EXPECT_EQ(BlockOf(no)->m_nBetting, betting) << why;
        EXPECT_EQ(o.BookStake(no), books) << why;
    }

    bool WaitBetStart(double maxSeconds = 90) {
        const int seen = o.betStarts;
        return s.RunUntil([&] { return o.betStarts > seen; }, maxSeconds);
    }
    bool WaitBettingOpen() {
        return s.RunUntil([&] { return BettingOpen(); }, 3);
    }
    bool WaitDice() {
        const int seen = o.diceRounds;
        return s.RunUntil([&] { return o.diceRounds > seen; }, 20);
    }
    // The presentation has shown the winners and the history row (3.2 s after the dice).
    bool WaitRelease() {
        return s.RunUntil([&] { return lobby().m_bShowPrize; }, 5);
    }

    // The shell's table change to the same table: out with clean, then in.
    void ChangeTable() {
        o.seated = false;
        o.confirmed.clear();
        const int answersBefore = o.answers;
        CommonManager::instance()->ChangeRoomSlide(0);
        EXPECT_TRUE(s.RunUntil([&] { return o.seated; }, 3)) << "not seated again after the table change";
        EXPECT_TRUE(server().IsConnected(ServerManager::szSID));
        withdrawnOnLeave = o.answers - answersBefore;
    }

    TableSession& s;
    TableObserver& o;
    std::map<int, std::int64_t> ledger; // this round's accepted taps, by block
    int withdrawnOnLeave = 0;
};

// --- the rounds, each a different way of playing ---

// Taps before the countdown shows, after it closes and during the result are refused on the
// spot; the taps in between are the round's bets.
void PlayWrongPhases(Player& p) {
    ASSERT_EQ(p.phase(), PlayStatusType::S_Bet_Prolog);
    p.ExpectTapSendsNothing(11, "a tap before betting opens");
    ASSERT_TRUE(p.WaitBettingOpen());
    p.PickUnit(10);
    p.Bet(11, 3);
    p.Bet(12);
    p.Bet(25, 2);
    p.Settle();
    p.ExpectBooksMatchLedger("after the taps");
    ASSERT_TRUE(p.s.RunUntil([&] { return p.phase() == PlayStatusType::S_Bet_Epilogue; }, 12));
    p.ExpectTapSendsNothing(12, "a tap after the countdown closed");
    ASSERT_TRUE(p.WaitDice());
    p.ExpectTapSendsNothing(11, "a tap during the result");
    const int before = p.o.answers;
    p.s.Tap(p.s.CentreOf("Bottom/ClearAll"));
    p.s.Frames(10);
    EXPECT_EQ(p.o.answers, before) << "clear-all during the result";
    p.ExpectBooksMatchLedger("after clear-all during the result");
}

// Nine taps of 100 reach the room's limit; the tenth shows "Limit 900" for 3 s and sends nothing.
// A short drag of the own pile keeps the bet, a long one withdraws it.
void PlayLimitAndDrags(Player& p) {
    ASSERT_TRUE(p.WaitBettingOpen());
    p.PickUnit(100);
    p.Bet(13, 9);
    p.Bet(41);
    p.Settle();
    p.ExpectBooksMatchLedger("after the taps");
    const pktRoomInfo& room = *DataManager::instance()->pROOM().pInfo;
    ASSERT_EQ(room.nMaxBet, 900);
    const int before = p.o.answers;
    p.s.Tap(p.PlusOf(13));
    EXPECT_EQ(p.StatusBar(), "Limit 900");
    p.s.Frames(45);
    EXPECT_EQ(p.o.answers, before) << "a tap over the limit sent a bet";
    EXPECT_EQ(p.o.BookStake(13), 900);
    EXPECT_EQ(p.StatusBar(), "Limit 900") << "the limit shows for 3 s";
    p.s.Frames(150);
    EXPECT_EQ(p.StatusBar(), "") << "the limit stays longer than 3 s";

    // The pile lies at the block's corner; the drag follows the pointer in canvas units.
    const glm::vec2 pile = p.PileOf(13);
    p.s.Drag(pile, pile + glm::vec2(40, 30), 4); // 50 units
    p.s.Frames(40);
    EXPECT_EQ(p.o.answers, before) << "a short drag sent something";
    EXPECT_EQ(p.o.BookStake(13), 900);
    EXPECT_EQ(p.BlockOf(13)->objBetRoot->transform.localPosition, p.BlockOf(13)->m_vMyChipOrigin)
        << "the pile went back to its place";
    const glm::vec2 pile41 = p.PileOf(41);
    p.s.Drag(pile41, pile41 + glm::vec2(0, 160), 8);
    p.Settle();
    EXPECT_EQ(p.o.BookStake(41), 0) << "a long drag withdraws the own bet";
    EXPECT_EQ(p.BlockOf(41)->m_nMyBet, 0);
    EXPECT_TRUE(p.BlockOf(41)->StackChips().empty());
    p.ledger[41] = 0;
}

// Small bets, then auto bet switched on for the next round.
void PlayAutoBetOn(Player& p) {
    ASSERT_TRUE(p.WaitBettingOpen());
    p.PickUnit(1);
    p.Bet(14, 5);
    p.Bet(31, 2);
    p.Settle();
    p.ExpectBooksMatchLedger("after the taps");
    p.s.Tap(p.s.CentreOf("Bottom/AutoBet"));
    EXPECT_TRUE(p.lobby().tgAutoBet->value()) << "the auto-bet toggle was tapped";
}

// Auto bet repeats each block's last confirmed bet, whichever round it came from; clear-all
// withdraws them all, and switching auto bet off forgets them.
void PlayAutoBetRepeat(Player& p) {
    std::map<int, std::int64_t> last;
    for (const auto& [no, stake] : p.o.confirmedAtBetStart)
        if (stake > 0) last[no] = stake;
    EXPECT_FALSE(last.empty());
    p.s.RunUntil([&] { return p.lobby().m_queueSentBet.empty() && p.BettingOpen(); }, 3);
    p.Settle();
    for (const auto& [no, block] : p.lobby().m_mapBlock)
        EXPECT_EQ(p.o.BookStake(no), last.count(no) ? last.at(no) : 0) << "auto bet on block " << no;
    p.s.Tap(p.s.CentreOf("Bottom/ClearAll"));
    p.Settle();
    for (const auto& [no, stake] : last) {
        EXPECT_EQ(p.o.BookStake(no), 0) << "clear-all on block " << no;
        EXPECT_EQ(p.BlockOf(no)->m_nMyBet, 0);
    }
    p.s.Tap(p.s.CentreOf("Bottom/AutoBet"));
    EXPECT_FALSE(p.lobby().tgAutoBet->value());
    for (const auto& [no, block] : p.lobby().m_mapBlock)
        EXPECT_EQ(block->m_nAutoBet, 0) << "auto bet off forgets";
    p.o.confirmed.clear();
    p.ledger.clear();
}

// Taps in the last moments, up to the countdown's close: each flies after betting has closed on
// the table and is sent all the same, since the server takes bets to the end of its countdown.
void PlayLateTap(Player& p) {
    ASSERT_TRUE(p.WaitBettingOpen());
    p.PickUnit(10);
    p.Bet(26, 2);
    p.Settle();
    ASSERT_TRUE(p.s.RunUntil([&] { return p.Left() < 1.3; }, 12));
    int late = 0;
    while (p.Left() > kLastTapLeft) {
        p.Bet(27);
        ++late;
    }
    ASSERT_GE(late, 1);
    p.s.Frames(2);
    EXPECT_EQ(p.phase(), PlayStatusType::S_Bet_Epilogue) << "the flights land after the countdown";
    p.Settle();
    EXPECT_EQ(p.o.BookStake(27), 10 * late) << "a bet landing after the countdown was not sent";
    EXPECT_EQ(p.BlockOf(27)->m_nMyBet, 10 * late);
    p.ExpectBooksMatchLedger("after the late taps");
}

// Bets, then the table change while betting is open: leaving withdraws them, the player is
// seated again in the same round and bets again.
void PlayLeaveWhileBetting(Player& p) {
    ASSERT_TRUE(p.WaitBettingOpen());
    p.PickUnit(100);
    p.Bet(15, 2);
    p.Bet(17);
    p.Settle();
    p.ExpectBooksMatchLedger("before leaving");
    const std::int64_t chipsBefore = p.Chips() + 300;
    p.ChangeTable();
    EXPECT_EQ(p.withdrawnOnLeave, 2) << "leaving withdraws each block's bet once";
    EXPECT_EQ(p.o.BookStake(15), 0);
    EXPECT_EQ(p.o.BookStake(17), 0);
    EXPECT_EQ(p.Chips(), chipsBefore) << "the withdrawn stakes are back";
    EXPECT_EQ(p.phase(), PlayStatusType::S_Bet_User) << "seated again while betting is open";
    p.ledger = {{15, 0}, {17, 0}};
    p.s.Frames(2);
    p.Bet(16);
    p.Settle();
    p.ExpectBooksMatchLedger("after betting again");
}

// Bets, then the table change during the result: the stakes stay with the server, the board is
// rebuilt from the books, and the result is applied at the next round's release.
void PlayLeaveDuringResult(Player& p) {
    ASSERT_TRUE(p.WaitBettingOpen());
    p.PickUnit(10);
    p.Bet(11, 2);
    p.Bet(12, 2);
    p.Settle();
    ASSERT_TRUE(p.WaitDice());
    p.s.Frames(60);
    p.ChangeTable();
    EXPECT_EQ(p.withdrawnOnLeave, 0) << "stakes in the result are not withdrawn";
    EXPECT_EQ(p.phase(), PlayStatusType::S_Result);
    engine::GameObject* wait = p.s.Object("Upper/WaitPanel");
    EXPECT_TRUE(wait && wait->activeSelf());
    EXPECT_EQ(p.s.Object("Upper/WaitPanel/Text")->GetComponent<engine::ui::Label>()->text(),
              "Compensating for Bets");
    for (int no : {11, 12})
        EXPECT_EQ(p.BlockOf(no)->m_nBlockBet, 20) << "block " << no << " rebuilt from the books";
}

// Many blocks, each unit: the board the screenshot shows.
void PlaySpread(Player& p) {
    ASSERT_TRUE(p.WaitBettingOpen());
    p.PickUnit(100);
    p.Bet(11);
    p.Bet(16);
    p.Bet(24);
    p.PickUnit(10);
    p.Bet(11, 2);
    p.Bet(15, 3);
    p.Bet(32, 2);
    p.Bet(43);
    p.PickUnit(1);
    p.Bet(11, 3);
    p.Bet(13, 4);
    p.Bet(28, 2);
    p.Bet(45, 5);
    p.Bet(54);
    p.Settle();
    p.ExpectBooksMatchLedger("after the taps");
}

// The player stakes what they hold: taps while the chips last, two quick taps on the last unit
// (the second one the server refuses for chips), then a tap with too few chips that the block
// refuses on the spot.
void PlayAllIn(Player& p) {
    ASSERT_TRUE(p.WaitBettingOpen());
    const std::int64_t held = p.Chips();
    const int unit = held >= 200 ? 100 : held >= 20 ? 10 : 1;
    ASSERT_GE(held, 2 * unit) << "the player has lost nearly everything before the last round";
    p.PickUnit(unit);
    std::int64_t asked = 0;
    std::vector<int> blocks;
    for (const auto& [no, block] : p.lobby().m_mapBlock)
        blocks.push_back(no);
    std::size_t next = 0;
    int onBlock = 0;
    auto nextBlock = [&] {
        if (++onBlock * unit > 900 - unit) {
            onBlock = 0;
            ++next;
        }
    };
    ASSERT_LT(held, 20000) << "more chips than one round's taps can stake";
    while (held - asked >= 2 * unit && next + 4 < blocks.size() && p.Left() > 3.5) {
        p.s.Click(p.PlusOf(blocks[next]));
        p.ledger[blocks[next]] += unit;
        asked += unit;
        nextBlock();
    }
    p.Settle();
    ASSERT_LT(p.Chips(), 2 * unit) << "held " << held << ", asked " << asked << ", block " << next << ", "
                                   << p.Left() << " s left";
    ASSERT_GE(p.Chips(), unit);
    // Both taps pass the block's check: the chips come down only with the first answer.
    const int refusedBefore = p.o.refusals;
    const int first = blocks[next + 1], second = blocks[next + 2];
    p.s.Tap(p.PlusOf(first));
    p.s.Tap(p.PlusOf(second));
    p.ledger[first] += unit;
    p.Settle();
    EXPECT_EQ(p.o.refusals, refusedBefore + 1);
    EXPECT_EQ(p.o.lastRefusal, "") << "a refusal is a success answer whose block stake is -1";
    EXPECT_EQ(p.o.BookStake(second), 0);
    EXPECT_EQ(p.BlockOf(second)->m_nBetting, 0) << "a refused bet still counts toward the limit";
    p.ExpectBooksMatchLedger("after the last unit");
    ASSERT_LT(p.Chips(), unit);
    ASSERT_GT(p.Left(), 1.2);
    p.ExpectTapSendsNothing(blocks[next + 3], "a tap with too few chips");
}

struct SessionOutcome {
    std::vector<std::string> transcript;
    int rounds = 0;
};

SessionOutcome PlayTenMinutes(std::uint64_t seed, const std::string& screenshot) {
    SessionOutcome out;
    TableSession s(seed);
    TableObserver o(s);
    Player p(s, o);
    // The program's start turns the connect switch: the player is seated without a tap.
    EXPECT_TRUE(s.RunUntil(
        [&] {
            return s.server() && s.server()->IsConnected(ServerManager::szSID) &&
                   s.lobby()->m_eStatus != PlayStatusType::T_Ready;
        },
        10));
    o.seated = true;
    o.Listen();
    EXPECT_EQ(s.Object("EmulServer/Panel/Connect")->GetComponent<engine::ui::Toggle>()->value(), false);

    bool shot = screenshot.empty();
    bool allIn = false;
    int allInRound = 1 << 30;
    for (int round = 0; s.Now() < kSessionSeconds && !allIn; ++round) {
        if (!p.WaitBetStart()) {
            ADD_FAILURE() << "no bet start at " << s.Now() << " s";
            break;
        }
        SCOPED_TRACE(fmt::format("round {} at {:.1f} s", round, s.Now()));
        p.ledger.clear();
        // The last round stakes everything, once auto bet is off again.
        allIn = s.Now() > kSessionSeconds - 60 && !s.lobby()->tgAutoBet->value();
        if (allIn) allInRound = o.betStarts;
        if (allIn) {
            PlayAllIn(p);
        } else {
            switch (round % 8) {
            case 0:
                PlayWrongPhases(p);
                break;
            case 1:
                PlayLimitAndDrags(p);
                break;
            case 2:
                PlayAutoBetOn(p);
                break;
            case 3:
                PlayAutoBetRepeat(p);
                break;
            case 4:
                PlayLateTap(p);
                break;
            case 5:
                PlayLeaveWhileBetting(p);
                break;
            case 6:
                PlayLeaveDuringResult(p);
                break;
            case 7:
                PlaySpread(p);
                break;
            }
        }
        if (testing::Test::HasFatalFailure()) break;
        if (o.diceRounds < o.betStarts && !p.WaitDice()) {
            ADD_FAILURE() << "no dice at " << s.Now() << " s";
            break;
        }
        // After the winners show and before the losing stacks are swept (dice + 5.2 s).
        if (!shot && round % 8 == 7) {
            s.Frames(150);
            EXPECT_TRUE(s.Screenshot(screenshot));
            shot = true;
        }
        // Leaving during the result stops its presentation: that round releases nothing.
        if (round % 8 != 6 || allIn) {
            EXPECT_TRUE(p.WaitRelease());
        }
        out.rounds = round + 1;
    }
    s.RunUntil([&] { return s.Now() >= kSessionSeconds; }, kSessionSeconds);
    EXPECT_TRUE(allIn) << "the session ended before its last round";
    EXPECT_TRUE(shot);

    for (const auto& [kind, fault] : o.faults)
        ADD_FAILURE() << kind << " (" << fault.times << " times), first " << fault.first;
    EXPECT_GE(o.resultsApplied, out.rounds / 2) << "results were not applied";
    EXPECT_EQ(o.resultsApplied, o.resultsReceived);

    // Rounds eight apart are played the same way, and from the second cycle on they also start
    // from the same history strip (the table change clears it): the objects shown at their bet
    // starts must match (unless a prize stack is still flying), and so must every object outside
    // the pools, whose clones are bounded on their own.
    int pairs = 0;
    for (std::size_t i = 8; i + 8 < o.counts.size(); ++i) {
        const auto& a = o.counts[i];
        const auto& b = o.counts[i + 8];
        if (b.round > allInRound) break;
        ++pairs;
        if (!a.chipIn && !b.chipIn) {
            EXPECT_NEAR(static_cast<double>(b.active), static_cast<double>(a.active), 2)
                << "objects on screen at bet start " << a.round << " and " << b.round;
        }
        EXPECT_LE(b.unpooled, a.unpooled + 2)
            << "objects outside the pools at bet start " << a.round << " and " << b.round;
    }
    EXPECT_GE(pairs, 4);
    out.transcript = std::move(o.transcript);
    return out;
}

TEST(TablePlay, TenMinutesAsAPlayerAgreeWithTheBooksAndRepeatWithTheSeed) {
    const std::string shot = (std::filesystem::temp_directory_path() / "tolvane-e2e-table.png").string();
    const SessionOutcome first = PlayTenMinutes(11, shot);
    ASSERT_FALSE(testing::Test::HasFailure()) << "the first session failed; the repeat is not compared";
    std::cout << "[ screenshot ] " << shot << "\n";
    EXPECT_GE(first.rounds, 14);
    EXPECT_GE(first.transcript.size(), 100u);

    const SessionOutcome second = PlayTenMinutes(11, "");
    ASSERT_EQ(first.transcript.size(), second.transcript.size());
    for (std::size_t i = 0; i < first.transcript.size(); ++i)
        ASSERT_EQ(first.transcript[i], second.transcript[i]) << "line " << i << " of the transcript";
}

} // namespace
} // namespace e2e
