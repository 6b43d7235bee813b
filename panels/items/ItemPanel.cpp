/*
 * Shows the shop and the player's inventory, both read from DataManager, and carries out the
 * actions of the detail pop-up on the slot chosen there. Buying, using and unpacking follow one
 * path: a question, a request, then on success a rebuilt inventory and a closed pop-up. Minting
 * and redeeming are handed to the QR panel and stay pending, under a remembered serial, until
 * their finish arrives or that panel closes. Inventory rows are destroyed and made again by each
 * rebuild, so callbacks carry weak handles or copied values, never a bare pointer to a row or its
 * item.
 */
#include "panels/items/ItemPanel.h"

#include <utility>

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "foundation/ServerList.h"
#include "foundation/TableHooks.h"
#include "foundation/TableManager.h"
#include "link/WebSocketManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/res/Resources.h"
#include "platform/ui/Button.h"
#include "table/EffectManager.h"
#include "table/LobbyManager.h"
#include "table/RoomPanel.h"

namespace {

constexpr float kStatusSeconds = 3.0f;

MsgBox* Box() {
    return MsgBox::Layer();
}

// Gives null when no QR panel is found; both callers then stop before they mark anything as in
// progress.
PanelQrNft* QrPanel(std::string_view what) {
    return FindPanelHook<PanelQrNft>(what, false);
}

} // namespace

engine::ComponentKind ItemPanel::Kind() {
    engine::ComponentKind kind = engine::ComponentKind::Of<ItemPanel>("ItemPanel");
    WindowPanel::Bind<ItemPanel>(kind)
        .Link("gridShop", &ItemPanel::gridShop)
        .Link("scrollInven", &ItemPanel::scrollInven)
        .Link("gridInven", &ItemPanel::gridInven)
        .Field("pfSlot", &ItemPanel::pfSlot)
        .Field("pfSlotNft", &ItemPanel::pfSlotNft)
        .Link("m_ItemInfo", &ItemPanel::m_ItemInfo)
        .Link("objCloseBtn", &ItemPanel::objCloseBtn)
        .Link("objRefreshBtn", &ItemPanel::objRefreshBtn)
        .Link("objInfoCloseBtn", &ItemPanel::objInfoCloseBtn);
    return kind;
}

PanelSlot* ItemPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_ItemPanel;
}

// --- creation: every button once ---

void ItemPanel::OnAwake() {
    // Registered under the PanelItemNft type, so code that knows only that type can reach this
    // panel.
    RegisterShellHook<PanelItemNft>(this);
    BindButtons();
}

void ItemPanel::BindButtons() {
    OnClick(objCloseBtn.Get(), &ItemPanel::OnClickClose);
    OnClick(objRefreshBtn.Get(), &ItemPanel::OnClickRefresh);
    if (ItemInfo* info = m_ItemInfo.Get()) {
        OnClick(info->objBuyBtn.Get(), &ItemPanel::OnClickBuy);
        OnClick(info->objUseBtn.Get(), &ItemPanel::OnClickUse);
        OnClick(info->objMintingBtn.Get(), &ItemPanel::OnClickMinting);
        OnClick(info->objRedeemBtn.Get(), &ItemPanel::OnClickRedeem);
        AddClick(objInfoCloseBtn.Get(), [info = engine::Handle<ItemInfo>(info)] {
            if (ItemInfo* me = info.Get()) me->OnClickClose();
        });
    }
    // The shop's slots are fixed children that ShowShop only refills, so they are bound once here.
    // Inventory rows are new objects after each rebuild and are bound in UpdateList instead;
    // binding shop slots there too would add a second click handler.
    if (engine::ui::Grid* grid = gridShop.Get())
        for (engine::GameObject* child : grid->gameObject().children())
            if (ItemSlot* slot = child->GetComponent<ItemSlot>()) BindSlot(*slot);
}

void ItemPanel::BindSlot(ItemSlot& slot) {
    AddClick(slot.objBgBtn.Get(),
             [self = engine::Handle<ItemPanel>(this), chosen = engine::Handle<ItemSlot>(&slot)] {
                 ItemPanel* me = self.Get();
                 ItemSlot* row = chosen.Get();
                 if (me && row) me->OnClickItemInfo(*row);
             });
}

