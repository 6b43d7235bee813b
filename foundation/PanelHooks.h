#pragma once
// The feature panels' seams: what the server link asks of a panel when a push or broadcast
// arrives that no request of that panel waits for. Each interface is implemented by the panel
// that owns the answer and registered per world while it lives (RegisterShellHook, as the
// table's seams of foundation/TableHooks.h are); callers find it with FindPanelHook, which never
// creates anything. When no panel is registered the call is skipped with a log line naming the
// caller, so a push that arrives before its panel exists changes nothing on screen.
//
// Answers to a panel's own requests do not come through here: they go to the callback the panel
// gave the sender.
//
// Every call runs on the main thread, from inside the parser's per-message guard: an exception
// thrown here is logged with the message and ends that message only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "platform/core/Log.h"
#include "wire/packets/ItemPackets.h"
#include "wire/packets/MatePackets.h"

// The table scene's mate-bet panel.
class PanelMate {
public:
    virtual ~PanelMate() = default;
    // "BroadMateBet": tomorrow's pool and player count, in any state of the panel.
    virtual void OnBroadBuy(const pktMate_BroadBet& pkt) = 0;
};

// The QR hand-off panel's ends of the companion app's actions. The panel is the shell's, so it
// answers in either scene.
class PanelQrEncode {
public:
    virtual ~PanelQrEncode() = default;
    // "ItemMintQrFinish": the record, or no value when the push carried none. On success the link
    // has removed the minted item and set the chips already.
    virtual void OnNft_MintFinish(const std::optional<pktNft_MintFinished>& pkt) = 0;
    // "ItemBurnQrFinish": on success the link has put the returned item into the inventory (the
    // push names no item: the redeemed NFT is taken out by the panel that knows which it was).
    virtual void OnNft_RedeemFinish(bool bSuccess) = 0;
    // "ChargeChipFinish": on success the link has set the chips already.
    virtual void OnChargeChipFinish(bool bSuccess) = 0;
    // "ChargeChipFinish" with the trade id the push names (empty when it names none), so the panel
    // can tell its own trade from another; by default the outcome alone.
    virtual void OnChargeChipTradeFinish(bool bSuccess, const std::string& szTradeId) {
        (void)szTradeId;
        OnChargeChipFinish(bSuccess);
    }
    // An opening request of a hand-off ("GetQid", "ChargeChipQr", "ItemMintQrStart",
    // "ItemBurnQrStart") was refused by the server; its answer does not reach the request's
    // callback. By default nothing happens.
    virtual void OnHandOffRefused(std::string_view cmd) { (void)cmd; }
};

// The QR hand-off panel's item actions, as the table's item panel starts them (the QR panel
// implements it beside PanelQrEncode).
class PanelQrNft {
public:
    virtual ~PanelQrNft() = default;
    // "ItemMintQrStart" for the item, then its code; the finish comes through PanelItemNft.
    virtual void Nft_Minting(const pktItem& item) = 0;
    // "ItemBurnQrStart" for the NFT item, then its code (an answer of token id "0" or empty
    // finishes the redeem as failed at once).
    virtual void Nft_Redeem(const pktItem& item) = 0;
    // ActionClosed: `listener` runs each time the user closes the QR panel, until it is removed
    // with the returned id. The finish pushes and the back key raise nothing.
    virtual int AddActionClosed(std::function<void()> listener) = 0;
    virtual void RemoveActionClosed(int id) = 0;
};

// The table's item panel's ends of a mint and a redeem: the QR panel calls them when the finish
// push has arrived (after hiding itself), also for a hand-off the player had closed. Find it with
// FindPanelHook<PanelItemNft>(what, true).
class PanelItemNft {
public:
    virtual ~PanelItemNft() = default;
    // "ItemMintQrFinish": the record, or no value when the push carried none. The push's success
    // is not passed on: on success the link has removed the minted serial from the inventory.
    virtual void OnNftMintFinished(const std::optional<pktNft_MintFinished>& pkt) = 0;
    // "ItemBurnQrFinish" of the redeem of serial nSn: on success the link has stored the item it
    // turned back into, and the redeemed NFT is still to be taken out.
    virtual void OnNftRedeemFinished(bool bSuccess, int nSn) = 0;
    // A finish push that could belong to hand-offs of different items: the inventory is asked
    // from the server again in place of a guess.
    virtual void RefreshNftItems() = 0;
};

// The registered panel of interface I, or null with a log line naming the caller (`what`: a
// command or an operation). bTableOnly: the panel lives only in the table scene.
template <class I> I* FindPanelHook(std::string_view what, bool bTableOnly) {
    if (bTableOnly && !CommonManager::IS_LOBBY_SCENE()) {
        engine::Log(fmt::format("> {0} : not in the table scene, skipped", what));
        return nullptr;
    }
    if (I* hook = FindShellHook<I>()) return hook;
    engine::Log(fmt::format("> {0} : no panel is registered, skipped", what));
    return nullptr;
}
