// The mail panels' kinds and templates (see panels/PanelKinds.h): the mailbox and its row.
#include "panels/PanelKinds.h"
#include "panels/mail/GiftPanel.h"
#include "panels/mail/GiftSlot.h"

PanelGroup MailPanels() {
    PanelGroup group;
    group.kinds = {&GiftSlot::Kind, &GiftPanel::Kind};
    group.templates = {"Panels/GiftSlot", "Panels/GiftPanel"};
    group.placed = {"Panels/GiftPanel"};
    return group;
}
