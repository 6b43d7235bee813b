#pragma once
// The integer units money is counted in. Every amount the client computes with is a whole number
// of one of these units; decimal texts are read into them exactly (foundation/money/Decimal.h).
#include <cstdint>

namespace money {

// Chips: whole numbers, 64-bit inside (the wire's 32-bit fields are range-checked where they are
// written).
using Chips = std::int64_t;

// TON is counted in nano: 1 TON = 10^9 nano.
inline constexpr int kTonDecimals = 9;

// Orvi, the companion token, is counted in its smallest unit: 1 Orvi = 10^9 of them. A price in
// Orvi that does not end (chips / rate) is rounded once, half up, to this unit.
inline constexpr int kOrviDecimals = 9;

// Token amounts are cut to hundredths before they are shown.
inline constexpr int kShownDecimals = 2;

} // namespace money
