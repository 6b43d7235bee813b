/*
 * Split works out the count per denomination, and Chips turns those counts into a flat list of
 * values, stopping at the cap.
 */
#include "table/ChipSplit.h"

#include <algorithm>

namespace {

// 10^18 is the largest power of ten an int64 holds.
constexpr int kMaxDigits = 18;

} // namespace

// With three digits, 12345 gives 5 of value 1, 4 of 10 and 123 of 100, which again add up to
// 12345.
std::vector<ChipSplit::Denomination> ChipSplit::Split(std::int64_t amount, int nMaxChipLen) {
    const int digits = std::clamp(nMaxChipLen, 1, kMaxDigits);
    std::int64_t left = std::max<std::int64_t>(amount, 0);
    std::vector<Denomination> out;
    out.reserve(static_cast<std::size_t>(digits));
    std::int64_t value = 1;
    for (int p = 0; p < digits; ++p) {
        const bool largest = p == digits - 1;
        out.push_back({value, largest ? left : left % 10});
        left /= 10;
        if (!largest) value *= 10;
    }
    return out;
}

std::vector<std::int64_t> ChipSplit::Chips(std::int64_t amount, int nMaxChipLen, std::size_t maxChips) {
    std::vector<std::int64_t> chips;
    for (const Denomination& d : Split(amount, nMaxChipLen)) {
        // Limiting each count to the room left keeps the insert from building a huge list first.
        const auto room = static_cast<std::int64_t>(maxChips - chips.size());
        chips.insert(chips.end(), static_cast<std::size_t>(std::min(d.nCount, room)), d.nValue);
        if (chips.size() >= maxChips) break;
    }
    return chips;
}
