// The friends panels' kinds and templates (see panels/PanelKinds.h).
#include "panels/PanelKinds.h"

PanelGroup FriendsPanels() {
    return {};
}
