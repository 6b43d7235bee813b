// The settings panels' kinds and templates (see panels/PanelKinds.h).
#include "panels/PanelKinds.h"
#include "panels/settings/MorePanel.h"

PanelGroup SettingsPanels() {
    return {{&MorePanel::Kind}, {"Panels/MorePanel"}, {"Panels/MorePanel"}};
}
