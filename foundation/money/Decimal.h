#pragma once
// Decimal: an exact, non-negative decimal number, read and written without the locale. It is the
// one way the client turns amount texts (an input, a server's amount, a rate) into integer units
// and back, so no amount passes through binary floating point on its way to a request, a QR
// payload or a link.
//
// Reading accepts digits with at most one '.', and at least one digit ("12", "12.5", ".5", "5.");
// signs, exponents, spaces, thousands separators, "nan" and "inf" are refused, as is a number
// whose digits do not fit 64 bits or that has more than kMaxScale digits after the point (trailing
// zeros do not count). A server's real number (JSON reads it as a double) is taken through its
// shortest round-trip text, so 4.35 is exactly 4.35 and not 4.3499999...
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace money {

// How a conversion treats digits that the target unit cannot hold.
enum class Rounding {
    Exact,  // refuse (no value) when digits would be lost
    Down,   // cut toward zero
    HalfUp, // to the nearest unit, a half going up
};

class Decimal {
public:
    static constexpr int kMaxScale = 18;

    Decimal() = default; // zero

    // The exact value of the text, or no value when it is not a plain decimal (see above).
    static std::optional<Decimal> Parse(std::string_view text);
    // The value of a finite, non-negative real through its shortest round-trip text; no value for
    // NaN, infinities and negatives.
    static std::optional<Decimal> FromReal(double value);
    // units / 10^decimals (decimals 0 to kMaxScale).
    static Decimal FromUnits(std::uint64_t units, int decimals);
    static Decimal FromInteger(std::uint64_t value) { return FromUnits(value, 0); }

    // The value in units of 10^-decimals, or no value when it overflows 64 bits or (Exact) when
    // digits would be lost.
    std::optional<std::uint64_t> ToUnits(int decimals, Rounding rounding) const;
    // The product with another decimal, in units of 10^-decimals.
    std::optional<std::uint64_t> TimesToUnits(const Decimal& other, int decimals, Rounding rounding) const;

    // Cut toward zero to the given digits after the point (12.349 -> 12.34 at 2).
    Decimal Truncated(int places) const;
    // The whole part (99.9 -> 99).
    std::uint64_t IntegerPart() const;
    bool IsZero() const { return m_mantissa == 0; }

    // The shortest plain text: "12.5", "100", "0.000000001"; never an exponent.
    std::string ToString() const;
    // The fixed-point form "F" with the given digits after the point, cut (not rounded) to them:
    // 4.3 -> "4.30", 12.349 -> "12.34".
    std::string Fixed(int places) const;
    // The nearest double, for the few fields that are reals (the wire's real fields).
    double ToReal() const;

    std::uint64_t Mantissa() const { return m_mantissa; }
    int Scale() const { return m_scale; }

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) {
        return a.m_mantissa == b.m_mantissa && a.m_scale == b.m_scale;
    }

private:
    Decimal(std::uint64_t mantissa, int scale);

    // Normalised: no trailing zero digits after the point, so equal values compare field by field.
    std::uint64_t m_mantissa = 0;
    int m_scale = 0;
};

} // namespace money
