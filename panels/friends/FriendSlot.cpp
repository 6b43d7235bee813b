/*
 * Turns one friend packet into the texts and the mark of a list row. The caller passes the number
 * and the current time, so the row reads no clock and Status depends on its arguments alone.
 */
#include "panels/friends/FriendSlot.h"

#include <fmt/format.h>

#include "panels/kit/RowText.h"
#include "panels/kit/UtcDate.h"
#include "platform/core/GameObject.h"

engine::ComponentKind FriendSlot::Kind() {
    return engine::ComponentKind::Of<FriendSlot>("FriendSlot")
        .Link("labelNo", &FriendSlot::labelNo)
        .Link("labelName", &FriendSlot::labelName)
        .Link("labelStatus", &FriendSlot::labelStatus)
        .Link("objMentorMark", &FriendSlot::objMentorMark)
        .Link("objBgBtn", &FriendSlot::objBgBtn);
}

std::string FriendSlot::Status(std::string_view szLastLogout, std::chrono::system_clock::time_point utcNow) {
    using namespace std::chrono;
    // Tested before the date is read, so an empty text means online and not an unreadable date.
    if (szLastLogout.size() < 5) return "Online";
    const std::optional<system_clock::time_point> logout = UtcDate::Read(szLastLogout, utcNow);
    if (!logout) return "Offline";
    // A logout later than utcNow counts as no time at all and shows "0h ago".
    const auto span = utcNow > *logout ? utcNow - *logout : system_clock::duration::zero();
    const auto hourCount = duration_cast<hours>(span).count();
    // Whole units are cut, not rounded: 49 hours give 2 days and "2d ago", and 59 days give "1mo
    // ago".
    const auto dayCount = hourCount / 24;
    if (dayCount < 1) return fmt::format("{0}h ago", hourCount);
    if (dayCount < 30) return fmt::format("{0}d ago", dayCount);
    return fmt::format("{0}mo ago", dayCount / 30);
}

void FriendSlot::InitSet(const pktFriend& pFriend, int nNo, std::chrono::system_clock::time_point utcNow) {
    if (auto* label = labelName.Get()) label->SetText(RowText::Name(pFriend.szName));
    if (engine::GameObject* mark = objMentorMark.Get()) mark->SetActive(pFriend.eType == kMentorType);
    if (auto* label = labelNo.Get()) label->SetText(std::to_string(nNo));
    if (auto* label = labelStatus.Get()) label->SetText(Status(pFriend.szLastLogout, utcNow));
}
