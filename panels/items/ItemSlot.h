#pragma once
// ItemSlot: one item of the item window, either a shop slot laid out in the window (templates
// "Panels/ItemShopSlot", named "Shop_{item number}", with its name, price and icon written in the
// scene) or an inventory row made from "Panels/ItemSlot" (regular) or "Panels/ItemSlotNft". The
// panel binds the slot's button (objBgBtn) to its own choosing handler; the slot only shows its
// item and its selection mark.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "wire/packets/ItemPackets.h"
#include "wire/packets/WireEnums.h"

class ItemSlot : public engine::Component {
public:
    engine::Handle<engine::ui::Label> labelName;
    engine::Handle<engine::ui::Sprite> sprItem;
    engine::Handle<engine::ui::Label> labelPrice;
    engine::Handle<engine::GameObject> objBgBtn;
    engine::Handle<engine::GameObject> objSelected;

    // The item shown; none for a shop slot whose item is not on sale now.
    std::optional<pktItem> m_pItem;
    ItemFromType m_eFrom = ItemFromType::Shop;

    static engine::ComponentKind Kind();

    // An inventory row: the item table's name, the icon by item number mod 100 ("ItemIconSet_{0}"
    // for an NFT, else "ItemIcon_{0}"), and the count held.
    void InitSet(const pktItem& item);
    // A shop slot: the shop entry (its name, price and icon are the scene's).
    void InitShop(const pktItem& item);
    // A shop slot whose item is not in the shop list: no item, its button off.
    void ClearShop();

    void SetSelected(bool bSelected);

    // The icon sprite of an item.
    static std::string IconName(const pktItem& item);
};
