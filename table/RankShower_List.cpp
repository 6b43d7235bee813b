/*
 * Rebuilds a ranking list from scratch at each update: the old rows are hidden and destroyed, new
 * ones are made from the template under the grid, and the scroll view is reset a frame later.
 */
#include "table/RankShower_List.h"

#include <fmt/format.h>

#include "foundation/ServerList.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/res/Resources.h"
#include "table/Ranker_Slot.h"

void RankShower_List::UpdateList_Ranker(const std::vector<pktRanker>& pRanks, int eType) {
    engine::ui::Grid* rows = grid.Get();
    if (!rows) return;
    // Hidden at once, so the grid lays out only the new rows; gone at the end of the frame.
    const std::vector<engine::GameObject*> old = rows->gameObject().children();
    for (engine::GameObject* row : old) {
        row->SetActive(false);
        world().Destroy(row);
    }
    const std::size_t count = ServerList::Shown(pRanks.size(), "RankShower_List");
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* row = engine::Resources::Instance().Instantiate(pfSlot, &rows->gameObject());
        if (!row) return;
        row->SetName(std::to_string(pRanks[i].nRank));
        if (auto* slot = row->GetComponent<Ranker_Slot>()) slot->InitSet_Show(pRanks[i], eType);
    }
    rows->Reposition();
    // A list filled while its object is inactive or disabled skips the reset, so its view stays
    // where it was.
    if (isActiveAndEnabled()) StartCoroutine(coResetScroll());
}

engine::Routine RankShower_List::coResetScroll() {
    // By the next frame the old rows are gone, so they do not affect the reset.
    co_await engine::NextFrame{};
    if (engine::ui::ScrollView* view = scrollView.Get()) view->ResetPosition();
}
