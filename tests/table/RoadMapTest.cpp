#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "table/RoadMap.h"
#include "tests/support/LogCapture.h"

namespace {

struct Cell {
    int column, row, code;
};

// Every non-empty cell of the map, column by column.
std::vector<std::tuple<int, int, int>> CellsOf(const RoadMap& map) {
    std::vector<std::tuple<int, int, int>> out;
    for (int c = 0; c < RoadMap::MAX_X; ++c)
        for (int r = 0; r < RoadMap::MAX_Y; ++r)
            if (map.At(c, r) != 0) out.emplace_back(c, r, map.At(c, r));
    return out;
}

std::string Repeat(char ch, int n) {
    return std::string(static_cast<std::size_t>(n), ch);
}

// Thirteen 1s then twelve 2s: the first run turns at row 11, the second where the first one's
// tail lies below it.
std::vector<Cell> LongRunsCells() {
    std::vector<Cell> cells{{0, 0, 111}};
    for (int r = 1; r <= 10; ++r)
        cells.push_back({0, r, 11});
    cells.push_back({0, 11, 21});
    cells.push_back({1, 0, 112});
    for (int r = 1; r <= 9; ++r)
        cells.push_back({1, r, 12});
    cells.push_back({1, 10, 22});
    cells.push_back({1, 11, 1031});
    cells.push_back({2, 10, 32});
    return cells;
}

TEST(RoadMap, GoldenCharts) {
    struct Case {
        std::string text;
        std::vector<Cell> cells;
        int runs, width;
    } cases[] = {
        {"1,22,333", {{0, 0, 1111}, {1, 0, 112}, {1, 1, 1012}, {2, 0, 113}, {2, 1, 13}, {2, 2, 13}}, 3, 3},
        {"1,22,333,",
         {{0, 0, 1111}, {1, 0, 112}, {1, 1, 1012}, {2, 0, 113}, {2, 1, 13}, {2, 2, 1013}, {3, 0, 100}},
         4,
         4},
        {"4a,B", {{0, 0, 114}, {0, 1, 11011}, {1, 0, 20112}}, 2, 2},
        {"1,,3", {{0, 0, 1111}, {1, 0, 100}, {2, 0, 113}}, 3, 3},
        {Repeat('1', 13) + "," + Repeat('2', 12), LongRunsCells(), 2, 3},
        {"", {}, 0, 0},
    };
    for (const Case& c : cases) {
        const RoadMap map = RoadMap::Decode(c.text);
        std::vector<std::tuple<int, int, int>> expected;
        for (const Cell& cell : c.cells)
            expected.emplace_back(cell.column, cell.row, cell.code);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(CellsOf(map), expected) << c.text;
        EXPECT_EQ(map.Runs(), c.runs) << c.text;
        EXPECT_EQ(map.Width(), c.width) << c.text;
        EXPECT_FALSE(map.Rejected() || map.Cut()) << c.text;
    }
    // The card shows the last N grid columns: here columns 1 and 2.
    const RoadMap longRuns = RoadMap::Decode(Repeat('1', 13) + "," + Repeat('2', 12));
    EXPECT_EQ(longRuns.ShownColumn(0), 1);
    EXPECT_EQ(longRuns.ShownColumn(1), 2);
}

TEST(RoadMap, TextsBeyondTheGridOrWithForeignCharactersAreCutOrRefused) {
    testing_support::LogCapture log;
    // Fifty-one runs: the last would start at column 50.
    std::string many;
    for (int k = 0; k < 51; ++k)
        many += k ? ",1" : "1";
    const RoadMap wide = RoadMap::Decode(many);
    EXPECT_TRUE(wide.Cut());
    EXPECT_EQ(wide.Runs(), 50);
    EXPECT_EQ(wide.Width(), 50);
    // The fiftieth run was closed by the comma after it, and nothing of the rest is placed.
    EXPECT_EQ(wide.At(49, 0), 1111);

    // A run that turns right at column 49 is cut at the grid's edge; what it placed stays.
    std::string edge;
    for (int k = 0; k < 49; ++k)
        edge += "1,";
    edge += Repeat('2', 14);
    const RoadMap cut = RoadMap::Decode(edge);
    EXPECT_TRUE(cut.Cut());
    EXPECT_EQ(cut.At(49, 11), 22);
    EXPECT_EQ(cut.Width(), 50);
    EXPECT_TRUE(log.Contains("leaves the 50 x 12 grid"));

    for (const std::string text : {"1,2x,3", "1;2", "h", "1, 2"}) {
        const RoadMap bad = RoadMap::Decode(text);
        EXPECT_TRUE(bad.Rejected()) << text;
        EXPECT_TRUE(CellsOf(bad).empty()) << text;
        EXPECT_EQ(bad.Runs(), 0) << text;
    }
}

} // namespace
