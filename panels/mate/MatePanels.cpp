// The mate panels' kinds and templates (see panels/PanelKinds.h).
#include "panels/PanelKinds.h"

PanelGroup MatePanels() {
    return {};
}
