// The ton panels' kinds and templates (see panels/PanelKinds.h).
#include "panels/PanelKinds.h"

#include "panels/ton/ExchangeTonPanel.h"

PanelGroup TonPanels() {
    return {{&ExchangeTonPanel::Kind}, {"Panels/ExchangeTonPanel"}, {"Panels/ExchangeTonPanel"}};
}
