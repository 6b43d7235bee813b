// The lotto panels' kinds and templates (see panels/PanelKinds.h).
#include "panels/PanelKinds.h"
#include "panels/lotto/LottoHistorySlot.h"
#include "panels/lotto/LottoPanel.h"

PanelGroup LottoPanels() {
    return {{&LottoPanel::Kind, &LottoHistorySlot::Kind},
            {"Panels/LottoHistorySlot", "Panels/LottoPanel"},
            {"Panels/LottoPanel"}};
}
