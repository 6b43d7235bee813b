/*
 * Derives a table's chip denominations and bet limit from its tier, and counts the digits of its
 * largest chip.
 */
#include "wire/packets/RoomPackets.h"

#include <cstdint>
#include <limits>

void pktRoomInfo::InitSet(int k) {
    nRoomId = k;
    switch (eType) {
    case RoomType::Min_1_10_100:
        nChipList = {1, 10, 100};
        nMaxChip = 100;
        nMaxBet = 900;
        break;
    case RoomType::Min_10_100_1000:
        nChipList = {10, 100, 1000};
        nMaxChip = 1000;
        nMaxBet = 9000;
        break;
    default: {
        // Nine times the largest chip, the ratio of the named tiers (9 x 100 = 900), computed in
        // 64 bits because an int product overflows from nMaxChip 238609295 upwards.
        const std::int64_t limit = std::int64_t{9} * nMaxChip;
        constexpr std::int64_t kMax = std::numeric_limits<int>::max();
        constexpr std::int64_t kMin = std::numeric_limits<int>::min();
        nMaxBet = static_cast<int>(limit > kMax ? kMax : limit < kMin ? kMin : limit);
        break;
    }
    }
}

int pktRoomInfo::nMaxChipLen() const {
    // Widened before negation, since the lowest int has no positive int counterpart.
    std::int64_t rest = nMaxChip < 0 ? -std::int64_t{nMaxChip} : nMaxChip;
    int digits = 1;
    while (rest >= 10) {
        rest /= 10;
        ++digits;
    }
    return digits;
}
