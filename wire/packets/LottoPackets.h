#pragma once
// Lotto draw, ticket and buyer records.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "wire/Record.h"
#include "wire/packets/AssetPackets.h"

// The next draw.
struct pktLotto_Brief {
    int nTotalPrize = 0;
    int nSecToOpen = 0;
    std::string szWinners; // one name per winning ticket of the last draw, comma-separated
    int nWinPrize = 0;
    int nRound = 0;
    int nPriceChip = 0;
    int nPriceMine = 0;
    int nTransferCnt = 0;

    int GetPrince(bool bByChip) const { return bByChip ? nPriceChip : nPriceMine; }

    WIRE_RECORD(pktLotto_Brief, WIRE_FIELD(nTotalPrize), WIRE_FIELD(nSecToOpen), WIRE_FIELD(szWinners),
                WIRE_FIELD(nWinPrize), WIRE_FIELD(nRound), WIRE_FIELD(nPriceChip), WIRE_FIELD(nPriceMine),
                WIRE_FIELD(nTransferCnt))
};

// One draw.
struct pktLotto_Result {
    int nRound = 0;
    std::string szDate;
    int nTotalPrize = 0;
    int nPrize_1 = 0;
    int nWinCnt_1 = 0;
    int nPrize_2 = 0;
    int nWinCnt_2 = 0;
    std::string szWinNumber; // four numbers joined by commas
    int nSellPaperCnt = 0;
    int nBuyUserCnt = 0;

    // The first four comma-separated numbers of szWinNumber; throws when there are fewer or one
    // is not a decimal integer.
    std::array<int, 4> GetWInNumber() const;

    WIRE_RECORD(pktLotto_Result, WIRE_FIELD(nRound), WIRE_FIELD(szDate), WIRE_FIELD(nTotalPrize),
                WIRE_FIELD(nPrize_1), WIRE_FIELD(nWinCnt_1), WIRE_FIELD(nPrize_2), WIRE_FIELD(nWinCnt_2),
                WIRE_FIELD(szWinNumber), WIRE_FIELD(nSellPaperCnt), WIRE_FIELD(nBuyUserCnt))
};

// "BroadLottoAnnounce" broadcast: a draw happens.
struct pktLotto_BroadAnnounce {
    int nSecShowTime = 0;
    int nBallSet = 0;
    pktLotto_Result pResult;
    pktLotto_Brief pNextInfo;
    WIRE_RECORD(pktLotto_BroadAnnounce, WIRE_FIELD(nSecShowTime), WIRE_FIELD(nBallSet), WIRE_FIELD(pResult),
                WIRE_FIELD(pNextInfo))
};

// "LottoBuy" request: four distinct numbers from 1 to 14 joined by commas.
struct pktLotto_BuyReq {
    std::string szLottoNumber;
    bool bByChip = false;
    int nPrice = 0;
    WIRE_RECORD(pktLotto_BuyReq, WIRE_FIELD(szLottoNumber), WIRE_FIELD(bByChip), WIRE_FIELD(nPrice))
};

struct pktLotto_BuyAck {
    std::string szLottoNumber;
    std::optional<pktAsset> pAsset;
    WIRE_RECORD(pktLotto_BuyAck, WIRE_FIELD(szLottoNumber), WIRE_FIELD(pAsset))
};

// "BroadLottoBuy" broadcast: a ticket was sold.
struct pktLotto_BroadBuy {
    int nRound = 0;
    int nPrize = 0;
    int nPriceChip = 0;
    int nPriceMine = 0;
    int nSellPaper = 0;
    int nBuyUser = 0;
    int nSumChipMine = 0;
    WIRE_RECORD(pktLotto_BroadBuy, WIRE_FIELD(nRound), WIRE_FIELD(nPrize), WIRE_FIELD(nPriceChip),
                WIRE_FIELD(nPriceMine), WIRE_FIELD(nSellPaper), WIRE_FIELD(nBuyUser),
                WIRE_FIELD(nSumChipMine))
};

// "LottoHistory" request.
struct pktLotto_HistoryReq {
    int nCount = 0;
    WIRE_RECORD(pktLotto_HistoryReq, WIRE_FIELD(nCount))
};

struct pktLotto_HistoryAck {
    std::vector<pktLotto_Result> pRounds;
    std::vector<int> nMyWinRounds;
    WIRE_RECORD(pktLotto_HistoryAck, WIRE_FIELD(pRounds), WIRE_FIELD(nMyWinRounds))
};

// "LottoBuyerList" request.
struct pktLottoBuyerListReq {
    WIRE_RECORD(pktLottoBuyerListReq)
};

// A buyer of the current draw.
struct pktLottoBuyer {
    std::string szName;
    int nCount = 0;
    WIRE_RECORD(pktLottoBuyer, WIRE_FIELD(szName), WIRE_FIELD(nCount))
};

// pBuyers is no value when the answer carries no array: an empty array is an answer too.
struct pktLottoBuyerListAck {
    std::optional<std::vector<pktLottoBuyer>> pBuyers;
    WIRE_RECORD(pktLottoBuyerListAck, WIRE_FIELD(pBuyers))
};
