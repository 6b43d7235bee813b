/*
 * Fills one history row from a settled day's result. InitSet writes the packet's fields into the
 * linked labels, and the date first goes through LocalDay, which shifts it from UTC to local time
 * and yields an empty text when it can't be read.
 */
#include "panels/mate/MateSlot.h"

#include <fmt/format.h>

#include "foundation/TableManager.h"
#include "panels/kit/RowText.h"
#include "panels/kit/UtcDate.h"
#include "platform/core/GameObject.h"
#include "table/SceneRefs.h"

using namespace table_refs;

engine::ComponentKind MateSlot::Kind() {
    return engine::ComponentKind::Of<MateSlot>("MateSlot")
        .Link("labelDate", &MateSlot::labelDate)
        .Link("labelBlock", &MateSlot::labelBlock)
        .Link("labelCount", &MateSlot::labelCount)
        .Link("labelPrize", &MateSlot::labelPrize)
        .Link("labelWinner", &MateSlot::labelWinner)
        .Link("labelWinnerCount", &MateSlot::labelWinnerCount)
        .Link("labelWinnerBet", &MateSlot::labelWinnerBet)
        .Link("labelUserCnt", &MateSlot::labelUserCnt);
}

// The offset is added before the time is cut to a day, so the date can move across midnight, a
// month or a year. For example, 20:00 UTC on 31 March with an offset of 32400 s is 05:00 on 1
// April and gives "04-01".
std::string MateSlot::LocalDay(const std::string& szDate, std::chrono::system_clock::time_point nowUtc,
                               long localOffsetSeconds) {
    const auto utc = UtcDate::Read(szDate, nowUtc);
    if (!utc) return "";
    const auto local = *utc + std::chrono::seconds(localOffsetSeconds);
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(local)};
    return fmt::format("{:02}-{:02}", static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
}

void MateSlot::InitSet(const pktMate_Result& pkt, std::chrono::system_clock::time_point nowUtc,
                       long localOffsetSeconds) {
    const std::string day = LocalDay(pkt.szDate, nowUtc, localOffsetSeconds);
    SetText(labelDate, day);
    // An unreadable date blanks the label, but the row object keeps the name it had.
    if (!day.empty()) gameObject().SetName(day);
    SetText(labelBlock, TableManager::instance()->GetTbBlockExp(pkt.nBlockNo));
    SetText(labelCount, RowText::N0(pkt.nCount));
    SetText(labelPrize, RowText::N0(pkt.nPrize));
    // Another player's name, shown as typed.
    SetText(labelWinner, RowText::PlayerText(pkt.szWinner));
    SetText(labelWinnerCount, RowText::N0(pkt.nWinnerCount));
    SetText(labelWinnerBet, RowText::N0(pkt.nWinnerBet));
    SetText(labelUserCnt, RowText::N0(pkt.nUserCnt));
}
