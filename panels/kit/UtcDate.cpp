/*
 * Reads dates in several text forms into a UTC time point and writes time points as short local
 * rows. Read walks one index through the text: the small readers advance it past what they accept,
 * and Parts collects the fields until the calendar check and the final sum. Text that fits no form
 * gives no value instead of a partial date. The row writers add the caller's offset first and then
 * split the result into date and clock time.
 */
#include "panels/kit/UtcDate.h"

#include <cctype>

#include <fmt/format.h>

namespace {

using namespace std::chrono;

// Reads an unsigned number of 1 to `maxDigits` digits at `at`; none when there is no digit.
std::optional<int> Number(std::string_view text, std::size_t& at, std::size_t maxDigits) {
    std::size_t digits = 0;
    int value = 0;
    // The digit limit also keeps value small, at most 9999 for the four-digit call. The unsigned
    // char cast is needed because isdigit is undefined for negative values.
    while (at < text.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    // On a mismatch the index stays put, so callers can use this to test for an optional
    // character.
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

struct Parts {
    // An empty year or month records that the text lacked it, and Read then fills it from today.
    std::optional<int> year;
    std::optional<int> month, day;
    int hour = 0, minute = 0, second = 0;
    seconds offset{0};
};

bool ReadTime(std::string_view text, std::size_t& at, Parts& p, bool secondsRequired) {
    auto h = Number(text, at, 2);
    if (!h || !Expect(text, at, ':')) return false;
    auto m = Number(text, at, 2);
    if (!m) return false;
    p.hour = *h;
    p.minute = *m;
    if (Expect(text, at, ':')) {
        auto s = Number(text, at, 2);
        if (!s) return false;
        p.second = *s;
        // Fraction digits are skipped and not stored: "12:30:15.250" reads as 12:30:15.
        if (Expect(text, at, '.'))
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
                ++at;
    } else if (secondsRequired) {
        return false;
    }
    // Second 60 is accepted for leap seconds and rolls over in the final sum, so 23:59:60 becomes
    // 00:00:00 of the next day.
    return p.hour < 24 && p.minute < 60 && p.second < 61;
}

bool ReadOffset(std::string_view text, std::size_t& at, Parts& p) {
    // No suffix means the time is already UTC.
    if (at == text.size()) return true;
    // Z must be the last character; anything after it fails the read.
    if (text[at] == 'Z' || text[at] == 'z') return ++at == text.size();
    if (text[at] != '+' && text[at] != '-') return false;
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    auto h = Number(text, at, 2);
    if (!h) return false;
    // The result is ignored because the colon is optional: "+09:00", "+0900" and "+09" all give
    // 32400 seconds.
    Expect(text, at, ':');
    auto m = Number(text, at, 2);
    p.offset = seconds{sign * (*h * 3600 + m.value_or(0) * 60)};
    return at == text.size();
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<UtcDate::TimePoint> UtcDate::Read(std::string_view text, TimePoint now) {
    text = Trim(text);
    Parts p;
    std::size_t at = 0;
    // The UTC day of now, which supplies the date for time-only text and the year for yearless
    // text.
    const year_month_day today{floor<days>(now)};
    // Time only: "HH:mm:ss".
    if (text.size() >= 3 && text[2] == ':') {
        if (!ReadTime(text, at, p, true) || !ReadOffset(text, at, p)) return std::nullopt;
    } else {
        // Could be a year or a month; the choice waits until a second separator is seen.
        // "2024-05-06" has one, "05-06 12:30" does not.
        auto first = Number(text, at, 4);
        if (!first || at >= text.size() || (text[at] != '-' && text[at] != '/')) return std::nullopt;
        const char sep = text[at++];
        auto second = Number(text, at, 2);
        if (!second) return std::nullopt;
        // The second separator must equal the first, so "2024-05/06" is not taken as a full date
        // and fails at the '/' below.
        if (Expect(text, at, sep)) {
            auto third = Number(text, at, 2);
            if (!third) return std::nullopt;
            p.year = *first;
            p.month = *second;
            p.day = *third;
        } else {
            // Yearless "MM-dd HH:mm".
            p.month = *first;
            p.day = *second;
        }
        // A date with nothing after it is complete and means midnight UTC.
        if (at < text.size()) {
            if (text[at] != ' ' && text[at] != 'T' && text[at] != 't') return std::nullopt;
            while (at < text.size() && text[at] == ' ')
                ++at;
            if (at < text.size() && (text[at] == 'T' || text[at] == 't')) ++at;
            if (!ReadTime(text, at, p, false) || !ReadOffset(text, at, p)) return std::nullopt;
        }
    }
    const year_month_day date =
        p.month ? year_month_day{year{p.year.value_or(static_cast<int>(today.year()))},
                                 month{static_cast<unsigned>(*p.month)}, day{static_cast<unsigned>(*p.day)}}
                : today;
    // Rejects days the calendar lacks, such as 30 February, or a yearless 02-29 when the current
    // year is not a leap year.
    if (!date.ok()) return std::nullopt;
    // The offset is subtracted to reach UTC: 09:00 with +09:00 becomes 00:00.
    return sys_days{date} + hours{p.hour} + minutes{p.minute} + seconds{p.second} - p.offset;
}

namespace {

struct Local {
    year_month_day date;
    hh_mm_ss<seconds> time;
};

Local ToLocal(UtcDate::TimePoint utc, long localOffsetSeconds) {
    const auto local = floor<seconds>(utc) + seconds{localOffsetSeconds};
    // floor rounds toward the past, so the time of day stays non-negative even before 1970. 20:00
    // UTC with an offset of 32400 lands on 05:00 of the next day.
    const auto dayStart = floor<days>(local);
    return Local{year_month_day{dayStart}, hh_mm_ss<seconds>{local - dayStart}};
}

} // namespace

std::string UtcDate::Row(TimePoint utc, long localOffsetSeconds) {
    const Local l = ToLocal(utc, localOffsetSeconds);
    // Pads every field to two digits, as in "05-06 09:05".
    return fmt::format("{:02}-{:02} {:02}:{:02}", static_cast<unsigned>(l.date.month()),
                       static_cast<unsigned>(l.date.day()), l.time.hours().count(), l.time.minutes().count());
}

std::string UtcDate::ShortRow(TimePoint utc, long localOffsetSeconds) {
    const Local l = ToLocal(utc, localOffsetSeconds);
    // Month and day are left unpadded and two spaces precede the time, as in "5/6  09:05".
    return fmt::format("{}/{}  {:02}:{:02}", static_cast<unsigned>(l.date.month()),
                       static_cast<unsigned>(l.date.day()), l.time.hours().count(), l.time.minutes().count());
}
