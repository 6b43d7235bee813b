/*
 * These tests pin down how decimal money text is read, converted, shown and compared. Parse and
 * FromReal give an optional Decimal, empty when the input has no exact place in 64 bits or is not
 * a plain non-negative number. From there ToUnits and TimesToUnits scale to integer units under a
 * chosen rounding, while Fixed, Truncated and ToString go back to text. The tests share no state
 * and need no order.
 */
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

#include "foundation/money/Decimal.h"
#include "foundation/money/MoneyUnits.h"

namespace {

using money::Decimal;
using money::Rounding;

TEST(DecimalTest, ReadsPlainDecimalsAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        std::optional<std::string> value; // the shortest text of what was read
    };
    const Case cases[] = {
        {"12", "12"},
        {"12.5", "12.5"},
        {"0.29", "0.29"},
        {".5", "0.5"},
        {"5.", "5"},
        {"007.500", "7.5"},
        {"18446744073709551615", "18446744073709551615"}, // the largest 64-bit mantissa
        {"0.000000000000000001", "0.000000000000000001"},
        {"1.0000000000000000000000", "1"}, // trailing zeros do not count against the scale
        {"", std::nullopt},
        {".", std::nullopt},
        {"1,5", std::nullopt},
        {"1e3", std::nullopt},
        {"1E3", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x10", std::nullopt},
        {"18446744073709551616", std::nullopt}, // 20 digits over 64 bits
        {"99999999999999999999", std::nullopt},
        {"0.0000000000000000001", std::nullopt}, // 19 digits after the point
    };
    for (const Case& c : cases) {
        const std::optional<Decimal> read = Decimal::Parse(c.text);
        // The two optionals must agree before either is dereferenced; a mismatch ends the test
        // here, so later cases do not run.
        ASSERT_EQ(read.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (read) {
            EXPECT_EQ(read->ToString(), *c.value) << c.text;
        }
    }
}

TEST(DecimalTest, RealsAreReadThroughTheirShortestText) {
    EXPECT_EQ(Decimal::FromReal(4.35)->ToString(), "4.35");
    EXPECT_EQ(Decimal::FromReal(0.1 + 0.2)->ToString(), "0.30000000000000004");
    EXPECT_EQ(Decimal::FromReal(1e20), std::nullopt); // does not fit 64 bits
    // Digits too small to keep are dropped for a real, whereas Parse refuses text with 19 digits
    // after the point.
    EXPECT_EQ(Decimal::FromReal(1e-30)->ToString(), "0");
    EXPECT_EQ(Decimal::FromReal(0.0)->ToString(), "0");
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -0.5})
        EXPECT_EQ(Decimal::FromReal(bad), std::nullopt) << bad;
}

TEST(DecimalTest, UnitsAreExactAndRoundAsAsked) {
    // TON to nano from the decimal text: 2.01 TON is 2,010,000,000 nano, not 2,009,999,999.
    EXPECT_EQ(Decimal::Parse("2.01")->ToUnits(money::kTonDecimals, Rounding::Exact), 2010000000u);
    EXPECT_EQ(Decimal::FromReal(0.5)->ToUnits(money::kTonDecimals, Rounding::Exact), 500000000u);
    // Ten decimals against nine leave exactly half a unit over: Exact refuses, Down gives
    // 1000000000 and HalfUp gives 1000000001.
    const Decimal fine = *Decimal::Parse("1.0000000005");
    EXPECT_EQ(fine.ToUnits(9, Rounding::Exact), std::nullopt);
    EXPECT_EQ(fine.ToUnits(9, Rounding::Down), 1000000000u);
    EXPECT_EQ(fine.ToUnits(9, Rounding::HalfUp), 1000000001u);
    // Only 0.4 of a unit is left over here, so HalfUp stays down.
    EXPECT_EQ(Decimal::Parse("1.0000000004")->ToUnits(9, Rounding::HalfUp), 1000000000u);
    // Units beyond 64 bits: 18,446,744,074 TON is more nano than a 64-bit count holds.
    EXPECT_EQ(Decimal::Parse("18446744074")->ToUnits(9, Rounding::Exact), std::nullopt);
    EXPECT_EQ(Decimal::FromUnits(1500000000, 9).ToString(), "1.5");

    EXPECT_EQ(Decimal::Parse("0.29")->TimesToUnits(*Decimal::Parse("100"), 0, Rounding::Down), 29u);
    // 1.5 x 2.5 = 3.75, which at two decimals is 375 units with nothing left to round.
    EXPECT_EQ(Decimal::Parse("1.5")->TimesToUnits(*Decimal::Parse("2.5"), 2, Rounding::Exact), 375u);
}

TEST(DecimalTest, DisplayFormsCutBeforeTheyPad) {
    // 12.349 would round to 12.35, so 12.34 shows that both forms cut. They differ only in
    // padding: 4.3 gives "4.30" from Fixed and "4.3" from Truncated.
    const struct {
        const char* text;
        const char* fixed2;
        const char* cut2;
    } cases[] = {
        {"12.349", "12.34", "12.34"}, {"12", "12.00", "12"},    {"4.3", "4.30", "4.3"},
        {"0.009", "0.00", "0"},       {"4.35", "4.35", "4.35"}, {"0.000000001", "0.00", "0"},
    };
    for (const auto& c : cases) {
        const Decimal value = *Decimal::Parse(c.text);
        EXPECT_EQ(value.Fixed(2), c.fixed2) << c.text;
        EXPECT_EQ(value.Truncated(2).ToString(), c.cut2) << c.text;
    }
    EXPECT_EQ(Decimal::Parse("99.9")->IntegerPart(), 99u);
    EXPECT_EQ(Decimal::Parse("0.000000001")->ToString(), "0.000000001");
}

TEST(DecimalTest, ComparesAcrossScales) {
    EXPECT_EQ(*Decimal::Parse("5.00"), *Decimal::Parse("5"));
    EXPECT_LT(*Decimal::Parse("5"), *Decimal::Parse("5.01"));
    // Bringing both sides to 18 decimals would need a number near 1.8e37, far beyond 64 bits, so
    // this pair catches a comparison that overflows while aligning scales.
    EXPECT_GT(*Decimal::Parse("18446744073709551615"), *Decimal::Parse("0.999999999999999999"));
    EXPECT_DOUBLE_EQ(Decimal::Parse("12.5")->ToReal(), 12.5);
}

} // namespace
