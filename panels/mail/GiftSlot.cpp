/*
 * Turns one gift packet into the texts, sprites and marks of a mailbox row. InitSet does the whole
 * fill and keeps the serial, by which the panel finds the row again; SetReceived later changes
 * just the marks. IconOf and ValidityText are static and depend on their argument alone.
 */
#include "panels/mail/GiftSlot.h"

#include <fmt/format.h>

#include "foundation/Global.h"
#include "panels/kit/RowText.h"
#include "panels/kit/UtcDate.h"
#include "platform/core/GameObject.h"
#include "table/SceneRefs.h"

using namespace table_refs;

engine::ComponentKind GiftSlot::Kind() {
    return engine::ComponentKind::Of<GiftSlot>("GiftSlot")
        .Link("labelDate", &GiftSlot::labelDate)
        .Link("labelPrize", &GiftSlot::labelPrize)
        .Link("sprType", &GiftSlot::sprType)
        .Link("labelExpire", &GiftSlot::labelExpire)
        .Link("sprUnit", &GiftSlot::sprUnit)
        .Link("objReceiveBtn", &GiftSlot::objReceiveBtn)
        .Link("objExpired", &GiftSlot::objExpired)
        .Link("objReceived", &GiftSlot::objReceived)
        .Link("labelSender", &GiftSlot::labelSender);
}

// Types count from 1 and the array from 0: type 1 reads ICONS[0], while 0 and 15 fall outside and
// get the fallback.
const char* GiftSlot::IconOf(GiftType type) {
    const int index = static_cast<int>(type) - 1;
    if (index < 0 || index >= static_cast<int>(ICONS.size())) return kIconFallback;
    return ICONS[static_cast<std::size_t>(index)];
}

// 2879 minutes read "47h 59m" and 2880 read "2d 0h". From there on the minutes left over are
// dropped: 3000 is 2 days and 120 minutes, so "2d 2h".
std::string GiftSlot::ValidityText(int nValidMin) {
    constexpr int kDay = 24 * 60;
    const int minutes = nValidMin < 0 ? 0 : nValidMin;
    if (minutes < 2 * kDay) return fmt::format("{0}h {1}m", minutes / 60, minutes % 60);
    return fmt::format("{0}d {1}h", minutes / kDay, minutes % kDay / 60);
}

void GiftSlot::InitSet(const pktGift& gift, std::chrono::system_clock::time_point now,
                       long localOffsetSeconds) {
    m_nSn = gift.nSn;
    // A date that cannot be read is shown as the server sent it, passed through PlayerText.
    if (const auto date = UtcDate::Read(gift.szDate, now))
        SetText(labelDate, UtcDate::Row(*date, localOffsetSeconds));
    else
        SetText(labelDate, RowText::PlayerText(gift.szDate));

    if (engine::ui::Sprite* icon = sprType.Get()) {
        icon->SetSpriteName(IconOf(gift.eType));
        icon->MakePixelPerfect();
    }

    ShowOf(labelSender, !gift.szSender.empty());
    SetText(labelSender, RowText::PlayerText(gift.szSender));

    if (engine::ui::Label* prize = labelPrize.Get()) {
        prize->SetText(RowText::N0(gift.nPrize));
        prize->color = gift.bUnitChip ? Global::COLOR_CHIP : Global::COLOR_MINE;
    }
    if (engine::ui::Sprite* unit = sprUnit.Get())
        unit->SetSpriteName(gift.bUnitChip ? "Unit_Chip" : "Unit_Mileage");

    SetText(labelExpire, ValidityText(gift.nValidMin));
    // The three conditions exclude each other and cover every case, so exactly one object is asked
    // to show; a received gift never counts as expired, and 0 minutes left does.
    Show(objReceived, gift.bReceived);
    Show(objExpired, !gift.bReceived && gift.nValidMin < 1);
    Show(objReceiveBtn, !gift.bReceived && gift.nValidMin > 0);
}

void GiftSlot::SetReceived() {
    Show(objReceived, true);
    Show(objExpired, false);
    Show(objReceiveBtn, false);
}
