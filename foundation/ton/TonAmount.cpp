/*
 * Converts between decimal TON text and whole nano counts, leaving the decimal arithmetic to
 * money::Decimal.
 */
#include "foundation/ton/TonAmount.h"

#include <charconv>

#include "foundation/money/MoneyUnits.h"

namespace ton {

std::optional<std::uint64_t> NanoFromTonText(std::string_view ton) {
    const std::optional<money::Decimal> value = money::Decimal::Parse(ton);
    if (!value) return std::nullopt;
    return value->ToUnits(money::kTonDecimals, money::Rounding::Exact);
}

std::optional<money::Decimal> TonFromNanoText(std::string_view nano) {
    std::uint64_t units = 0;
    if (nano.empty() || nano.front() < '0' || nano.front() > '9') return std::nullopt;
    const auto [end, ec] = std::from_chars(nano.data(), nano.data() + nano.size(), units);
    // A text like "12a" stops the reader before the end, and a number too large for 64 bits sets
    // ec; both are refused.
    if (ec != std::errc() || end != nano.data() + nano.size()) return std::nullopt;
    return money::Decimal::FromUnits(units, money::kTonDecimals);
}

} // namespace ton
