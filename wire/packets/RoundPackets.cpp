/*
 * Turns one comma-separated bet text into a typed record, throwing rather than returning a
 * half-filled one.
 */
#include "wire/packets/RoundPackets.h"

#include <array>
#include <string>

pktBroadBetting pktBroadBetting::FromText(std::string_view szBet) {
    std::array<std::string_view, 6> parts;
    // Must run before parts is read: with fewer than six values, the last views would still be
    // empty.
    if (wire::SplitTextInto(szBet, ',', parts) < parts.size())
        throw wire::RecordError("szBet: \"" + std::string(szBet) + "\" holds fewer than six values");
    pktBroadBetting bet;
    bet.szName = std::string(parts[0]);
    bet.nBlockNo = wire::ParseTextInt(parts[1], "szBet");
    bet.nAddBet = wire::ParseTextInt(parts[2], "szBet");
    bet.nBlockBet = wire::ParseTextInt(parts[3], "szBet");
    bet.nTotalBet = wire::ParseTextInt(parts[4], "szBet");
    bet.nBetUserCnt = wire::ParseTextInt(parts[5], "szBet");
    return bet;
}
