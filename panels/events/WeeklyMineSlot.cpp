/*
 * Hands a weekly mine row to the shared Fill; a request to hide is dropped when RoleGate::Super()
 * holds, not Admin().
 */
#include "panels/events/WeeklyMineSlot.h"

#include "panels/kit/RoleGate.h"

engine::ComponentKind WeeklyMineSlot::Kind() {
    auto kind = engine::ComponentKind::Of<WeeklyMineSlot>("WeeklyMineSlot");
    Bind(kind, "labelScore", "labelPrize");
    return kind;
}

void WeeklyMineSlot::InitSet(const pktWeeklyMine& row, bool bHide) {
    Fill({row.nRank, row.szName, row.nPoint, row.nPrize}, true, bHide && !RoleGate::Super());
}