// Only destruction drops the QR subscription. Closing the window leaves it in place, so a mint or
// redeem under way is still followed.
void ItemPanel::OnDestroy() {
    StopListeningToQr();
}

// --- opening ---

void ItemPanel::OnOpen() {
    // Hidden before the lists are filled, so that UpdateList finds no open pop-up to carry over to
    // a new row.
    if (ItemInfo* info = m_ItemInfo.Get()) info->gameObject().SetActive(false);
    ShowShop();
    // Draws the inventory already held, so the window is not blank while the request runs. A
    // successful answer draws it again; a failed one leaves these rows.
    UpdateList();
    RequestNftInven();
}

void ItemPanel::OnClose() {
    CloseInfo();
}

void ItemPanel::OnClickRefresh() {
    RequestNftInven();
}

void ItemPanel::RequestNftInven() {
    WebSocketManager::instance()->Request_NftInven([self = engine::Handle<ItemPanel>(this)](bool bSuccess) {
        if (ItemPanel* me = self.Get(); me && bSuccess) me->UpdateList();
    });
}

void ItemPanel::ShowShop() {
    engine::ui::Grid* grid = gridShop.Get();
    if (!grid) return;
    DataManager& data = *DataManager::instance();
    const TableManager& table = *TableManager::instance();
    for (engine::GameObject* child : grid->gameObject().children()) {
        ItemSlot* slot = child->GetComponent<ItemSlot>();
        if (!slot) continue;
        // "Shop_52" stands for item 52.
        const int number = RoomPanel::NumberAfterUnderscore(child->name(), 0);
        // An item is on sale here only when the item table knows it and the shop data has an entry
        // for it. Any other slot is cleared, and a cleared slot ignores taps.
        const pktItem* entry = table.m_mapItem.contains(number) ? data.mapShop.find(number) : nullptr;
        if (entry)
            slot->InitShop(*entry);
        else
            slot->ClearShop();
    }
    grid->Reposition();
}

void ItemPanel::UpdateList() {
    engine::ui::Grid* grid = gridInven.Get();
    if (!grid) return;
    // A pop-up open on a row follows the item to its new row, or closes when the item is gone.
    ItemInfo* info = m_ItemInfo.Get();
    bool bFollow = false;
    int shownSerial = 0;
    // Only inventory slots are followed, since the shop's slots survive the rebuild. The serial is
    // copied now because the pointer leads into the row's own item, and that row is destroyed
    // below.
    if (const pktItem* shown = ChosenItem();
        shown && info->IsOpen() && info->m_pSlot.Get()->m_eFrom == ItemFromType::Inven) {
        bFollow = true;
        shownSerial = shown->nSn;
    }
    for (engine::GameObject* row : grid->gameObject().children())
        world().Destroy(row);
    // Entries with a count of zero are left out before the cut, so they do not use up places in
    // the shown number. The pointers lead into mapInven, which must not change until the loop
    // below is done.
    std::vector<std::pair<int, const pktItem*>> listed;
    for (const auto& [serial, item] : DataManager::instance()->mapInven)
        if (item.nCount >= 1) listed.emplace_back(serial, &item);
    listed.resize(ServerList::Shown(listed.size(), "ItemPanel"));
    for (const auto& [serial, entry] : listed) {
        const pktItem& item = *entry;
        engine::GameObject* object =
            engine::Resources::Instance().Instantiate(item.bNft ? pfSlotNft : pfSlot, &grid->gameObject());
        ItemSlot* slot = object ? object->GetComponent<ItemSlot>() : nullptr;
        if (!slot) {
            engine::LogError(
                fmt::format("# ItemPanel : the row template of item {0} has no ItemSlot", item.nItemNo));
            continue;
        }
        object->SetName(fmt::format("Item_{0}", serial));
        slot->InitSet(item);
        BindSlot(*slot);
        // The serial decides, not the item number, as several entries may hold the same item. Both
        // handles move to the new row, and the pop-up stays as it is instead of being opened
        // afresh.
        if (bFollow && shownSerial == serial) {
            slot->SetSelected(true);
            m_pSlot = engine::Handle<ItemSlot>(slot);
            info->m_pSlot = m_pSlot;
            bFollow = false;
        }
    }
    // Still set when no new row took the pop-up over: the item is gone, lies past the shown number
    // or its row could not be made. The pop-up is hidden directly, as the row that carried the
    // selection mark was destroyed with the others.
    if (bFollow) info->gameObject().SetActive(false);
    grid->Reposition();
    if (auto* scroll = scrollInven.Get()) scroll->ResetPosition();
}

