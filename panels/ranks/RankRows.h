#pragma once
// RankRows: the rows of a ranking list, made from a row template under a grid. Every answer
// rebuilds them: the old rows are hidden at once (so the grid lays out only the new ones) and
// destroyed at the frame's end; each new row is named by its rank and filled by the caller. A
// list longer than the cap of server lists (ServerList) is cut there (logged), so a flooding
// answer cannot build thousands of rows in one frame.
#include <cstddef>
#include <string>
#include <vector>

#include "foundation/ServerList.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"

class RankRows {
public:
    static constexpr std::size_t kMaxRows = ServerList::kMaxRows;

    static void Clear(engine::ui::Grid& grid);
    // A new row from `pfSlot` at the end of the grid, named by `nRank`; null when the template
    // cannot be built.
    static engine::GameObject* Add(engine::ui::Grid& grid, const std::string& pfSlot, int nRank);
    // How many of `count` rows are made (logs the cut).
    static std::size_t Shown(std::size_t count, const std::string& pfSlot);

    // Clears the grid and makes one row per entry; fill(slot, row) fills each row's component.
    template <class Slot, class Row, class Fill>
    static void Rebuild(engine::ui::Grid* grid, const std::string& pfSlot, const std::vector<Row>& rows,
                        Fill&& fill) {
        if (!grid) return;
        Clear(*grid);
        const std::size_t count = Shown(rows.size(), pfSlot);
        for (std::size_t i = 0; i < count; ++i) {
            engine::GameObject* object = Add(*grid, pfSlot, rows[i].nRank);
            if (!object) break;
            if (Slot* slot = object->GetComponent<Slot>()) fill(*slot, rows[i]);
        }
        grid->Reposition();
    }
};
