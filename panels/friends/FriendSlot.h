#pragma once
// FriendSlot: one row of the friend list (template "Panels/FriendSlot"): the number, the name
// (escaped: it is another player's), the online state and the mentor's mark. The panel binds the
// row's button (objBgBtn), which makes the friend the receiver of a chip sending.
#include <chrono>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Label.h"
#include "wire/packets/FriendPackets.h"

class FriendSlot : public engine::Component {
public:
    static constexpr int kMentorType = 2;

    engine::Handle<engine::ui::Label> labelNo;
    engine::Handle<engine::ui::Label> labelName;
    engine::Handle<engine::ui::Label> labelStatus;
    engine::Handle<engine::GameObject> objMentorMark;
    engine::Handle<engine::GameObject> objBgBtn;

    static engine::ComponentKind Kind();

    void InitSet(const pktFriend& pFriend, int nNo, std::chrono::system_clock::time_point utcNow);

    // "Online" for a logout text under 5 characters, "Offline" for one that is no date, else the
    // time since the logout (UTC), never negative: "{0}h ago" under a day, "{0}d ago" under 30
    // days, then "{0}mo ago" with the whole days divided by 30.
    static std::string Status(std::string_view szLastLogout, std::chrono::system_clock::time_point utcNow);
};
