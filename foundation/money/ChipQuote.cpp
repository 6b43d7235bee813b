#include "foundation/money/ChipQuote.h"

#include <cmath>
#include <limits>

namespace money {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr Chips kMaxChips = std::numeric_limits<Chips>::max();

Wide Pow10(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The typed text in whole Orvi units, digits finer than the unit cut off.
std::optional<Decimal> ReadOrvi(std::string_view input) {
    const std::optional<Decimal> typed = Decimal::Parse(input);
    if (!typed) return std::nullopt;
    return typed->Truncated(kOrviDecimals);
}

} // namespace

std::optional<ChipQuote> QuoteChips(const Decimal& orvi, Chips rate) {
    if (rate <= 0) return std::nullopt;
    const Wide wideRate = static_cast<Wide>(rate);
    const Wide chips = static_cast<Wide>(orvi.Mantissa()) * wideRate / Pow10(orvi.Scale());
    if (chips > static_cast<Wide>(kMaxChips)) return std::nullopt;

    // chips / rate in Orvi units, rounded up once, so that price x rate is never below the chips
    // (a server that credits floor(price x rate) credits them all). It never exceeds the amount
    // it came from, which is itself in Orvi units and buys at least these chips.
    const Wide scaled = chips * Pow10(kOrviDecimals);
    Wide units = scaled / wideRate;
    if (scaled % wideRate != 0) ++units;
    if (units > std::numeric_limits<std::uint64_t>::max()) return std::nullopt;

    ChipQuote quote;
    quote.nChips = static_cast<Chips>(chips);
    quote.orviIn = Decimal::FromUnits(static_cast<std::uint64_t>(units), kOrviDecimals);
    return quote;
}

Chips PreviewChips(std::string_view input, Chips rate) {
    const std::optional<Decimal> orvi = ReadOrvi(input);
    if (!orvi) return 0;
    const std::optional<ChipQuote> quote = QuoteChips(*orvi, rate);
    return quote ? quote->nChips : 0;
}

ChargePlan PlanCharge(std::string_view input, Chips rate, const Decimal& balance) {
    ChargePlan plan;
    if (input.empty()) {
        plan.refusal = ChargeRefusal::Empty;
        return plan;
    }
    const std::optional<Decimal> orvi = ReadOrvi(input);
    if (!orvi) {
        plan.refusal = ChargeRefusal::NotANumber;
    } else if (orvi->IsZero() || *orvi > balance) {
        // An amount finer than the Orvi unit has been cut to zero by now, so it is refused here
        // and not as NoChips.
        plan.refusal = ChargeRefusal::OutOfRange;
    } else if (rate < 1) {
        // Tested before the quote, so a missing quote below can only mean overflow.
        plan.refusal = ChargeRefusal::NoRate;
    } else if (const std::optional<ChipQuote> quote = QuoteChips(*orvi, rate); !quote) {
        plan.refusal = ChargeRefusal::Overflow;
    } else if (quote->nChips == 0 || quote->orviIn.IsZero()) {
        plan.refusal = ChargeRefusal::NoChips;
    } else {
        plan.quote = *quote;
    }
    return plan;
}

Chips WholeRate(double rate) {
    const std::optional<Decimal> exact = Decimal::FromReal(rate);
    if (!exact || exact->IntegerPart() > static_cast<std::uint64_t>(kMaxChips)) return 0;
    // A rate of 0.5 has whole part 0, which PlanCharge refuses as NoRate.
    return static_cast<Chips>(exact->IntegerPart());
}

} // namespace money
