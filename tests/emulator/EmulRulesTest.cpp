/*
 * Tests the dice, lotto and ranker arithmetic of EmulRules by direct calls, with no world or
 * parser running. Winners are checked twice: against a second statement of the rules over all 216
 * throws, and against a few throws worked out by hand. The lotto and ranker cases are tables of
 * inputs with the amounts expected from them. The last test starts the emulator through the
 * fixture and compares the block table it holds with the shipped XML.
 */
#include "emulator/EmulRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <pugixml.hpp>

#include "platform/res/Resources.h"

#include "tests/emulator/EmulFixture.h"

namespace {

// An independent statement of the winning rules, from a histogram of the faces.
bool OracleWins(int no, int value, const DiceFaces& f) {
    // The map holds only faces that were thrown, in ascending order, so its size is the number of
    // distinct faces and its ends are the lowest and highest.
    std::map<int, int> count;
    for (int v : f) ++count[v];
    int most = 0;
    for (auto& [face, n] : count) most = std::max(most, n);
    const int sum = f[0] + f[1] + f[2];
    const bool triple = most == 3;
    int odd = 0;
    for (int v : f) odd += v & 1;
    if (no == 11) return !triple && sum <= value;
    if (no == 12) return !triple && sum >= value;
    if (no == 13) return odd == 3;
    if (no == 14) return odd == 0;
    if (no == 15) return most >= 2;
    if (no == 16) return triple;
    // Three distinct faces spanning exactly 2 must be consecutive: 2, 3, 1 gives 3 - 1 = 2 and
    // wins, while 1, 3, 5 spans 4 and loses.
    if (no == 17) {
        if (count.size() != 3) return false;
        return count.rbegin()->first - count.begin()->first == 2;
    }
    if (no / 10 == 2 || no / 10 == 3) return sum == value;
    // A face that was not thrown, or a value no die shows, is inserted here with count 0 and so
    // loses.
    if (no / 10 == 4) return count[value] >= 2;
    if (no / 10 == 5) return count[value] == 3;
    return false;
}

TEST(EmulRules, EveryThrowMatchesTheOracleOverTheShippedKinds) {
    auto table = emul_test::EveryKindTable();
    // Blocks the rules never pay, whatever their row says.
    for (int no : {10, 18, 19, 9, 60, 61}) table.push_back({no, 2, 3});
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            for (int c = 1; c <= 6; ++c) {
                const DiceFaces faces{a, b, c};
                std::vector<int> expected;
                for (const auto& row : table)
                    if (OracleWins(row.nNo, row.nValue, faces)) expected.push_back(row.nNo);
                // Comparing whole vectors checks the order of the winners as well as their
                // numbers; a failure prints the three faces.
                EXPECT_EQ(EmulRules::CalcAnswerList(faces, table), expected) << a << b << c;
            }
}

TEST(EmulRules, NamedThrows) {
    const auto table = emul_test::EveryKindTable();
    struct Case {
        DiceFaces faces;
        std::vector<int> win;
        std::vector<int> lose;
    };
    // A block in neither list is not checked. In the first case the sum 9 would be small, but a
    // triple loses on both 11 and 12; in the last, 4 + 4 + 2 = 10 is the highest sum that still
    // wins on 11.
    const Case cases[] = {
        {{3, 3, 3}, {13, 15, 16, 26, 43, 53}, {11, 12, 14, 17}},
        {{2, 3, 1}, {11, 17, 23}, {13, 14, 15}},
        {{1, 3, 5}, {11, 13, 26}, {17}},
        {{2, 4, 6}, {12, 14, 29}, {17}},
        {{4, 4, 2}, {11, 14, 15, 27, 44}, {12, 16, 42}},
    };
    for (const Case& c : cases) {
        const auto answers = EmulRules::CalcAnswerList(c.faces, table);
        for (int no : c.win) EXPECT_NE(std::find(answers.begin(), answers.end(), no), answers.end()) << no;
        for (int no : c.lose) EXPECT_EQ(std::find(answers.begin(), answers.end(), no), answers.end()) << no;
    }
    // The answers follow the table's order, not the numbers' order.
    std::vector<EmulBlockRow> reordered{{15, 2, 0}, {13, 2, 0}};
    EXPECT_EQ(EmulRules::CalcAnswerList({3, 3, 1}, reordered), (std::vector<int>{15, 13}));
}

TEST(EmulRules, TicketsAreReadAsFourIntegersAndGraded) {
    for (const char* bad : {"1,2,3", "a,b,c,d", "1,2,,3", "1,2,3,4x", ""})
        EXPECT_FALSE(EmulRules::ReadTicketNumbers(bad)) << bad;
    EXPECT_EQ(EmulRules::ReadTicketNumbers("3,3,1,4"), (std::array<int, 4>{3, 3, 1, 4}));
    // Leading spaces and signs are accepted, and reading applies no range check: 0, 15 and -1 come
    // back as they stand.
    EXPECT_EQ(EmulRules::ReadTicketNumbers(" 0, 15,+2,-1"), (std::array<int, 4>{0, 15, 2, -1}));

    const std::array<int, 4> winning{3, 1, 4, 2};
    EXPECT_EQ(EmulRules::TicketGrade({4, 2, 3, 9}, winning), 3);
    // Position does not matter and a repeated number counts once: 3, 3, 1, 4 matches only 3, 1 and
    // 4, so the grade is 3.
    EXPECT_EQ(EmulRules::TicketGrade({3, 3, 1, 4}, winning), 3);
    EXPECT_EQ(EmulRules::TicketGrade({2, 4, 1, 3}, winning), 4);
    // Two matches are still grade 0; the lowest grade seen here that counts is 3.
    EXPECT_EQ(EmulRules::TicketGrade({1, 2, 9, 10}, winning), 0);
    // The draw reads the first four numbers of a longer text.
    EXPECT_EQ(EmulRules::ReadTicketNumbers("1,2,3,4,5"), (std::array<int, 4>{1, 2, 3, 4}));
}

TEST(EmulRules, DrawTiersAndCarry) {
    using T = EmulRules::LottoTicket;
    const std::array<int, 4> winning{3, 1, 4, 2};
    const T grade3{"User_2", "1,2,3,9"};
    const T grade4{"User_1", "1,2,3,4"};
    const T miss{"User_3", "9,10,11,12"};
    struct Case {
        std::int64_t pool;
        std::vector<T> tickets;
        int d, f;
        std::int64_t h, g, after;
        bool carried;
    };
    // The second tier shares 20% of the pool: 200 of 1000 over two tickets is 100 each. The 800
    // left is carried when no ticket has all four numbers, and goes to the first tier when one
    // does.
    const Case cases[] = {
        {1000, {grade3, miss, grade3}, 0, 2, 0, 100, 800, true},
        {1000, {grade3, grade4, grade3}, 1, 2, 800, 100, 0, false},
        {1000, {}, 0, 0, 0, 0, 1000, true},
        // 1000 less 2 x 100 is 800, shared by three first-tier tickets: 266 each, and the 2 left
        // over go with the pool.
        {1000, {grade4, grade3, grade4, grade3, grade4}, 3, 2, 266, 100, 0, false},
        // 20% of 1001 over three tickets in single precision: 66.733 -> 66.
        {1001, {grade3, grade3, grade3}, 0, 3, 0, 66, 803, true},
    };
    for (const Case& c : cases) {
        const auto draw = EmulRules::Draw(c.pool, c.tickets, winning);
        EXPECT_EQ(draw.nWinCnt_1, c.d);
        EXPECT_EQ(draw.nWinCnt_2, c.f);
        EXPECT_EQ(draw.nPrize_1, c.h);
        EXPECT_EQ(draw.nPrize_2, c.g);
        EXPECT_EQ(draw.nPoolAfter, c.after);
        EXPECT_EQ(draw.bCarried, c.carried);
        // Without a first-tier win nothing is lost: the pool carries what the second tier left.
        if (c.carried) {
            EXPECT_EQ(c.f * draw.nPrize_2 + draw.nPoolAfter, c.pool);
        }
    }
    EXPECT_EQ(EmulRules::NextLottoPrice(30, 1.0f, 800), 30);
    // The larger pool raises the price from 30 to 40, while the empty pool below leaves 40 as it
    // is.
    EXPECT_EQ(EmulRules::NextLottoPrice(30, 1.0f, 20000), 40);
    EXPECT_EQ(EmulRules::NextLottoPrice(40, 1.0f, 0), 40);
}

TEST(EmulRules, RankerSharesAndBalancing) {
    // Shares are percentages of the pool after the 0.6 factor: 1000 gives 600, and 30% of that is
    // 180. They add up to 81%, hence the 486 paid in total, which the balancing cases below reuse.
    const int shares[] = {30, 20, 14, 10, 7};
    const std::int64_t expected[] = {180, 120, 84, 60, 42};
    std::int64_t paid = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(EmulRules::RankerPrize(1000, shares[i], 0.6f), expected[i]);
        paid += expected[i];
    }
    EXPECT_EQ(paid, 486);

