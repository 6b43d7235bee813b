/*
 * Hands a monthly mentor row to the shared Fill. The role is asked at each fill, so a changed role
 * shows at the next one.
 */
#include "panels/events/MonthlyMentorSlot.h"

#include "panels/kit/RoleGate.h"

engine::ComponentKind MonthlyMentorSlot::Kind() {
    auto kind = engine::ComponentKind::Of<MonthlyMentorSlot>("MonthlyMentorSlot");
    Bind(kind, "labelPoint", "labelPrize");
    return kind;
}

void MonthlyMentorSlot::InitSet(const pktMonthlyMentor& row, bool bHide) {
    Fill({row.nRank, row.szName, row.nPoint, row.nPrize}, true, bHide && !RoleGate::Admin());
}
