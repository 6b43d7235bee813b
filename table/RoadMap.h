#pragma once
// The road map of one table: the compact chart text the server sends per table (szTriple or szSum
// of a room row) decoded into a grid of 50 columns by 12 rows of cell codes, 0 meaning empty.
//
// The text is a list of runs separated by ','. Run k starts at column k, row 0 and goes down its
// column; it turns right at row 11 or where the cell below is taken, and then goes on along its
// row. A text that does not end with ',' leaves its last run open. The digits of a cell code:
//   units          the number shown (0 shows nothing)
//   tens           the run's direction here: 1 down, 2 the corner where it turns, 3 right
//   hundreds       1 = the first cell of a run
//   thousands      1 = the last cell of a closed run
//   ten-thousands  1 = a lower-case letter (blue background), 2 = an upper-case letter (double)
//
// Results come from the server, so the decoder trusts nothing: a character other than '0'-'9',
// 'a'-'g' and 'A'-'G' rejects the whole text (no map), and a run that would leave the grid is cut
// there with the rest of the text dropped (logged; what was placed before stays).
#include <array>
#include <string_view>

class RoadMap {
public:
    static constexpr int MAX_X = 50;
    static constexpr int MAX_Y = 12;

    // Cell code parts.
    static constexpr int kDown = 10;
    static constexpr int kCorner = 20;
    static constexpr int kRight = 30;
    static constexpr int kFirst = 100;
    static constexpr int kLast = 1000;
    static constexpr int kLower = 10000;
    static constexpr int kUpper = 20000;

    // Decodes a chart text; an empty text gives an empty map.
    static RoadMap Decode(std::string_view text);

    // The cell code at a grid column and row (0 outside the grid).
    int At(int column, int row) const;
    // Runs read (N) and the grid columns in use (W = furthest column written + 1).
    int Runs() const { return m_nRuns; }
    int Width() const { return m_nWidth; }
    // The grid column shown at display column k of a card, which shows the last Runs() columns.
    int ShownColumn(int k) const { return m_nWidth - m_nRuns + k; }
    // The text was refused or cut.
    bool Rejected() const { return m_bRejected; }
    bool Cut() const { return m_bCut; }

    // The code of one result character, 0 for a character the chart may not hold.
    static int CharCode(char ch);

private:
    bool Write(int column, int row, int code);

    std::array<std::array<int, MAX_Y>, MAX_X> m_cells{};
    int m_nRuns = 0;
    int m_nWidth = 0;
    bool m_bRejected = false;
    bool m_bCut = false;
};
