// The events panels' kinds and templates (see panels/PanelKinds.h).
#include "panels/PanelKinds.h"
#include "panels/events/DailyJackpotSlot.h"
#include "panels/events/EventRanksPanel.h"
#include "panels/events/MentorRankSlot.h"
#include "panels/events/MonthlyMentorSlot.h"
#include "panels/events/WeeklyMineSlot.h"

// MentorRankSlot's kind is listed while no template of that name is, so the first two lists need
// not match one for one. EventRanksPanel's template stands in both template lists.
PanelGroup EventsPanels() {
    return {{&DailyJackpotSlot::Kind, &WeeklyMineSlot::Kind, &MonthlyMentorSlot::Kind, &MentorRankSlot::Kind,
             &EventRanksPanel::Kind},
            {"Panels/DailyJackpotSlot", "Panels/WeeklyMineSlot", "Panels/MonthlyMentorSlot",
             "Panels/EventRanksPanel"},
            {"Panels/EventRanksPanel"}};
}
