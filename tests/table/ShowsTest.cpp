// The shows' rules and steps on the program's show panel: the exit rule of BallOut, the end time
// rule and the hard stop, the player's win, the ticket paper, the round label, draws the machine
// cannot show, a ranker show over a pending lotto end, the ranker lists and the winners ticker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/res/Resources.h"
#include "platform/ui/Label.h"
#include "table/LottoWinner.h"
#include "table/RankShower_List.h"
#include "table/Ranker_Slot.h"
#include "tests/table/ShowFixture.h"

namespace {

using show_testing::Draw;
using Ticket = std::array<int, 4>;

// The base's constructor loads the table scene, so every TEST_F starts from a new scene. Cases
// looped inside one test share that scene, which is why they close the show or compare counts
// taken before each step.
class Shows : public ::testing::Test, public show_testing::ShowTable {
public:
    // A missing label reads as a marker text, so a comparison fails with a readable message
    // instead of dereferencing an empty handle.
    std::string Text(const engine::Handle<engine::ui::Label>& label) const {
        return label ? label->text() : std::string("<none>");
    }
    // Tests the whole parent chain: an object that is active itself but sits under an inactive
    // parent counts as not shown. An empty handle counts as not shown too.
    bool Shown(const engine::Handle<engine::GameObject>& object) const {
        return object && object->activeInHierarchy();
    }
    bool Shown(const engine::Handle<engine::ui::Label>& label) const {
        return label && label->gameObject().activeInHierarchy();
    }
    // Returns null when the panel has no ball with that number, so callers assert on the result
    // before using it.
    engine::physics2d::Collider2D* ColliderOf(int number) const {
        LottoBall* ball = Ball(number);
        return ball ? ball->GetComponent<engine::physics2d::Collider2D>() : nullptr;
    }
};

TEST(ShowRules, ATicketWinsWithThreeDistinctMatchesOrMore) {
    const std::array<int, 4> win{3, 1, 4, 2};
    struct Case {
        Ticket ticket;
        int matches;
    };
    // Order does not matter, and a repeated number counts once: the ticket 3, 3, 3, 1 has two
    // matches, not four, and so misses the threshold of three.
    for (const Case& c : {Case{{3, 1, 9, 10}, 2}, Case{{3, 3, 3, 1}, 2}, Case{{3, 1, 4, 10}, 3},
                          Case{{2, 4, 1, 3}, 4}, Case{{5, 6, 7, 8}, 0}}) {
        EXPECT_EQ(ShowPanel::CountMatches(c.ticket, win), c.matches);
        EXPECT_EQ(ShowPanel::IsMyWin({c.ticket}, win), c.matches >= 3);
    }
    EXPECT_TRUE(ShowPanel::IsMyWin({{5, 6, 7, 8}, {3, 1, 4, 10}}, win)) << "any one ticket is enough";
    EXPECT_FALSE(ShowPanel::IsMyWin({}, win));
}

TEST(ShowRules, ThePaperGrowsWithTheTicketsAndMarksTheDrawnNumbersRed) {
    // The paper stays at 290 up to five tickets and then grows by 36 for each further one: ten
    // tickets give 290 + 5 * 36 = 470. Growth stops at thirty, 290 + 25 * 36 = 1190, however many
    // tickets follow.
    for (auto [tickets, height] : std::vector<std::pair<std::size_t, float>>{
             {0, 290}, {5, 290}, {6, 326}, {10, 470}, {30, 1190}, {31, 1190}, {500, 1190}})
        EXPECT_EQ(ShowPanel::PaperHeight(tickets), height) << tickets;
    // The second argument holds the numbers drawn so far, so the same ticket can be written again
    // as the draw goes on. Numbers are padded to two digits and keep the ticket's own order.
    EXPECT_EQ(ShowPanel::PaperLine({3, 7, 1, 12}, {3, 1}),
              "- [ff0000]03[-] [ffffff]07[-] [ff0000]01[-] [ffffff]12[-] ");
    EXPECT_EQ(ShowPanel::PaperLine({3, 7, 1, 12}, {}),
              "- [ffffff]03[-] [ffffff]07[-] [ffffff]01[-] [ffffff]12[-] ");
}

TEST(ShowRules, TheEndCallWaitsAtLeastFiveSecondsAfterTheFourthBall) {
    // The delay is the show time less the elapsed time and a 1 s margin, but at least 5: 25 - 14 -
    // 1 = 10, while 25 - 20 - 1 = 4 is raised to 5.
    EXPECT_DOUBLE_EQ(ShowPanel::FinishDelay(25, 14), 10);
    EXPECT_DOUBLE_EQ(ShowPanel::FinishDelay(25, 20), 5);
    EXPECT_DOUBLE_EQ(ShowPanel::FinishDelay(6, 5), 5) << "a short show: the hard stop comes first";
    pktLotto_Result result = Draw().pResult;
    EXPECT_EQ(ShowPanel::WinCountText(result), "No.1   6000 x  1\nNo.2   1000 x  3");
}

TEST_F(Shows, ABallTakesItsColoursFromItsNumberAndTheSetAndACopyTakesThemAll) {
    ASSERT_NE(show, nullptr);
    LottoBall* ball = Ball(7);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->labelNumber->text(), "7") << "the number is read from the name Ball_7";
    struct Case {
        int set;
        const char* bg;
        const char* stripe;
        bool white;
    };
    // (7 + set) mod 5: 2 green, 3 white, 4 blue, 0 yellow, 1 red.
    for (const Case& c : {Case{0, "00FF00", "198E00", false}, Case{1, "FFFFFF", "656565", false},
                          Case{2, "001FFF", "0083FF", true}, Case{3, "FFFF00", "FFF781", false},
                          Case{4, "FF0000", "FF8A8A", true}, Case{9, "FF0000", "FF8A8A", true}}) {
        // Sets 4 and 9 must look alike, since (7 + 4) and (7 + 9) both leave 1 when divided by 5.
        ball->SetColor(c.set);
        EXPECT_EQ(ball->sprBg->color, *engine::Color::FromHex(c.bg)) << c.set;
        EXPECT_EQ(ball->sprStrips->color, *engine::Color::FromHex(c.stripe)) << c.set;
        EXPECT_EQ(ball->labelNumber->color, c.white ? engine::Color::White() : engine::Color::Black())
            << c.set;
    }
    engine::GameObject* copy = engine::Resources::Instance().Instantiate("LottoWinBall", nullptr);
    ASSERT_NE(copy, nullptr);
    auto* drawn = copy->GetComponent<LottoBall>();
    // The source still wears set 9 from the last case, red with a white number, so the copy has to
    // take over the number colour as well as the two sprite colours.
    drawn->CopyBall(*ball);
    EXPECT_EQ(drawn->BALL_NUMBER, 7);
    EXPECT_EQ(drawn->labelNumber->text(), "7");
    EXPECT_EQ(drawn->sprBg->color, ball->sprBg->color);
    EXPECT_EQ(drawn->sprStrips->color, ball->sprStrips->color);
    EXPECT_EQ(drawn->labelNumber->color, engine::Color::White());
}