// The pointers are good only until the next UpdateList, which destroys these rows.
std::vector<ItemSlot*> ItemPanel::InvenSlots() const {
    std::vector<ItemSlot*> slots;
    if (const engine::ui::Grid* grid = gridInven.Get())
        for (engine::GameObject* row : grid->GetChildList())
            if (ItemSlot* slot = row->GetComponent<ItemSlot>()) slots.push_back(slot);
    return slots;
}

// --- choosing a slot ---

void ItemPanel::OnClickItemInfo(ItemSlot& slot) {
    // A shop slot whose item is not on sale has nothing to show.
    if (!slot.m_pItem) return;
    ItemInfo* info = m_ItemInfo.Get();
    if (!info) return;
    // Keeps at most one slot marked across shop and inventory. Tapping the chosen slot again
    // leaves its mark on and opens the pop-up anew.
    if (ItemSlot* before = m_pSlot.Get(); before && before != &slot) before->SetSelected(false);
    m_pSlot = engine::Handle<ItemSlot>(&slot);
    slot.SetSelected(true);
    info->Open(slot);
}

// The pop-up's slot is the one that counts, not the panel's m_pSlot. The result points into that
// slot, so it must not be kept across a rebuild or inside a callback; copy what is needed.
const pktItem* ItemPanel::ChosenItem() const {
    const ItemInfo* info = m_ItemInfo.Get();
    const ItemSlot* slot = info ? info->m_pSlot.Get() : nullptr;
    return slot && slot->m_pItem ? &*slot->m_pItem : nullptr;
}

void ItemPanel::CloseInfo() {
    if (ItemInfo* info = m_ItemInfo.Get(); info && info->IsOpen()) info->OnClickClose();
}

// --- buy, use, unpack ---

void ItemPanel::OnClickBuy() {
    const pktItem* item = ChosenItem();
    ItemInfo* info = m_ItemInfo.Get();
    if (!item || !info) return;
    const tbItem* row = TableManager::instance()->m_mapItem.find(item->nItemNo);
    if (!row) return;
    // Item number and count are copied, so the purchase matches the question asked even if another
    // slot or count is chosen before the answer.
    const int nItemNo = item->nItemNo;
    const int nCount = info->m_nCount;
    // In 64 bits: a price times a count can pass what 32 bits hold.
    const std::int64_t cost = static_cast<std::int64_t>(row->nPrice) * nCount;
    MsgBox* box = Box();
    if (!box) return;
    // Having exactly the cost is enough: 500 chips pass for a cost of 500, 499 do not.
    if (DataManager::instance()->pAsset.nChip < cost) {
        box->Admin_DialogOk("Not Enough Chip", nullptr);
        return;
    }
    box->Admin_DialogYesNo(fmt::format("Are you sure you want to Buy?\n(Cost {0}Chip)", cost),
                           [self = engine::Handle<ItemPanel>(this), nItemNo, nCount](bool yes) {
                               if (!yes || !self.Get()) return;
                               WebSocketManager::instance()->Request_ItemBuy(
                                   nItemNo, nCount, [self](bool bSuccess) {
                                       ItemPanel* me = self.Get();
                                       if (!me || !bSuccess) return;
                                       me->UpdateList();
                                       me->CloseInfo();
                                       engine::Log("> OnClickBuy OK");
                                   });
                           });
}

