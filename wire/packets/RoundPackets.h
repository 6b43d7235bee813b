#pragma once
// The table round: phases, bets, dice, results, chat, jackpots, the daily mission, block counts,
// the lucky bag and the dice diagnostic.
#include <string>
#include <string_view>
#include <vector>

#include "wire/Record.h"
#include "wire/packets/AssetPackets.h"

// "BroadTimeBet" broadcast: the betting phase starts.
struct pktBroadPlayBet {
    int nSecondToBet = 0;
    int nUserCnt = 0;
    int nLoginCnt = 0;
    int nGuestCnt = 0;
    int nTotalUserCnt = 0;
    WIRE_RECORD(pktBroadPlayBet, WIRE_FIELD(nSecondToBet), WIRE_FIELD(nUserCnt), WIRE_FIELD(nLoginCnt),
                WIRE_FIELD(nGuestCnt), WIRE_FIELD(nTotalUserCnt))
};

// "BlockBet" request; a negative amount withdraws the stake on the block.
struct pktBettingReq {
    int nBlockNo = 0;
    int nBetChip = 0;
    WIRE_RECORD(pktBettingReq, WIRE_FIELD(nBlockNo), WIRE_FIELD(nBetChip))
};

// nMyBlockBet is -1 when the bet was refused; nMyChip is the balance less this round's stakes.
struct pktBettingAck {
    int nBlockNo = 0;
    int nMyBlockBet = 0;
    int nMyTotalBet = 0;
    int nMyChip = 0;
    WIRE_RECORD(pktBettingAck, WIRE_FIELD(nBlockNo), WIRE_FIELD(nMyBlockBet), WIRE_FIELD(nMyTotalBet),
                WIRE_FIELD(nMyChip))
};

// "BroadBlockBet" broadcast: one bet as six comma-separated values (see pktBroadBetting).
struct pktBroadBlockBet {
    std::string szBet;
    WIRE_RECORD(pktBroadBlockBet, WIRE_FIELD(szBet))
};

// The client's reading of one szBet text; it is not on the wire itself.
struct pktBroadBetting {
    std::string szName;
    int nBlockNo = 0;
    int nAddBet = 0;
    int nBlockBet = 0;
    int nTotalBet = 0;
    int nBetUserCnt = 0;

    // Splits "name,block,added,block total,table total,bettors" at every comma; parts after the
    // sixth are ignored. Throws wire::RecordError for fewer than six parts or a number part that is
    // not a decimal 32-bit integer. A name holding a comma shifts the parts.
    static pktBroadBetting FromText(std::string_view szBet);

    WIRE_RECORD(pktBroadBetting, WIRE_FIELD(szName), WIRE_FIELD(nBlockNo), WIRE_FIELD(nAddBet),
                WIRE_FIELD(nBlockBet), WIRE_FIELD(nTotalBet), WIRE_FIELD(nBetUserCnt))
};

// "BroadTimeDice" broadcast: the three faces (1 to 6, in die order), the winning blocks and the
// throw: szDiceRand is the tray's yaw in degrees and the drop heights of the dice, comma-separated.
struct pktBroadPlayDice {
    std::vector<int> nDices{0, 0, 0};
    std::vector<int> blocks;
    int nTotalBet = 0;
    int nBetUserCnt = 0;
    int nEventBlockNo = 0;
    std::string szDiceRand;
    WIRE_RECORD(pktBroadPlayDice, WIRE_FIELD(nDices), WIRE_FIELD(blocks), WIRE_FIELD(nTotalBet),
                WIRE_FIELD(nBetUserCnt), WIRE_FIELD(nEventBlockNo), WIRE_FIELD(szDiceRand))
};

// "UserResult" push: the player's settlement; nPrizeChip includes the stakes.
struct pktUserResult {
    int nPrizeChip = 0;
    int nMyChip = 0;
    int nTotalProfit = 0;
    std::vector<pktRankLive> pRankLives;
    WIRE_RECORD(pktUserResult, WIRE_FIELD(nPrizeChip), WIRE_FIELD(nMyChip), WIRE_FIELD(nTotalProfit),
                WIRE_FIELD(pRankLives))
};

// One big win.
struct pktJackpot {
    std::string szName;
    int nBlockNo = 0;
    int nPrizeChip = 0;
    WIRE_RECORD(pktJackpot, WIRE_FIELD(szName), WIRE_FIELD(nBlockNo), WIRE_FIELD(nPrizeChip))
};

// "BroadJackpotList" broadcast.
struct pktJackpotList {
    std::vector<pktJackpot> pJackpots;
    WIRE_RECORD(pktJackpotList, WIRE_FIELD(pJackpots))
};

// "Chat" (sent without reply) and "BroadChat": eType is the table index x 10 + the chat kind.
struct pktUserChat {
    int eType = 0;
    std::string szName;
    std::string szMsg;
    WIRE_RECORD(pktUserChat, WIRE_FIELD(eType), WIRE_FIELD(szName), WIRE_FIELD(szMsg))
};

// "MissionDaily" push: the day's mission goal and the progress towards it.
struct pktMissionDaily {
    int nTarget = 0;
    int nCurrent = 0;

    pktMissionDaily() = default;
    pktMissionDaily(int target, int current) : nTarget(target), nCurrent(current) {}

    WIRE_RECORD(pktMissionDaily, WIRE_FIELD(nTarget), WIRE_FIELD(nCurrent))
};

// "BlockCountList" request.
struct pktBlockCountListReq {
    WIRE_RECORD(pktBlockCountListReq)
};

// Players with a stake on one block.
struct pktBlockCount {
    int nBlockNo = 0;
    int nCount = 0;
    WIRE_RECORD(pktBlockCount, WIRE_FIELD(nBlockNo), WIRE_FIELD(nCount))
};

struct pktBlockCountListAck {
    std::vector<pktBlockCount> pBlocks;
    WIRE_RECORD(pktBlockCountListAck, WIRE_FIELD(pBlocks))
};

// "BroadLuckyAnnounce" broadcast: a lucky-bag round opens with a prize in Mine.
struct pktLucky_BroadAnnounce {
    int nRound = 0;
    int nPrizeMine = 0;
    WIRE_RECORD(pktLucky_BroadAnnounce, WIRE_FIELD(nRound), WIRE_FIELD(nPrizeMine))
};

// "LuckyShot", sent without reply: the sender puts in the player's nickname.
struct pktLucky_Shot {
    std::string szName;
    WIRE_RECORD(pktLucky_Shot, WIRE_FIELD(szName))
};

// One lucky-bag winner.
struct pktLucky_User {
    int nRank = 0;
    std::string szName;
    int nPrizeMine = 0;
    WIRE_RECORD(pktLucky_User, WIRE_FIELD(nRank), WIRE_FIELD(szName), WIRE_FIELD(nPrizeMine))
};

// "BroadLuckyResult" broadcast.
struct pktLucky_BroadResult {
    std::vector<pktLucky_User> pUsers;
    WIRE_RECORD(pktLucky_BroadResult, WIRE_FIELD(pUsers))
};

// "TraceClient", a diagnostic sent without reply.
struct pktTraceClient {
    int nType = 0;
    std::string szMsg;
    WIRE_RECORD(pktTraceClient, WIRE_FIELD(nType), WIRE_FIELD(szMsg))
};

// The notice text of "BroadNotice", which has no handler.
struct pktNotice {
    std::string szMsg;
    WIRE_RECORD(pktNotice, WIRE_FIELD(szMsg))
};
