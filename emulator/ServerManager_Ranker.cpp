// ServerManager: the ranker contest. The fixed rows, the show with its prize shares, the balancing
// of profit, fund and pool, the brief of the next show and the ranking list.
#include <cmath>

#include <fmt/format.h>

#include "emulator/EmulWire.h"
#include "emulator/ServerManager.h"
#include "platform/core/Log.h"

// Keeps a fixed list of contestants and, at show time, splits the prize pool among those who
// qualify, then works out the pool for the next show. Table settlements and lost-chip gifts feed
// the running profit through AddProfitForRanker, and RankerAnnounce turns that profit, the fund
// and what was paid into the new pool. StepPhase moves m_dtRanker forward before it calls
// RankerAnnounce, so the brief sent with the results counts down to the following show.
void ServerManager::Emul_Rank() {
    AddRanker(1, "User_1", 100);
    AddRanker(2, "User_2", 120);
    AddRanker(3, "User_3", 120);
    AddRanker(4, "User_4", 130);
    AddRanker(5, "User_5", 210);
}

void ServerManager::AddRanker(int rank, const std::string& name, int stageCnt) {
    pktRanker row;
    row.nRank = rank;
    row.szName = name;
    row.nStageCnt = stageCnt;
    // The score falls as the rank number rises: rank 1 gets 99, rank 5 gets 95.
    row.nScore = 100 - rank;
    m_RankList.push_back(row);
}

void ServerManager::RankerAnnounce() {
    const std::int64_t pool = m_Ranker.nTotalPrize;
    std::vector<pktRanker> placed;
    std::int64_t paid = 0, playerPrize = 0;
    if (pool > 0) {
        std::size_t place = 0;
        // Places follow list order, not nScore. The rows are references, so the new rank and prize
        // stay in m_RankList and show up in later ranking lists.
        for (pktRanker& row : m_RankList) {
            // A row below the stage limit is skipped without using up a place, so the next
            // qualifying row takes the share it would have had.
            if (row.nStageCnt < LIMIT_STAGE_COUNT || place >= RANKER_PRIZEs.size()) continue;
            const std::int64_t prize = EmulRules::RankerPrize(pool, RANKER_PRIZEs[place], RATIO_RATE);
            ++place;
            row.nRank = static_cast<int>(place);
            row.nPrize = EmulWire::Int(prize);
            placed.push_back(row);
            // A share that comes to nothing still holds its place and is announced; it just adds
            // nothing to the paid sum.
            if (prize <= 0) continue;
            paid += prize;
            if (row.szName == szSID) playerPrize = prize;
        }
    }
    pktRanker_BroadAnnounce announce;
    announce.nSecShowTime = TIME_RANKER_SHOW;
    announce.nTotalPrize = EmulWire::Int(pool);
    announce.pRankers_1 = placed;
    announce.pRankers_2 = placed;
    // Must come before GetRankerInfo, so that the brief carries the next pool while nTotalPrize
    // above still shows the one just shared out.
    m_Ranker.nTotalPrize = CalcNextPrize(paid);
    announce.pInfo = GetRankerInfo();
    // Filed whether or not the player is at the table.
    if (playerPrize > 0) MakeSendNewGift(GiftType::Ranker, playerPrize);
    Broadcast(PacketCmd::RANKER_ANNOUNCE_B, announce);
    // The labels are read when this runs, so they show the next round's number and pool.
    Schedule(TIME_RANKER_SHOW - 1, [](ServerManager& self) { self.UpdateRankerUI(); });
    ++m_Ranker.nRound;
    m_Ranker.nProfitServer = 0;
}

std::int64_t ServerManager::CalcNextPrize(std::int64_t paid) {
    // Reads the pool before the caller overwrites it; profit and fund are stored here, the new
    // pool only returned.
    const auto balance = EmulRules::CalcNextPrize(m_Ranker.nTotalPrize, paid, m_Ranker.nProfitServer,
                                                  m_Ranker.nProfitFund, REWARD_PERCENT_RANKER, RANKER_REWARD_MIN,
                                                  RANKER_REWARD_MAX);
    m_Ranker.nProfitServer = balance.nProfitServer;
    m_Ranker.nProfitFund = balance.nProfitFund;
    return balance.nTotalPrize;
}

pktRanker_Brief ServerManager::GetRankerInfo() const {
    pktRanker_Brief brief;
    brief.nTotalPrize = EmulWire::Int(m_Ranker.nTotalPrize);
    // Whole seconds, cut toward zero: 12.9 left is sent as 12.
    brief.nSecToOpen = EmulWire::Int(static_cast<std::int64_t>(std::trunc(m_dtRanker - Now())));
    return brief;
}

void ServerManager::UpdateRankerUI() {
    m_RankerUI.labelRound.SetText(fmt::format("Round : {}", m_Ranker.nRound));
    m_RankerUI.labelTotalPrize.SetText(fmt::format("Prize : {}", m_Ranker.nTotalPrize));
    WriteProfit();
    m_RankerUI.labelFund.SetText(fmt::format("Fund: {}", EmulWire::N0(m_Ranker.nProfitFund)));
    m_RankerUI.labelLimit.SetText(
        fmt::format("{} ~ {}", EmulWire::N0(RANKER_REWARD_MIN), EmulWire::N0(RANKER_REWARD_MAX)));
}

void ServerManager::WriteProfit() {
    m_RankerUI.labelProfit.SetText(fmt::format("Profit : {}", m_Ranker.nProfitServer));
}

void ServerManager::AddProfitForRanker(float amount) {
    // The amount is signed from the house's side: a settlement where a player loses 100 net adds
    // 100, a win of 100 takes 100 off.
    m_Ranker.nProfitServer += EmulRules::SingleToInt(amount);
    WriteProfit();
}

void ServerManager::OnPacket_RankList(const pktRankerReq&) {
    const std::int64_t pool = m_Ranker.nTotalPrize;
    pktRankerAck ack;
    // Both shares in single precision, as the server computes them: 1000 splits 600 and 399.
    for (float ratio : {RATIO_RATE, 1.0f - RATIO_RATE}) {
        pktRankerList list;
        list.nTotalPrize = EmulWire::Int(EmulRules::SingleToInt(ratio * static_cast<float>(pool)));
        // Both lists carry the same full set of rows, including those below the stage limit; only
        // the prize total differs.
        list.pRanks = m_RankList;
        ack.ranklists.push_back(std::move(list));
    }
    engine::Log("$ RankList : " + wire::ToText(ack));
    Reply(PacketCmd::RANKER_LIST, ack);
}
