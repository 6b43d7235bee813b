#pragma once
// Inventory, item shop and NFT records.
#include <optional>
#include <vector>

#include "wire/Record.h"

// One inventory entry; also the reply of "ItemUse". bNft never travels: the client marks the
// entries that came from the NFT list itself.
struct pktItem {
    int nSn = 0;
    int nItemNo = 0;
    int nCount = 1;
    int nRemainMin = 0;
    bool bNft = false;

    // Sealed items are numbered 11 to 49.
    bool IsSealed() const { return nItemNo >= 11 && nItemNo <= 49; }

    WIRE_RECORD(pktItem, WIRE_FIELD(nSn), WIRE_FIELD(nItemNo), WIRE_FIELD(nCount), WIRE_FIELD(nRemainMin))
};

// "ItemBuy" request.
struct pktItemBuyReq {
    int nItemNo = 0;
    int nCount = 0;
    WIRE_RECORD(pktItemBuyReq, WIRE_FIELD(nItemNo), WIRE_FIELD(nCount))
};

struct pktItemBuyAck {
    std::optional<pktItem> pItem;
    int nMyChip = 0;
    WIRE_RECORD(pktItemBuyAck, WIRE_FIELD(pItem), WIRE_FIELD(nMyChip))
};

// "ItemUse" and "ChipboxUnpack" request.
struct pktItemUseReq {
    int nItemNo = 0;
    WIRE_RECORD(pktItemUseReq, WIRE_FIELD(nItemNo))
};

struct pktChipboxUnpackAck {
    std::optional<pktItem> pItem;
    int nMyChip = 0;
    WIRE_RECORD(pktChipboxUnpackAck, WIRE_FIELD(pItem), WIRE_FIELD(nMyChip))
};

// Reply of "UserNftItemList": the player's NFT items, absent when the server sends none.
struct pktItemNft {
    std::optional<std::vector<pktItem>> pItems;
    WIRE_RECORD(pktItemNft, WIRE_FIELD(pItems))
};

// "ItemMintQrStart" request, copied from the item to mint.
struct pktNft_MintReq {
    int nSn = 0;
    int nItemNo = 0;
    WIRE_RECORD(pktNft_MintReq, WIRE_FIELD(nSn), WIRE_FIELD(nItemNo))
};

// Passed on to the companion app.
struct pktNft_MintAck {
    std::string tradeId;
    std::string imageHash;
    std::string metaHash;
    WIRE_RECORD(pktNft_MintAck, WIRE_FIELD(tradeId), WIRE_FIELD(imageHash), WIRE_FIELD(metaHash))
};

// "ItemMintQrFinish" push.
struct pktNft_MintFinished {
    int nSn = 0;
    int nItemNo = 0;
    int nMyChip = 0;
    WIRE_RECORD(pktNft_MintFinished, WIRE_FIELD(nSn), WIRE_FIELD(nItemNo), WIRE_FIELD(nMyChip))
};

// "ItemBurnQrStart" request: the serial of the NFT item.
struct pktNft_RedeemReq {
    int tokenId = 0;
    WIRE_RECORD(pktNft_RedeemReq, WIRE_FIELD(tokenId))
};

struct pktNft_RedeemAck {
    int tokenId = 0;
    WIRE_RECORD(pktNft_RedeemAck, WIRE_FIELD(tokenId))
};

// "ItemBurnQrFinish" push: the item returned to the inventory.
struct pktNft_RedeemFinished {
    std::optional<pktItem> addItem;
    WIRE_RECORD(pktNft_RedeemFinished, WIRE_FIELD(addItem))
};
