#pragma once
// Ranking boards (profit, jackpot, lotto), the timed event boards and the operator asset ranking.
#include <optional>
#include <string>
#include <vector>

#include "wire/Record.h"

// "ProfitRankList" request; the two admin flags are operator options.
struct pktProfitRankReq {
    int nCount = 0;
    int nFromRank = 0;
    bool bAdminAll = false;
    bool bAdminReverse = false;
    WIRE_RECORD(pktProfitRankReq, WIRE_FIELD(nCount), WIRE_FIELD(nFromRank), WIRE_FIELD(bAdminAll),
                WIRE_FIELD(bAdminReverse))
};

struct pktProfitRank {
    std::string szName;
    int nRank = 0;
    int nStageCnt = 0;
    int nProfit = 0;
    WIRE_RECORD(pktProfitRank, WIRE_FIELD(szName), WIRE_FIELD(nRank), WIRE_FIELD(nStageCnt),
                WIRE_FIELD(nProfit))
};

struct pktProfitRankAck {
    std::optional<pktProfitRank> pMyRank;
    std::vector<pktProfitRank> pRanks;
    WIRE_RECORD(pktProfitRankAck, WIRE_FIELD(pMyRank), WIRE_FIELD(pRanks))
};

// "JackpotRankList" request; eType is a PeriodType value.
struct pktJackpotRankReq {
    int nCount = 0;
    int nFromRank = 0;
    int eType = 0;
    WIRE_RECORD(pktJackpotRankReq, WIRE_FIELD(nCount), WIRE_FIELD(nFromRank), WIRE_FIELD(eType))
};

struct pktJackpotRank {
    std::string szName;
    int nRank = 0;
    int nBetting = 0;
    int nReward = 0;
    std::string szDate;
    WIRE_RECORD(pktJackpotRank, WIRE_FIELD(szName), WIRE_FIELD(nRank), WIRE_FIELD(nBetting),
                WIRE_FIELD(nReward), WIRE_FIELD(szDate))
};

// dtLast is stamped by the client when it keeps the list; it travels like a field all the same.
struct pktJackpotRankAck {
    std::vector<pktJackpotRank> pRanks;
    wire::UtcTime dtLast{};
    WIRE_RECORD(pktJackpotRankAck, WIRE_FIELD(pRanks), WIRE_FIELD(dtLast))
};

// "LottoRankList" request; eType is the panel's list index.
struct pktLottoRankReq {
    int nCount = 0;
    int nFromRank = 0;
    int eType = 0;
    WIRE_RECORD(pktLottoRankReq, WIRE_FIELD(nCount), WIRE_FIELD(nFromRank), WIRE_FIELD(eType))
};

struct pktLottoRank {
    std::string szName;
    int nRank = 0;
    int nPrize = 0;
    std::string szDate;
    WIRE_RECORD(pktLottoRank, WIRE_FIELD(szName), WIRE_FIELD(nRank), WIRE_FIELD(nPrize), WIRE_FIELD(szDate))
};

// Without pRanks the caller gets no list at all.
struct pktLottoRankAck {
    std::optional<std::vector<pktLottoRank>> pRanks;
    WIRE_RECORD(pktLottoRankAck, WIRE_FIELD(pRanks))
};

// The three event boards share one shape: request, row and reply.
struct pktDailyJackpotReq {
    int nCount = 0;
    bool bAdminReverse = false;
    WIRE_RECORD(pktDailyJackpotReq, WIRE_FIELD(nCount), WIRE_FIELD(bAdminReverse))
};

struct pktWeeklyMineReq {
    int nCount = 0;
    bool bAdminReverse = false;
    WIRE_RECORD(pktWeeklyMineReq, WIRE_FIELD(nCount), WIRE_FIELD(bAdminReverse))
};

struct pktMonthlyMentorReq {
    int nCount = 0;
    bool bAdminReverse = false;
    WIRE_RECORD(pktMonthlyMentorReq, WIRE_FIELD(nCount), WIRE_FIELD(bAdminReverse))
};

