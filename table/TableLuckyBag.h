#pragma once
// The table's calls into the lucky bag, beyond the panel interface: the bag lives one layer up
// (panels/) and implements this beside TablePanel, so the controller reaches it through
// m_LuckyBag without knowing its class.
#include "wire/packets/RoundPackets.h"

class TableLuckyBag {
public:
    virtual ~TableLuckyBag() = default;
    // A lucky-bag round opens: the bag shows, enabled for a player who may shoot.
    virtual void InitSet(const pktLucky_BroadAnnounce& pkt) = 0;
    // The round's own time is up: the bag closes, unless a later round has opened it since.
    virtual void CloseRound(int nRound) = 0;
};
