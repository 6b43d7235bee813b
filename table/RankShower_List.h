#pragma once
// RankShower_List: one of the two lists of the ranking show, a scroll view over a grid of
// Ranker_Slot rows (one per ranker row, in the order given, each named by its rank). The ranker
// panel of the feature panels reuses it.
//
// A server list longer than the cap of server lists (ServerList) is cut there (logged): the show
// lists winners, and a flooding list must not build thousands of rows in one frame.
#include <string>
#include <vector>

#include "foundation/ServerList.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "wire/packets/RankerPackets.h"

class RankShower_List : public engine::Component {
public:
    static constexpr std::size_t kMaxRows = ServerList::kMaxRows;

    std::string pfSlot = "RankShowSlot"; // row template
    engine::Handle<engine::ui::ScrollView> scrollView;
    engine::Handle<engine::ui::Grid> grid;
    engine::Handle<engine::ui::Label> labelPrize; // set by the scene only

    void UpdateList_Ranker(const std::vector<pktRanker>& pRanks, int eType);

private:
    engine::Routine coResetScroll();
};
