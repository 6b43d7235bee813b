#pragma once
// ItemPanel: the table scene's item window (template "Panels/ItemPanel"): the shop, whose slots
// are laid out in the window and bound by name ("Shop_{item number}"), and the player's inventory
// of regular and NFT items, drawn as rows from the player data record. Choosing a slot opens the
// detail pop-up ItemInfo, whose buttons buy, use, unpack a chip box, mint or redeem.
//
// Buying, using and unpacking are requests answered directly; the link has stored the result in
// the player data record before the answer reaches the panel, which only redraws. Minting and
// redeeming hand the action to the QR panel (PanelQrNft) and end with its call into this panel
// (PanelItemNft) when the finish push arrives. While one waits, the panel listens to the QR
// panel's close (ActionClosed) and stops listening as soon as the action ends or the panel goes,
// so no listener outlives it. A redeem's finish names the serial the redeem started with (the QR
// panel keeps it): another slot chosen during the hand-off does not change which item it removes,
// and the finish of a hand-off the player closed is still applied to its own item.
//
// The shop slots' buttons are bound once, when the panel is made; each opening only looks the
// slots' items up again in the shop list.
#include <optional>
#include <string>

#include "foundation/PanelHooks.h"
#include "panels/items/ItemInfo.h"
#include "panels/items/ItemSlot.h"
#include "panels/kit/WindowPanel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"

class ItemPanel : public WindowPanel, public PanelItemNft {
public:
    // The shop grid holds the scene's shop slots; the inventory grid the rows made here.
    engine::Handle<engine::ui::Grid> gridShop;
    engine::Handle<engine::ui::ScrollView> scrollInven;
    engine::Handle<engine::ui::Grid> gridInven;
    std::string pfSlot = "Panels/ItemSlot";
    std::string pfSlotNft = "Panels/ItemSlotNft";
    engine::Handle<ItemInfo> m_ItemInfo;
    // The close and refresh buttons, and the pop-up's buttons.
    engine::Handle<engine::GameObject> objCloseBtn;
    engine::Handle<engine::GameObject> objRefreshBtn;
    engine::Handle<engine::GameObject> objInfoCloseBtn;

    engine::Handle<ItemSlot> m_pSlot;

    static engine::ComponentKind Kind();

    void OnClickRefresh();
    void OnClickItemInfo(ItemSlot& slot);
    void OnClickBuy();
    void OnClickUse();
    void OnClickChipboxUnpack();
    void OnClickMinting();
    void OnClickRedeem();
    void OnClickClose() { CloseSelf(); }

    // PanelItemNft.
    void OnNftMintFinished(const std::optional<pktNft_MintFinished>& pkt) override;
    void OnNftRedeemFinished(bool bSuccess, int nSn) override;
    void RefreshNftItems() override { RequestNftInven(); }

    // Looks every shop slot's item up in the shop list.
    void ShowShop();
    // Rebuilds the inventory rows from the player data record.
    void UpdateList();
    void RequestNftInven();

    // The inventory rows, in list order.
    std::vector<ItemSlot*> InvenSlots() const;
    bool IsListeningToQr() const { return m_nActionClosed.has_value(); }
    // The NFT a redeem under way started with.
    const std::optional<pktItem>& RedeemItem() const { return m_RedeemItem; }

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void BindButtons();
    void BindSlot(ItemSlot& slot);
    // The chosen slot's item and its table row, when the pop-up shows one.
    const pktItem* ChosenItem() const;
    void CloseInfo();
    void ListenToQr(PanelQrNft& qr);
    void StopListeningToQr();
    void OnActionNftQrClosed();

    std::optional<int> m_nActionClosed;
    std::optional<pktItem> m_RedeemItem;
    // The serial of the mint under way (the one the in-progress mark stands for).
    std::optional<int> m_nMintSn;
};
