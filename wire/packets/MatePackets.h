#pragma once
// Mate bets: a stake on how often tomorrow's mate block wins.
#include <optional>
#include <string>
#include <vector>

#include "wire/Record.h"
#include "wire/packets/AssetPackets.h"

// One mate day; nBlockNo is 0 when the day has no mate block.
struct pktMate {
    int nPrize = 0;
    int nBlockNo = 0;
    int nCount = 0;
    int nMyCount = 0;
    int nMyBet = 0;
    int nUserCnt = 0;
    WIRE_RECORD(pktMate, WIRE_FIELD(nPrize), WIRE_FIELD(nBlockNo), WIRE_FIELD(nCount), WIRE_FIELD(nMyCount),
                WIRE_FIELD(nMyBet), WIRE_FIELD(nUserCnt))
};

// "MateInfo" request.
struct pktMate_InfoReq {
    WIRE_RECORD(pktMate_InfoReq)
};

// The three days start empty, so a reply without one of them keeps an empty day.
struct pktMate_InfoAck {
    pktMate pYesterday;
    std::string szWinner;
    int nWinnerCount = 0;
    int nWinnerBet = 0;
    int nRound = 0;
    pktMate pToday;
    pktMate pTomorrow; // the day open for bets
    WIRE_RECORD(pktMate_InfoAck, WIRE_FIELD(pYesterday), WIRE_FIELD(szWinner), WIRE_FIELD(nWinnerCount),
                WIRE_FIELD(nWinnerBet), WIRE_FIELD(nRound), WIRE_FIELD(pToday), WIRE_FIELD(pTomorrow))
};

// "MateBet" request.
struct pktMate_BuyReq {
    int nMyCount = 0;
    int nMyBetChip = 0;
    WIRE_RECORD(pktMate_BuyReq, WIRE_FIELD(nMyCount), WIRE_FIELD(nMyBetChip))
};

struct pktMate_BetAck {
    std::optional<pktAsset> pAsset;
    WIRE_RECORD(pktMate_BetAck, WIRE_FIELD(pAsset))
};

// "BroadMateBet" broadcast: tomorrow's pool.
struct pktMate_BroadBet {
    int nPrize = 0;
    int nUserCnt = 0;
    WIRE_RECORD(pktMate_BroadBet, WIRE_FIELD(nPrize), WIRE_FIELD(nUserCnt))
};

// "MateHistory" request.
struct pktMate_HistoryReq {
    int nCount = 0;
    WIRE_RECORD(pktMate_HistoryReq, WIRE_FIELD(nCount))
};

// One past mate day.
struct pktMate_Result {
    int nRound = 0;
    std::string szDate;
    int nPrize = 0;
    int nBlockNo = 0;
    int nCount = 0;
    std::string szWinner;
    int nWinnerCount = 0;
    int nWinnerBet = 0;
    int nUserCnt = 0;
    int nNumberCnt = 0;
    int nPrize_Base = 0;
    WIRE_RECORD(pktMate_Result, WIRE_FIELD(nRound), WIRE_FIELD(szDate), WIRE_FIELD(nPrize),
                WIRE_FIELD(nBlockNo), WIRE_FIELD(nCount), WIRE_FIELD(szWinner), WIRE_FIELD(nWinnerCount),
                WIRE_FIELD(nWinnerBet), WIRE_FIELD(nUserCnt), WIRE_FIELD(nNumberCnt), WIRE_FIELD(nPrize_Base))
};

struct pktMate_HistoryAck {
    std::vector<pktMate_Result> pRounds;
    WIRE_RECORD(pktMate_HistoryAck, WIRE_FIELD(pRounds))
};
