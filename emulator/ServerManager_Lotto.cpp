// ServerManager: the lotto. Bot tickets, sales, the two-tier draw with carry-over and price growth,
// the brief of the next draw and the history.
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "emulator/EmulWire.h"
#include "emulator/ServerManager.h"
#include "foundation/StaticUtil.h"
#include "platform/core/World.h"

// The chip price is derived from the Mine price on demand, so it follows every price change: at a
// ratio of 1.0, 30 Mine cost 30 chips.
std::int64_t ServerManager::LottoPriceChip() const {
    return EmulRules::SingleToInt(RATIO_MINE_TO_CHIP * static_cast<float>(m_Lotto.nPriceMine));
}

void ServerManager::OnPacket_LottoBuy(const pktLotto_BuyReq& req, const std::string& buyer) {
    cUser* user = FindUser(buyer);
    if (!user) return;
    const bool isMe = buyer == szSID;
    auto refuse = [&](int code) {
        if (isMe) Reply(ErrorPacking(PacketCmd::LOTTO_BUY, static_cast<int>(code)));
    };
    // The draw reads the first four numbers; a text without them could never be graded.
    if (!EmulRules::ReadTicketNumbers(req.szLottoNumber)) return refuse(ReturnCode::UserUpdateError);
    // Mine first, whatever the request asks, then chips the running round has not staked.
    const std::int64_t priceChip = LottoPriceChip();
    if (user->nMine >= m_Lotto.nPriceMine)
        user->nMine -= m_Lotto.nPriceMine;
    else if (user->GetUsableChip() >= priceChip)
        user->nChip -= priceChip;
    else
        return refuse(ReturnCode::Insufficient_Chip);
    // The pool follows the request's choice, not what was taken: with a ratio other than 1 a
    // ticket asked for in chips adds its chip price even when Mine paid it.
    m_Lotto.nTotalPrize += req.bByChip ? priceChip : m_Lotto.nPriceMine;
    ++m_Lotto.nSellPaper;
    ++user->nLottoCnt;
    if (isMe) {
        pktLotto_BuyAck ack;
        ack.szLottoNumber = req.szLottoNumber;
        ack.pAsset = user->myAsset();
        Reply(PacketCmd::LOTTO_BUY, ack);
    }
    m_LottoPaperList.push_back({buyer, req.szLottoNumber});
    pktLotto_BroadBuy broad;
    broad.nRound = m_Lotto.nRound;
    broad.nPrize = EmulWire::Int(m_Lotto.nTotalPrize);
    broad.nPriceChip = EmulWire::Int(LottoPriceChip());
    broad.nPriceMine = EmulWire::Int(m_Lotto.nPriceMine);
    broad.nSellPaper = m_Lotto.nSellPaper;
    Broadcast(PacketCmd::LOTTO_BUY_BROAD, broad);
    m_LottoUI.labelTotalPrize.SetText(fmt::format("Prize : {}", m_Lotto.nTotalPrize));
    m_LottoUI.labelCount.SetText(fmt::format("Sell : {}", m_Lotto.nSellPaper));
}

std::string ServerManager::GetLottoNumbers() {
    std::vector<int> numbers;
    for (int n = 1; n <= EmulRules::LOTTO_NUMBER_MAX; ++n) numbers.push_back(n);
    // Taking the first four of a shuffled full range guarantees four different numbers without
    // checking for repeats.
    StaticUtil::Shuffle(numbers);
    return fmt::format("{},{},{},{}", numbers[0], numbers[1], numbers[2], numbers[3]);
}

// Queues four purchases, two for each bot. The delay ranges overlap, so the second may come due
// before the first.
void ServerManager::Emul_LottoBuys() {
    engine::Random& random = world().random();
    for (const char* bot : {"User_2", "User_3"}) {
        const int first = random.Range(1, 10);
        const int second = random.Range(5, 15);
        for (int delay : {first, second})
            Schedule(delay, [id = std::string(bot)](ServerManager& self) { self.Emul_LottoBuy(id); });
    }
}

void ServerManager::Emul_LottoBuy(const std::string& id) {
    cUser* bot = FindUser(id);
    if (!bot) return;
    pktLotto_BuyReq req;
    req.szLottoNumber = GetLottoNumbers();
    req.bByChip = false; // it pays in Mine while it has enough, else in chips, like anyone
    OnPacket_LottoBuy(req, id);
}