// A ball counts only if it is the winning number right after the last one out, its index is below
// the released count, and that index is one of the four. Only then does the index advance and the
// dealer get one LottoPick. The collider returns to the "Ball" layer in every case.
TEST_F(Shows, BallOutChangesOnlyTheLayerOfAWrongBallADuplicateOrAnIndexOutOfRange) {
    ASSERT_NE(show, nullptr);
    struct Case {
        const char* what;
        int released;
        int lastOut;
        int ball;
        int lastOutAfter;
    };
    for (const Case& c : {Case{"none released yet", 0, -1, 3, -1}, Case{"not a winning ball", 1, -1, 5, -1},
                          Case{"a later winning ball", 1, -1, 1, -1}, Case{"the same ball again", 1, 0, 3, 0},
                          Case{"past the fourth", 5, 3, 2, 3}, Case{"the released ball", 1, -1, 3, 0}}) {
        SCOPED_TRACE(c.what);
        show->StartLottoShow(Draw("3,1,4,2"));
        // The counters are set by hand after the start, and no frame runs before BallOut, so the
        // show's own steps cannot change them in between.
        show->m_nBallCount = c.released;
        show->m_nLastOutIndex = c.lastOut;
        engine::physics2d::Collider2D* collider = ColliderOf(c.ball);
        ASSERT_NE(collider, nullptr);
        // The collider starts on "Gate" so that the later check proves BallOut itself moved it
        // back.
        collider->SetLayer("Gate");
        // The dealer's calls add up over the cases, so only the difference from this count belongs
        // to the current one.
        const int picks = dealer->Count("LottoPick");
        show->BallOut(*collider);
        EXPECT_EQ(collider->layer(), "Ball");
        EXPECT_EQ(show->m_nLastOutIndex, c.lastOutAfter);
        EXPECT_EQ(dealer->Count("LottoPick") - picks, c.lastOutAfter != c.lastOut ? 1 : 0);
        show->Close();
    }
}

