// The jackpot panels' kinds and templates (see panels/PanelKinds.h): the big-win pop-up and the
// lucky bag, both placed on the table.
#include "panels/PanelKinds.h"
#include "panels/jackpot/JackpotPanel.h"
#include "panels/jackpot/LuckyBag.h"

PanelGroup JackpotPanels() {
    return {{&JackpotPanel::Kind, &LuckyBag::Kind},
            {"Panels/JackpotPanel", "Panels/LuckyBag"},
            {"Panels/LuckyBag", "Panels/JackpotPanel"}};
}
