#pragma once
// UtcDate: the server's date texts read as UTC and shown in the device's local time. The reader
// is tolerant: "yyyy-MM-dd HH:mm:ss" (or "yyyy/MM/dd", a "T" between date and time, fractions of
// a second, a "Z" or a "+hh:mm" offset that then wins over UTC), the emulator's time-only
// "HH:mm:ss" (today, UTC) and its yearless "MM-dd HH:mm" (this year, UTC). Anything else reads as
// no date, never as a throw.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class UtcDate {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // `now` (UTC) gives the missing date or year.
    static std::optional<TimePoint> Read(std::string_view text, TimePoint now);

    // Formats of a local time: "MM-dd HH:mm" (the rows) and "M/d  HH:mm" (the lotto history).
    static std::string Row(TimePoint utc, long localOffsetSeconds);
    static std::string ShortRow(TimePoint utc, long localOffsetSeconds);
};
