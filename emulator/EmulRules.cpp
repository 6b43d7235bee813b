/*
 * Stateless arithmetic for the dice, lotto and ranker steps: results depend on the arguments
 * alone, and nothing is kept between calls. The helpers at the top serve two paths. Dice faces go
 * through the sum and count helpers into the block rule, which the answer list applies row by row.
 * Ticket text is split, read as integers and graded before the draw splits the pool. Prize amounts
 * worked out in floating point return to integers through one saturating conversion.
 */
#include "emulator/EmulRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

namespace {

bool AllEqual(const DiceFaces& f) { return f[0] == f[1] && f[1] == f[2]; }

int Sum(const DiceFaces& f) { return f[0] + f[1] + f[2]; }

int CountFace(const DiceFaces& f, int face) {
    return static_cast<int>(std::count(f.begin(), f.end(), face));
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// from_chars accepts neither leading blanks nor a plus sign, so both are stripped first. The whole
// part must be consumed: "7x", an empty part and a number too large for int all give nothing.
std::optional<int> ReadInt(std::string_view part) {
    part = Trim(part);
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || end != part.data() + part.size() || part.empty()) return std::nullopt;
    return value;
}

// Empty parts are kept, so "1,,2" gives three parts and an empty text gives one. A caller can
// therefore count positions, and the integer reading rejects the blank ones.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

} // namespace

bool EmulRules::BlockWins(const EmulBlockRow& block, const DiceFaces& faces) {
    const int s = Sum(faces);
    const int no = block.nNo;
    switch (no) {
    // A triple loses here even when its sum fits: with nValue 10, faces 2,2,2 sum to 6 and still
    // lose.
    case 11: return s <= block.nValue && !AllEqual(faces);
    case 12: return s >= block.nValue && !AllEqual(faces);
    case 13: return std::all_of(faces.begin(), faces.end(), [](int v) { return v % 2 != 0; });
    case 14: return std::all_of(faces.begin(), faces.end(), [](int v) { return v % 2 == 0; });
    // A triple satisfies this too, so 4,4,4 wins both here and under 16.
    case 15: return faces[0] == faces[1] || faces[1] == faces[2] || faces[0] == faces[2];
    case 16: return AllEqual(faces);
    case 17: {
        // Sorting a copy makes the throw order irrelevant: 3,1,2 becomes 1,2,3 and wins.
        DiceFaces sorted = faces;
        std::sort(sorted.begin(), sorted.end());
        return sorted[1] == sorted[0] + 1 && sorted[2] == sorted[1] + 1;
    }
    default: break;
    }
    if (no >= 20 && no <= 39) return s == block.nValue;
    if (no >= 40 && no <= 49) return CountFace(faces, block.nValue) >= 2;
    if (no >= 50 && no <= 59) return CountFace(faces, block.nValue) == 3;
    return false;
}

std::vector<int> EmulRules::CalcAnswerList(const DiceFaces& faces, const std::vector<EmulBlockRow>& table) {
    std::vector<int> answers;
    for (const EmulBlockRow& row : table)
        if (BlockWins(row, faces)) answers.push_back(row.nNo);
    return answers;
}

std::int64_t EmulRules::SingleToInt(float value) {
    if (std::isnan(value)) return 0;
    // Just below 2^63, because casting a float outside the 64-bit range is undefined behaviour;
    // the limits must be tested before the cast.
    constexpr float kMax = 9.2e18f;
    if (value >= kMax) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kMax) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value); // truncates toward zero
}

std::optional<std::array<int, 4>> EmulRules::ReadTicketNumbers(std::string_view text) {
    const auto parts = SplitCommas(text);
    // Only the first four parts are read, so "1,2,3,4,x" is accepted while "1,2,3" is not.
    if (parts.size() < 4) return std::nullopt;
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < 4; ++i) {
        auto value = ReadInt(parts[i]);
        if (!value) return std::nullopt;
        numbers[i] = *value;
    }
    return numbers;
}

