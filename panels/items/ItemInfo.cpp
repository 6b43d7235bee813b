/*
 * Shows the details of a chosen slot and the buttons its item allows. Open stores the slot, sets
 * the buttons and then calls ShowCount, which reads that slot to work out the cost; a count button
 * changes m_nCount and takes the same last step. The slot is held by handle and tested at each
 * use, since it may go before the pop-up does.
 */
#include "panels/items/ItemInfo.h"

#include <charconv>

#include <fmt/format.h>

#include "foundation/TableManager.h"
#include "panels/kit/RowText.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "table/SceneRefs.h"

using table_refs::Show;

engine::ComponentKind ItemInfo::Kind() {
    return engine::ComponentKind::Of<ItemInfo>("ItemInfo")
        .Link("labelName", &ItemInfo::labelName)
        .Link("objNfting", &ItemInfo::objNfting)
        .Link("objUseBtn", &ItemInfo::objUseBtn)
        .Link("objBuyBtn", &ItemInfo::objBuyBtn)
        .Link("objMintingBtn", &ItemInfo::objMintingBtn)
        .Link("objRedeemBtn", &ItemInfo::objRedeemBtn)
        .Link("objCounts", &ItemInfo::objCounts)
        .Link("labelCost", &ItemInfo::labelCost);
}

// The shop is tested first, so an NFT on sale offers only buying. The item type matters only for
// an inventory item that is no NFT.
ItemInfo::Buttons ItemInfo::ButtonsFor(ItemFromType eFrom, bool bNft, ItemType eType) {
    Buttons b;
    if (eFrom == ItemFromType::Shop) {
        b.buy = true;
    } else if (bNft) {
        b.redeem = true;
    } else {
        b.use = true;
        b.mint = eType != ItemType::ChipIn_Only;
    }
    return b;
}

// For "Count_x10" the x is at index 6 and the end at 9, so "10" is parsed and gives 10.
// "Count_x5x2" gives 5, while "Count_x" and "Count_x0" give none.
std::optional<int> ItemInfo::CountOf(const std::string& szName) {
    const auto x = szName.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto end = szName.find('x', x + 1);
    if (end == std::string::npos) end = szName.size();
    const char* first = szName.data() + x + 1;
    const char* last = szName.data() + end;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last || value <= 0) return std::nullopt;
    return value;
}

void ItemInfo::Awake() {
    engine::GameObject* counts = objCounts.Get();
    if (!counts) return;
    for (engine::GameObject* option : counts->children()) {
        engine::GameObject* hit = option->Find("Hit");
        auto* button = hit ? hit->GetComponent<engine::ui::Button>() : nullptr;
        if (!button) continue;
        // The handler keeps the option's name and parses it on the click; options without a "Hit"
        // button are passed over.
        button->onClick.Add([self = engine::Handle<ItemInfo>(this), name = option->name()] {
            if (ItemInfo* me = self.Get()) me->OnClickCount(name);
        });
    }
}

void ItemInfo::Open(ItemSlot& slot) {
    m_pSlot = engine::Handle<ItemSlot>(&slot);
    gameObject().SetActive(true);
    // A slot without an item is treated as a default one, and an item missing from the table gets
    // an empty name and a default type.
    const pktItem item = slot.m_pItem.value_or(pktItem{});
    const tbItem* row = TableManager::instance()->m_mapItem.find(item.nItemNo);
    if (auto* label = labelName.Get()) label->SetText(row && row->szName ? *row->szName : std::string());

    const Buttons b = ButtonsFor(slot.m_eFrom, item.bNft, row ? row->eType : ItemType{});
    Show(objUseBtn, b.use);
    Show(objBuyBtn, b.buy);
    Show(objMintingBtn, b.mint);
    Show(objRedeemBtn, b.redeem);
    // The count and the cost belong to a purchase.
    Show(objCounts, b.buy);
    if (auto* label = labelCost.Get()) label->gameObject().SetActive(b.buy);
    ShowCount();
}

bool ItemInfo::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void ItemInfo::OnClickClose() {
    if (ItemSlot* slot = m_pSlot.Get()) slot->SetSelected(false);
    gameObject().SetActive(false);
}

void ItemInfo::OnClickCount(const std::string& szParentName) {
    const std::optional<int> count = CountOf(szParentName);
    // A name without a valid number leaves the earlier count in force.
    if (!count) return;
    m_nCount = *count;
    ShowCount();
}

void ItemInfo::ShowNfting(bool bShow) {
    Show(objNfting, bShow);
}

bool ItemInfo::IsNfting() const {
    const engine::GameObject* mark = objNfting.Get();
    return mark && mark->activeSelf();
}

void ItemInfo::ShowCount() {
    if (engine::GameObject* counts = objCounts.Get())
        for (engine::GameObject* option : counts->children())
            if (engine::GameObject* on = option->Find("On"))
                on->SetActive(CountOf(option->name()) == m_nCount);
    const ItemSlot* slot = m_pSlot.Get();
    const tbItem* row =
        slot && slot->m_pItem ? TableManager::instance()->m_mapItem.find(slot->m_pItem->nItemNo) : nullptr;
    // The price is widened before multiplying: 300000000 times 10 is 3000000000, too large for 32
    // bits. Without a table row the line is emptied, so no earlier item's cost remains.
    if (auto* label = labelCost.Get())
        label->SetText(
            row ? fmt::format("Cost {0}Chip", RowText::N0(static_cast<std::int64_t>(row->nPrice) * m_nCount))
                : std::string());
}
