/*
 * Turns a UTC date text into local calendar fields plus an age, and writes them on a row's label.
 */
#include "panels/ranks/RankDate.h"

#include <fmt/format.h>

#include "panels/kit/UtcDate.h"

std::optional<RankDate> RankDate::Read(std::string_view szDate, const engine::Clock& clock) {
    using namespace std::chrono;
    const auto now = clock.UtcNow();
    const auto utc = UtcDate::Read(szDate, now);
    if (!utc) return std::nullopt;
    RankDate date;
    // Both sides are UTC, so the local offset never changes the age.
    date.age = floor<seconds>(now) - floor<seconds>(*utc);
    // Shifting before splitting lets the day roll over: 23:05 on 6 March at +10 hours becomes 9:05
    // on 3/07.
    const auto local = floor<seconds>(*utc) + seconds{clock.LocalOffsetSeconds()};
    const auto dayStart = floor<days>(local);
    const year_month_day ymd{dayStart};
    const hh_mm_ss<seconds> time{local - dayStart};
    date.month = static_cast<unsigned>(ymd.month());
    date.day = static_cast<unsigned>(ymd.day());
    date.hour = time.hours().count();
    date.minute = time.minutes().count();
    return date;
}

std::string RankDate::HourMinute() const {
    return fmt::format("{}:{:02}", hour, minute);
}

std::string RankDate::MonthDay() const {
    return fmt::format("{}/{:02}", month, day);
}

void RankDate::ShowOn(engine::ui::Label* label, const std::optional<RankDate>& date, bool bTimeOfDay,
                      std::chrono::seconds recent) {
    if (!label) return;
    if (!date) {
        label->SetText("-");
        label->SetAlpha(0.7f);
        return;
    }
    label->SetText(bTimeOfDay ? date->HourMinute() : date->MonthDay());
    // An age equal to the limit is already dim, while a date ahead of the clock has a negative age
    // and stays bright.
    label->SetAlpha(date->age < recent ? 1.0f : 0.7f);
}
