#include <gtest/gtest.h>
#include <string>

#include "foundation/money/ChipQuote.h"

namespace {

using money::ChargeRefusal;
using money::Decimal;

// The charges whose floating-point reading would be off by a chip, and the rounding of a price
// that does not end: up at the Orvi unit, so that price x rate buys every chip shown.
TEST(ChipQuoteTest, ChargesWholeChipsAtTheirExactPrice) {
    const Decimal balance = *Decimal::Parse("1000");
    const struct {
        const char* input;
        money::Chips rate;
        money::Chips chips;
        const char* price;
    } cases[] = {
        {"0.29", 100, 29, "0.29"}, // 0.29 x 100 in doubles is 28.999...
        {"1.15", 100, 115, "1.15"},
        {"2.01", 100, 201, "2.01"},
        {"4.35", 100, 435, "4.35"},
        {"1.239", 100, 123, "1.23"},
        {"5", 100, 500, "5"},
        {"1.4950", 99, 148, "1.494949495"}, // 148 / 99 = 1.49494949...
        {"4.35", 99, 430, "4.343434344"},   // 4.343434343 x 99 would be 429.99999996
        {"1", 3, 3, "1"},
        {"0.5", 3, 1, "0.333333334"},
        {"2", 3, 6, "2"},
    };
    for (const auto& c : cases) {
        const money::ChargePlan plan = money::PlanCharge(c.input, c.rate, balance);
        ASSERT_TRUE(plan.Ok()) << c.input;
        EXPECT_EQ(plan.quote.nChips, c.chips) << c.input;
        EXPECT_EQ(plan.quote.AmountIn(), c.price) << c.input;
        EXPECT_EQ(money::PreviewChips(c.input, c.rate), c.chips) << c.input;
        const auto bought = plan.quote.orviIn.TimesToUnits(
            Decimal::FromInteger(static_cast<std::uint64_t>(c.rate)), 0, money::Rounding::Down);
        EXPECT_EQ(bought, static_cast<std::uint64_t>(c.chips)) << c.input;
    }
    // A price rounded up still costs no more than what was typed.
    const money::ChargePlan third = money::PlanCharge("0.666666667", 3, balance);
    EXPECT_EQ(third.quote.nChips, 2);
    EXPECT_EQ(third.quote.AmountIn(), "0.666666667");
}

TEST(ChipQuoteTest, RefusesBeforeAnythingIsSent) {
    const Decimal balance = *Decimal::Parse("5");
    const struct {
        const char* input;
        money::Chips rate;
        ChargeRefusal refusal;
    } cases[] = {
        {"", 100, ChargeRefusal::Empty},
        {"1,5", 100, ChargeRefusal::NotANumber},
        {"1e3", 100, ChargeRefusal::NotANumber},
        {"nan", 100, ChargeRefusal::NotANumber},
        {"-1", 100, ChargeRefusal::NotANumber},
        {"99999999999999999999", 100, ChargeRefusal::NotANumber},
        {"0", 100, ChargeRefusal::OutOfRange},
        {"0.0000000001", 100, ChargeRefusal::OutOfRange}, // below the Orvi unit: zero
        {"5.01", 100, ChargeRefusal::OutOfRange},
        {"1", 0, ChargeRefusal::NoRate},
        {"0.001", 100, ChargeRefusal::NoChips},
    };
    for (const auto& c : cases)
        EXPECT_EQ(money::PlanCharge(c.input, c.rate, balance).refusal, c.refusal) << '"' << c.input << '"';

    const Decimal huge = *Decimal::Parse("18446744073");
    EXPECT_EQ(money::PlanCharge("18446744073", 1000000000000, huge).refusal, ChargeRefusal::Overflow);
    EXPECT_EQ(money::PreviewChips("1e3", 100), 0);
}

TEST(ChipQuoteTest, ServerRatesBecomeWholeChipsPerOrvi) {
    EXPECT_EQ(money::WholeRate(99.9), 99);
    EXPECT_EQ(money::WholeRate(100.0), 100);
    EXPECT_EQ(money::WholeRate(0.5), 0); // a rate that truncates to 0 is no rate
    EXPECT_EQ(money::WholeRate(-3), 0);
    EXPECT_EQ(money::WholeRate(1e300), 0);
}

TEST(ChipQuoteTest, MaxTakesTheBalanceCutToHundredths) {
    // 4.35 x 100 in doubles truncates to 434; the exact reading keeps 4.35.
    EXPECT_EQ(Decimal::FromReal(4.35)->Truncated(money::kShownDecimals).ToString(), "4.35");
    EXPECT_EQ(Decimal::FromReal(12.349)->Truncated(money::kShownDecimals).ToString(), "12.34");
}

} // namespace
