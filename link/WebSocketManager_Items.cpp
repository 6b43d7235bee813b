// The item shop, the inventory, chip boxes and the NFT list, mint and redeem. The NFT entries of
// the inventory are the ones the NFT list brought (bNft); the mint and redeem ends reach the QR
// hand-off panel through its seam (foundation/PanelHooks.h).
#include <vector>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/PanelHooks.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "wire/Redact.h"

namespace {

PanelQrEncode* QrPanel(std::string_view cmd) {
    return FindPanelHook<PanelQrEncode>(cmd, false);
}

// Logs a request as it went out, redacted like every logged message.
template <class T> void LogRequest(std::string_view prefix, const T& req) {
    engine::Log(std::string(prefix) + Redact(wire::Dump(wire::ToJson(req))));
}

// A purchase or an unpacked chip box: the entry as it is now, and the chips after it.
template <class T> void TakeItemAndChips(const T& reply) {
    DataManager& data = *DataManager::instance();
    data.UpdateInven(Need(reply.pItem, "pItem"));
    data.pAsset.nChip = reply.nMyChip;
}

} // namespace

void WebSocketManager::SetSocketOn_Items() {
    m_Parser.Handle<cmd::ITEM_BUY>([this](const auto& ack) { OnAck_ItemBuy(ack); });
    m_Parser.Handle<cmd::ITEM_USE>([this](const auto& ack) { OnAck_ItemUse(ack); });
    m_Parser.Handle<cmd::CHIPBOX_UNPACK>([this](const auto& ack) { OnAck_ChipboxUnpack(ack); });
    m_Parser.Handle<cmd::ITEM_NFT_INVEN>([this](const auto& ack) { OnAck_NftInven(ack); });
    m_Parser.Handle<cmd::NFT_MINT_GET_QR>([this](const auto& ack) { OnAck_Nft_Mint(ack); });
    m_Parser.Handle<cmd::NFT_MINT_FINISHED>([this](const auto& ack) { OnPacket_NftMint_Finish(ack); });
    m_Parser.Handle<cmd::NFT_REDEEM_GET_QR>([this](const auto& ack) { OnAck_Nft_Redeem(ack); });
    m_Parser.Handle<cmd::NFT_REDEEM_FINISHED>([this](const auto& ack) { OnPacket_NftRedeem_Finish(ack); });
}

// --- senders ---

void WebSocketManager::Request_ItemBuy(int nItemNo, int nCount, BoolCallback callback) {
    Wait<cmd::ITEM_BUY>(std::move(callback));
    pktItemBuyReq req;
    req.nItemNo = nItemNo;
    req.nCount = nCount;
    m_Parser.Send<cmd::ITEM_BUY>(req);
}

void WebSocketManager::Request_ItemUse(int nItemNo, BoolCallback callback) {
    Wait<cmd::ITEM_USE>(std::move(callback));
    m_Parser.Send<cmd::ITEM_USE>(pktItemUseReq{nItemNo});
}

void WebSocketManager::Request_ChiboxUnpack(int nItemNo, BoolCallback callback) {
    Wait<cmd::CHIPBOX_UNPACK>(std::move(callback));
    m_Parser.Send<cmd::CHIPBOX_UNPACK>(pktItemUseReq{nItemNo});
}

void WebSocketManager::Request_NftInven(BoolCallback callback) {
    Wait<cmd::ITEM_NFT_INVEN>(std::move(callback));
    // Both members null: the request's "Data" is {"action":null,"data":null}.
    m_Parser.Send<cmd::ITEM_NFT_INVEN>(pktReq{});
}

void WebSocketManager::Request_Nft_Mint(const pktItem& item, RecordCallback<pktNft_MintAck> callback) {
    Wait<cmd::NFT_MINT_GET_QR>(std::move(callback));
    pktNft_MintReq req;
    req.nSn = item.nSn;
    req.nItemNo = item.nItemNo;
    m_Parser.Send<cmd::NFT_MINT_GET_QR>(req);
    LogRequest("- Request_Nft_Mint : ", req);
}

void WebSocketManager::Request_Nft_Redeem(const pktItem& item, StringCallback callback) {
    Wait<cmd::NFT_REDEEM_GET_QR>(std::move(callback));
    pktNft_RedeemReq req;
    req.tokenId = item.nSn;
    m_Parser.Send<cmd::NFT_REDEEM_GET_QR>(req);
    LogRequest("- Request_Nft_Redeem : ", req);
}

// --- shop, use, chip box ---

void WebSocketManager::OnAck_ItemBuy(const pAck<pktItemBuyAck>& ack) {
    if (ack.bSuccess) {
        TakeItemAndChips(ack.Record());
        RefreshAsset(PacketCmd::ITEM_BUY);
    }
    Waiting<cmd::ITEM_BUY>()(ack.bSuccess);
}

