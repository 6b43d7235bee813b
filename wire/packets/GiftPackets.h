#pragma once
// Mailbox gifts.
#include <optional>
#include <string>
#include <vector>

#include "wire/Record.h"
#include "wire/packets/AssetPackets.h"
#include "wire/packets/WireEnums.h"

// One gift. szDate is UTC; below one minute of validity left the gift has expired; szSender is
// empty when nobody gave it.
struct pktGift {
    int nSn = 0;
    std::string szDate;
    GiftType eType{};
    int nPrize = 0;
    bool bUnitChip = false; // the amount is in chips, else in Mine
    bool bReceived = false;
    int nValidMin = 0;
    std::string szSender;
    WIRE_RECORD(pktGift, WIRE_FIELD(nSn), WIRE_FIELD(szDate), WIRE_FIELD(eType), WIRE_FIELD(nPrize),
                WIRE_FIELD(bUnitChip), WIRE_FIELD(bReceived), WIRE_FIELD(nValidMin), WIRE_FIELD(szSender))
};

// "GiftList" request: a page of gifts after the serial nFromSn.
struct pktGift_ListReq {
    int nCount = 0;
    int nFromSn = 0;
    WIRE_RECORD(pktGift_ListReq, WIRE_FIELD(nCount), WIRE_FIELD(nFromSn))
};

// A reply without pGifts changes nothing.
struct pktGift_ListAck {
    int nNewCnt = 0;
    std::optional<std::vector<pktGift>> pGifts;
    WIRE_RECORD(pktGift_ListAck, WIRE_FIELD(nNewCnt), WIRE_FIELD(pGifts))
};

// "GiftReceive" request.
struct pktGift_ReceiveReq {
    int nSn = 0;
    WIRE_RECORD(pktGift_ReceiveReq, WIRE_FIELD(nSn))
};

struct pktGift_ReceiveAck {
    int nSn = 0;
    int nNewCnt = 0;
    std::optional<pktAsset> pAsset;
    WIRE_RECORD(pktGift_ReceiveAck, WIRE_FIELD(nSn), WIRE_FIELD(nNewCnt), WIRE_FIELD(pAsset))
};

// "GiftNew" push: unreceived gifts.
struct pktGift_New {
    int nNewCnt = 0;
    WIRE_RECORD(pktGift_New, WIRE_FIELD(nNewCnt))
};
