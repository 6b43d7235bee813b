#pragma once
// SendChipSlot: one row of the chip-sending log (template "Panels/SendChipSlot"): the date in
// local time, the receiver (escaped) and the chips sent. The panel binds the name's button
// (btnName), which makes that receiver the confirmed one again.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Label.h"
#include "wire/packets/FriendPackets.h"

class SendChipSlot : public engine::Component {
public:
    engine::Handle<engine::ui::Label> labelDate;
    engine::Handle<engine::ui::Label> labelName;
    engine::Handle<engine::ui::Label> labelChip;
    engine::Handle<engine::GameObject> btnName;

    static engine::ComponentKind Kind();

    void InitSet(const pktSendChip& pSend);

    // The chips as the row shows them: the amount in light green, then "Send" in brown.
    static std::string ChipText(int nChip);
};
