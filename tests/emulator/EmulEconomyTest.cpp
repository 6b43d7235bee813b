// The emulated lotto, ranker and mailbox: payment, draw tiers and carry-over, prize shares and
// balancing, gifts filed, listed and received once.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>
#include <utility>

#include "tests/emulator/EmulFixture.h"

namespace {

using emul_test::EmulatorTest;

// Each case sets the balances and the ratio, buys one ticket through the packet path and compares
// balances, pool and sales count. The base price is 30 Mine.
TEST_F(EmulatorTest, TicketsArePaidInMineFirstThenInChips) {
    Start();
    Login();
    auto* me = sm->FindUser("User_1");
    struct Case {
        const char* ticket;
        bool byChip;
        float ratio; // chips per Mine: the chip price is 30 x ratio
        std::int64_t chip, mine, staked;
        const char* error; // nullptr: sold
        std::int64_t chipAfter, mineAfter, poolGain;
    };
    // Traced: 40 Mine covers the price and leaves 10 with the chips untouched; 20 Mine does not,
    // so 30 chips go and 100 becomes 70, with no mixing of the two. With 80 of 100 chips staked
    // only 20 are usable, and the sale is refused. At ratio 2 the chip price is 60, so 100 chips
    // become 40.
    const Case cases[] = {
        {"1,2,3,4", false, 1, 100, 40, 0, nullptr, 100, 10, 30},
        {"1,2,3,4", true, 1, 100, 40, 0, nullptr, 100, 10, 30}, // Mine first whatever is asked
        {"1,2,3,4", false, 1, 100, 20, 0, nullptr, 70, 20, 30}, // then chips
        {"1,2,3,4", true, 1, 100, 20, 0, nullptr, 70, 20, 30},
        {"1,2,3,4", true, 1, 100, 20, 80, "Insufficient Chip", 100, 20, 0}, // stakes are not usable
        // The pool gets the Mine price, times the ratio when chips were asked for.
        {"1,2,3,4", true, 2, 100, 40, 0, nullptr, 100, 10, 60},
        {"1,2,3,4", false, 2, 100, 20, 0, nullptr, 40, 20, 30},
        // Any four integers are a ticket: the draw grades repeats and numbers outside 1-14 as
        // they stand.
        {"3,3,1,4", false, 1, 100, 40, 0, nullptr, 100, 10, 30},
        {"1,2,3,15,7", false, 1, 100, 40, 0, nullptr, 100, 10, 30},
        {"1,2,3", false, 1, 100, 40, 0, "Error 30002", 100, 40, 0},
        {"1,2,x,4", false, 1, 100, 40, 0, "Error 30002", 100, 40, 0},
    };
    int sold = 0;
    for (const Case& c : cases) {
        sm->RATIO_MINE_TO_CHIP = c.ratio;
        me->nChip = c.chip;
        me->nMine = c.mine;
        me->nTotalBetChip = c.staked;
        // The pool is not reset between cases, so each one is checked by what it adds rather than
        // by a total.
        const std::int64_t pool = sm->Lotto().nTotalPrize;
        Send(PacketCmd::LOTTO_BUY, pktLotto_BuyReq{c.ticket, c.byChip, 30});
        const auto why = ::testing::Message() << c.ticket << " byChip " << c.byChip << " ratio " << c.ratio;
        EXPECT_EQ(Error(PacketCmd::LOTTO_BUY), c.error ? c.error : "") << why;
        EXPECT_EQ(me->nChip, c.chipAfter) << why;
        EXPECT_EQ(me->nMine, c.mineAfter) << why;
        EXPECT_EQ(sm->Lotto().nTotalPrize, pool + c.poolGain) << why;
        // Raised only for a sale and before the next check, so a refused ticket must leave the
        // sales count where it was.
        if (!c.error) ++sold;
        EXPECT_EQ(sm->Lotto().nSellPaper, sold) << why;
        // The acknowledgement and the broadcast belong to a sale; a refused case has neither to
        // compare.
        if (c.error) continue;
        const auto ack = Data<pktLotto_BuyAck>(PacketCmd::LOTTO_BUY);
        EXPECT_EQ(ack.szLottoNumber, c.ticket);
        EXPECT_EQ(ack.pAsset->nChip, c.chipAfter);
        EXPECT_EQ(ack.pAsset->nMine, c.mineAfter);
        const auto broad = Data<pktLotto_BroadBuy>(PacketCmd::LOTTO_BUY_BROAD);
        EXPECT_EQ(broad.nPrize, sm->Lotto().nTotalPrize);
        EXPECT_EQ(broad.nSellPaper, sold);
        EXPECT_EQ(broad.nPriceChip, static_cast<int>(30 * c.ratio));
    }
    // User_1 is the only buyer, so its own count equals that of the round: 8 of the 11 cases are
    // sold.
    EXPECT_EQ(me->nLottoCnt, sold);
    EXPECT_EQ(sm->m_LottoUI.labelCount.text(), fmt::format("Sell : {}", sold));

    // A ticket with a repeat, bought through the emulator, is a grade-3 win at the draw.
    sm->RATIO_MINE_TO_CHIP = 1;
    sm->LottoAnnounce();
    // Six sold tickets hold 1, 2, 3, 4 and win the first tier, so those are the numbers drawn. The
    // ticket 3,3,1,4 covers only three of them, since the repeated 3 counts once, and falls into
    // the second tier.
    const auto& result = sm->LottoRounds().back();
    EXPECT_EQ(result.nWinCnt_1, 6) << "the tickets of 1, 2, 3, 4";
    EXPECT_EQ(result.nWinCnt_2, 2) << "3, 3, 1, 4 and 1, 2, 3, 15";
}

// Nobody logs in or sends a packet here: running the clock alone makes the bots buy. User_2 is 60
// chips down, which is two tickets at 30, and the other two are User_3's. All four prices go to
// the pool, 4 x 30 = 120.
TEST_F(EmulatorTest, BotsBuyTheirTicketsOnTheClock) {
    Start();
    tw.RunFor(15);
    const auto& papers = sm->LottoPapers();
    ASSERT_EQ(papers.size(), 4u);
    for (const auto& paper : papers) {
        EXPECT_TRUE(paper.szNickname == "User_2" || paper.szNickname == "User_3");
        // Four distinct numbers of 1-14.
        const auto numbers = EmulRules::ReadTicketNumbers(paper.szLottoNumber);
        // Stops the test on an unreadable ticket, because the lines below dereference the result.
        ASSERT_TRUE(numbers) << paper.szLottoNumber;
        EXPECT_EQ(std::set<int>(numbers->begin(), numbers->end()).size(), 4u) << paper.szLottoNumber;
        for (int n : *numbers)
            EXPECT_TRUE(n >= 1 && n <= 14) << paper.szLottoNumber;
    }
    // Mine falls short of the price, so the bots paid in chips.
    EXPECT_EQ(sm->FindUser("User_2")->nChip, 10000 - 60);
    EXPECT_EQ(sm->Lotto().nTotalPrize, 120);
}

// The cases form one chain and cannot be reordered: the round number, the carry-over count and the
// price pass from one draw to the next. The count runs 1, 0, 1, 2, 0, growing with each draw that
// has no first-tier winner and returning to 0 when there is one.
TEST_F(EmulatorTest, DrawTiersCarryOverAndPrice) {
    Start();
    // Calls the server's handler directly, because it takes the owner's name and so can buy for
    // the bots and for a player who has not logged in.
    auto buy = [&](const char* owner, const char* ticket) { sm->OnPacket_LottoBuy({ticket, true, 30}, owner); };
    // Measured against the draw 3,1,4,2: this ticket shares three numbers, the next one all four
    // in another order, and the last one none.
    const char* grade3 = "1,2,3,9";
    const char* grade4 = "4,3,2,1";
    const char* miss = "9,10,11,12";
    struct Case {
        std::int64_t pool;
        std::vector<std::pair<const char*, const char*>> tickets;
        // Expected winners of the first and second tier (d, f), then the prize of one ticket in
        // each (h, g).
        int d, f, h, g;
        std::int64_t poolAfter;
        int transfer, price;
        const char* winners;
        std::int64_t playerPrize; // 0: no gift
    };
    // In the first case two second-tier tickets take 100 each and 800 of 1000 stays. In the
    // second, User_1 wins 800 and 100 with two tickets, which arrive as a single gift of 900, and
    // its name is listed twice, the first-tier win ahead. The price goes from 30 to 40 at the draw
    // of 20000 and is still 40 after the pool has been emptied.
    const Case cases[] = {
        {1000, {{"User_2", grade3}, {"User_1", miss}, {"User_3", grade3}}, 0, 2, 0, 100, 800, 1, 30, "User_2,User_3", 0},
        {1000, {{"User_1", grade4}, {"User_2", grade3}, {"User_1", grade3}}, 1, 2, 800, 100, 0, 0, 30,
         "User_1,User_2,User_1", 900},
        {1000, {}, 0, 0, 0, 0, 1000, 1, 30, "", 0},
        {20000, {{"User_2", miss}}, 0, 0, 0, 0, 20000, 2, 40, "", 0},
        // A first-tier win empties the pool: 20001 over two tickets leaves 1, which goes too.
        {20001, {{"User_2", grade4}, {"User_3", grade4}}, 2, 0, 10000, 0, 0, 0, 40, "User_2,User_3", 0},
    };
    int round = 1;
    for (const Case& c : cases) {
        const std::size_t giftsBefore = sm->Gifts().size();
        for (auto [owner, ticket] : c.tickets) buy(owner, ticket);
        // Set after the purchases, since every ticket sold adds its price to the pool and would
        // spoil the round figure.
        sm->LottoState().nTotalPrize = c.pool;
        sm->LottoAnnounce();
        const auto& result = sm->LottoRounds().back();
        EXPECT_EQ(result.nRound, round++);
        EXPECT_EQ(result.szWinNumber, "3,1,4,2");
        EXPECT_EQ(result.nTotalPrize, c.pool);
        EXPECT_EQ(result.nWinCnt_1, c.d);
        EXPECT_EQ(result.nWinCnt_2, c.f);
        EXPECT_EQ(result.nPrize_1, c.h);
        EXPECT_EQ(result.nPrize_2, c.g);
        EXPECT_EQ(sm->Lotto().nTotalPrize, c.poolAfter);
        EXPECT_EQ(sm->Lotto().nTransferCnt, c.transfer);
        EXPECT_EQ(sm->Lotto().nPriceMine, c.price);
        EXPECT_EQ(sm->Lotto().szWinners, c.winners);
        // The prize is filed though the player is not at the table; announcements need a seat.
        if (c.playerPrize) {
            ASSERT_EQ(sm->Gifts().size(), giftsBefore + 1);
            const pktGift& gift = sm->Gifts().rbegin()->second.pGift;
            EXPECT_EQ(gift.eType, GiftType::Lotto_C);
            EXPECT_EQ(gift.nPrize, c.playerPrize);
            EXPECT_TRUE(gift.bUnitChip);
            EXPECT_EQ(gift.nValidMin, 4320);
        } else {
            // Bots that win are named in szWinners but have no gift filed, as in the first and
            // last cases.
            EXPECT_EQ(sm->Gifts().size(), giftsBefore);
        }
        // The draw uses up its tickets, so the next case starts with only its own.
        EXPECT_TRUE(sm->LottoPapers().empty());
        EXPECT_EQ(sm->Lotto().nSellPaper, 0);
    }
    EXPECT_EQ(Count(PacketCmd::LOTTO_ANNOUNCE_B), 0);
    EXPECT_EQ(sm->m_LottoUI.labelRound.text(), "Round : 5");
    EXPECT_EQ(sm->m_LottoUI.labelWinNumbers.text(), "3, 1, 4, 2");

    // Seated, the draw is announced with the next draw's brief.
    Login();
    // The sixth draw has no tickets and a pool of 0, left by the fifth. It still counts as a
    // carry-over, so the next draw's brief shows a count of 1 and the price of 40.
    sm->LottoAnnounce();
    const auto announce = Data<pktLotto_BroadAnnounce>(PacketCmd::LOTTO_ANNOUNCE_B);
    EXPECT_EQ(announce.nSecShowTime, 25);
    EXPECT_EQ(announce.pResult.nRound, 6);
    EXPECT_EQ(announce.pNextInfo.nRound, 7);
    EXPECT_EQ(announce.pNextInfo.nTotalPrize, 0);
    EXPECT_EQ(announce.pNextInfo.nPriceMine, 40);
    EXPECT_EQ(announce.pNextInfo.nTransferCnt, 1);

    // History: the last n draws, newest first.
    Send(PacketCmd::LOTTO_HISTORY, pktLotto_HistoryReq{2});
    auto history = Data<pktLotto_HistoryAck>(PacketCmd::LOTTO_HISTORY);
    ASSERT_EQ(history.pRounds.size(), 2u);
    EXPECT_EQ(history.pRounds[0].nRound, 6);
    EXPECT_EQ(history.pRounds[1].nRound, 5);
    // Asking for more draws than were held returns the six there are, and asking for 0 returns an
    // empty list.
    Send(PacketCmd::LOTTO_HISTORY, pktLotto_HistoryReq{50});
    EXPECT_EQ(Data<pktLotto_HistoryAck>(PacketCmd::LOTTO_HISTORY).pRounds.size(), 6u);
    Send(PacketCmd::LOTTO_HISTORY, pktLotto_HistoryReq{0});
    EXPECT_TRUE(Data<pktLotto_HistoryAck>(PacketCmd::LOTTO_HISTORY).pRounds.empty());
}

// The purchase runs inside LottoAnnounce, from the handler of the winner's gift. It survives only
// if the draw has cleared the old tickets, the pool and the player's count before it delivers
// prizes; clearing them afterwards would wipe out the new ticket.
TEST_F(EmulatorTest, ATicketBoughtWhileTheDrawIsDeliveredIsKeptForTheNextDraw) {
    Start();
    Login();
    sm->OnPacket_LottoBuy({"1,2,3,4", true, 30}, "User_1");
    bool bought = false;
    parser.On<pktGift_New>(PacketCmd::GIFT_NEW, [&](const pAck<pktGift_New>&) {
        // Lets only the first gift message buy: exchange sets the flag and returns its former
        // value, so a further gift would leave the handler here.
        if (std::exchange(bought, true)) return;
        parser.Emit(PacketCmd::LOTTO_BUY, pktLotto_BuyReq{"5,6,7,8", true, 30});
    });
    sm->LottoAnnounce();
    ASSERT_TRUE(bought);
    ASSERT_EQ(sm->LottoPapers().size(), 1u);
    EXPECT_EQ(sm->LottoPapers()[0].szLottoNumber, "5,6,7,8");
    EXPECT_EQ(sm->Lotto().nSellPaper, 1);
    EXPECT_EQ(sm->Lotto().nTotalPrize, 30) << "the winner took the pool; the new ticket's price stays";
    EXPECT_EQ(sm->FindUser("User_1")->nLottoCnt, 1);
}

// Each case sets the pool, the server's profit and the fund, then runs one ranking draw and checks
// what was paid and what the next pool starts with.
TEST_F(EmulatorTest, RankerShowPaysSharesAndBalances) {
    Start();
    struct Case {
        std::int64_t pool, profit, fund;
        std::vector<int> prizes;
        std::int64_t nextPool, fundAfter;
    };
    // In the first case the prizes add up to 486, and the remaining 514 of 1000 opens the next
    // pool. The second pays the same prizes, but the profit lifts the next pool to 10000 and
    // leaves 12570 in the fund. The third has nothing to pay, and the fund gives up 5000 while the
    // next pool opens at 1000.
    const Case cases[] = {
        {1000, 0, 0, {180, 120, 84, 60, 42}, 514, 0},
        {1000, 60000, 0, {180, 120, 84, 60, 42}, 10000, 12570},
        {0, 0, 10000, {}, 1000, 5000},
    };
    int round = 1;
    for (const Case& c : cases) {
        auto& ranker = sm->RankerState();
        ranker.nTotalPrize = c.pool;
        ranker.nProfitServer = c.profit;
        ranker.nProfitFund = c.fund;
        const std::size_t giftsBefore = sm->Gifts().size();
        sm->RankerAnnounce();
        EXPECT_EQ(ranker.nTotalPrize, c.nextPool);
        EXPECT_EQ(ranker.nProfitFund, c.fundAfter);
        EXPECT_EQ(ranker.nProfitServer, 0);
        // Unlike a lotto result, which carries the number of the draw just held, this is the
        // number of the round now open: 2 after the first draw.
        EXPECT_EQ(ranker.nRound, ++round);
        std::vector<int> prizes;
        if (!c.prizes.empty())
            for (const auto& row : sm->RankList()) prizes.push_back(row.nPrize);
        EXPECT_EQ(prizes, c.prizes);
        // The player's prize is filed in Mine whether or not it is seated.
        if (!c.prizes.empty()) {
            // Five rows have a prize but one gift is filed, the player's, and it equals the first
            // row's 180.
            ASSERT_EQ(sm->Gifts().size(), giftsBefore + 1);
            EXPECT_EQ(sm->Gifts().rbegin()->second.pGift.eType, GiftType::Ranker);
            EXPECT_EQ(sm->Gifts().rbegin()->second.pGift.nPrize, c.prizes[0]);
            EXPECT_FALSE(sm->Gifts().rbegin()->second.pGift.bUnitChip);
        } else {
            EXPECT_EQ(sm->Gifts().size(), giftsBefore);
        }
    }

    Login();
    sm->RankerState().nTotalPrize = 1000;
    sm->RankerAnnounce();
    const auto announce = Data<pktRanker_BroadAnnounce>(PacketCmd::RANKER_ANNOUNCE_B);
    EXPECT_EQ(announce.nSecShowTime, 15);
    // The message carries both pools: the 1000 that was just drawn here, and in pInfo the one that
    // the next round opens with.
    EXPECT_EQ(announce.nTotalPrize, 1000);
    ASSERT_EQ(announce.pRankers_1.size(), 5u);
    EXPECT_EQ(announce.pRankers_2.size(), 5u);
    EXPECT_EQ(announce.pRankers_1[4].szName, "User_5");
    EXPECT_EQ(announce.pRankers_1[4].nRank, 5);
    EXPECT_EQ(announce.pInfo.nTotalPrize, sm->RankerState().nTotalPrize);
    // The readout follows a second before the show ends.
    tw.RunFor(14.1);
    // Three cases and the draw after Login make four draws, so round 5 is open.
    EXPECT_EQ(sm->m_RankerUI.labelRound.text(), "Round : 5");
    EXPECT_EQ(sm->m_RankerUI.labelLimit.text(), "5,000 ~ 50,000");
}

TEST_F(EmulatorTest, RankListSharesThePoolInSinglePrecision) {
    Start();
    // 0.6 and 1 - 0.6 as 32-bit reals (0.39999998) times the pool, truncated.
    const std::int64_t cases[][3] = {
        {1000, 600, 399}, {999, 599, 399}, {7, 4, 2}, {514, 308, 205}, {0, 0, 0}};
    // Each part is cut to a whole number on its own, so the two can add up to less than the pool:
    // 7 gives 4.2 and 2.8, which become 4 and 2. In exact arithmetic 1000 would give 400 for the
    // second part instead of 399.
    for (const auto& [pool, first, second] : cases) {
        sm->RankerState().nTotalPrize = pool;
        Send(PacketCmd::RANKER_LIST, pktRankerReq{10});
        const auto ack = Data<pktRankerAck>(PacketCmd::RANKER_LIST);
        ASSERT_EQ(ack.ranklists.size(), 2u);
        EXPECT_EQ(ack.ranklists[0].nTotalPrize, first) << pool;
        EXPECT_EQ(ack.ranklists[1].nTotalPrize, second) << pool;
        EXPECT_EQ(ack.ranklists[0].pRanks.size(), 5u);
        EXPECT_FALSE(ack.ranklists[0].pMyRank.has_value());
    }
    EXPECT_TRUE(log.Contains("$ RankList : {\"ranklists\":["));
}

// Follows two gifts through their whole life: 300 paid in chips with serial 1, and 5 paid in Mine
// with serial 2.
TEST_F(EmulatorTest, GiftsAreFiledPushedListedAndReceivedOnce) {
    Start();
    sm->MakeSendNewGift(GiftType::Lotto_C, 300);
    sm->MakeSendNewGift(GiftType::Lost, 5);
    // Pushed though the player is not seated.
    EXPECT_EQ(Count(PacketCmd::GIFT_NEW), 2);
    EXPECT_EQ(Data<pktGift_New>(PacketCmd::GIFT_NEW).nNewCnt, 2);

    Send(PacketCmd::GIFT_LIST, pktGift_ListReq{10, 0});
    auto list = Data<pktGift_ListAck>(PacketCmd::GIFT_LIST);
    EXPECT_EQ(list.nNewCnt, 2);
    ASSERT_EQ(list.pGifts->size(), 2u);
    // Serials start at 1 and the list runs from the oldest gift to the newest.
    EXPECT_EQ((*list.pGifts)[0].nSn, 1);
    EXPECT_EQ((*list.pGifts)[0].szDate, "01-01 00:00"); // UTC of the virtual clock's start
    EXPECT_EQ((*list.pGifts)[1].nValidMin, 2880);

    auto* me = sm->FindUser("User_1");
    Send(PacketCmd::GIFT_RECEIVE, pktGift_ReceiveReq{1});
    auto received = Data<pktGift_ReceiveAck>(PacketCmd::GIFT_RECEIVE);
    EXPECT_EQ(received.nSn, 1);
    // The count covers gifts not yet received, so it falls from 2 to 1 here and to 0 after the
    // second, while the list keeps both.
    EXPECT_EQ(received.nNewCnt, 1);
    EXPECT_EQ(received.pAsset->nChip, 10300);
    EXPECT_EQ(me->nChip, 10300);

    Send(PacketCmd::GIFT_RECEIVE, pktGift_ReceiveReq{1});
    EXPECT_EQ(Error(PacketCmd::GIFT_RECEIVE), "Error 30045") << "a gift is received once";
    EXPECT_EQ(me->nChip, 10300);
    // An unknown serial is refused with a different error from that of a gift already taken.
    Send(PacketCmd::GIFT_RECEIVE, pktGift_ReceiveReq{77});
    EXPECT_EQ(Error(PacketCmd::GIFT_RECEIVE), "Gift Empty");

    Send(PacketCmd::GIFT_RECEIVE, pktGift_ReceiveReq{2});
    // The second gift raises Mine from 20 to 25 and does not touch the chips.
    EXPECT_EQ(me->nMine, 25);
    // Received gifts stay listed.
    Send(PacketCmd::GIFT_LIST, pktGift_ListReq{10, 0});
    list = Data<pktGift_ListAck>(PacketCmd::GIFT_LIST);
    EXPECT_EQ(list.nNewCnt, 0);
    EXPECT_EQ(list.pGifts->size(), 2u);
    EXPECT_TRUE((*list.pGifts)[0].bReceived);
}

// Balances are kept in 64 bits, while amounts in packets stop at 2147483647, the largest signed
// 32-bit value.
TEST_F(EmulatorTest, ChipsBeyondTheWireRangeAreCappedInTheRecords) {
    Start();
    auto* me = sm->FindUser("User_1");
    me->nChip = 3'000'000'000;
    sm->MakeSendNewGift(GiftType::Lotto_C, 5'000'000'000);
    Send(PacketCmd::GIFT_RECEIVE, pktGift_ReceiveReq{1});
    // The whole 5,000,000,000 is credited, although the gift's own record shows the capped amount;
    // paying from that record would give only 5,147,483,647.
    EXPECT_EQ(me->nChip, 8'000'000'000);
    EXPECT_EQ(Data<pktGift_ReceiveAck>(PacketCmd::GIFT_RECEIVE).pAsset->nChip, 2147483647);
    EXPECT_EQ(sm->Gifts().begin()->second.pGift.nPrize, 2147483647);
}

} // namespace
