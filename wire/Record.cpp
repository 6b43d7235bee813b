/*
 * Turns JSON values and short texts into checked integers, times and parts, and formats times and
 * JSON back into text. The record codecs call the readers with a JsonPath, a chain of stack nodes
 * that is walked only when an error needs its text. Bad input is reported by throwing RecordError,
 * while an absent key is a null pointer and a split has no failure case. The helpers keep no
 * shared state, so calls don't depend on each other.
 */
#include "wire/Record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace wire {
namespace {

// Folds only A to Z, independent of locale; bytes of non-ASCII characters must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

[[noreturn]] void ThrowOutOfRange(const std::string& value, const JsonPath& path) {
    throw RecordError(fmt::format("{}: {} is out of the 32-bit integer range", path.ToString(), value));
}

// Reads the digits of a fixed-width part of a date text; false when they are not all digits.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// Recurses to the root first, so the text grows from the outside in. An index adds no dot, and a
// root without a key adds nothing, so its child starts without a leading dot.
void AppendPath(const JsonPath& path, std::string& text) {
    if (path.parent) AppendPath(*path.parent, text);
    if (path.index != JsonPath::kNoIndex) {
        text += fmt::format("[{}]", path.index);
    } else if (!path.key.empty()) {
        if (!text.empty()) text += '.';
        text += path.key;
    }
}

} // namespace

std::string JsonPath::ToString() const {
    std::string text;
    AppendPath(*this, text);
    return text.empty() ? std::string("value") : text;
}

void ThrowWrongType(const Json& value, const char* expected, const JsonPath& path) {
    throw RecordError(fmt::format("{}: expected {}, got {}", path.ToString(), expected, value.type_name()));
}

// An exact match wins even when it comes later: with "ID" and "id" present, "id" finds the second
// and "Id" the first. The pointer refers into the object and is good only while that stays alive
// and unchanged.
const Json* FindKey(const Json& object, std::string_view key) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.key() == key) return &*it;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualsIgnoringCase(it.key(), key)) return &*it;
    return nullptr;
}

int ReadInt(const Json& value, const JsonPath& path) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Unsigned values go first because is_number_integer is true for them too; read as signed,
    // 18446744073709551615 would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(kMax)) ThrowOutOfRange(std::to_string(n), path);
        return static_cast<int>(n);
    }
    if (value.is_number_integer()) {
        auto n = value.get<std::int64_t>();
        if (n < kMin || n > kMax) ThrowOutOfRange(std::to_string(n), path);
        return static_cast<int>(n);
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // 3.0 passes, 2.5 is a wrong type. Infinity has to be refused here too, because it equals
        // its own truncation.
        if (!std::isfinite(d) || d != std::trunc(d)) ThrowWrongType(value, "an integer", path);
        // Must precede the cast, which is undefined for a double outside the int range. Both
        // limits are exact as doubles.
        if (d < kMin || d > kMax) ThrowOutOfRange(Dump(value), path);
        return static_cast<int>(d);
    }
    ThrowWrongType(value, "an integer", path);
}

std::string Dump(const Json& value) {
    // An indent of -1 keeps the text on one line, and non-ASCII characters stay as UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string FormatUtc(UtcTime time) {
    using namespace std::chrono;
    // floor rounds towards the past, so the time of day is never negative: one second before the
    // epoch gives 23:59:59 on 1969-12-31.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{time - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

// Accepts "YYYY-MM-DDTHH:MM:SS", with optional fractional seconds (dropped) and an optional "Z".
UtcTime ParseUtc(std::string_view text, const JsonPath& path) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The chain stops at the first mismatch, and each size test guards the character read after
    // it.
    bool ok = ReadDigits(text, 0, 4, y) && text.size() > 4 && text[4] == '-' && ReadDigits(text, 5, 2, mo) &&
              text.size() > 7 && text[7] == '-' && ReadDigits(text, 8, 2, d) && text.size() > 10 &&
              (text[10] == 'T' || text[10] == ' ') && ReadDigits(text, 11, 2, h) && text.size() > 13 &&
              text[13] == ':' && ReadDigits(text, 14, 2, mi) && text.size() > 16 && text[16] == ':' &&
              ReadDigits(text, 17, 2, s);
    // The fixed part is 19 characters long; whatever follows must be used up by the fraction and
    // the "Z", or the text is refused.
    std::size_t at = 19;
    if (ok && at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
    }
    if (ok && at < text.size() && text[at] == 'Z') ++at;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // date.ok() turns down days such as February 30. Second 60 is let through for leap seconds and
    // rolls over into the next minute.
    if (!ok || at != text.size() || !date.ok() || h > 23 || mi > 59 || s > 60)
        throw RecordError(fmt::format("{}: not a date text", path.ToString()));
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    // One part more than there are separators, so everything fits; an empty text gives one empty
    // part. The parts are views, so the text must outlive them.
    std::vector<std::string_view> parts(
        static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1);
    SplitTextInto(text, separator, parts);
    return parts;
}

std::size_t SplitTextInto(std::string_view text, char separator, std::span<std::string_view> parts) {
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator);; at = text.find(separator, start)) {
        // Parts beyond the span are counted but not stored, so a caller can spot a surplus by
        // comparing the result with the span's size.
        if (count < parts.size())
            parts[count] = text.substr(start, at == std::string_view::npos ? at : at - start);
        ++count;
        if (at == std::string_view::npos) return count;
        // After a trailing separator start equals the text's size, which substr accepts, giving a
        // last empty part: "a," holds two.
        start = at + 1;
    }
}

int ParseTextInt(std::string_view part, std::string_view what) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::string_view digits = part;
    while (!digits.empty() && blank(digits.front()))
        digits.remove_prefix(1);
    while (!digits.empty() && blank(digits.back()))
        digits.remove_suffix(1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars takes a minus sign itself, so the first character must be a digit, or "+-5" would
    // pass. The end check refuses trailing characters, as in "12x".
    if (digits.empty() || digits.front() < '0' || digits.front() > '9' || error != std::errc() ||
        end != digits.data() + digits.size())
        throw RecordError(fmt::format("{}: \"{}\" is not a decimal integer", what, part));
    // Negating in 64 bits lets "-2147483648" through, whose magnitude doesn't fit an int.
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw RecordError(fmt::format("{}: \"{}\" is out of the 32-bit integer range", what, part));
    return static_cast<int>(value);
}

} // namespace wire
