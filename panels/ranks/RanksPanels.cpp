// The ranks panels' kinds and templates (see panels/PanelKinds.h): the ranker panel with its two
// lists (rows of the shows' template RankShowSlot), and the ranking window with its three boards'
// rows; the wheel picker a scene may place.
#include "panels/PanelKinds.h"
#include "panels/ranks/JackpotRankSlot.h"
#include "panels/ranks/LottoRankSlot.h"
#include "panels/ranks/ProfitRankSlot.h"
#include "panels/ranks/RankPicker.h"
#include "panels/ranks/RankerPanel.h"
#include "panels/ranks/Ranker_List.h"
#include "panels/ranks/RanksPanel.h"

PanelGroup RanksPanels() {
    return {
        {&Ranker_List::Kind, &RankerPanel::Kind,
         +[] { return engine::ComponentKind::Of<ProfitRankSlot>("ProfitRankSlot"); },
         +[] { return engine::ComponentKind::Of<JackpotRankSlot>("JackpotRankSlot"); },
         +[] { return engine::ComponentKind::Of<LottoRankSlot>("LottoRankSlot"); }, &RanksPanel::Kind,
         &RankPicker::Kind},
        {"Panels/RankerPanel", "Panels/ProfitRankSlot", "Panels/JackpotRankSlot", "Panels/LottoRankSlot",
         "Panels/RanksPanel", "Panels/RankPickerEntry", "Panels/RankPicker"},
        {"Panels/RankerPanel", "Panels/RanksPanel"},
    };
}