int EmulRules::TicketGrade(const std::array<int, 4>& ticket, const std::array<int, 4>& winning) {
    // The set counts a repeated number once: ticket 3,3,1,4 against 3,1,4,2 matches 1, 3 and 4,
    // which is grade 3.
    std::set<int> matched;
    for (int n : ticket)
        if (std::find(winning.begin(), winning.end(), n) != winning.end()) matched.insert(n);
    const int c = static_cast<int>(matched.size());
    return c >= 3 ? c : 0;
}

EmulRules::LottoDraw EmulRules::Draw(std::int64_t pool, const std::vector<LottoTicket>& tickets,
                                     const std::array<int, 4>& winning) {
    LottoDraw draw;
    for (const LottoTicket& ticket : tickets) {
        auto numbers = ReadTicketNumbers(ticket.szLottoNumber);
        if (!numbers) continue; // tickets are checked when sold; a bad one simply cannot win
        const int grade = TicketGrade(*numbers, winning);
        if (grade == 0) continue;
        draw.wins.push_back({ticket.szNickname, grade});
        if (grade == 4)
            ++draw.nWinCnt_1;
        else
            ++draw.nWinCnt_2;
    }
    const int d = draw.nWinCnt_1;
    const int f = draw.nWinCnt_2;
    // The second tier is settled first because the first tier shares what it leaves. With a pool
    // of 1000, three grade-3 and two grade-4 tickets, each grade-3 ticket gets 66, 802 remains,
    // and each grade-4 ticket gets 401. Without the grade-4 tickets the 802 carries over.
    draw.nPrize_2 = f > 0 ? SingleToInt(static_cast<float>(pool) * 0.2f / static_cast<float>(f)) : 0;
    const std::int64_t afterSecond = pool - f * draw.nPrize_2;
    draw.nPrize_1 = d > 0 ? afterSecond / d : 0;
    draw.bCarried = d == 0;
    draw.nPoolAfter = d > 0 ? 0 : afterSecond;
    return draw;
}

std::int64_t EmulRules::NextLottoPrice(std::int64_t priceMine, float ratioMineToChip, std::int64_t carriedPool) {
    const std::int64_t kept = SingleToInt(ratioMineToChip * static_cast<float>(priceMine));
    // With a kept price of 30, a carried pool of 20000 raises the price to 40; the carry has no
    // effect until it reaches 15500.
    return std::max(kept, carriedPool / 500);
}

std::int64_t EmulRules::RankerPrize(std::int64_t pool, int sharePercent, float ratio) {
    // Multiplied as integers before the conversion, so only the later steps round: pool 1000,
    // share 30 and ratio 1 give 300.
    const std::int64_t product = pool * sharePercent;
    return SingleToInt(ratio * (static_cast<float>(product) / 100.0f));
}

EmulRules::RankerBalance EmulRules::CalcNextPrize(std::int64_t pool, std::int64_t paid, std::int64_t profit,
                                                  std::int64_t fund, float rewardPercent, std::int64_t rewardMin,
                                                  std::int64_t rewardMax) {
    RankerBalance out;
    // The refund comes before the top-up so that it can be spent there. Pool 1000, paid 800 and 20
    // percent return 1000 to an empty fund; profit 3000 with rewardMin 5000 then takes all of it,
    // reaching 4000, and the next pool is 800.
    fund += SingleToInt(static_cast<float>(pool - paid) * 100.0f / rewardPercent);
    if (profit > rewardMax) {
        fund += profit - rewardMax;
        profit = rewardMax;
    } else if (profit < rewardMin) {
        const std::int64_t b = std::min(rewardMin - std::max<std::int64_t>(profit, 0), fund);
        // An empty or negative fund gives nothing; without this test a negative b would lower the
        // profit.
        if (b >= 1) {
            fund -= b;
            profit += b;
        }
    }
    const std::int64_t next = SingleToInt(rewardPercent * static_cast<float>(profit) / 100.0f);
    // A loss can leave the profit negative; the pool stops at zero while nProfitServer keeps the
    // negative value.
    out.nTotalPrize = next < 0 ? 0 : next;
    out.nProfitServer = profit;
    out.nProfitFund = fund;
    return out;
}
