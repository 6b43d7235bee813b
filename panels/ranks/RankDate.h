#pragma once
// RankDate: a ranking row's date, the server's UTC text read tolerantly and taken to the
// device's local time, with how long ago it was. The jackpot and lotto rows show it as
// "H:mm" or "M/dd" and brighten it while the win is recent.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/ui/Label.h"

class RankDate {
public:
    // None when the text is no date.
    static std::optional<RankDate> Read(std::string_view szDate, const engine::Clock& clock);

    // "9:05": the hour without a leading zero, the minute with two digits.
    std::string HourMinute() const;
    // "3/07": the month without a leading zero, the day with two digits.
    std::string MonthDay() const;
    // Writes a row's date on its label, in the time-of-day form or the month-and-day form, at
    // alpha 1 while it is younger than `recent` and 0.7 after; an unreadable date shows "-".
    static void ShowOn(engine::ui::Label* label, const std::optional<RankDate>& date, bool bTimeOfDay,
                       std::chrono::seconds recent);

    // Time since the date (negative for a date ahead of the clock).
    std::chrono::seconds age{0};

private:
    unsigned month = 1, day = 1;
    long hour = 0, minute = 0;
};
