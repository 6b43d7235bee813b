// The item shop, the inventory, chip boxes and the NFT list, mint and redeem.
#include "foundation/DataManager.h"
#include "link/WebSocketManager.h"

void WebSocketManager::Request_ItemBuy(int nItemNo, int nCount, BoolCallback callback) {
    StoreCallback(PacketCmd::ITEM_BUY, std::move(callback));
    pktItemBuyReq req;
    req.nItemNo = nItemNo;
    req.nCount = nCount;
    m_Parser.Send<cmd::ITEM_BUY>(req);
}

void WebSocketManager::Request_ItemUse(int nItemNo, BoolCallback callback) {
    StoreCallback(PacketCmd::ITEM_USE, std::move(callback));
    m_Parser.Send<cmd::ITEM_USE>(pktItemUseReq{nItemNo});
}

void WebSocketManager::Request_ChiboxUnpack(int nItemNo, BoolCallback callback) {
    StoreCallback(PacketCmd::CHIPBOX_UNPACK, std::move(callback));
    m_Parser.Send<cmd::CHIPBOX_UNPACK>(pktItemUseReq{nItemNo});
}

void WebSocketManager::Request_NftInven(BoolCallback callback) {
    StoreCallback(PacketCmd::ITEM_NFT_INVEN, std::move(callback));
    m_Parser.Send<cmd::ITEM_NFT_INVEN>(pktReq{});
}

void WebSocketManager::Request_Nft_Mint(const pktItem& item, RecordCallback<pktNft_MintAck> callback) {
    m_cbGetQidMint = std::move(callback);
    pktNft_MintReq req;
    req.nSn = item.nSn;
    req.nItemNo = item.nItemNo;
    m_Parser.Send<cmd::NFT_MINT_GET_QR>(req);
}

void WebSocketManager::Request_Nft_Redeem(const pktItem& item, StringCallback callback) {
    m_cbGetQidRedeem = std::move(callback);
    pktNft_RedeemReq req;
    req.tokenId = item.nSn;
    m_Parser.Send<cmd::NFT_REDEEM_GET_QR>(req);
}
