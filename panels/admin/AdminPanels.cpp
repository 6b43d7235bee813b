// The admin panels' kinds and templates (see panels/PanelKinds.h): the operator's buttons and
// the asset ranking with its row.
#include "panels/PanelKinds.h"
#include "panels/admin/AdminAssetRankPanel.h"
#include "panels/admin/AdminPanel.h"
#include "panels/admin/AssetRankSlot.h"

PanelGroup AdminPanels() {
    PanelGroup group;
    group.kinds = {&AssetRankSlot::Kind, &AdminAssetRankPanel::Kind, &AdminPanel::Kind};
    group.templates = {"Panels/AssetRankSlot", "Panels/AdminAssetRankPanel", "Panels/AdminPanel"};
    group.placed = {"Panels/AdminAssetRankPanel", "Panels/AdminPanel"};
    return group;
}
