/*
 * Adapts a daily jackpot entry to the shared event row, binding the score and prize labels and
 * masking points for viewers who are not super operators.
 */
#include "panels/events/DailyJackpotSlot.h"

#include "panels/kit/RoleGate.h"

engine::ComponentKind DailyJackpotSlot::Kind() {
    auto kind = engine::ComponentKind::Of<DailyJackpotSlot>("DailyJackpotSlot");
    Bind(kind, "labelScore", "labelPrize");
    return kind;
}

void DailyJackpotSlot::InitSet(const pktDailyJackpot& row, bool bHide) {
    Fill({row.nRank, row.szName, row.nPoint, row.nPrize}, true, bHide && !RoleGate::Super());
}
