// The rows' text forms and the server's date texts.
#include <gtest/gtest.h>

#include <chrono>

#include "panels/kit/RowText.h"
#include "panels/kit/UtcDate.h"

using namespace std::chrono;

namespace {

// Builds a UTC instant; time fields left out are zero, so At(2024, 3, 1, 12) is noon on 1 March.
sys_seconds At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

} // namespace

TEST(RowText, NamesAreShortenedAtWholeCharactersAndShownLiterally) {
    EXPECT_EQ(RowText::Name("abcdefghijklm"), "abcdefghijklm"); // 13 characters stay
    // The fourteenth character tips it over: the first 11 are kept and three dots follow.
    EXPECT_EQ(RowText::Name("abcdefghijklmn"), "abcdefghijk...");
    // Two-byte characters are never cut in half.
    EXPECT_EQ(RowText::Name("가나다라마바사아자차카타파하"), "가나다라마바사아자차카...");
    // At 11 characters this name is too short to be cut, so the two results can differ only by the
    // escaping.
    EXPECT_EQ(RowText::Name("[ff0000]red"), RowText::PlayerText("[ff0000]red"));
    EXPECT_NE(RowText::Name("[ff0000]red"), "[ff0000]red") << "markup from another player is escaped";

    // Red alone tells the colours apart here: 0 for the own name, 1 for another player's.
    EXPECT_EQ(RowText::NameColour("Me", "Me").r, 0.0f);
    EXPECT_EQ(RowText::NameColour("me", "Me").r, 1.0f) << "the own name matches exactly";
}

TEST(RowText, NumberFormsAndMasking) {
    EXPECT_EQ(RowText::N0(1234567), "1,234,567");
    EXPECT_EQ(RowText::N0(-1000), "-1,000");
    EXPECT_EQ(RowText::D2(5), "05");
    EXPECT_EQ(RowText::D2(14), "14");
    // The sign does not count towards the two digits.
    EXPECT_EQ(RowText::D2(-5), "-05");
    EXPECT_EQ(RowText::Fixed2(1.5), "1.50");
    // 0.125 is exact in binary, so this is a true tie: it goes away from zero, where rounding half
    // to even would give 0.12.
    EXPECT_EQ(RowText::Fixed2(0.125), "0.13");
    EXPECT_EQ(RowText::Fixed2(-2.004), "-2.00");
    EXPECT_EQ(RowText::Fixed2(1234.567), "1234.57");

    // The first digit, the separators and the sign survive; later digits become x.
    EXPECT_EQ(RowText::MaskDigits("1,234,567"), "1,xxx,xxx");
    EXPECT_EQ(RowText::MaskDigits("7"), "7");
    EXPECT_EQ(RowText::MaskDigits("-90"), "-9x");
}

TEST(RowText, TimeLeftBoundariesAreInclusive) {
    const auto now = At(2024, 3, 1, 12);
    // The largest unit that fits picks the form, and smaller remainders are dropped: 2 days 5:10
    // loses its minutes, and 30 seconds still reads 0Min. Only zero or a past time gives Result.
    const struct {
        seconds ahead;
        const char* text;
    } cases[] = {
        {days{2} + hours{5} + minutes{10}, "2D 5H"},
        {days{1}, "1D 0H"},
        {days{1} - seconds{1}, "23H 59M"},
        {hours{3} + minutes{20}, "3H 20M"},
        {hours{1}, "1H 0M"},
        {minutes{59} + seconds{59}, "59Min"},
        {minutes{45}, "45Min"},
        {seconds{30}, "0Min"},
        {seconds{0}, "Result"},
        {-hours{1}, "Result"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowText::TimeLeft(now + c.ahead, now), c.text) << c.ahead.count();
}

TEST(UtcDate, ReadsTheServersAndTheEmulatorsForms) {
    // Supplies what a text leaves out: a bare time takes this day, and a month and day take this
    // year even when that lies ahead.
    const auto now = At(2024, 3, 1, 12, 30);
    const struct {
        const char* text;
        std::optional<sys_seconds> expected;
    } cases[] = {
        {"2024-02-28 23:05:09", At(2024, 2, 28, 23, 5, 9)},
        {"2024-02-28T23:05:09", At(2024, 2, 28, 23, 5, 9)},
        {"2024-02-28T23:05:09.123Z", At(2024, 2, 28, 23, 5, 9)},
        {"2024-02-28T23:05:09+09:00", At(2024, 2, 28, 14, 5, 9)},
        {"2024/02/28 23:05", At(2024, 2, 28, 23, 5)},
        {"2024-02-28", At(2024, 2, 28)},
        {"08:15:00", At(2024, 3, 1, 8, 15)},
        {"12-31 18:40", At(2024, 12, 31, 18, 40)},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"2024-02-30 10:00:00", std::nullopt},
        {"25:00:00", std::nullopt},
        {"2024-02-28 23:05:09 junk", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = UtcDate::Read(c.text, now);
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.text;
        if (read) {
            // Flooring drops the .123 fraction that one of the forms carries.
            EXPECT_EQ(floor<seconds>(*read), *c.expected) << c.text;
        }
    }
}

TEST(UtcDate, RowsAreInLocalTime) {
    // Nine hours on, 23:05 becomes 08:05 the next day, which is the 29th because 2024 is a leap
    // year.
    const auto utc = At(2024, 2, 28, 23, 5);
    EXPECT_EQ(UtcDate::Row(utc, 0), "02-28 23:05");
    EXPECT_EQ(UtcDate::Row(utc, 9 * 3600), "02-29 08:05");
    EXPECT_EQ(UtcDate::ShortRow(utc, 9 * 3600), "2/29  08:05");
    EXPECT_EQ(UtcDate::ShortRow(utc, -3600), "2/28  22:05");
}
