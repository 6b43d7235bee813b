// The events panels' kinds and templates (see panels/PanelKinds.h).
#include "panels/PanelKinds.h"

PanelGroup EventsPanels() {
    return {};
}
