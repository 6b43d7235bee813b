#pragma once
// The chip charge's arithmetic, shared by its preview and the charge itself so the two never
// disagree: an Orvi amount at a chip rate (whole chips per Orvi) buys floor(amount x rate) chips,
// and those chips cost chips / rate Orvi, rounded once, half up, to the Orvi unit. That one Orvi
// amount (AmountIn) is the text the request, the QR payload and the companion link carry.
#include <optional>
#include <string>
#include <string_view>

#include "foundation/money/Decimal.h"
#include "foundation/money/MoneyUnits.h"

namespace money {

struct ChipQuote {
    Chips nChips = 0;
    Decimal orviIn; // what nChips cost, in whole Orvi units
    // The Orvi amount as plain decimal text ("1.23").
    std::string AmountIn() const { return orviIn.ToString(); }
    std::string AmountOut() const { return std::to_string(nChips); }
};

// Why a charge is refused before anything is sent.
enum class ChargeRefusal {
    None,
    Empty,      // no amount typed: nothing happens
    NotANumber, // not a plain decimal, or too many digits
    OutOfRange, // zero, or above the balance
    NoRate,     // the rate in use is below one chip per Orvi
    NoChips,    // the amount buys less than one chip
    Overflow,   // the chips or the price do not fit their units
};

struct ChargePlan {
    ChargeRefusal refusal = ChargeRefusal::None;
    ChipQuote quote;
    bool Ok() const { return refusal == ChargeRefusal::None; }
};

// The quote of an amount at a rate; no value when the rate is not above 0 or a result overflows.
std::optional<ChipQuote> QuoteChips(const Decimal& orvi, Chips rate);

// The chips the typed text buys at the rate, for the preview: 0 for an empty or unreadable text.
Chips PreviewChips(std::string_view input, Chips rate);

// The charge of the typed text against the balance, or the reason it is refused.
ChargePlan PlanCharge(std::string_view input, Chips rate, const Decimal& balance);

// A server's real rate as the whole chips per Orvi the charge uses (99.9 -> 99); 0 for a rate
// that is not a finite number above 0 or does not fit.
Chips WholeRate(double rate);

} // namespace money