// Closes the current draw, records it and opens the next before telling anyone. The order matters:
// results are taken from the old pool and tickets, then the pool, price and round move on, and
// only then are the gift and the announcement sent.
void ServerManager::LottoAnnounce() {
    // Kept aside because m_Lotto.nTotalPrize is overwritten below, while the labels and the result
    // must show the pool that was drawn.
    const std::int64_t pool = m_Lotto.nTotalPrize;
    const auto draw = EmulRules::Draw(pool, m_LottoPaperList, LOTTO_WIN_NUMBERS);

    // Sums the prizes per user, so a player with several winning tickets gets a single gift. The
    // winners text instead repeats the name for each win: two wins by User_2 read "User_2,User_2".
    OrderedMap<std::string, std::int64_t> totals;
    std::string winners;
    for (const cLottoWin& win : draw.wins) {
        // Grade 4 takes the first prize, and every other entry among the wins takes the second.
        const std::int64_t prize = win.nGrade == 4 ? draw.nPrize_1 : draw.nPrize_2;
        const std::int64_t* sum = totals.find(win.szNickname);
        totals.insert_or_assign(win.szNickname, (sum ? *sum : 0) + prize);
        if (!winners.empty()) winners += ',';
        winners += win.szNickname;
    }
    m_Lotto.szWinners = winners;

    const std::string numbers = fmt::format("{},{},{},{}", LOTTO_WIN_NUMBERS[0], LOTTO_WIN_NUMBERS[1],
                                            LOTTO_WIN_NUMBERS[2], LOTTO_WIN_NUMBERS[3]);
    m_LottoUI.labelRound.SetText(fmt::format("Round : {}", m_Lotto.nRound));
    m_LottoUI.labelWinNumbers.SetText(fmt::format("{}, {}, {}, {}", LOTTO_WIN_NUMBERS[0], LOTTO_WIN_NUMBERS[1],
                                                  LOTTO_WIN_NUMBERS[2], LOTTO_WIN_NUMBERS[3]));
    m_LottoUI.labelTotalPrize.SetText(fmt::format("Prize : {}", pool));
    m_LottoUI.labelWins.SetText(
        fmt::format("{}x{}, {}x{}", draw.nPrize_1, draw.nWinCnt_1, draw.nPrize_2, draw.nWinCnt_2));
    m_LottoUI.labelCount.SetText(fmt::format("Sell : {} / {}", m_Lotto.nSellPaper, totals.size()));

    pktLotto_Result result;
    // The result keeps the number of the round just drawn while m_Lotto already moves to the next,
    // which GetLottoInfo then reports.
    result.nRound = m_Lotto.nRound++;
    result.szWinNumber = numbers;
    result.nTotalPrize = EmulWire::Int(pool);
    result.nPrize_1 = EmulWire::Int(draw.nPrize_1);
    result.nWinCnt_1 = draw.nWinCnt_1;
    result.nPrize_2 = EmulWire::Int(draw.nPrize_2);
    result.nWinCnt_2 = draw.nWinCnt_2;
    result.szDate = EmulWire::UtcText(world().clock().UtcNow(), "%H:%M:%S");
    result.nBuyUserCnt = static_cast<int>(totals.size());
    m_LottoRoundList.push_back(result);

    m_Lotto.nTotalPrize = draw.nPoolAfter;
    // Stays 0 unless the draw was carried, so the price step below sees a carried amount only in
    // that case. nTransferCnt counts carried draws in a row and starts over after one that was
    // not.
    std::int64_t carried = 0;
    if (draw.bCarried) {
        ++m_Lotto.nTransferCnt;
        carried = m_Lotto.nTotalPrize;
    } else {
        m_Lotto.nTransferCnt = 0;
    }
    m_Lotto.nPriceMine = EmulRules::NextLottoPrice(m_Lotto.nPriceMine, RATIO_MINE_TO_CHIP, carried);
    // The next draw opens before anything is delivered, so a ticket bought from inside a handler
    // of the gift push or the announcement belongs to it.
    InitLotto();

    // The prize is filed whether or not the player is at the table.
    if (const std::int64_t* mine = totals.find(szSID)) MakeSendNewGift(GiftType::Lotto_C, *mine);
    pktLotto_BroadAnnounce announce;
    announce.nSecShowTime = TIME_LOTTO_SHOW;
    announce.pResult = result;
    // Must follow the price, pool and round updates above, since it reads them straight from
    // m_Lotto.
    announce.pNextInfo = GetLottoInfo();
    Broadcast(PacketCmd::LOTTO_ANNOUNCE_B, announce);
}

// Clears only what belongs to one draw. Pool, price, round and carry count are left alone, as
// LottoAnnounce has already set them for the next draw. The bots' buying is scheduled after the
// show time, and their own delays are added to that.
void ServerManager::InitLotto() {
    m_Lotto.nSellPaper = 0;
    m_LottoPaperList.clear();
    for (auto& user : m_mapDbUser) user->nLottoCnt = 0;
    Schedule(TIME_LOTTO_SHOW, [](ServerManager& self) { self.Emul_LottoBuys(); });
}

pktLotto_Brief ServerManager::GetLottoInfo() const {
    pktLotto_Brief brief;
    brief.nTotalPrize = EmulWire::Int(m_Lotto.nTotalPrize);
    // Cuts the fraction off toward zero: 12.9 seconds left are reported as 12.
    brief.nSecToOpen = EmulWire::Int(static_cast<std::int64_t>(std::trunc(m_dtLotto - Now())));
    brief.szWinners = m_Lotto.szWinners;
    brief.nRound = m_Lotto.nRound;
    brief.nPriceChip = EmulWire::Int(LottoPriceChip());
    brief.nPriceMine = EmulWire::Int(m_Lotto.nPriceMine);
    brief.nTransferCnt = m_Lotto.nTransferCnt;
    return brief;
}

void ServerManager::OnPacket_LottoHistory(const pktLotto_HistoryReq& req) {
    pktLotto_HistoryAck ack;
    // A negative count becomes 0 before the unsigned cast, which would otherwise turn it into a
    // huge limit and return the whole history.
    const std::size_t count = req.nCount > 0 ? static_cast<std::size_t>(req.nCount) : 0;
    // Walks backwards so the latest draws come first: with rounds 1 to 5 stored and a count of 2,
    // the answer holds 5 and 4. Asking for more than exist returns them all.
    for (auto it = m_LottoRoundList.rbegin(); it != m_LottoRoundList.rend() && ack.pRounds.size() < count; ++it)
        ack.pRounds.push_back(*it);
    Reply(PacketCmd::LOTTO_HISTORY, ack);
}
