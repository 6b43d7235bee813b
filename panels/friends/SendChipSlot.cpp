/*
 * Fills one row of the sending log, reading the date as UTC and showing it with the local offset.
 * The same clock serves both steps.
 */
#include "panels/friends/SendChipSlot.h"

#include "panels/kit/RowText.h"
#include "panels/kit/UtcDate.h"
#include "platform/core/World.h"
#include "platform/ui/Markup.h"

engine::ComponentKind SendChipSlot::Kind() {
    return engine::ComponentKind::Of<SendChipSlot>("SendChipSlot")
        .Link("labelDate", &SendChipSlot::labelDate)
        .Link("labelName", &SendChipSlot::labelName)
        .Link("labelChip", &SendChipSlot::labelChip)
        .Link("btnName", &SendChipSlot::btnName);
}

// The square brackets are markup for the label, so the text must not be escaped afterwards.
std::string SendChipSlot::ChipText(int nChip) {
    return "[A5FF92]" + RowText::N0(nChip) + "[805037]  Send[-]";
}

void SendChipSlot::InitSet(const pktSendChip& pSend) {
    const engine::Clock& clock = world().clock();
    if (auto* label = labelDate.Get()) {
        // A date the reader does not know is shown as it came.
        const auto utc = UtcDate::Read(pSend.szDate, clock.UtcNow());
        // The unread date is raw server text, so it is escaped before the label can take brackets
        // in it as markup.
        label->SetText(utc ? UtcDate::Row(*utc, clock.LocalOffsetSeconds())
                           : engine::ui::EscapeMarkup(pSend.szDate));
    }
    if (auto* label = labelName.Get()) label->SetText(RowText::Name(pSend.szName));
    if (auto* label = labelChip.Get()) label->SetText(ChipText(pSend.nChip));
}
