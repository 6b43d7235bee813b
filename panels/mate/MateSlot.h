#pragma once
// MateSlot: one settled mate day in the mate panel's history (template "Panels/MateSlot"): its
// local date "MM-dd" (the row object takes it as its name), the block, how often it won, the
// pool, the winner with the winner's count and stake, and the number of players.
#include <chrono>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Label.h"
#include "wire/packets/MatePackets.h"

class MateSlot : public engine::Component {
public:
    using LabelRef = engine::Handle<engine::ui::Label>;

    LabelRef labelDate;
    LabelRef labelBlock;
    LabelRef labelCount;
    LabelRef labelPrize;
    LabelRef labelWinner;
    LabelRef labelWinnerCount;
    LabelRef labelWinnerBet;
    LabelRef labelUserCnt;

    static engine::ComponentKind Kind();

    // nowUtc supplies what a date text leaves out; localOffsetSeconds turns UTC into local time.
    void InitSet(const pktMate_Result& pkt, std::chrono::system_clock::time_point nowUtc,
                 long localOffsetSeconds);

    // "MM-dd" of the server's date text in local time; empty when the text is no date.
    static std::string LocalDay(const std::string& szDate, std::chrono::system_clock::time_point nowUtc,
                                long localOffsetSeconds);
};
