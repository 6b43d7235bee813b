#pragma once
// GiftSlot: one row of the mailbox (template "Panels/GiftSlot"), named by its gift's serial. It
// shows the gift's date in local time, its icon by type, the sender (escaped: another player's
// name), the amount in the colour of its currency, the validity left, and one of the receive
// button, the expired mark or the received mark. GiftPanel makes and fills the rows and keeps
// them for its next answers, so InitSet sets every part a row shows.
#include <array>
#include <chrono>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "wire/packets/GiftPackets.h"

class GiftSlot : public engine::Component {
public:
    // One icon per gift type 1 to 14 (the sprite is ICONS[eType - 1]).
    static constexpr std::array<const char*, 14> ICONS{
        "Icon_BonusM",    "Icon_Rank",      "Icon_Attendance", "Icon_Lotto",   "Icon_Mission",
        "Icon_EventRank", "Icon_EventRank", "Icon_CheckM",     "Icon_Ton",     "Icon_LuckyBag",
        "Icon_Reward",    "Icon_Welcome",   "Icon_Invite",     "Icon_SendChip"};
    static constexpr const char* kIconFallback = "Icon_EventRank";

    engine::Handle<engine::ui::Label> labelDate;
    engine::Handle<engine::ui::Label> labelPrize;
    engine::Handle<engine::ui::Sprite> sprType;
    engine::Handle<engine::ui::Label> labelExpire;
    engine::Handle<engine::ui::Sprite> sprUnit;
    engine::Handle<engine::GameObject> objReceiveBtn;
    engine::Handle<engine::GameObject> objExpired;
    engine::Handle<engine::GameObject> objReceived;
    engine::Handle<engine::ui::Label> labelSender;

    static engine::ComponentKind Kind();

    // Fills the row; `now` gives the year the server's date text may leave out.
    void InitSet(const pktGift& gift, std::chrono::system_clock::time_point now, long localOffsetSeconds);
    // The received mark replaces the button and the expired mark.
    void SetReceived();

    int serial() const { return m_nSn; }

    // The icon of a gift type; types outside 1 to 14 share the event icon.
    static const char* IconOf(GiftType type);
    // The validity left: "{h}h {m}m" below two whole days (the hours count the days), else
    // "{d}d {h}h". A negative value reads as nothing left.
    static std::string ValidityText(int nValidMin);

private:
    int m_nSn = 0;
};
