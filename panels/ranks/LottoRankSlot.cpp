/*
 * Fills one lotto row from a ranking packet. InitSet binds the labels, writes rank, name and
 * prize, then reads the date once and uses its age for both the text form and the brightness.
 */
#include "panels/ranks/LottoRankSlot.h"

#include <chrono>

#include "foundation/DataManager.h"
#include "panels/kit/RowText.h"
#include "panels/ranks/RankDate.h"
#include "platform/core/World.h"
#include "table/SceneRefs.h"

using namespace table_refs;

void LottoRankSlot::Bind() {
    engine::GameObject& root = gameObject();
    if (!labelRank) labelRank = ComponentAt<engine::ui::Label>(root, "Rank");
    if (!labelName) labelName = ComponentAt<engine::ui::Label>(root, "Name");
    if (!labelPrize) labelPrize = ComponentAt<engine::ui::Label>(root, "Prize");
    if (!labelDate) labelDate = ComponentAt<engine::ui::Label>(root, "Date");
}

void LottoRankSlot::InitSet(const pktLottoRank& pRank, int nIndex) {
    using namespace std::chrono;
    Bind();
    const std::string& nickname = DataManager::instance()->USER_NICKNAME;
    SetText(labelRank, std::to_string(pRank.nRank));
    SetText(labelName, RowText::Name(pRank.szName));
    if (engine::ui::Label* name = labelName.Get()) name->color = RowText::NameColour(pRank.szName, nickname);
    SetText(labelPrize, RowText::N0(pRank.nPrize));

    // The null check guards the age; an unreadable date goes on to ShowOn, which writes a dash. A
    // win ten days old shows month and day, dim on list 1 and bright on others.
    const auto date = RankDate::Read(pRank.szDate, world().clock());
    RankDate::ShowOn(labelDate.Get(), date, date && date->age < days{1}, nIndex == 1 ? days{7} : days{30});
}
