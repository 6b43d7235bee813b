#pragma once
// MentorRankSlot: a mentor ranking row (rank, the full name, points and reward). No board of the
// program fills it; it is kept for the mentor rows the server can send.
#include "panels/events/EventRankSlot.h"
#include "wire/packets/RankingPackets.h"

class MentorRankSlot : public EventRankSlot {
public:
    static engine::ComponentKind Kind();
    void InitSet(const pktMentorRank& row);
};
