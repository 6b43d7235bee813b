// The admin panels' kinds and templates (see panels/PanelKinds.h).
#include "panels/PanelKinds.h"

PanelGroup AdminPanels() {
    return {};
}
