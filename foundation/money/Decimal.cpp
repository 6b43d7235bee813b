/*
 * Holds a non-negative decimal as an integer mantissa over a power of ten and converts it to and
 * from text, reals and integer units. New values end in the private constructor, which strips
 * trailing zeros, and equality relies on that form. Rescale applies the rounding in 128 bits, and
 * Narrow refuses what does not fit 64. Bad or overflowing input yields no value, but FromUnits
 * returns zero for a scale out of range.
 */
#include "foundation/money/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace money {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kMaxU64 = std::numeric_limits<std::uint64_t>::max();

// 10^n for n from 0 to 38 (10^38 is the largest power of ten a Wide holds).
Wide Pow10(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// A value at one scale moved to another, with the rounding; no value when it does not fit a Wide
// or (Exact) digits would be lost.
std::optional<Wide> Rescale(Wide value, int fromScale, int toScale, Rounding rounding) {
    if (toScale >= fromScale) {
        const Wide factor = Pow10(toScale - fromScale);
        // Dividing the largest Wide by the factor finds an overflow before the multiplication
        // could wrap.
        if (value != 0 && value > static_cast<Wide>(-1) / factor) return std::nullopt;
        return value * factor;
    }
    const Wide divisor = Pow10(fromScale - toScale);
    const Wide quotient = value / divisor, rest = value % divisor;
    switch (rounding) {
    case Rounding::Exact:
        if (rest != 0) return std::nullopt;
        return quotient;
    case Rounding::Down:
        return quotient;
    case Rounding::HalfUp:
        // Compares the remainder with what is missing to the next unit, so nothing is doubled:
        // 12.345 to 2 places has quotient 1234 and rest 5 of 10, giving 1235.
        return rest >= divisor - rest ? quotient + 1 : quotient;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> Narrow(std::optional<Wide> value) {
    if (!value || *value > kMaxU64) return std::nullopt;
    return static_cast<std::uint64_t>(*value);
}

} // namespace

Decimal::Decimal(std::uint64_t mantissa, int scale) : m_mantissa(mantissa), m_scale(scale) {
    // 1.250 arrives as 1250 at scale 3 and is kept as 125 at scale 2.
    while (m_scale > 0 && m_mantissa % 10 == 0) {
        m_mantissa /= 10;
        --m_scale;
    }
    if (m_mantissa == 0) m_scale = 0;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::string_view whole = text, fraction;
    if (const std::size_t point = text.find('.'); point != std::string_view::npos) {
        whole = text.substr(0, point);
        fraction = text.substr(point + 1);
    }
    if (whole.empty() && fraction.empty()) return std::nullopt;
    for (std::string_view part : {whole, fraction})
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt; // a second point lands here too
    // Trimmed before the length check, so trailing zeros never make a text too long; "12.50" ends
    // as mantissa 125 at scale 1.
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    if (static_cast<int>(fraction.size()) > kMaxScale) return std::nullopt;

    Wide value = 0;
    for (std::string_view part : {whole, fraction})
        for (char c : part) {
            value = value * 10 + static_cast<unsigned>(c - '0');
            // Tested after each digit: the value before the step fits 64 bits, so the Wide cannot
            // overflow however long the text is.
            if (value > kMaxU64) return std::nullopt;
        }
    return Decimal(static_cast<std::uint64_t>(value), static_cast<int>(fraction.size()));
}

std::optional<Decimal> Decimal::FromReal(double value) {
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    // Negative zero also returns here; its text would start with a minus sign, which Parse
    // refuses.
    if (value == 0) return Decimal();
    // The fixed form without a precision is the shortest text that reads back as the same double.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return std::nullopt;
    std::string_view digits(text, static_cast<std::size_t>(end - text));
    // A real smaller than the finest scale keeps the digits that fit.
    if (const std::size_t point = digits.find('.');
        point != std::string_view::npos && digits.size() - point - 1 > static_cast<std::size_t>(kMaxScale))
        digits = digits.substr(0, point + 1 + kMaxScale);
    // The cut above is needed because Parse refuses more than kMaxScale fraction digits. So 1e-20
    // becomes zero, while a real too large for 64 bits still gets no value.
    return Parse(digits);
}

Decimal Decimal::FromUnits(std::uint64_t units, int decimals) {
    if (decimals < 0 || decimals > kMaxScale) return Decimal();
    return Decimal(units, decimals);
}

std::optional<std::uint64_t> Decimal::ToUnits(int decimals, Rounding rounding) const {
    if (decimals < 0 || decimals > kMaxScale) return std::nullopt;
    return Narrow(Rescale(m_mantissa, m_scale, decimals, rounding));
}

std::optional<std::uint64_t> Decimal::TimesToUnits(const Decimal& other, int decimals,
                                                   Rounding rounding) const {
    if (decimals < 0 || decimals > kMaxScale) return std::nullopt;
    const Wide product = static_cast<Wide>(m_mantissa) * other.m_mantissa;
    // The product of two 64-bit mantissas fits a Wide and is rounded once: 1.5 * 0.25 is 375 at
    // scale 3, so 2 decimals with HalfUp give 38.
    return Narrow(Rescale(product, m_scale + other.m_scale, decimals, rounding));
}

Decimal Decimal::Truncated(int places) const {
    if (places < 0) places = 0;
    if (m_scale <= places) return *this;
    return Decimal(static_cast<std::uint64_t>(m_mantissa / Pow10(m_scale - places)), places);
}

std::uint64_t Decimal::IntegerPart() const {
    return static_cast<std::uint64_t>(m_mantissa / Pow10(m_scale));
}

std::string Decimal::ToString() const {
    std::string digits = std::to_string(m_mantissa);
    if (m_scale == 0) return digits;
    // Zeros are added until one digit stands before the point: 5 at scale 3 becomes "0005", then
    // "0.005".
    if (static_cast<int>(digits.size()) <= m_scale)
        digits.insert(0, static_cast<std::size_t>(m_scale + 1) - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(m_scale), 1, '.');
    return digits;
}

std::string Decimal::Fixed(int places) const {
    if (places < 0) places = 0;
    const Decimal cut = Truncated(places);
    std::string text = cut.ToString();
    if (places == 0) return text;
    // A whole number has no point yet; 4 at 2 places becomes "4." and then "4.00".
    if (cut.m_scale == 0) text += '.';
    text.append(static_cast<std::size_t>(places - cut.m_scale), '0');
    return text;
}

double Decimal::ToReal() const {
    const std::string text = ToString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Both sides are brought to the larger scale, so 1.5 and 1.25 compare as 150 and 125.
    const int scale = a.m_scale > b.m_scale ? a.m_scale : b.m_scale;
    // Both fit: a 64-bit mantissa times 10^18 stays below 2^128.
    const Wide left = static_cast<Wide>(a.m_mantissa) * Pow10(scale - a.m_scale);
    const Wide right = static_cast<Wide>(b.m_mantissa) * Pow10(scale - b.m_scale);
    if (left < right) return std::strong_ordering::less;
    if (left > right) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

} // namespace money
