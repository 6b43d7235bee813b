// The mate panels' kinds and templates (see panels/PanelKinds.h): the mate bet window and its
// history row.
#include "panels/PanelKinds.h"
#include "panels/mate/MatePanel.h"
#include "panels/mate/MateSlot.h"

PanelGroup MatePanels() {
    return {
        {&MateSlot::Kind, &MatePanel::Kind}, {"Panels/MateSlot", "Panels/MatePanel"}, {"Panels/MatePanel"}};
}
