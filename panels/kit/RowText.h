#pragma once
// RowText: the text forms the panels' rows share. Other players' names and texts are escaped
// before they reach a label that reads colour markup; the player's own row is drawn in cyan;
// numbers use the invariant forms (independent of the locale); event points may be masked; the
// time left to an event's close is written in days, hours or minutes.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/Color.h"

class RowText {
public:
    // The colour of a row's name: cyan when it is the player's own nickname (exactly).
    static engine::Color NameColour(std::string_view szName, std::string_view szNickname);
    // A name as a row shows it: shortened at whole characters (14 or more become the first 11
    // and "..."), then escaped, so another player's name is shown literally.
    static std::string Name(std::string_view szName);
    // Any other text from another player, escaped.
    static std::string PlayerText(std::string_view text);

    // "N0": 1,234,567. "00": at least two digits (5 -> "05"). "D2" is the same form for integers,
    // a minus sign first ("-05"). "0.00": two decimals, rounded half away from zero.
    static std::string N0(std::int64_t value);
    static std::string D2(std::int64_t value);
    static std::string Fixed2(double value);

    // Every digit after the first digit of the text becomes "x" ("1,234,567" -> "1,xxx,xxx");
    // separators and anything before the first digit stay.
    static std::string MaskDigits(std::string_view text);

    // The time left until `close`: "Result" when it is at or before `now`; from exactly one day
    // "{0}D {1}H", from exactly one hour "{0}H {1}M", else "{0}Min" (whole parts, rounded down).
    static std::string TimeLeft(std::chrono::system_clock::time_point close,
                                std::chrono::system_clock::time_point now);
};
