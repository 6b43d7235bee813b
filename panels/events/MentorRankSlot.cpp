/*
 * Fills a mentor ranking row through the shared Fill, then writes the rank label again, since
 * whatever Fill put there must give way to the plain number.
 */
#include "panels/events/MentorRankSlot.h"

#include <string>

engine::ComponentKind MentorRankSlot::Kind() {
    auto kind = engine::ComponentKind::Of<MentorRankSlot>("MentorRankSlot");
    Bind(kind, "labelPoint", "labelReward");
    return kind;
}

void MentorRankSlot::InitSet(const pktMentorRank& row) {
    Fill({row.nRank, row.szName, row.nPoint, row.nReward}, false, false);
    // Mentor rows show their rank as it comes, 0 included.
    if (auto* label = labelRank.Get()) label->SetText(std::to_string(row.nRank));
}