TEST_F(Shows, ADrawMarksTheTicketsShowsTheTiersAndThePlayersWinAndEndsAtItsTime) {
    ASSERT_NE(show, nullptr);
    struct Case {
        std::vector<Ticket> tickets;
        bool win;
        const char* reaction; // the dealer's, or none
    };
    // In the first case each ticket has at most two matches, and matches are not added up across
    // tickets, so the player loses. In the second the ticket 3, 1, 4, 10 wins with three. Without
    // tickets there is no paper and no dealer reaction at all, not even the losing one.
    for (const Case& c :
         {Case{{{3, 1, 9, 10}, {2, 5, 6, 7}}, false, "L_Result(L)"},
          Case{{{5, 6, 7, 8}, {3, 1, 4, 10}}, true, "L_Result(W)"}, Case{{}, false, nullptr}}) {
        SCOPED_TRACE(c.tickets.size());
        env.data().nLottosList = c.tickets;
        const int reactions = dealer->Count("PlayAni");
        const double start = Now();
        show->StartLottoShow(Draw("3,1,4,2", 25));
        EXPECT_EQ(Shown(show->m_Lotto.objPaperRoot), !c.tickets.empty());
        ASSERT_TRUE(env.tw.RunUntil([&] { return Shown(show->m_Lotto.labelWinCount); }, 23));
        EXPECT_EQ(Text(show->m_Lotto.labelWinCount), "No.1   6000 x  1\nNo.2   1000 x  3");
        EXPECT_EQ(Shown(show->objMyWin), c.win);
        EXPECT_EQ(dealer->Count("PlayAni") - reactions, c.reaction ? 1 : 0);
        if (c.reaction) {
            EXPECT_EQ(dealer->Last("PlayAni").szArg, c.reaction);
        }
        if (!c.tickets.empty()) {
            const auto& lines = show->m_Lotto.tlPaper->lines();
            ASSERT_EQ(lines.size(), c.tickets.size());
            // The tiers appear only after the draw, so by now the paper marks all four drawn
            // numbers.
            EXPECT_EQ(lines[0], ShowPanel::PaperLine(c.tickets[0], {3, 1, 4, 2}));
        }
        // The end call comes 1 s before the finish time; the controller hides the panel then.
        ASSERT_TRUE(env.tw.RunUntil([&] { return lobby->m_bLottoFinishing; }, 15));
        // A 25 s show calls its end at 25 - 1 = 24 s. The 0.1 s tolerance leaves room for the
        // frame steps.
        EXPECT_NEAR(Now() - start, 24.0, 0.1);
        EXPECT_TRUE(env.data().nLottosList.empty()) << "the tickets are settled";
        env.tw.RunFor(1.0);
        EXPECT_FALSE(show->IsOpen());
    }
}

TEST_F(Shows, AShortShowIsEndedByTheHardStopAtItsFinishTime) {
    ASSERT_NE(show, nullptr);
    show->StartLottoShow(Draw("3,1,4,2", 8));
    // The two runs bracket the finish time of 8 s: the show is still open at 7.9 s and closed at
    // 8.1 s. The usual end call cannot come first, because it waits at least 5 s after a fourth
    // ball that is not out yet.
    env.tw.RunFor(7.9);
    EXPECT_TRUE(show->IsLottoShown());
    EXPECT_FALSE(lobby->m_bLottoFinishing);
    env.tw.RunFor(0.2);
    EXPECT_FALSE(show->IsOpen());
    EXPECT_TRUE(lobby->m_bLottoFinishing);
    EXPECT_LT(show->m_nLastOutIndex, 3) << "the draw was cut short";
}

TEST_F(Shows, TheRoundShowsItsLastThreeDigits) {
    ASSERT_NE(show, nullptr);
    // The label is the round modulo 1000 written as a plain number, so leading zeros are lost:
    // 1000 shows "0", not "000".
    for (auto [round, text] :
         std::vector<std::pair<int, std::string>>{{1234, "234"}, {7, "7"}, {1000, "0"}}) {
        // Each start here runs over a show that is still open, and the label must follow the
        // newest draw.
        show->StartLottoShow(Draw("3,1,4,2", 25, 0, round));
        EXPECT_EQ(Text(show->m_Lotto.labelRound), text);
    }
}

