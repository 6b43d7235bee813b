// The round's rules that need no scene: the denomination split, the countdown digits, the corner
// counters' text, the bet log line, the order of the big wins and the history row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Sprite.h"
#include "table/ChipSplit.h"
#include "table/DiceLog.h"
#include "table/LobbyManager.h"
#include "tests/support/TestWorld.h"

namespace {

using Denom = ChipSplit::Denomination;

// Each denomination below the largest takes one decimal digit of the amount, and the largest takes
// the whole quotient that is left. With 1234 and three denominations that gives 4 ones, 3 tens and
// 1234 / 100 = 12 hundreds. A denomination with a count of zero keeps its entry, so 5 over four
// denominations still returns four pairs.
TEST(RoundChipSplit, CountsPerDenominationWithTheRestOnTheLargest) {
    struct Case {
        std::int64_t amount;
        int len;
        std::vector<Denom> want;
    };
    const std::vector<Case> cases = {
        {1234, 3, {{1, 4}, {10, 3}, {100, 12}}},
        {99999, 3, {{1, 9}, {10, 9}, {100, 999}}},
        {1234, 1, {{1, 1234}}},
        {5, 4, {{1, 5}, {10, 0}, {100, 0}, {1000, 0}}},
        {-70, 2, {{1, 0}, {10, 0}}}, // a negative amount lays out nothing
        {77, 0, {{1, 77}}},          // a digit count below 1 reads as 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChipSplit::Split(c.amount, c.len), c.want) << c.amount << " @" << c.len;
}

// 1234 gives 4 + 3 + 12 = 19 chips, well under the cap of 52. For 99999 the small chips are kept
// whole and the cap cuts the largest: 9 ones and 9 tens leave 52 - 18 = 34 places for the 999
// hundreds.
TEST(RoundChipSplit, ChipListIsSmallestFirstAndCappedBeforeItIsBuilt) {
    const auto chips = ChipSplit::Chips(1234, 3, 52);
    ASSERT_EQ(chips.size(), 19u);
    EXPECT_EQ(std::count(chips.begin(), chips.end(), 1), 4);
    EXPECT_EQ(std::count(chips.begin(), chips.end(), 10), 3);
    EXPECT_EQ(std::count(chips.begin(), chips.end(), 100), 12);
    EXPECT_TRUE(std::is_sorted(chips.begin(), chips.end()));

    const auto capped = ChipSplit::Chips(99999, 3, 52);
    ASSERT_EQ(capped.size(), 52u);
    EXPECT_EQ(std::count(capped.begin(), capped.end(), 1), 9);
    EXPECT_EQ(std::count(capped.begin(), capped.end(), 10), 9);
    EXPECT_EQ(std::count(capped.begin(), capped.end(), 100), 34);

    // A total far beyond 32 bits stays a list of the cap's length.
    EXPECT_EQ(ChipSplit::Chips(9'000'000'000'000'000'000, 3, 52).size(), 52u);
}

// Zero and negative times read "Now", but any positive fraction already counts as time: 0.4 gives
// "00:00". Fractions are cut, not rounded, so 59:59.5 does not jump to the hour form. Hours carry
// no padding and do not wrap at a day: 93661 seconds read "26:01:01".
TEST(RoundText, CornerCountersShowMinutesAndSecondsAndHoursFromOneHourOn) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "Now"},
        {-3, "Now"},
        {0.4, "00:00"},
        {12.9, "00:12"},
        {59 * 60 + 59.5, "59:59"},
        {3600, "1:00:00"},
        {65 * 60, "1:05:00"},
        {26 * 3600 + 61, "26:01:01"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(LobbyManager::RemainTimeText(seconds), text) << seconds;
}

TEST(RoundText, CountdownDigitsLeastSignificantFirstWithBlanks) {
    testing_support::TestWorld tw;
    std::vector<LobbyManager::SpriteRef> sprites;
    for (int i = 0; i < 3; ++i)
        sprites.emplace_back(tw.world.CreateObject("d")->AddComponent<engine::ui::Sprite>());
    // Reads the sprites afresh on each call, so every check sees the state after the latest
    // SetTimeDigits.
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& s : sprites)
            out.push_back(s->spriteName());
        return out;
    };
    LobbyManager::SetTimeDigits(sprites, 12);
    EXPECT_EQ(names(), (std::vector<std::string>{"digital_Num_2", "digital_Num_1", "digital_Num_Empty"}));
    // A zero inside the number is a real digit; only the places above the highest digit go blank.
    LobbyManager::SetTimeDigits(sprites, 10);
    EXPECT_EQ(names(), (std::vector<std::string>{"digital_Num_0", "digital_Num_1", "digital_Num_Empty"}));
    // Zero blanks all three places instead of leaving a 0 in the units place.
    LobbyManager::SetTimeDigits(sprites, 0);
    EXPECT_EQ(names(), (std::vector<std::string>(3, "digital_Num_Empty")));
}

TEST(RoundText, BetLogLineColoursATripleAndWritesTheBetAsAPlainNumber) {
    // Only the chip total is grouped with commas; the bet and the prize stay plain digits, as 1500
    // and 36000 show in the second line. Colour tags go round each face, and only when all three
    // are equal.
    EXPECT_EQ(LobbyManager::BetLogText("09:05:01", {2, 5, 6}, 1234567, 500, 0),
              "[09:05:01]  (2, 5, 6) : 1,234,567 ( 500 -> 0 )");
    EXPECT_EQ(LobbyManager::BetLogText("23:59:59", {4, 4, 4}, 10, 1500, 36000),
              "[23:59:59]  ([00F8EC]4[-], [00F8EC]4[-], [00F8EC]4[-]) : 10 ( 1500 -> 36000 )");
}

// Three rows share the prize 900, so the order a, c, e holds only if the sort is stable.
TEST(RoundText, BigWinsLargestFirstWithEqualPrizesInArrivalOrder) {
    std::vector<pktJackpot> rows = {
        {"a", 11, 900}, {"b", 12, 5000}, {"c", 13, 900}, {"d", 14, 2000}, {"e", 15, 900}};
    std::vector<std::string> order;
    for (const pktJackpot& row : LobbyManager::SortJackpots(rows))
        order.push_back(row.szName);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "a", "c", "e"}));
}

TEST(RoundDiceLog, RowSortsTheFacesAndKeepsEachDiesColour) {
    testing_support::TestWorld tw;
    engine::GameObject* row = tw.world.CreateObject("Row");
    for (int i = 0; i < 3; ++i)
        tw.world.CreateObject("Dice_" + std::to_string(i), row)->AddComponent<engine::ui::Sprite>();
    auto* log = row->AddComponent<DiceLog>();

    auto shown = [&] {
        std::vector<std::string> out;
        for (auto& s : log->sprDices)
            out.push_back(s->spriteName());
        return out;
    };
    // The colour belongs to the die's place in the input, R, B, G, and is attached before sorting:
    // 6 is R, 1 is B and 3 is G, which sorts to 1_B, 3_G, 6_R.
    log->SetDice({6, 1, 3}, false);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Dice_1_B", "Dice_3_G", "Dice_6_R"}));
    // Equal faces keep their input order, so the first 5 (R) stays ahead of the third die's 5 (G).
    log->SetDice({5, 2, 5}, true);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Dice_2_B", "Dice_5_R", "Dice_5_G"}));
}

} // namespace