struct pktDailyJackpot {
    int nRank = 0;
    std::string szName;
    int nPoint = 0;
    int nPrize = 0;
    WIRE_RECORD(pktDailyJackpot, WIRE_FIELD(nRank), WIRE_FIELD(szName), WIRE_FIELD(nPoint),
                WIRE_FIELD(nPrize))
};

struct pktWeeklyMine {
    int nRank = 0;
    std::string szName;
    int nPoint = 0;
    int nPrize = 0;
    WIRE_RECORD(pktWeeklyMine, WIRE_FIELD(nRank), WIRE_FIELD(szName), WIRE_FIELD(nPoint), WIRE_FIELD(nPrize))
};

struct pktMonthlyMentor {
    int nRank = 0;
    std::string szName;
    int nPoint = 0;
    int nPrize = 0;
    WIRE_RECORD(pktMonthlyMentor, WIRE_FIELD(nRank), WIRE_FIELD(szName), WIRE_FIELD(nPoint),
                WIRE_FIELD(nPrize))
};

// szDate is the event's closing time (UTC); bHide hides the points while the event runs.
struct pktDailyJackpotAck {
    std::string szDate;
    bool bHide = false;
    std::optional<pktDailyJackpot> pMyRank;
    std::vector<pktDailyJackpot> pRanks;
    WIRE_RECORD(pktDailyJackpotAck, WIRE_FIELD(szDate), WIRE_FIELD(bHide), WIRE_FIELD(pMyRank),
                WIRE_FIELD(pRanks))
};

struct pktWeeklyMineAck {
    std::string szDate;
    bool bHide = false;
    std::optional<pktWeeklyMine> pMyRank;
    std::vector<pktWeeklyMine> pRanks;
    WIRE_RECORD(pktWeeklyMineAck, WIRE_FIELD(szDate), WIRE_FIELD(bHide), WIRE_FIELD(pMyRank),
                WIRE_FIELD(pRanks))
};

struct pktMonthlyMentorAck {
    std::string szDate;
    bool bHide = false;
    std::optional<pktMonthlyMentor> pMyRank;
    std::vector<pktMonthlyMentor> pRanks;
    WIRE_RECORD(pktMonthlyMentorAck, WIRE_FIELD(szDate), WIRE_FIELD(bHide), WIRE_FIELD(pMyRank),
                WIRE_FIELD(pRanks))
};

// A mentor ranking row that no command fills.
struct pktMentorRank {
    int nRank = 0;
    std::string szName;
    int nPoint = 0;
    int nReward = 0;
    WIRE_RECORD(pktMentorRank, WIRE_FIELD(nRank), WIRE_FIELD(szName), WIRE_FIELD(nPoint), WIRE_FIELD(nReward))
};

// "AdminUserRank" request (operators); eType is the operator panel's ranking tab.
struct pktAdminAssetRankReq {
    int nCount = 0;
    int nFromRank = 0;
    int eType = 0;
    bool bAdminReverse = false;
    bool bLive = false;
    WIRE_RECORD(pktAdminAssetRankReq, WIRE_FIELD(nCount), WIRE_FIELD(nFromRank), WIRE_FIELD(eType),
                WIRE_FIELD(bAdminReverse), WIRE_FIELD(bLive))
};

struct pktAdminAssetRank {
    std::string szName;
    int nRank = 0;
    int nChip = 0;
    int nMine = 0;
    int nStageCnt = 0;
    int nProfit = 0;
    int nItem = 0;
    std::string szCountryCode;
    bool bLive = false;
    WIRE_RECORD(pktAdminAssetRank, WIRE_FIELD(szName), WIRE_FIELD(nRank), WIRE_FIELD(nChip),
                WIRE_FIELD(nMine), WIRE_FIELD(nStageCnt), WIRE_FIELD(nProfit), WIRE_FIELD(nItem),
                WIRE_FIELD(szCountryCode), WIRE_FIELD(bLive))
};

struct pktAdminAssetRankAck {
    std::vector<pktAdminAssetRank> pRanks;
    WIRE_RECORD(pktAdminAssetRankAck, WIRE_FIELD(pRanks))
};
