// The ranker list and its reset, the ranking boards, the event boards and the operators' asset
// ranking.
#include "foundation/DataManager.h"
#include "link/WebSocketManager.h"

void WebSocketManager::Request_RankerList(RecordCallback<pktRankerAck> callback) {
    m_cbRank = std::move(callback);
    pktRankerReq req;
    req.nCount = 50;
    m_Parser.Send<cmd::RANKER_LIST>(req);
}

void WebSocketManager::Request_RankerReset(int eType, BoolCallback callback) {
    StoreCallback(PacketCmd::RANKER_RESET, std::move(callback));
    m_Parser.Send<cmd::RANKER_RESET>(pktRankerResetReq{eType});
}

void WebSocketManager::Request_ProfitRankList(int nCount, bool bReverse,
                                              RecordCallback<pktProfitRankAck> callback) {
    m_cbProfitRank = std::move(callback);
    pktProfitRankReq req;
    req.nCount = nCount;
    req.nFromRank = 0;
    req.bAdminAll = DataManager::instance()->IS_ADMIN_SUPER();
    req.bAdminReverse = bReverse;
    m_Parser.Send<cmd::PROFIT_RANK_LIST>(req);
}

void WebSocketManager::Request_JackpotRankList(PeriodType eType, RecordCallback<pktJackpotRankAck> callback) {
    m_cbJackpotRank = std::move(callback);
    pktJackpotRankReq req;
    req.nCount = 30;
    req.nFromRank = 0;
    req.eType = static_cast<int>(eType);
    m_Parser.Send<cmd::JACKPOT_RANK_LIST>(req);
}

void WebSocketManager::Request_LottoRankList(int nFromRank, int nCount, int nType,
                                             RecordCallback<std::vector<pktLottoRank>> callback) {
    m_cbLottoRank = std::move(callback);
    pktLottoRankReq req;
    req.nCount = nCount;
    req.nFromRank = nFromRank;
    req.eType = nType;
    m_Parser.Send<cmd::LOTTO_RANK_LIST>(req);
}

void WebSocketManager::Request_DailyJackpotRank(bool bReverse, int nCount,
                                                RecordCallback<pktDailyJackpotAck> callback) {
    m_cbDailyJackpot = std::move(callback);
    pktDailyJackpotReq req;
    req.nCount = nCount;
    req.bAdminReverse = bReverse;
    m_Parser.Send<cmd::DAILY_JACKPOT_RANK>(req);
}

void WebSocketManager::Request_WeeklyMineRank(bool bReverse, int nCount,
                                              RecordCallback<pktWeeklyMineAck> callback) {
    m_cbWeeklyMine = std::move(callback);
    pktWeeklyMineReq req;
    req.nCount = nCount;
    req.bAdminReverse = bReverse;
    m_Parser.Send<cmd::WEEKLY_MINE_RANK>(req);
}

void WebSocketManager::Request_MonthlyMentorRank(bool bReverse, int nCount,
                                                 RecordCallback<pktMonthlyMentorAck> callback) {
    m_cbMonthlyMentor = std::move(callback);
    pktMonthlyMentorReq req;
    req.nCount = nCount;
    req.bAdminReverse = bReverse;
    m_Parser.Send<cmd::MONTHLY_MENTOR_RANK>(req);
}

void WebSocketManager::Request_AdminUserRank(int eType, int nFromRank, bool bReverse, bool bLive,
                                             RecordCallback<pktAdminAssetRankAck> callback) {
    m_cbAssetRank = std::move(callback);
    pktAdminAssetRankReq req;
    req.nCount = 10;
    req.nFromRank = nFromRank;
    req.eType = eType;
    req.bAdminReverse = bReverse;
    req.bLive = bLive;
    m_Parser.Send<cmd::ADMIN_USER_RANK>(req);
}
