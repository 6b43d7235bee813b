#include "panels/ranks/RankRows.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/res/Resources.h"

void RankRows::Clear(engine::ui::Grid& grid) {
    const std::vector<engine::GameObject*> old = grid.gameObject().children();
    for (engine::GameObject* row : old) {
        row->SetActive(false);
        grid.world().Destroy(row);
    }
}

engine::GameObject* RankRows::Add(engine::ui::Grid& grid, const std::string& pfSlot, int nRank) {
    engine::GameObject* row = engine::Resources::Instance().Instantiate(pfSlot, &grid.gameObject());
    if (!row) {
        engine::LogError("# RankRows : the row template " + pfSlot + " could not be built");
        return nullptr;
    }
    row->SetName(std::to_string(nRank));
    return row;
}

std::size_t RankRows::Shown(std::size_t count, const std::string& pfSlot) {
    return ServerList::Shown(count, "RankRows " + pfSlot);
}