    struct Case {
        std::int64_t pool, paid, profit, fund;
        std::int64_t nextPool, profitAfter, fundAfter;
    };
    // The unpaid 514 is 20% of 2570, the amount returned to the balance. In the first row it lifts
    // the profit from 0 to 2570. In the second, profit is cut from 60000 to 50000, so the fund
    // gets 10000 + 2570 and the next pool is 20% of 50000. In the third, 10000 needs no top-up, so
    // the 2570 stays in the fund.
    const Case cases[] = {
        {1000, 486, 0, 0, 514, 2570, 0},
        {1000, 486, 60000, 0, 10000, 50000, 12570},
        {1000, 486, 10000, 0, 2000, 10000, 2570},
        // A negative profit is topped up by at most the minimum.
        {0, 0, -3000, 100000, 400, 2000, 95000},
        // Nothing in the fund: the pool would be negative and is held at 0.
        {0, 0, -3000, 0, 0, -3000, 0},
    };
    for (const Case& c : cases) {
        const auto b = EmulRules::CalcNextPrize(c.pool, c.paid, c.profit, c.fund, 20.0f, 5000, 50000);
        EXPECT_EQ(b.nTotalPrize, c.nextPool);
        EXPECT_EQ(b.nProfitServer, c.profitAfter);
        EXPECT_EQ(b.nProfitFund, c.fundAfter);
    }
}

} // namespace

namespace {

using emul_test::EmulatorTest;

TEST_F(EmulatorTest, ReadsTheShippedBlockTableInFileOrder) {
    Start();
    // The shipped text read independently: every "Object" row in document order.
    const auto text = engine::Resources::Instance().LoadText("Table/tb_Dice_Block");
    ASSERT_TRUE(text.has_value());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text->c_str()));
    std::vector<EmulBlockRow> expected;
    // An attribute missing from a row reads as 0 through as_int, so the emulator's table must hold
    // 0 there too.
    for (pugi::xpath_node node : doc.select_nodes("//Object"))
        expected.push_back({node.node().attribute("nNo").as_int(), node.node().attribute("nWinTimes").as_int(),
                            node.node().attribute("nValue").as_int()});
    const auto& rows = sm->BlockTable();
    // The sizes must match before the loop indexes both vectors, and an empty table would let the
    // loop pass without comparing anything.
    ASSERT_EQ(rows.size(), expected.size());
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].nNo, expected[i].nNo);
        EXPECT_EQ(rows[i].nWinTimes, expected[i].nWinTimes);
        EXPECT_EQ(rows[i].nValue, expected[i].nValue);
    }
}

} // namespace
