#pragma once
// RankRows: the rows of a ranking list, made from a row template under a grid and kept between
// answers (ListRows): every answer clears them (hidden at once, so the grid lays out only the
// rows shown) and shows one per entry again, named by its rank and filled by the caller, making
// rows only past those the list holds. A list longer than the cap of server lists (ServerList)
// is cut there (logged), so a flooding answer cannot build thousands of rows in one frame.
#include <cstddef>
#include <string>
#include <vector>

#include "foundation/ServerList.h"
#include "panels/kit/ListRows.h"
#include "platform/ui/Grid.h"

class RankRows {
public:
    static constexpr std::size_t kMaxRows = ServerList::kMaxRows;

    // How many of `count` rows are shown (logs the cut).
    static std::size_t Shown(std::size_t count, const std::string& pfSlot);

    // Shows one row of `list` per entry under the grid; fill(slot, row) fills each row's component.
    template <class Slot, class Row, class Fill>
    static void Rebuild(ListRows<Slot>& list, engine::ui::Grid* grid, const std::string& pfSlot,
                        const std::vector<Row>& rows, Fill&& fill) {
        if (!grid) return;
        list.Clear();
        const std::size_t count = Shown(rows.size(), pfSlot);
        for (std::size_t i = 0; i < count; ++i) {
            Slot* slot = list.Add(pfSlot, *grid, std::to_string(rows[i].nRank));
            if (!slot) break;
            fill(*slot, rows[i]);
        }
        grid->Reposition();
    }
};
