/*
 * Turns chart text into a grid of cell codes in two passes. The first checks each character, so a
 * bad one leaves the map empty; the second walks the runs and places their cells, adding up the
 * parts of each code. Whether the cell below is taken decides where a run turns, so runs must be
 * placed in text order.
 */
#include "table/RoadMap.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/core/Log.h"

// Returns -1 for other characters, which keeps them apart from '0', whose code is 0. For example,
// 'c' gives 10003 and 'B' gives 20002.
int RoadMap::CharCode(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'g') return kLower + (ch - 'a' + 1);
    if (ch >= 'A' && ch <= 'G') return kUpper + (ch - 'A' + 1);
    return -1;
}

int RoadMap::At(int column, int row) const {
    if (column < 0 || column >= MAX_X || row < 0 || row >= MAX_Y) return 0;
    return m_cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

bool RoadMap::Write(int column, int row, int code) {
    if (column < 0 || column >= MAX_X || row < 0 || row >= MAX_Y) return false;
    m_cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = code;
    return true;
}

RoadMap RoadMap::Decode(std::string_view text) {
    RoadMap map;
    if (text.empty()) return map;
    for (char ch : text)
        if (ch != ',' && CharCode(ch) < 0) {
            engine::LogWarning(fmt::format(
                "# RoadMap : the character '{0}' is no result, the chart is dropped", std::string(1, ch)));
            map.m_bRejected = true;
            return map;
        }

    int furthest = 0;
    int lastColumn = -1, lastRow = -1;
    int k = 0;
    std::size_t begin = 0;
    // The bound includes text.size() so that a text ending in ',' yields one more, empty run: "1,"
    // reads as two runs.
    while (begin <= text.size() && !map.m_bCut) {
        const std::size_t comma = std::min(text.find(',', begin), text.size());
        const std::string_view run = text.substr(begin, comma - begin);
        begin = comma + 1;
        ++map.m_nRuns;
        if (run.empty()) {
            // An empty run still takes its first cell with code 100, which shows no number but
            // counts as taken.
            if (!map.Write(k, 0, kFirst)) {
                --map.m_nRuns;
                map.m_bCut = true;
                break;
            }
            furthest = std::max(furthest, k);
            lastColumn = k;
            lastRow = 0;
        } else {
            int column = k, row = 0;
            bool down = true;
            for (std::size_t n = 0; n < run.size(); ++n) {
                // For a closed run "aa" the cells become 10111 and 11011.
                int code = CharCode(run[n]) + (down ? kDown : kRight) + (n == 0 ? kFirst : 0);
                if (n + 1 == run.size()) code += kLast;
                if (!map.Write(column, row, code)) {
                    if (n == 0) --map.m_nRuns;
                    map.m_bCut = true;
                    break;
                }
                furthest = std::max(furthest, column);
                lastColumn = column;
                lastRow = row;
                if (n + 1 == run.size()) break;
                // The next cell is tested before stepping; the current one, already written as
                // down, becomes the corner by adding 10.
                if (down && (row >= MAX_Y - 1 || map.At(column, row + 1) != 0)) {
                    map.m_cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] +=
                        kCorner - kDown;
                    down = false;
                }
                if (down)
                    ++row;
                else
                    ++column;
            }
        }
        ++k;
    }
    if (map.m_bCut)
        engine::LogWarning(
            fmt::format("# RoadMap : the chart leaves the {0} x {1} grid at run {2}, the rest is dropped",
                        MAX_X, MAX_Y, k));
    // The last run is still growing unless the text closes it; a cut run never got its end.
    if (!map.m_bCut && text.back() != ',' && lastColumn >= 0)
        map.m_cells[static_cast<std::size_t>(lastColumn)][static_cast<std::size_t>(lastRow)] -= kLast;
    // A single run of 14 cells goes down 12 rows and then right to column 2, so the width is 3.
    map.m_nWidth = lastColumn >= 0 ? furthest + 1 : 0;
    return map;
}
