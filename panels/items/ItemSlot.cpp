/*
 * Fills one item slot from a pktItem, which it keeps as its own copy. InitSet draws a whole
 * inventory row, while InitShop and ClearShop only switch a shop slot between on sale and empty.
 */
#include "panels/items/ItemSlot.h"

#include <fmt/format.h>

#include "foundation/TableManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

engine::ComponentKind ItemSlot::Kind() {
    return engine::ComponentKind::Of<ItemSlot>("ItemSlot")
        .Link("labelName", &ItemSlot::labelName)
        .Link("sprItem", &ItemSlot::sprItem)
        .Link("labelPrice", &ItemSlot::labelPrice)
        .Link("objBgBtn", &ItemSlot::objBgBtn)
        .Link("objSelected", &ItemSlot::objSelected);
}

// Item 1207 gives 1207 % 100 = 7, so "ItemIcon_7", without a leading zero; items 7 and 1207 share
// an icon.
std::string ItemSlot::IconName(const pktItem& item) {
    return (item.bNft ? "ItemIconSet_" : "ItemIcon_") + std::to_string(item.nItemNo % 100);
}

void ItemSlot::InitSet(const pktItem& item) {
    m_pItem = item;
    m_eFrom = ItemFromType::Inven;
    const tbItem* row = TableManager::instance()->m_mapItem.find(item.nItemNo);
    // An item without a table row or a name shows an empty label.
    if (auto* label = labelName.Get()) label->SetText(row && row->szName ? *row->szName : std::string());
    if (auto* sprite = sprItem.Get()) sprite->SetSpriteName(IconName(item));
    if (auto* label = labelPrice.Get()) label->SetText(fmt::format("X{0}", item.nCount));
    SetSelected(false);
}

void ItemSlot::InitShop(const pktItem& item) {
    m_pItem = item;
    m_eFrom = ItemFromType::Shop;
    // Undoes an earlier ClearShop when the item is back on sale.
    if (auto* button = objBgBtn.Get() ? objBgBtn.Get()->GetComponent<engine::ui::Button>() : nullptr)
        button->SetEnabled(true);
}

void ItemSlot::ClearShop() {
    m_pItem.reset();
    m_eFrom = ItemFromType::Shop;
    SetSelected(false);
    if (auto* button = objBgBtn.Get() ? objBgBtn.Get()->GetComponent<engine::ui::Button>() : nullptr)
        button->SetEnabled(false);
}

void ItemSlot::SetSelected(bool bSelected) {
    if (engine::GameObject* mark = objSelected.Get()) mark->SetActive(bSelected);
}