void ItemPanel::OnClickUse() {
    const pktItem* item = ChosenItem();
    if (!item) return;
    // A chip box takes its own way, with another question, another request and the flight of
    // chips.
    if (TableManager::instance()->GetTbItemType(item->nItemNo) == ItemType::Chipbox) {
        OnClickChipboxUnpack();
        return;
    }
    MsgBox* box = Box();
    if (!box) return;
    box->Admin_DialogYesNo("Are you sure you want to Use?",
                           [self = engine::Handle<ItemPanel>(this), nItemNo = item->nItemNo](bool yes) {
                               if (!yes || !self.Get()) return;
                               WebSocketManager::instance()->Request_ItemUse(nItemNo, [self](bool bSuccess) {
                                   ItemPanel* me = self.Get();
                                   if (!me || !bSuccess) return;
                                   // If some of the item is left, the rebuild moves the pop-up and
                                   // the mark to the new row, and CloseInfo then clears both
                                   // there.
                                   me->UpdateList();
                                   me->CloseInfo();
                               });
                           });
}

void ItemPanel::OnClickChipboxUnpack() {
    const pktItem* item = ChosenItem();
    MsgBox* box = Box();
    if (!item || !box) return;
    // Needs no null check: ChosenItem reads through the same pop-up and gave an item just above.
    const ItemInfo* info = m_ItemInfo.Get();
    box->Admin_DialogYesNo("Are you sure you want to Unpack?", [self = engine::Handle<ItemPanel>(this),
                                                                nItemNo = item->nItemNo,
                                                                from = info->m_pSlot](bool yes) {
        if (!yes || !self.Get()) return;
        WebSocketManager::instance()->Request_ChiboxUnpack(nItemNo, [self, from](bool bSuccess) {
            ItemPanel* me = self.Get();
            if (!me || !bSuccess) return;
            // The chips fly from the box's row to the table's counter before the rows are
            // rebuilt (the flight takes its places at its start).
            LobbyManager* lobby = LobbyManager::Find();
            EffectManager* effects = EffectManager::Find();
            // The slot comes from the handle taken when the question was asked, since the pop-up
            // may show another by now. If the row, the counter or the effect manager is absent,
            // only the flight is skipped; the rebuild still follows.
            ItemSlot* slot = from.Get();
            engine::ui::Label* counter = lobby ? lobby->m_Top.labelMyChip.Get() : nullptr;
            if (effects && slot && counter)
                effects->StartCoroutine(effects->coGetInChip(&slot->gameObject(), &counter->gameObject()));
            me->UpdateList();
            me->CloseInfo();
        });
    });
}

// --- mint and redeem through the QR panel ---

void ItemPanel::ListenToQr(PanelQrNft& qr) {
    // Ends any earlier subscription first, so one id is enough to remove the only one there is.
    StopListeningToQr();
    m_nActionClosed = qr.AddActionClosed([self = engine::Handle<ItemPanel>(this)] {
        if (ItemPanel* me = self.Get()) me->OnActionNftQrClosed();
    });
}

// May be called at any time; without a subscription it does nothing. The id is forgotten even when
// the QR panel can no longer be found, so a new hand-off is not held up by it.
void ItemPanel::StopListeningToQr() {
    if (!m_nActionClosed) return;
    if (PanelQrNft* qr = FindShellHook<PanelQrNft>()) qr->RemoveActionClosed(*m_nActionClosed);
    m_nActionClosed.reset();
}

// Forgets the pending mint or redeem, so a finish that comes later updates the inventory but no
// longer touches the pop-up. It runs from the QR panel's own notification and removes its
// subscription there, which RemoveActionClosed has to allow.
void ItemPanel::OnActionNftQrClosed() {
    if (ItemInfo* info = m_ItemInfo.Get()) info->ShowNfting(false);
    m_RedeemItem.reset();
    m_nMintSn.reset();
    StopListeningToQr();
}

