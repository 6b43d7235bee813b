#pragma once
// TON amounts: counted in nano units (1 TON = 10^9 nano), read from and written to decimal text
// through the money module's exact decimal, so 2.01 TON is 2,010,000,000 nano and never
// 2,009,999,999.
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/money/Decimal.h"

namespace ton {

// The nano units of a TON text ("0.5" -> 500,000,000); nothing for a text that is not a plain
// decimal, has more than 9 decimals or does not fit 64 bits.
std::optional<std::uint64_t> NanoFromTonText(std::string_view ton);
// The TON of a nano text as the balance query answers it: decimal digits only, nothing else.
std::optional<money::Decimal> TonFromNanoText(std::string_view nano);

} // namespace ton
