// The shipped data tables: they parse, and they hold every row the game's rules and screens ask
// for, with payouts that keep the house edge of the usual three-dice game.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <map>
#include <pugixml.hpp>
#include <set>

#include "platform/res/Resources.h"

namespace {

struct Rows {
    std::vector<std::map<std::string, std::string>> list;
    std::map<int, std::map<std::string, std::string>> byKey;
};

Rows Load(const char* path, const char* key) {
    Rows rows;
    auto text = engine::Resources::Instance().LoadText(path);
    EXPECT_TRUE(text.has_value()) << path;
    if (!text) return rows;
    pugi::xml_document doc;
    auto result = doc.load_string(text->c_str());
    EXPECT_TRUE(result) << path << ": " << result.description();
    for (auto node : doc.select_nodes("//Object")) {
        std::map<std::string, std::string> row;
        for (auto a : node.node().attributes()) row[a.name()] = a.value();
        int k = std::stoi(row.at(key));
        EXPECT_TRUE(rows.byKey.emplace(k, row).second) << path << ": repeated key " << k;
        rows.list.push_back(row);
    }
    return rows;
}

// Chance of each block winning with three fair dice, by walking all 216 throws with the rules.
double WinChance(int no, int value) {
    int wins = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            for (int c = 1; c <= 6; ++c) {
                int s = a + b + c;
                bool triple = a == b && b == c;
                int lo = std::min({a, b, c}), hi = std::max({a, b, c});
                bool win = false;
                if (no == 11) win = s <= value && !triple;
                else if (no == 12) win = s >= value && !triple;
                else if (no == 13) win = a % 2 && b % 2 && c % 2;
                else if (no == 14) win = !(a % 2) && !(b % 2) && !(c % 2);
                else if (no == 15) win = a == b || b == c || a == c;
                else if (no == 16) win = triple;
                else if (no == 17) win = hi - lo == 2 && a != b && b != c && a != c;
                else if (no >= 20 && no <= 39) win = s == value;
                else if (no >= 40 && no <= 49) win = (a == value) + (b == value) + (c == value) >= 2;
                else if (no >= 50 && no <= 59) win = triple && a == value;
                wins += win;
            }
    return wins / 216.0;
}

} // namespace

TEST(DataTables, BlockTableHoldsEveryBlockOfTheRules) {
    Rows blocks = Load("Table/tb_Dice_Block", "nNo");
    std::vector<std::pair<int, int>> expected = {{11, 10}, {12, 11}};
    for (int no = 13; no <= 17; ++no) expected.push_back({no, -1});
    for (int sum = 4; sum <= 17; ++sum) expected.push_back({17 + sum, sum});
    for (int face = 1; face <= 6; ++face) expected.push_back({40 + face, face}), expected.push_back({50 + face, face});
    ASSERT_EQ(blocks.byKey.size(), expected.size());
    for (auto [no, value] : expected) {
        ASSERT_TRUE(blocks.byKey.count(no)) << no;
        const auto& row = blocks.byKey[no];
        if (value >= 0) {
            EXPECT_EQ(std::stoi(row.at("nValue")), value) << no;
        }
        EXPECT_FALSE(row.at("szExp").empty()) << no;
        int times = std::stoi(row.at("nWinTimes"));
        // Gross return per chip: a fair game would return 1; the usual payouts return a bit less.
        double ret = times * WinChance(no, std::stoi(row.at("nValue")));
        EXPECT_GT(ret, 0.75) << no << " x" << times;
        EXPECT_LT(ret, 1.0) << no << " x" << times;
    }
    // The big-win rule raises jackpots above x5: none of the even-money blocks may reach it.
    for (int no : {11, 12, 15}) EXPECT_LE(std::stoi(blocks.byKey[no].at("nWinTimes")), 5);
}

TEST(DataTables, ItemTableHoldsEveryItemTheScreensUse) {
    Rows items = Load("Table/tb_Dice_Item", "nNo");
    const std::set<int> types = {1, 2, 5, 6, 7, 8}, units = {1, 2, 3};
    // Chat items, dice history, the two road maps, the dealer turn and the examples the shop names.
    for (int no : {51, 52, 53, 61, 71, 72, 73, 105, 152}) EXPECT_TRUE(items.byKey.count(no)) << no;
    bool chipbox = false, nft = false;
    for (auto& [no, row] : items.byKey) {
        int type = std::stoi(row.at("eType"));
        EXPECT_TRUE(types.count(type)) << no;
        EXPECT_TRUE(units.count(std::stoi(row.at("eUnit")))) << no;
        EXPECT_FALSE(row.at("szName").empty()) << no;
        EXPECT_GE(std::stoi(row.at("nPrice")), 0) << no;
        // Sealed items (NFT kinds) sit in 11 to 49, as the inventory records expect.
        if (type <= 2) {
            EXPECT_TRUE(no >= 11 && no <= 49) << no;
        }
        chipbox |= type == 8;
        nft |= type <= 2;
        for (const char* prefix : {"ItemIcon_", "ItemIconSet_"})
            EXPECT_NE(engine::Resources::Instance().FindSprite(fmt::format("{}{}", prefix, no % 100)), nullptr)
                << prefix << no % 100;
    }
    EXPECT_TRUE(chipbox);
    EXPECT_TRUE(nft);
}

TEST(DataTables, MessageTableHoldsTheCaptionsAndNamedTexts) {
    Rows messages = Load("Table/tb_gamestring", "nID");
    for (int id : {100, 101, 102, 103, 900, 901, 902, 903}) {
        ASSERT_TRUE(messages.byKey.count(id)) << id;
        EXPECT_FALSE(messages.byKey[id].at("szMessage").empty()) << id;
    }
    EXPECT_EQ(messages.byKey[900].at("szMessage"), "OK");
}
