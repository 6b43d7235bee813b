#pragma once
// Ranker contest records: the two ranker kinds, their rows, the show and the reset.
#include <optional>
#include <string>
#include <vector>

#include "wire/Record.h"

// One ranker row.
struct pktRanker {
    int nRank = 0;
    std::string szName;
    int nStageCnt = 0;
    int nScore = 0;
    int nPrize = 0;
    bool bValid = false; // the row counts; the panel dims the name otherwise
    WIRE_RECORD(pktRanker, WIRE_FIELD(nRank), WIRE_FIELD(szName), WIRE_FIELD(nStageCnt), WIRE_FIELD(nScore),
                WIRE_FIELD(nPrize), WIRE_FIELD(bValid))
};

// One ranker kind (1 or 2).
struct pktRankerList {
    int eType = 0;
    int nTotalPrize = 0;
    int nMinStage = 0;
    std::optional<pktRanker> pMyRank;
    std::vector<pktRanker> pRanks;
    WIRE_RECORD(pktRankerList, WIRE_FIELD(eType), WIRE_FIELD(nTotalPrize), WIRE_FIELD(nMinStage),
                WIRE_FIELD(pMyRank), WIRE_FIELD(pRanks))
};

// "RankList" request.
struct pktRankerReq {
    int nCount = 0;
    WIRE_RECORD(pktRankerReq, WIRE_FIELD(nCount))
};

// One list per ranker kind, in kind order.
struct pktRankerAck {
    std::vector<pktRankerList> ranklists;
    WIRE_RECORD(pktRankerAck, WIRE_FIELD(ranklists))
};

// The next ranker show.
struct pktRanker_Brief {
    int nTotalPrize = 0;
    int nSecToOpen = 0;
    WIRE_RECORD(pktRanker_Brief, WIRE_FIELD(nTotalPrize), WIRE_FIELD(nSecToOpen))
};

// "BroadRankerAnnounce" broadcast: a ranker show. The two profit figures are for operators.
struct pktRanker_BroadAnnounce {
    int nSecShowTime = 0;
    int nTotalPrize = 0;
    std::vector<pktRanker> pRankers_1;
    std::vector<pktRanker> pRankers_2;
    pktRanker_Brief pInfo;
    int nProfitServer = 0;
    int nProfitFund = 0;
    WIRE_RECORD(pktRanker_BroadAnnounce, WIRE_FIELD(nSecShowTime), WIRE_FIELD(nTotalPrize),
                WIRE_FIELD(pRankers_1), WIRE_FIELD(pRankers_2), WIRE_FIELD(pInfo), WIRE_FIELD(nProfitServer),
                WIRE_FIELD(nProfitFund))
};

// "RankerReset" request: the kind whose own record the player clears.
struct pktRankerResetReq {
    int eType = 0;
    WIRE_RECORD(pktRankerResetReq, WIRE_FIELD(eType))
};

// Carried inside pktPack; the client reads only the envelope's success.
struct pktRankerResetAck {
    int nError = 0;
    int eType = 0;
    WIRE_RECORD(pktRankerResetAck, WIRE_FIELD(nError), WIRE_FIELD(eType))
};