TEST_F(Shows, ADrawTheMachineCannotShowReleasesNoBallAndEndsByTheHardStop) {
    ASSERT_NE(show, nullptr);
    struct Case {
        const char* numbers;
        int ballSet;
    };
    // The cases cover too few numbers, a repeated number, a number without a ball, text that is no
    // number, and a valid draw with a negative ball set.
    for (const Case& c : {Case{"1,2,3", 0}, Case{"1,1,2,3", 0}, Case{"1,2,3,99", 0}, Case{"a,b,c,d", 0},
                          Case{"", 0}, Case{"3,1,4,2", -1}}) {
        SCOPED_TRACE(c.numbers);
        // The flag stays set from the previous case's end, so it is cleared here; otherwise the
        // last check would pass without this case ending its show.
        lobby->m_bLottoFinishing = false;
        show->StartLottoShow(Draw(c.numbers, 10, c.ballSet));
        env.tw.RunFor(6.0);
        // The show stays open without releasing a ball, so it has no fourth ball to time its end
        // from. The two runs add up to 10.2 s, just past the 10 s hard stop.
        EXPECT_EQ(show->m_nBallCount, 0);
        EXPECT_TRUE(show->IsLottoShown());
        env.tw.RunFor(4.2);
        EXPECT_FALSE(show->IsOpen());
        EXPECT_TRUE(lobby->m_bLottoFinishing);
    }
}

pktRanker_BroadAnnounce RankerShow(int nSecShowTime, std::vector<pktRanker> kind1,
                                   std::vector<pktRanker> kind2) {
    pktRanker_BroadAnnounce pkt;
    pkt.nSecShowTime = nSecShowTime;
    pkt.nTotalPrize = 5000;
    pkt.pRankers_1 = std::move(kind1);
    pkt.pRankers_2 = std::move(kind2);
    return pkt;
}

pktRanker Row(int nRank, std::string szName, int nScore, int nPrize) {
    pktRanker row;
    row.nRank = nRank;
    row.szName = std::move(szName);
    row.nScore = nScore;
    row.nPrize = nPrize;
    return row;
}

TEST_F(Shows, ARankerShowOverAPendingLottoEndSettlesTheLottoFirstAndIsNotHiddenByIt) {
    ASSERT_NE(show, nullptr);
    env.data().nLottosList = {{1, 2, 3, 4}};
    show->StartLottoShow(Draw("3,1,4,2", 25));
    env.tw.RunFor(5.0);
    // Confirms that the lotto end is still pending, so the checks below can credit it to the
    // ranker start.
    ASSERT_FALSE(lobby->m_bLottoFinishing);

    const double start = Now();
    show->StartRankingShow(RankerShow(15, {Row(1, "Kim", 100, 300)}, {}));
    // No frame runs between the start and this check, so the lotto end and the settling of its
    // ticket happen inside StartRankingShow itself.
    EXPECT_TRUE(lobby->m_bLottoFinishing) << "the lotto end ran before the ranker show";
    EXPECT_TRUE(env.data().nLottosList.empty());
    // The lotto end's fade reaches its middle: the ranker show keeps the panel.
    env.tw.RunFor(1.5);
    EXPECT_TRUE(show->IsRankingShown());

    // The ranker show ends 1 s before its show time, by its own delayed step.
    ASSERT_TRUE(env.tw.RunUntil([&] { return !show->IsOpen(); }, 20));
    // Counted from the ranker start, 15 - 1 = 14 s. The lotto's own end time, 24 s after its
    // start, plays no part any more.
    EXPECT_NEAR(Now() - start, 14.0, 0.05);
}

