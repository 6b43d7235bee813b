// The friends panels' kinds and templates (see panels/PanelKinds.h).
#include "panels/PanelKinds.h"
#include "panels/friends/FriendPanel.h"
#include "panels/friends/FriendSlot.h"
#include "panels/friends/SendChipSlot.h"

PanelGroup FriendsPanels() {
    return {{&FriendSlot::Kind, &SendChipSlot::Kind, &FriendPanel::Kind},
            {"Panels/FriendSlot", "Panels/SendChipSlot", "Panels/FriendPanel"},
            {"Panels/FriendPanel"}};
}
