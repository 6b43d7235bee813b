// The emulated round cycle on the virtual clock: phases and their timings, dice and winners against
// an independent oracle, payouts, jackpots, lost chips, and the same transcript under the same seed.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tests/emulator/EmulFixture.h"

namespace {

using emul_test::EmulatorTest;

// The winning rules restated from a histogram of the faces, independent of the emulator's code.
std::vector<int> OracleWinners(const DiceFaces& f, const std::vector<EmulBlockRow>& table) {
    int count[7] = {};
    for (int v : f) ++count[v];
    int most = 0, distinct = 0, lo = 7, hi = 0, odd = 0;
    for (int v = 1; v <= 6; ++v)
        if (count[v]) {
            most = std::max(most, count[v]);
            ++distinct;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
            if (v % 2) odd += count[v];
        }
    const int sum = f[0] + f[1] + f[2];
    std::vector<int> out;
    for (const auto& row : table) {
        const int no = row.nNo, value = row.nValue;
        bool win = false;
        if (no == 11) win = most < 3 && sum <= value;
        else if (no == 12) win = most < 3 && sum >= value;
        else if (no == 13) win = odd == 3;
        else if (no == 14) win = odd == 0;
        else if (no == 15) win = most >= 2;
        else if (no == 16) win = most == 3;
        else if (no == 17) win = distinct == 3 && hi - lo == 2;
        else if (no >= 20 && no < 40) win = sum == value;
        else if (no >= 40 && no < 50) win = value >= 1 && value <= 6 && count[value] >= 2;
        else if (no >= 50 && no < 60) win = value >= 1 && value <= 6 && count[value] == 3;
        if (win) out.push_back(no);
    }
    return out;
}

// Records every phase change with the game time it was first seen at.
struct PhaseLog {
    std::vector<std::pair<PlayStatusType, double>> changes;
    void Watch(ServerManager& sm, engine::World& world) {
        if (changes.empty() || changes.back().first != sm.eStatus())
            changes.emplace_back(sm.eStatus(), world.clock().time());
    }
};

TEST_F(EmulatorTest, OneRoundOnTheClock) {
    Start({}, 11);
    Login();
    std::vector<std::string> countdown;
    sm->labelStatus.onText = [&](const std::string& text) {
        if (countdown.empty() || countdown.back() != text) countdown.push_back(text);
    };
    PhaseLog phases;
    auto runUntil = [&](PlayStatusType phase) {
        return tw.RunUntil([&] {
            phases.Watch(*sm, tw.world);
            return sm->eStatus() == phase;
        });
    };
    ASSERT_TRUE(runUntil(PlayStatusType::S_Bet_Prolog));
    const double betStart = tw.world.clock().time();
    EXPECT_NEAR(betStart, 0.1, 0.05);
    ASSERT_EQ(Count(PacketCmd::BROAD_TIME_BET), 1);
    EXPECT_EQ(Data<pktBroadPlayBet>(PacketCmd::BROAD_TIME_BET).nSecondToBet, 10);

    Send(PacketCmd::BETTING_BLOCK, pktBettingReq{11, 100});
    Send(PacketCmd::BETTING_BLOCK, pktBettingReq{12, 100});
    Send(PacketCmd::BETTING_BLOCK, pktBettingReq{26, 50});

    ASSERT_TRUE(runUntil(PlayStatusType::S_Result));
    EXPECT_NEAR(tw.world.clock().time() - betStart, 10.0, 0.05);
    ASSERT_GE(countdown.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(countdown.begin(), countdown.begin() + 10),
              (std::vector<std::string>{"10초", "9초", "8초", "7초", "6초", "5초", "4초", "3초", "2초", "1초"}));

    const auto dice = Data<pktBroadPlayDice>(PacketCmd::BROAD_TIME_DICE);
    ASSERT_EQ(dice.nDices.size(), 3u);
    const DiceFaces faces{dice.nDices[0], dice.nDices[1], dice.nDices[2]};
    for (int face : faces) EXPECT_TRUE(face >= 1 && face <= 6);
    EXPECT_EQ(dice.blocks, OracleWinners(faces, sm->BlockTable()));
    EXPECT_EQ(dice.szDiceRand, "300,3,18,7");
    EXPECT_EQ(countdown.back(), fmt::format("주사위 : {}, {}, {}", faces[0], faces[1], faces[2]));

    auto times = [&](int no) {
        for (const auto& row : sm->BlockTable())
            if (row.nNo == no) return row.nWinTimes;
        return 0;
    };
    std::int64_t prize = 0;
    for (int block : dice.blocks) {
        if (block == 11 || block == 12) prize += 100 * times(block);
        if (block == 26) prize += 50 * times(26);
    }
    const auto result = Data<pktUserResult>(PacketCmd::USER_RESULT);
    EXPECT_EQ(result.nPrizeChip, prize);
    EXPECT_EQ(result.nMyChip, 10000 - 250 + prize);
    EXPECT_EQ(sm->FindUser("User_1")->nChip, result.nMyChip);
    EXPECT_EQ(sm->FindUser("User_1")->nLostChip, 250 - prize);
    EXPECT_EQ(sm->labelLostChip.text(), fmt::format("Lost : {}", 250 - prize));

    // Seven seconds of result, then the lotto draw that fell due during the round.
    ASSERT_TRUE(runUntil(PlayStatusType::S_Lotto));
    const double resultStart = betStart + 10.0;
    EXPECT_NEAR(tw.world.clock().time() - resultStart, 7.0, 0.05);
    ASSERT_EQ(Count(PacketCmd::LOTTO_ANNOUNCE_B), 1);
    ASSERT_TRUE(runUntil(PlayStatusType::S_Ranking));
    EXPECT_NEAR(tw.world.clock().time() - resultStart, 7.0 + 25.0, 0.1);
    ASSERT_EQ(Count(PacketCmd::RANKER_ANNOUNCE_B), 1);
    ASSERT_TRUE(runUntil(PlayStatusType::S_Bet_Prolog));
    EXPECT_NEAR(tw.world.clock().time() - resultStart, 7.0 + 25.0 + 15.0, 0.1);

    const std::vector<PlayStatusType> expected{PlayStatusType::Stop,        PlayStatusType::T_Ready,
                                               PlayStatusType::S_Bet_Prolog, PlayStatusType::S_Result,
                                               PlayStatusType::T_Ready,      PlayStatusType::S_Lotto,
                                               PlayStatusType::T_Ready,      PlayStatusType::S_Ranking,
                                               PlayStatusType::T_Ready,      PlayStatusType::S_Bet_Prolog};
    std::vector<PlayStatusType> seen;
    for (auto& [phase, at] : phases.changes) seen.push_back(phase);
    EXPECT_EQ(seen, expected);
}

TEST_F(EmulatorTest, SettlementAndJackpots) {
    Start();
    Login();
    // Rows of the cases: a plain block, and multipliers just at and above the jackpot line.
    sm->SetBlockTable({{11, 2, 10}, {13, 5, 0}, {14, 6, 0}, {25, 9, 8}});
    struct Case {
        std::vector<std::pair<int, int>> stakes;
        DiceFaces faces;
        std::int64_t prize;
        std::vector<std::pair<int, int>> jackpots; // block, prize
    };
    const Case cases[] = {
        {{{11, 100}}, {1, 2, 3}, 200, {}},                   // small wins: 100 staked, 200 back
        {{{11, 100}}, {6, 5, 6}, 0, {}},                     // small loses
        {{{13, 50}}, {1, 3, 5}, 250, {}},                    // x5: no jackpot
        {{{14, 50}}, {2, 4, 6}, 300, {{14, 300}}},           // x6: a jackpot of the stake's return
        {{{14, 10}, {25, 10}}, {2, 4, 2}, 150, {{14, 60}, {25, 90}}}, // one jackpot per winning stake
        {{{14, 50}, {14, -1}}, {2, 4, 6}, 0, {}},            // a withdrawn stake wins nothing, no jackpot
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(RunUntilPhase(PlayStatusType::S_Bet_Prolog));
        auto* me = sm->FindUser("User_1");
        const std::int64_t chipsBefore = me->nChip, lostBefore = me->nLostChip;
        std::map<int, std::int64_t> own; // -1 withdraws the block's whole stake
        for (auto [block, amount] : c.stakes) {
            Send(PacketCmd::BETTING_BLOCK, pktBettingReq{block, amount});
            own[block] = amount < 0 ? 0 : own[block] + amount;
        }
        std::int64_t staked = 0;
        for (const auto& [block, amount] : own) staked += amount;
        const int jackpotsBefore = Count(PacketCmd::BROAD_JACKPOTLIST);
        sm->ResultDice(c.faces);
        const auto result = Data<pktUserResult>(PacketCmd::USER_RESULT);
        EXPECT_EQ(result.nPrizeChip, c.prize);
        EXPECT_EQ(me->nChip, chipsBefore - staked + c.prize);
        EXPECT_EQ(result.nMyChip, me->nChip);
        EXPECT_EQ(me->nLostChip, lostBefore + staked - c.prize);
        EXPECT_EQ(me->nTotalBetChip, 0);
        const auto jackpots = Of(PacketCmd::BROAD_JACKPOTLIST);
        ASSERT_EQ(static_cast<int>(jackpots.size()) - jackpotsBefore, static_cast<int>(c.jackpots.size()));
        for (std::size_t i = 0; i < c.jackpots.size(); ++i) {
            auto list = wire::FromJson<pktJackpotList>(jackpots[jackpotsBefore + i].envelope.at("Data"));
            ASSERT_EQ(list.pJackpots.size(), 1u);
            EXPECT_EQ(list.pJackpots[0].szName, "User_1");
            EXPECT_EQ(list.pJackpots[0].nBlockNo, c.jackpots[i].first);
            EXPECT_EQ(list.pJackpots[0].nPrizeChip, c.jackpots[i].second);
        }
        // Settled through the ranker profit: the house keeps what the player lost.
        tw.RunFor(8);
    }
}

TEST_F(EmulatorTest, LostChipsBecomeAGiftWhenTheLottoShowEnds) {
    Start();
    Login();
    ASSERT_TRUE(RunUntilPhase(PlayStatusType::S_Bet_Prolog));
    Send(PacketCmd::BETTING_BLOCK, pktBettingReq{11, 100});
    sm->ResultDice({6, 6, 5}); // small loses
    EXPECT_EQ(sm->FindUser("User_1")->nLostChip, 100);
    const std::int64_t profitBefore = sm->RankerState().nProfitServer;
    EXPECT_EQ(sm->Gifts().size(), 0u);
    ASSERT_TRUE(RunUntilPhase(PlayStatusType::S_Lotto));
    // Bot tickets may win the draw, but only the player's prizes are filed; it holds none.
    ASSERT_TRUE(RunUntilPhase(PlayStatusType::T_Ready));
    ASSERT_EQ(sm->Gifts().size(), 1u);
    const pktGift& gift = sm->Gifts().begin()->second.pGift;
    EXPECT_EQ(gift.eType, GiftType::Lost);
    EXPECT_EQ(gift.nPrize, 5);
    EXPECT_FALSE(gift.bUnitChip);
    EXPECT_EQ(gift.nValidMin, 2880);
    EXPECT_EQ(sm->FindUser("User_1")->nLostChip, 0);
    EXPECT_EQ(sm->RankerState().nProfitServer, profitBefore - 5);
    EXPECT_EQ(Data<pktGift_New>(PacketCmd::GIFT_NEW).nNewCnt, 1);
    EXPECT_EQ(sm->labelLostChip.text(), "Lost : 0");
}

// Ten minutes of table time with a bet at every round, placed from the table's own handler of the
// bet broadcast (a request sent from inside the emulator's delivery).
TEST_F(EmulatorTest, TenMinutesOfRoundsFollowTheRules) {
    Start({}, 2024);
    Login();
    int round = 0;
    parser.On<pktBroadPlayBet>(PacketCmd::BROAD_TIME_BET, [&](const pAck<pktBroadPlayBet>&) {
        const auto& table = sm->BlockTable();
        parser.Emit(PacketCmd::BETTING_BLOCK, pktBettingReq{table[round++ % table.size()].nNo, 20});
    });
    // The client's chip count follows every acknowledgement and result; it must equal the
    // emulator's each time.
    int results = 0, mismatches = 0;
    parser.On<pktUserResult>(PacketCmd::USER_RESULT, [&](const pAck<pktUserResult>& ack) {
        ++results;
        if (ack.Record().nMyChip != sm->FindUser("User_1")->nChip) ++mismatches;
    });
    parser.On<pktBettingAck>(PacketCmd::BETTING_BLOCK, [&](const pAck<pktBettingAck>& ack) {
        if (ack.Record().nMyChip != sm->FindUser("User_1")->GetUsableChip()) ++mismatches;
    });
    int dice = 0, wrongWinners = 0;
    parser.On<pktBroadPlayDice>(PacketCmd::BROAD_TIME_DICE, [&](const pAck<pktBroadPlayDice>& ack) {
        ++dice;
        const auto& d = ack.Record();
        if (d.blocks != OracleWinners({d.nDices[0], d.nDices[1], d.nDices[2]}, sm->BlockTable()))
            ++wrongWinners;
    });
    std::vector<double> draws, shows;
    std::vector<std::int64_t> lostAtDraw;
    parser.On<pktLotto_BroadAnnounce>(PacketCmd::LOTTO_ANNOUNCE_B, [&](const auto&) {
        draws.push_back(tw.world.clock().time());
        lostAtDraw.push_back(sm->FindUser("User_1")->nLostChip);
    });
    parser.On<pktRanker_BroadAnnounce>(PacketCmd::RANKER_ANNOUNCE_B,
                                       [&](const auto&) { shows.push_back(tw.world.clock().time()); });
    tw.RunFor(600);

    EXPECT_GT(dice, 15);
    EXPECT_EQ(results, dice) << "one settlement per round with a bet";
    EXPECT_EQ(wrongWinners, 0);
    EXPECT_EQ(mismatches, 0);
    // A draw falls due a minute after the last began and waits for the running round; a show
    // every three minutes waits for a round and perhaps a draw's show.
    ASSERT_GE(draws.size(), 7u);
    EXPECT_GT(draws[0], 5.0);
    for (std::size_t i = 1; i < draws.size(); ++i) {
        EXPECT_GE(draws[i] - draws[i - 1], 60.0);
        EXPECT_LT(draws[i] - draws[i - 1], 60.0 + 17.5);
    }
    ASSERT_GE(shows.size(), 3u);
    EXPECT_GT(shows[0], 15.0);
    for (std::size_t i = 1; i < shows.size(); ++i) {
        EXPECT_GE(shows[i] - shows[i - 1], 180.0);
        EXPECT_LT(shows[i] - shows[i - 1], 180.0 + 17.5 + 25.0);
    }
    // A lost-chip gift at the end of each draw's show that followed a net loss.
    int expectedLost = 0;
    for (std::size_t i = 0; i < draws.size(); ++i)
        if (draws[i] + 25.0 < 599.9 && lostAtDraw[i] > 0) ++expectedLost;
    int lostGifts = 0;
    for (const auto& [sn, gift] : sm->Gifts()) lostGifts += gift.pGift.eType == GiftType::Lost;
    EXPECT_EQ(lostGifts, expectedLost);
    EXPECT_GT(expectedLost, 0);
}

TEST(EmulatorDeterminism, TheSameSeedGivesTheSameTranscript) {
    auto play = [](std::uint64_t seed) {
        emul_test::EmulRig rig;
        rig.Start({}, seed);
        rig.Login();
        rig.parser.On<pktBroadPlayBet>(PacketCmd::BROAD_TIME_BET, [&](const pAck<pktBroadPlayBet>&) {
            rig.parser.Emit(PacketCmd::BETTING_BLOCK, pktBettingReq{25, 10});
        });
        rig.tw.RunFor(240);
        return rig.Transcript();
    };
    const auto first = play(99);
    EXPECT_GT(first.size(), 50u);
    EXPECT_EQ(play(99), first);
    EXPECT_NE(play(100), first);
}

} // namespace
