#pragma once
// The denomination split: an amount of chips laid out as chips of the values 1, 10, 100 and so on
// up to the room's largest chip. Below the largest value each denomination takes its decimal
// digit of the amount; the largest takes everything that is left. Chips are listed smallest
// value first.
//
// Used by the prize stack of the round and by the blocks' chip stacks. Amounts are 64-bit: a
// negative amount is read as 0, and the chip list is capped before it is built, so a large total
// never makes an unbounded list.
#include <cstddef>
#include <cstdint>
#include <vector>

class ChipSplit {
public:
    struct Denomination {
        std::int64_t nValue = 0; // 1, 10, 100, ...
        std::int64_t nCount = 0;
        bool operator==(const Denomination&) const = default;
    };

    // Count per denomination for a room whose largest chip has nMaxChipLen decimal digits (below
    // 1 reads as 1, above 18 as 18); every denomination is listed, zero counts included.
    static std::vector<Denomination> Split(std::int64_t amount, int nMaxChipLen);

    // The chips themselves, one value per chip, smallest first; at most maxChips of them (the
    // first ones of the full list).
    static std::vector<std::int64_t> Chips(std::int64_t amount, int nMaxChipLen, std::size_t maxChips);
};
