// The ranks panels' kinds and templates (see panels/PanelKinds.h): the ranker panel with its two
// lists (rows of the shows' template RankShowSlot).
#include "panels/PanelKinds.h"
#include "panels/ranks/RankerPanel.h"
#include "panels/ranks/Ranker_List.h"

PanelGroup RanksPanels() {
    return {
        {&Ranker_List::Kind, &RankerPanel::Kind},
        {"Panels/RankerPanel"},
        {"Panels/RankerPanel"},
    };
}