void ItemPanel::OnClickMinting() {
    const pktItem* item = ChosenItem();
    MsgBox* box = Box();
    // One hand-off at a time: the one under way ends with its finish or the QR panel's close.
    if (!item || !box || IsListeningToQr()) return;
    // The callback holds a copy of the whole item, because the row it came from may be rebuilt
    // while the question is open.
    box->Admin_DialogYesNo("Are you sure you want to Minting?\n(Cost 300Chip)",
                           [self = engine::Handle<ItemPanel>(this), item = *item](bool yes) {
                               ItemPanel* me = self.Get();
                               // Checked a second time, as another hand-off may have begun between
                               // the question and its answer.
                               if (!yes || !me || me->IsListeningToQr()) return;
                               PanelQrNft* qr = QrPanel("Nft_Minting");
                               if (!qr) return;
                               if (ItemInfo* info = me->m_ItemInfo.Get()) info->ShowNfting(true);
                               // The serial and the subscription are in place before the QR panel
                               // is started, so a close or finish that comes at once already finds
                               // them.
                               me->m_nMintSn = item.nSn;
                               me->ListenToQr(*qr);
                               qr->Nft_Minting(item);
                           });
}

void ItemPanel::OnClickRedeem() {
    const pktItem* item = ChosenItem();
    if (!item || IsListeningToQr()) return;
    PanelQrNft* qr = QrPanel("Nft_Redeem");
    if (!qr) return;
    if (ItemInfo* info = m_ItemInfo.Get()) info->ShowNfting(true);
    // The finish removes this serial, whatever slot is chosen by then.
    m_RedeemItem = *item;
    ListenToQr(*qr);
    qr->Nft_Redeem(*item);
}

void ItemPanel::OnNftMintFinished(const std::optional<pktNft_MintFinished>& pkt) {
    // The mint the mark stands for, or one the player closed earlier (its finish still lands).
    const bool bWaited = m_nMintSn && (!pkt || pkt->nSn == *m_nMintSn);
    // The push's own success flag stays with the link, which removes the minted serial only on
    // success: a serial still in the inventory (or no record at all) is a failed mint, and the
    // panel removes nothing itself.
    const bool bMinted = pkt && !DataManager::instance()->mapInven.contains(pkt->nSn);
    RequestNftInven();
    UpdateList();
    if (TableHub* table = FindTableHook<TableHub>("OnNftMintFinished")) table->UpdateAsset();
    // Comes before the failure check, so an awaited mint ends its mark and closes the pop-up
    // whether it worked or not.
    if (bWaited) {
        StopListeningToQr();
        m_nMintSn.reset();
        if (ItemInfo* info = m_ItemInfo.Get()) info->ShowNfting(false);
        CloseInfo();
    }
    // A failure is reported even for a mint no longer awaited. The log gives serial 0 when the
    // finish came without a record.
    if (!bMinted) {
        engine::LogWarning(
            fmt::format("# OnNftMintFinished : the mint of serial {0} failed", pkt ? pkt->nSn : 0));
        if (MsgBox* box = Box()) box->Admin_DialogOk("Minting failed", nullptr);
        return;
    }
    engine::Log("OnNftMintFinished");
}

void ItemPanel::OnNftRedeemFinished(bool bSuccess, int nSn) {
    // The redeem the mark stands for, or one the player closed earlier (its finish still lands).
    const bool bWaited = m_RedeemItem && m_RedeemItem->nSn == nSn;
    // Read before the record is reset just below. For a redeem not awaited it starts at 0 and is
    // filled from the inventory entry, if an NFT of that serial is still there.
    int nItemNo = bWaited ? m_RedeemItem->nItemNo : 0;
    if (bWaited) {
        StopListeningToQr();
        m_RedeemItem.reset();
    }
    if (bSuccess) {
        DataManager& data = *DataManager::instance();
        // An entry of that serial that is no NFT is the item the redeem returned and stays.
        if (const pktItem* left = data.mapInven.find(nSn); left && left->bNft) {
            // The number is taken before RemoveItem, because the pointer leads to the very entry
            // being removed.
            nItemNo = left->nItemNo;
            data.RemoveItem(nSn);
        }
        RequestNftInven();
        UpdateList();
        engine::Log(fmt::format("OnClickMint : {0}, {1}", nItemNo, nSn));
    }
    // A finish nobody waits for must not close a pop-up the player has since opened on something
    // else. An awaited one clears the mark and closes it, on failure too.
    if (!bWaited) return;
    if (ItemInfo* info = m_ItemInfo.Get()) info->ShowNfting(false);
    CloseInfo();
}
