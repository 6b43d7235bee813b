#pragma once
// MonthlyMentorSlot: a row of the monthly mentor board; every operator sees the points plain. The board masks
// other players' points while its event runs and the server asks for it; the player's own row is never
// masked.
#include "panels/events/EventRankSlot.h"
#include "wire/packets/RankingPackets.h"

class MonthlyMentorSlot : public EventRankSlot {
public:
    static engine::ComponentKind Kind();
    // bHide: the points are hidden from this viewer unless the role exempts them.
    void InitSet(const pktMonthlyMentor& row, bool bHide);
};
