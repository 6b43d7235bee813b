#pragma once
// Table list, room entry and today's record.
#include <optional>
#include <string>
#include <vector>

#include "wire/Record.h"
#include "wire/packets/LottoPackets.h"
#include "wire/packets/RankerPackets.h"
#include "wire/packets/WireEnums.h"

// One table. nMaxBet, nMaxChip and nRoomId never travel: InitSet completes them after reading.
// A written record carries the computed key "nMaxChipLen", which readers ignore.
struct pktRoomInfo {
    RoomType eType = RoomType::Min_1_10_100;
    std::string szName; // "GotoRoom" names the table by it
    int nUser = 1;
    int nMaxUser = 10;
    int nMaxBet = 0;  // the most one block may hold from one player
    int nMaxChip = 0; // the largest chip denomination
    int nRoomId = 0;  // the table's index in the client's list
    std::vector<int> nChipList;

    // Completes a received record as table k: its index, its chip denominations (the list is set
    // afresh, so a second call does not double it) and the bet limit of its tier. An unknown tier
    // keeps nMaxChip and gets no chips.
    void InitSet(int k);
    // A seat is free.
    bool IsEmpty() const { return nUser < nMaxUser; }
    // Decimal digits of nMaxChip (0 has one).
    int nMaxChipLen() const;

    WIRE_RECORD(pktRoomInfo, WIRE_FIELD(eType), WIRE_FIELD(szName), WIRE_FIELD(nUser), WIRE_FIELD(nMaxUser),
                WIRE_FIELD(nChipList), WIRE_COMPUTED(nMaxChipLen))
};

// "RoomInfo" request: which road maps to send.
struct pktRoomDataReq {
    bool bTriple = false;
    bool bSum = false;
    WIRE_RECORD(pktRoomDataReq, WIRE_FIELD(bTriple), WIRE_FIELD(bSum))
};

// A table in the room list with its road-map texts.
struct pktRoom {
    std::optional<pktRoomInfo> pInfo;
    std::string szTriple;
    std::string szSum;
    WIRE_RECORD(pktRoom, WIRE_FIELD(pInfo), WIRE_FIELD(szTriple), WIRE_FIELD(szSum))
};

struct pktRoomDataAck {
    std::vector<pktRoom> pRooms;
    WIRE_RECORD(pktRoomDataAck, WIRE_FIELD(pRooms))
};

// "GotoRoom" request.
struct pktGotoRoomReq {
    int nPacketVer = kPacketVersion;
    std::string szName;
    WIRE_RECORD(pktGotoRoomReq, WIRE_FIELD(nPacketVer), WIRE_FIELD(szName))
};

// One block's stake.
struct pktBlockBet {
    int nBlockNo = 0;
    int nBetChip = 0;
    WIRE_RECORD(pktBlockBet, WIRE_FIELD(nBlockNo), WIRE_FIELD(nBetChip))
};

struct pktGotoRoomAck {
    PlayStatusType eStatus = PlayStatusType::Stop;
    int nSecondToBet = 0;
    std::vector<pktBlockBet> myBet;
    std::vector<pktBlockBet> TotalBet;
    pktLotto_Brief pLottoInfo;
    pktRanker_Brief pRankerInfo;
    int nGiftNewCnt = 0;
    int nMyLottoCnt = 0;
    WIRE_RECORD(pktGotoRoomAck, WIRE_FIELD(eStatus), WIRE_FIELD(nSecondToBet), WIRE_FIELD(myBet),
                WIRE_FIELD(TotalBet), WIRE_FIELD(pLottoInfo), WIRE_FIELD(pRankerInfo),
                WIRE_FIELD(nGiftNewCnt), WIRE_FIELD(nMyLottoCnt))
};

// "TodayInfo" request.
struct pktTodayInfoReq {
    WIRE_RECORD(pktTodayInfoReq)
};

// szDate is the UTC day the record belongs to.
struct pktTodayInfoAck {
    std::string szDate;
    int nMateBlockNo = 0;
    bool bEventNow = false;
    int nMissionTarget = 0;
    int nMissionCurrent = 0;
    WIRE_RECORD(pktTodayInfoAck, WIRE_FIELD(szDate), WIRE_FIELD(nMateBlockNo), WIRE_FIELD(bEventNow),
                WIRE_FIELD(nMissionTarget), WIRE_FIELD(nMissionCurrent))
};

// "LeaveRoom", sent without a reply.
struct pktLeaveRoom {
    WIRE_RECORD(pktLeaveRoom)
};
