/*
 * Enters the six component classes of the lotto and ranker shows in the component registry, each
 * under its class name as text. LottoWinner and RankShower_List also expose members by name, while
 * the other four are registered by name alone.
 */
#include "table/ShowKinds.h"

#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Label.h"
#include "table/LottoBall.h"
#include "table/LottoGoal.h"
#include "table/LottoWinner.h"
#include "table/RankShower_List.h"
#include "table/Ranker_Slot.h"
#include "table/ShowPanel.h"

void RegisterShowKinds() {
    using engine::ComponentKind;
    using engine::ComponentRegistry;
    ComponentRegistry::Register(ComponentKind::Of<ShowPanel>("ShowPanel"));
    ComponentRegistry::Register(ComponentKind::Of<LottoBall>("LottoBall"));
    ComponentRegistry::Register(ComponentKind::Of<LottoGoal>("LottoGoal"));
    // The quoted names are plain strings that the compiler does not check against the members
    // beside them, so a renamed member needs its string considered separately.
    ComponentRegistry::Register(ComponentKind::Of<LottoWinner>("LottoWinner")
                                    .Field("pfSlot", &LottoWinner::pfSlot)
                                    .Link("wrapH", &LottoWinner::wrapH));
    ComponentRegistry::Register(ComponentKind::Of<RankShower_List>("RankShower_List")
                                    .Field("pfSlot", &RankShower_List::pfSlot)
                                    .Link("scrollView", &RankShower_List::scrollView)
                                    .Link("grid", &RankShower_List::grid)
                                    .Link("labelPrize", &RankShower_List::labelPrize));
    ComponentRegistry::Register(ComponentKind::Of<Ranker_Slot>("Ranker_Slot"));
}
