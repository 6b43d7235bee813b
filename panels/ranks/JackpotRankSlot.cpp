/*
 * Fills one board row from a ranking entry, in a ranked form or, for rank 0, a form that carries
 * only a name. InitSet binds the labels first, so it does not depend on Awake having run. Both
 * forms then write all five labels, so a reused row keeps no text from its previous entry.
 */
#include "panels/ranks/JackpotRankSlot.h"

#include <chrono>

#include "foundation/DataManager.h"
#include "panels/kit/RowText.h"
#include "panels/ranks/RankDate.h"
#include "platform/core/World.h"
#include "table/SceneRefs.h"

using namespace table_refs;

// Looks up only the handles that are still empty, so labels already set stay and repeated calls do
// little.
void JackpotRankSlot::Bind() {
    engine::GameObject& root = gameObject();
    if (!labelRank) labelRank = ComponentAt<engine::ui::Label>(root, "Rank");
    if (!labelName) labelName = ComponentAt<engine::ui::Label>(root, "Name");
    if (!labelBetting) labelBetting = ComponentAt<engine::ui::Label>(root, "Betting");
    if (!labelReward) labelReward = ComponentAt<engine::ui::Label>(root, "Reward");
    if (!labelDate) labelDate = ComponentAt<engine::ui::Label>(root, "Date");
}

void JackpotRankSlot::InitSet(const pktJackpotRank& pRank, PeriodType eType) {
    using namespace std::chrono;
    Bind();
    if (pRank.nRank == 0) {
        for (const auto* label : {&labelRank, &labelBetting, &labelReward, &labelDate})
            SetText(*label, "-");
        SetText(labelName, RowText::PlayerText(pRank.szName));
        // As the template has them: the row may have shown a ranked entry before.
        if (engine::ui::Label* name = labelName.Get()) name->color = engine::Color::White();
        if (engine::ui::Label* date = labelDate.Get()) date->SetAlpha(1.0f);
        return;
    }
    const std::string& nickname = DataManager::instance()->USER_NICKNAME;
    SetText(labelRank, std::to_string(pRank.nRank));
    SetText(labelName, RowText::Name(pRank.szName));
    if (engine::ui::Label* name = labelName.Get()) name->color = RowText::NameColour(pRank.szName, nickname);
    SetText(labelBetting, RowText::N0(pRank.nBetting));
    SetText(labelReward, RowText::N0(pRank.nReward));

    // How long a win stays bright: on the monthly board one 6 days old shows at alpha 1 and one 8
    // days old at 0.7. Periods other than daily and monthly get 30 days.
    const seconds recent = eType == PeriodType::Daily     ? hours{8}
                           : eType == PeriodType::Monthly ? days{7}
                                                          : days{30};
    RankDate::ShowOn(labelDate.Get(), RankDate::Read(pRank.szDate, world().clock()),
                     eType == PeriodType::Daily, recent);
}
