#pragma once
// EventRankSlot: the body the event boards' rows share (DailyJackpotSlot, WeeklyMineSlot,
// MonthlyMentorSlot, MentorRankSlot): rank, name, points and prize labels, filled with the row
// text forms. A rank of 0 or less shows "-"; the name is shortened and escaped, in cyan when it is
// the player's own; masked points keep only their first digit ("1,xxx,xxx").
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Label.h"

class EventRankSlot : public engine::Component {
public:
    engine::Handle<engine::ui::Label> labelRank;
    engine::Handle<engine::ui::Label> labelName;
    // Named "labelScore" or "labelPoint" by the row kinds.
    engine::Handle<engine::ui::Label> labelPoint;
    // Named "labelPrize" or "labelReward".
    engine::Handle<engine::ui::Label> labelPrize;

    // Adds the four labels to a row kind under the names that kind gives them.
    static engine::ComponentKind& Bind(engine::ComponentKind& kind, const char* pointName,
                                       const char* prizeName);

protected:
    struct Row {
        int nRank = 0;
        std::string_view szName;
        std::int64_t nPoint = 0;
        std::int64_t nPrize = 0;
    };
    // bShortName: the name is shortened (every board row); bMask: the points are masked.
    void Fill(const Row& row, bool bShortName, bool bMask);
};
