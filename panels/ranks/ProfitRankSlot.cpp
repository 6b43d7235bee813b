/*
 * Fills one profit row, masking values by who is looking. InitSet works out two separate
 * conditions, one for rank and profit and one for the stage count, and writes a dash or dashes
 * where a condition fails.
 */
#include "panels/ranks/ProfitRankSlot.h"

#include "foundation/DataManager.h"
#include "panels/kit/RoleGate.h"
#include "panels/kit/RowText.h"
#include "table/SceneRefs.h"

using namespace table_refs;

void ProfitRankSlot::Bind() {
    engine::GameObject& root = gameObject();
    if (!labelRank) labelRank = ComponentAt<engine::ui::Label>(root, "Rank");
    if (!labelName) labelName = ComponentAt<engine::ui::Label>(root, "Name");
    if (!labelStageCnt) labelStageCnt = ComponentAt<engine::ui::Label>(root, "Stage");
    if (!labelProfit) labelProfit = ComponentAt<engine::ui::Label>(root, "Profit");
}

void ProfitRankSlot::InitSet(const pktProfitRank& pRank, bool bMine) {
    Bind();
    const std::string& nickname = DataManager::instance()->USER_NICKNAME;
    const bool admin = RoleGate::Admin();
    const bool inProfit = pRank.nProfit > 0 || admin;
    // A row bearing the player's own nickname counts as theirs even if the caller didn't say so.
    // This opens only the stage count: their rank and profit still show "-" at zero or negative
    // profit unless they are an operator.
    bMine = bMine || pRank.szName == nickname;
    SetText(labelRank, inProfit ? std::to_string(pRank.nRank) : std::string("-"));
    SetText(labelName, RowText::Name(pRank.szName));
    if (engine::ui::Label* name = labelName.Get()) name->color = RowText::NameColour(pRank.szName, nickname);
    // Another player's 9,999 is shown, 10,000 is masked.
    SetText(labelStageCnt, pRank.nStageCnt < kStageShownBelow || bMine || admin ? RowText::N0(pRank.nStageCnt)
                                                                                : std::string("------"));
    SetText(labelProfit, inProfit ? RowText::N0(pRank.nProfit) : std::string("-"));
}
