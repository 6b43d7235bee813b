/*
 * Bridges the emulator's 64-bit amounts, clock times and table data to the forms its packets and
 * rules use. The number and time helpers keep no state and work on their arguments alone. Loading
 * block rows instead goes through the shared TableManager, which it fills first if nothing has
 * been loaded yet.
 */
#include "emulator/EmulWire.h"

#include <fmt/format.h>

#include <limits>

#include "foundation/NumberText.h"
#include "foundation/TableManager.h"

int EmulWire::Int(std::int64_t value) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    // The comparison runs in 64 bits, so the cast cannot overflow: 3,000,000,000 comes out as
    // 2,147,483,647.
    return static_cast<int>(value < lo ? lo : (value > hi ? hi : value));
}

std::string EmulWire::N0(std::int64_t value) {
    return NumberText::N0(value);
}

std::string EmulWire::UtcText(std::chrono::system_clock::time_point time, std::string_view pattern) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the time of day non-negative even for times before
    // 1970.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss clock{seconds - day};
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' that ends the pattern is copied as it stands, so the lookahead below never reads
        // past the end.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out.push_back(pattern[i]);
            continue;
        }
        switch (pattern[++i]) {
        case 'm':
            out += fmt::format("{:02}", static_cast<unsigned>(date.month()));
            break;
        case 'd':
            out += fmt::format("{:02}", static_cast<unsigned>(date.day()));
            break;
        case 'H':
            out += fmt::format("{:02}", clock.hours().count());
            break;
        case 'M':
            out += fmt::format("{:02}", clock.minutes().count());
            break;
        case 'S':
            out += fmt::format("{:02}", clock.seconds().count());
            break;
        default:
            out.push_back('%');
            out.push_back(pattern[i]);
        }
    }
    return out;
}

std::vector<EmulBlockRow> EmulBlockSource::Load() {
    TableManager* tables = TableManager::instance();
    if (!tables->IsLoaded()) tables->LoadDataAll();
    std::vector<EmulBlockRow> rows;
    for (const auto& [no, block] : tables->m_mapBlock)
        rows.push_back({block.nNo, block.nWinTimes, block.nValue});
    return rows;
}
