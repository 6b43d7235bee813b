/*
 * Turns names, numbers and times into row text, without keeping any state. Text from players
 * passes through the markup escape last, after any shortening, so an escape sequence is not cut in
 * half. The number forms work on integers where they can, which keeps sign and padding exact.
 */
#include "panels/kit/RowText.h"

#include <cmath>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/NumberText.h"
#include "platform/ui/Markup.h"

engine::Color RowText::NameColour(std::string_view szName, std::string_view szNickname) {
    // An empty nickname matches no row, so unnamed rows stay white before the player's name is
    // known.
    if (!szNickname.empty() && szName == szNickname) return engine::Color{0, 1, 1, 1};
    return engine::Color::White();
}

std::string RowText::Name(std::string_view szName) {
    return engine::ui::EscapeMarkup(DataManager::GetShortName(szName));
}

std::string RowText::PlayerText(std::string_view text) {
    return engine::ui::EscapeMarkup(text);
}

std::string RowText::N0(std::int64_t value) {
    return NumberText::N0(value);
}

std::string RowText::D2(std::int64_t value) {
    // Negating as unsigned is defined even for the smallest 64-bit value; -5 becomes 5 and prints
    // as "-05".
    if (value < 0) return fmt::format("-{:02}", -static_cast<unsigned long long>(value));
    return fmt::format("{:02}", value);
}

std::string RowText::Fixed2(double value) {
    // Rounded on the decimal value, half away from zero, so 0.125 shows as 0.13 and not as the
    // binary neighbour's 0.12.
    const double cents = std::round(value * 100.0);
    const auto whole = static_cast<long long>(cents);
    // The sign is split off so that / and % see a magnitude: -1.5 gives -150, then "-", 1 and 50.
    // A value that rounds to zero, such as -0.004, prints as "0.00" without a minus.
    const unsigned long long magnitude = whole < 0 ? -static_cast<unsigned long long>(whole) : whole;
    return fmt::format("{}{}.{:02}", whole < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

std::string RowText::MaskDigits(std::string_view text) {
    std::string out(text);
    bool seenDigit = false;
    for (char& c : out) {
        if (c < '0' || c > '9') continue;
        if (seenDigit) c = 'x';
        seenDigit = true;
    }
    return out;
}

std::string RowText::TimeLeft(std::chrono::system_clock::time_point close,
                              std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    if (close <= now) return "Result";
    const auto left = duration_cast<minutes>(close - now);
    const auto day = hours{24};
    if (left >= day) {
        // For 1530 minutes this is 1 day; the 90 minutes left over give "1D 1H".
        const auto days = duration_cast<std::chrono::days>(left);
        return fmt::format("{}D {}H", NumberText::N0(days.count()),
                           NumberText::N0(duration_cast<hours>(left - days).count()));
    }
    if (left >= hours{1}) {
        const auto h = duration_cast<hours>(left);
        return fmt::format("{}H {}M", NumberText::N0(h.count()), NumberText::N0((left - h).count()));
    }
    // Under a minute left shows as "0Min", not "Result".
    return fmt::format("{}Min", NumberText::N0(left.count()));
}
