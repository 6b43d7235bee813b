/*
 * Holds the common body of the event rows: Bind registers the four labels under the names a row
 * kind passes in, and Fill writes them from a neutral Row. Any label a template lacks is skipped.
 */
#include "panels/events/EventRankSlot.h"

#include <string>

#include "foundation/DataManager.h"
#include "panels/kit/RowText.h"

engine::ComponentKind& EventRankSlot::Bind(engine::ComponentKind& kind, const char* pointName,
                                           const char* prizeName) {
    return kind.Link("labelRank", &EventRankSlot::labelRank)
        .Link("labelName", &EventRankSlot::labelName)
        .Link(pointName, &EventRankSlot::labelPoint)
        .Link(prizeName, &EventRankSlot::labelPrize);
}

void EventRankSlot::Fill(const Row& row, bool bShortName, bool bMask) {
    if (auto* label = labelRank.Get()) label->SetText(row.nRank <= 0 ? "-" : std::to_string(row.nRank));
    if (auto* label = labelName.Get()) {
        label->SetText(bShortName ? RowText::Name(row.szName) : RowText::PlayerText(row.szName));
        // Compares the raw name, since the shortened or escaped text could differ from the
        // player's nickname.
        label->color = RowText::NameColour(row.szName, DataManager::instance()->USER_NICKNAME);
    }
    if (auto* label = labelPoint.Get()) {
        const std::string points = RowText::N0(row.nPoint);
        // The mask works on the formatted text, so the separators and the length stay visible:
        // 45300 becomes "45,300" and then "4x,xxx". The prize below is not masked.
        label->SetText(bMask ? RowText::MaskDigits(points) : points);
    }
    if (auto* label = labelPrize.Get()) label->SetText(RowText::N0(row.nPrize));
}