TEST_F(Shows, TheRankerShowListsBothKindsLiterallyAndMarksThePlayersWin) {
    ASSERT_NE(show, nullptr);
    env.data().USER_NICKNAME = "User_1";
    struct Case {
        std::vector<pktRanker> kind2;
        bool win;
    };
    // The two cases differ only in the case of one letter, so the nickname must match exactly for
    // the row to be the player's own.
    for (const Case& c :
         {Case{{Row(1, "User_1", 12345, 300)}, true}, Case{{Row(1, "user_1", 12345, 300)}, false}}) {
        show->StartRankingShow(
            RankerShow(15, {Row(0, "[ff0000]Kim", 12345, 500), Row(2, "Lee", 7, 100)}, c.kind2));
        std::vector<Ranker_Slot*> rows1 =
            show->m_Ranking.ranklist[0]->grid->gameObject().GetComponentsInChildren<Ranker_Slot>();
        std::vector<Ranker_Slot*> rows2 =
            show->m_Ranking.ranklist[1]->grid->gameObject().GetComponentsInChildren<Ranker_Slot>();
        // The rows are there right after the call, without a frame. The second pass expects the
        // same counts, so a new show must replace the earlier rows rather than add to them.
        ASSERT_EQ(rows1.size(), 2u);
        ASSERT_EQ(rows2.size(), 1u);
        EXPECT_EQ(Text(rows1[0]->labelRank), "0");
        // The opening bracket is escaped as "[[]", so a name that contains a colour tag is
        // displayed as text and cannot colour the row.
        EXPECT_EQ(Text(rows1[0]->labelName), "[[]ff0000]Kim") << "shown as typed";
        // The first list shows the score in hundredths, 12345 as 123.45, while the second shows
        // the same value as a grouped whole number.
        EXPECT_EQ(Text(rows1[0]->labelScore), "123.45");
        EXPECT_EQ(Text(rows1[0]->labelStageCnt), "500");
        EXPECT_EQ(Text(rows2[0]->labelScore), "12,345");
        EXPECT_EQ(rows2[0]->labelName->color == engine::Color(0, 1, 1, 1), c.win) << "own row in cyan";

        // The win sign must appear between 2.9 and 3.1 s after the start, and by then the dealer
        // has reacted as well.
        env.tw.RunFor(2.9);
        EXPECT_FALSE(Shown(show->objMyWin));
        env.tw.RunFor(0.2);
        EXPECT_EQ(Shown(show->objMyWin), c.win);
        EXPECT_EQ(dealer->Last("PlayAni").szArg, c.win ? "R_Result(W)" : "R_Result(L)");
        show->Close();
    }
}

TEST_F(Shows, TheWinnersTickerTurnsAtOnceThenEvery15Seconds) {
    auto* ticker = env.Widget<LottoWinner>("UI Root/Table/Corners/Lotto/Winner");
    ASSERT_NE(ticker, nullptr);
    env.data().LOTTO_INFO.szWinners = "Kim,[b]Lee,Park";
    env.data().LOTTO_INFO.nWinPrize = 6000;
    // One slot is built for each comma-separated name, every one with the same prize. A bracket in
    // a name is escaped here too, while the colour tags round the prize are the ticker's own.
    ticker->InitSet();
    ASSERT_EQ(ticker->m_transWinList.size(), 3u);
    EXPECT_EQ(ticker->m_transWinList[1]->GetComponentInChildren<engine::ui::Label>(true)->text(),
              "[[]b]Lee [00EF97]6,000[-]");
    env.tw.Frames(1);
    EXPECT_EQ(ticker->CenteredIndex(), 0) << "the first turn shows the first slot again";
    // m_nCurrent is the slot the next turn will centre, so after the first turn it is already one
    // ahead of the slot on view.
    EXPECT_EQ(ticker->m_nCurrent, 1);
    const double first = Now();
    std::vector<int> seen;
    for (int i = 1; i <= 3; ++i) {
        // Each pass stops 0.1 s before a turn to read the waiting index, then runs 0.2 s to see
        // the turn happen.
        env.tw.RunUntil([&] { return Now() - first >= i * 15.0 - 0.1; });
        // On the third pass the index is 3, one past the last slot. It wraps only when the turn
        // runs, which is why the last centred slot is 0.
        EXPECT_EQ(ticker->m_nCurrent, i);
        env.tw.RunFor(0.2);
        seen.push_back(ticker->CenteredIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));

    env.data().LOTTO_INFO.szWinners = "Kim";
    ticker->InitSet();
    // Twenty seconds cover at least one turn interval, and a single winner must stay centred
    // through it.
    env.tw.RunFor(20);
    EXPECT_EQ(ticker->m_transWinList.size(), 1u);
    EXPECT_EQ(ticker->CenteredIndex(), 0);
    env.data().LOTTO_INFO.szWinners = "";
    ticker->InitSet();
    EXPECT_TRUE(ticker->m_transWinList.empty());
}

} // namespace
