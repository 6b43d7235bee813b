/*
 * Fills one ranking row from one packet entry. Kind ties the label fields to the names used in the
 * row template, and InitSet then writes each label, passing numbers and player text through the
 * shared row formatting and the profit through ProfitText.
 */
#include "panels/admin/AssetRankSlot.h"

#include <fmt/format.h>

#include "panels/kit/RowText.h"
#include "platform/core/GameObject.h"
#include "table/SceneRefs.h"

using namespace table_refs;

engine::ComponentKind AssetRankSlot::Kind() {
    return engine::ComponentKind::Of<AssetRankSlot>("AssetRankSlot")
        .Link("labelRank", &AssetRankSlot::labelRank)
        .Link("labelName", &AssetRankSlot::labelName)
        .Link("labelStageCnt", &AssetRankSlot::labelStageCnt)
        .Link("labelProfit", &AssetRankSlot::labelProfit)
        .Link("labelChip", &AssetRankSlot::labelChip)
        .Link("labelMine", &AssetRankSlot::labelMine)
        .Link("labelItem", &AssetRankSlot::labelItem)
        .Link("labelCountry", &AssetRankSlot::labelCountry)
        .Link("objLive", &AssetRankSlot::objLive);
}

std::string AssetRankSlot::ProfitText(std::int64_t nProfit) {
    // Zero counts as no gain, so it gets the second colour and no sign. A loss brings its own
    // minus from the number: -20000 gives "[FF7D00]-20,000[-]", and 20000 gives
    // "[FFFFFF]+20,000[-]".
    const bool gain = nProfit > 0;
    return fmt::format("{0}{1}{2}[-]", gain ? "[FFFFFF]" : "[FF7D00]", gain ? "+" : "", RowText::N0(nProfit));
}

void AssetRankSlot::InitSet(const pktAdminAssetRank& row) {
    SetText(labelRank, std::to_string(row.nRank));
    if (engine::ui::Label* name = labelName.Get()) {
        name->SetText(RowText::Name(row.szName));
        // The colour is set on each fill, so the name does not depend on the template's colour.
        name->color = engine::Color::White();
    }
    SetText(labelStageCnt, RowText::N0(row.nStageCnt));
    SetText(labelProfit, ProfitText(row.nProfit));
    SetText(labelChip, RowText::N0(row.nChip));
    SetText(labelMine, RowText::N0(row.nMine));
    SetText(labelItem, RowText::N0(row.nItem));
    SetText(labelCountry, RowText::PlayerText(row.szCountryCode));
    Show(objLive, row.bLive);
}
