// The ranker list and its reset, the ranking boards, the event boards and the operators' asset
// ranking.
#include "foundation/DataManager.h"
#include "link/WebSocketManager.h"

// The reset and the lotto ranks have handlers because their callbacks do not take the whole
// record: one wants a bare bool, the other just the list inside. The remaining boards are
// forwarded as they come.
void WebSocketManager::SetSocketOn_Ranks() {
    Forward<cmd::RANKER_LIST>(); // OnAck_RankerList
    m_Parser.Handle<cmd::RANKER_RESET>([this](const auto& ack) { OnAck_RankerReset(ack); });
    Forward<cmd::PROFIT_RANK_LIST>();  // OnAck_ProfitRankList
    Forward<cmd::JACKPOT_RANK_LIST>(); // OnAck_JackpotRankList
    m_Parser.Handle<cmd::LOTTO_RANK_LIST>([this](const auto& ack) { OnAck_LottoRankList(ack); });
    Forward<cmd::DAILY_JACKPOT_RANK>();  // OnAck_DailyJackpotRank
    Forward<cmd::WEEKLY_MINE_RANK>();    // OnAck_WeeklyMineRank
    Forward<cmd::MONTHLY_MENTOR_RANK>(); // OnAck_MonthlyMentorRank
    Forward<cmd::ADMIN_USER_RANK>();     // OnAck_AdminUserRank
}

// --- senders ---

void WebSocketManager::Request_RankerList(RecordCallback<pktRankerAck> callback) {
    Wait<cmd::RANKER_LIST>(std::move(callback));
    pktRankerReq req;
    // The count is fixed at 50 and the request sets no starting rank, so callers cannot page
    // through this list.
    req.nCount = 50;
    m_Parser.Send<cmd::RANKER_LIST>(req);
}

void WebSocketManager::Request_RankerReset(int eType, BoolCallback callback) {
    Wait<cmd::RANKER_RESET>(std::move(callback));
    m_Parser.Send<cmd::RANKER_RESET>(pktRankerResetReq{eType});
}

void WebSocketManager::Request_ProfitRankList(int nCount, bool bReverse,
                                              RecordCallback<pktProfitRankAck> callback) {
    Wait<cmd::PROFIT_RANK_LIST>(std::move(callback));
    pktProfitRankReq req;
    req.nCount = nCount;
    req.nFromRank = 0;
    // The operator flag is read from the stored player data, not taken from the caller; the
    // reverse order is the caller's choice.
    req.bAdminAll = DataManager::instance()->IS_ADMIN_SUPER();
    req.bAdminReverse = bReverse;
    m_Parser.Send<cmd::PROFIT_RANK_LIST>(req);
}

void WebSocketManager::Request_JackpotRankList(PeriodType eType, RecordCallback<pktJackpotRankAck> callback) {
    Wait<cmd::JACKPOT_RANK_LIST>(std::move(callback));
    pktJackpotRankReq req;
    req.nCount = 30;
    // Asked from rank 0 on each call, so a repeated call fetches the same top of the board rather
    // than its next part.
    req.nFromRank = 0;
    // The period travels as its plain number, so the values of PeriodType belong to the message
    // format: renumbering them would ask the server for another period.
    req.eType = static_cast<int>(eType);
    m_Parser.Send<cmd::JACKPOT_RANK_LIST>(req);
}

void WebSocketManager::Request_LottoRankList(int nFromRank, int nCount, int nType,
                                             RecordCallback<std::vector<pktLottoRank>> callback) {
    Wait<cmd::LOTTO_RANK_LIST>(std::move(callback));
    pktLottoRankReq req;
    req.nCount = nCount;
    // Unlike the profit and jackpot boards, the caller picks the starting rank here and can fetch
    // the board in parts.
    req.nFromRank = nFromRank;
    req.eType = nType;
    m_Parser.Send<cmd::LOTTO_RANK_LIST>(req);
}

void WebSocketManager::Request_DailyJackpotRank(bool bReverse, int nCount,
                                                RecordCallback<pktDailyJackpotAck> callback) {
    Wait<cmd::DAILY_JACKPOT_RANK>(std::move(callback));
    pktDailyJackpotReq req;
    req.nCount = nCount;
    req.bAdminReverse = bReverse;
    m_Parser.Send<cmd::DAILY_JACKPOT_RANK>(req);
}

void WebSocketManager::Request_WeeklyMineRank(bool bReverse, int nCount,
                                              RecordCallback<pktWeeklyMineAck> callback) {
    Wait<cmd::WEEKLY_MINE_RANK>(std::move(callback));
    pktWeeklyMineReq req;
    req.nCount = nCount;
    req.bAdminReverse = bReverse;
    m_Parser.Send<cmd::WEEKLY_MINE_RANK>(req);
}

void WebSocketManager::Request_MonthlyMentorRank(bool bReverse, int nCount,
                                                 RecordCallback<pktMonthlyMentorAck> callback) {
    Wait<cmd::MONTHLY_MENTOR_RANK>(std::move(callback));
    pktMonthlyMentorReq req;
    req.nCount = nCount;
    req.bAdminReverse = bReverse;
    m_Parser.Send<cmd::MONTHLY_MENTOR_RANK>(req);
}

void WebSocketManager::Request_AdminUserRank(int eType, int nFromRank, bool bReverse, bool bLive,
                                             RecordCallback<pktAdminAssetRankAck> callback) {
    Wait<cmd::ADMIN_USER_RANK>(std::move(callback));
    pktAdminAssetRankReq req;
    // Pages are asked for in tens. The asset rank panel passes 0 as nFromRank for a new list, then
    // the last rank it holds: after ranks 1 to 10 it passes 10.
    req.nCount = 10;
    req.nFromRank = nFromRank;
    req.eType = eType;
    req.bAdminReverse = bReverse;
    req.bLive = bLive;
    m_Parser.Send<cmd::ADMIN_USER_RANK>(req);
}

// --- handlers ---

void WebSocketManager::OnAck_RankerReset(const pAck<pktPack<pktRankerResetAck>>& ack) {
    // The record tells nothing the success does not.
    Waiting<cmd::RANKER_RESET>()(ack.bSuccess);
}

// The callback gets the bare list, or an empty optional when the record or its list is missing, so
// it can tell "no answer" from a board with no rows. What it receives depends on the data alone,
// not on bSuccess.
void WebSocketManager::OnAck_LottoRankList(const pAck<pktLottoRankAck>& ack) {
    std::optional<std::vector<pktLottoRank>> ranks;
    if (ack.Data && ack.Data->pRanks) ranks = *ack.Data->pRanks;
    Waiting<cmd::LOTTO_RANK_LIST>()(ranks);
}
