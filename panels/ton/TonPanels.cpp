// The ton panels' kinds and templates (see panels/PanelKinds.h).
#include "panels/PanelKinds.h"

PanelGroup TonPanels() {
    return {};
}
