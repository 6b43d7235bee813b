// The items panels' kinds and templates (see panels/PanelKinds.h).
#include "panels/PanelKinds.h"
#include "panels/items/ItemInfo.h"
#include "panels/items/ItemPanel.h"
#include "panels/items/ItemSlot.h"

PanelGroup ItemsPanels() {
    return {{&ItemSlot::Kind, &ItemInfo::Kind, &ItemPanel::Kind},
            {"Panels/ItemShopSlot", "Panels/ItemSlot", "Panels/ItemSlotNft", "Panels/ItemPanel"},
            {"Panels/ItemPanel"}};
}
