#pragma once
// The player's balances and ranker progress, shared by the session, round and feature records.
#include "wire/Record.h"

// The two currencies; also the "UserAsset" push.
struct pktAsset {
    int nChip = 0;
    int nMine = 0;
    WIRE_RECORD(pktAsset, WIRE_FIELD(nChip), WIRE_FIELD(nMine))
};

// The player's own progress in one ranker kind.
struct pktRankLive {
    int nStageCnt = 0;
    int nScore = 0;
    WIRE_RECORD(pktRankLive, WIRE_FIELD(nStageCnt), WIRE_FIELD(nScore))
};