void WebSocketManager::OnAck_ItemUse(const pAck<pktItem>& ack) {
    engine::Log("- Ack Item Use");
    // The item with its new count.
    if (ack.bSuccess) DataManager::instance()->UpdateInven(ack.Record());
    Waiting<cmd::ITEM_USE>()(ack.bSuccess);
}

void WebSocketManager::OnAck_ChipboxUnpack(const pAck<pktChipboxUnpackAck>& ack) {
    if (ack.bSuccess) {
        TakeItemAndChips(ack.Record());
        RefreshAsset(PacketCmd::CHIPBOX_UNPACK);
    }
    Waiting<cmd::CHIPBOX_UNPACK>()(ack.bSuccess);
}

// --- NFT list ---

void WebSocketManager::OnAck_NftInven(const pAck<pktItemNft>& ack) {
    // The NFT entries are replaced only by a list the server stands by; a success without a
    // record is an empty list.
    if (ack.bSuccess) {
        OrderedMap<int, pktItem>& inven = DataManager::instance()->mapInven;
        std::vector<int> nftSerials;
        for (const auto& [serial, item] : inven)
            if (item.bNft) nftSerials.push_back(serial);
        for (int serial : nftSerials)
            inven.erase(serial);
        if (ack.Data && ack.Data->pItems) {
            for (pktItem item : *ack.Data->pItems) {
                // Serials are unique across the inventory: one the inventory holds already (as a
                // regular item) is kept as it is, and the rest of the list still applies.
                if (inven.contains(item.nSn)) {
                    engine::LogWarning(fmt::format(
                        "# UserNftItemList : serial {0} is in the inventory already, skipped", item.nSn));
                    continue;
                }
                item.bNft = true;
                inven.insert_or_assign(item.nSn, item);
            }
        }
    }
    Waiting<cmd::ITEM_NFT_INVEN>()(ack.bSuccess);
}

// --- mint ---

void WebSocketManager::OnAck_Nft_Mint(const pAck<pktNft_MintAck>& ack) {
    engine::Log("- OnAck_Nft_Mint");
    // A refusal reaches the caller as no record, even when it carries one.
    if (!ack.bSuccess) {
        engine::LogWarning(
            fmt::format("### OnAck_Nft_Mint Error : {0}", engine::TextForLog(Redact(ack.Error()))));
        Waiting<cmd::NFT_MINT_GET_QR>()(std::nullopt);
        return;
    }
    Waiting<cmd::NFT_MINT_GET_QR>()(ack.Data);
}

void WebSocketManager::OnPacket_NftMint_Finish(const pAck<pktNft_MintFinished>& ack) {
    if (ack.bSuccess) {
        const pktNft_MintFinished& minted = ack.Record();
        DataManager& data = *DataManager::instance();
        data.RemoveItem(minted.nSn);
        data.pAsset.nChip = minted.nMyChip;
        engine::Log(fmt::format("> OnPacket_NftMint Finished : {0}, {1}, {2}", minted.nSn, minted.nItemNo,
                                minted.nMyChip));
    } else {
        engine::LogWarning(
            fmt::format("> OnPacket_NftMint Finish Error : {0}", engine::TextForLog(Redact(ack.Error()))));
    }
    if (PanelQrEncode* panel = QrPanel(PacketCmd::NFT_MINT_FINISHED)) panel->OnNft_MintFinish(ack.Data);
}

// --- redeem ---

void WebSocketManager::OnAck_Nft_Redeem(const pAck<pktNft_RedeemAck>& ack) {
    engine::Log("- OnAck_Nft_Redeem");
    if (!ack.bSuccess) {
        engine::LogWarning(
            fmt::format("### OnAck_Nft_Redeem Error : {0}", engine::TextForLog(Redact(ack.Error()))));
        if (PanelQrEncode* panel = QrPanel(PacketCmd::NFT_REDEEM_GET_QR))
            panel->OnHandOffRefused(PacketCmd::NFT_REDEEM_GET_QR);
        return;
    }
    Waiting<cmd::NFT_REDEEM_GET_QR>()(std::to_string(ack.Record().tokenId));
}

void WebSocketManager::OnPacket_NftRedeem_Finish(const pAck<pktNft_RedeemFinished>& ack) {
    engine::Log("- OnPacket_NftRedeem_Finish");
    if (ack.bSuccess) {
        const pktItem& returned = Need(ack.Record().addItem, "addItem");
        // The push names no redeemed NFT: the QR panel, which keeps each redeem's serial, has the
        // item panel take it out (or ask for the list when it cannot tell which redeem ended).
        DataManager::instance()->UpdateInven(returned);
    } else {
        engine::LogWarning(
            fmt::format("> OnPacket_NftRedeem Finish Error : {0}", engine::TextForLog(Redact(ack.Error()))));
    }
    if (PanelQrEncode* panel = QrPanel(PacketCmd::NFT_REDEEM_FINISHED))
        panel->OnNft_RedeemFinish(ack.bSuccess);
}
