#pragma once
// The table's calls into its jackpot pop-up, beyond the panel interface: the pop-up lives one
// layer up (panels/) and implements this beside TablePanel, so the controller reaches it through
// m_JackpotPanel without knowing its class. Both calls only queue; the pop-up shows one entry at
// a time, lucky-bag results before big wins.
#include "wire/packets/RoundPackets.h"

class TableJackpotPopup {
public:
    virtual ~TableJackpotPopup() = default;
    // A big block win of the round (the controller has applied the size rule already).
    virtual void AddJackpot(const pktJackpot& pkt) = 0;
    // The winners of a lucky-bag round.
    virtual void AddLuckyResult(const pktLucky_BroadResult& pkt) = 0;
};
