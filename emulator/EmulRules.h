#pragma once
// The emulated server's money and dice rules as plain functions: the winning rule of every block
// kind, the lotto ticket check and grade, the lotto draw's two tiers and carry-over, the ranker
// prize shares and the balancing of profit, fund and pool. ServerManager owns the state and calls
// these; keeping them free of state lets the tests check them as tables.
//
// Amounts are 64-bit here. Where the server computes in single precision, every operand is turned
// into a 32-bit real, each operation rounds to single precision, and the result is truncated
// toward zero (SingleToInt).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One row of the block table as the rules read it, in the table's file order.
struct EmulBlockRow {
    int nNo = 0;
    int nWinTimes = 0;
    int nValue = 0;
};

using DiceFaces = std::array<int, 3>;

class EmulRules {
public:
    // --- dice round ---
    // Whether the block's rule holds for the faces (unknown block numbers never win).
    static bool BlockWins(const EmulBlockRow& block, const DiceFaces& faces);
    // The winning block numbers, walked over the rows in their order.
    static std::vector<int> CalcAnswerList(const DiceFaces& faces, const std::vector<EmulBlockRow>& table);

    // --- single precision ---
    // Truncates toward zero; values beyond the 64-bit range (or NaN) saturate / give 0.
    static std::int64_t SingleToInt(float value);

    // --- lotto ---
    static constexpr int LOTTO_NUMBER_MAX = 14;
    // The reading of a ticket at sale and at the draw: the first four comma-separated integers
    // (more may follow). Repeats and numbers outside 1-14 are sold and graded as they stand.
    static std::optional<std::array<int, 4>> ReadTicketNumbers(std::string_view text);
    // Distinct ticket numbers among the winning four: 3 or 4 is a win of that grade, else 0.
    static int TicketGrade(const std::array<int, 4>& ticket, const std::array<int, 4>& winning);

    struct LottoTicket {
        std::string szNickname;
        std::string szLottoNumber;
    };
    struct LottoWin {
        std::string szNickname;
        int nGrade = 0;
    };
    struct LottoDraw {
        std::vector<LottoWin> wins; // winning tickets in purchase order
        int nWinCnt_1 = 0;          // grade-4 tickets (d)
        int nWinCnt_2 = 0;          // grade-3 tickets (f)
        std::int64_t nPrize_1 = 0;  // first-tier prize per ticket (h)
        std::int64_t nPrize_2 = 0;  // second-tier prize per ticket (g)
        std::int64_t nPoolAfter = 0;
        bool bCarried = false; // no first-tier winner: the pool carries over
    };
    // Pays the pool: 20% split among the grade-3 tickets, the rest among the grade-4 tickets. A
    // first-tier win empties the pool (what its integer division leaves over goes with it); without
    // one the pool carries what the second tier left.
    static LottoDraw Draw(std::int64_t pool, const std::vector<LottoTicket>& tickets, const std::array<int, 4>& winning);
    // The next ticket price in Mine: never below ratio x price, raised to a 500th of a carried pool.
    static std::int64_t NextLottoPrice(std::int64_t priceMine, float ratioMineToChip, std::int64_t carriedPool);

    // --- ranker ---
    // ratio x (pool x share / 100), in single precision.
    static std::int64_t RankerPrize(std::int64_t pool, int sharePercent, float ratio);
    struct RankerBalance {
        std::int64_t nTotalPrize = 0; // the next pool
        std::int64_t nProfitServer = 0;
        std::int64_t nProfitFund = 0;
    };
    // The unpaid pool goes back to the fund (at 100 / percent times its value); the profit is
    // capped at rewardMax (excess to the fund) or topped up from the fund towards rewardMin; the
    // next pool is percent of the profit.
    static RankerBalance CalcNextPrize(std::int64_t pool, std::int64_t paid, std::int64_t profit, std::int64_t fund,
                                       float rewardPercent, std::int64_t rewardMin, std::int64_t rewardMax);
};
