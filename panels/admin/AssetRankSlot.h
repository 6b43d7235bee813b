#pragma once
// AssetRankSlot: one player of the operators' asset ranking (template "Panels/AssetRankSlot"),
// named by its rank: rank, name (shortened and escaped), stage count, profit in its colour,
// chips, Mine, items, country and the online mark.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Label.h"
#include "wire/packets/RankingPackets.h"

class AssetRankSlot : public engine::Component {
public:
    engine::Handle<engine::ui::Label> labelRank;
    engine::Handle<engine::ui::Label> labelName;
    engine::Handle<engine::ui::Label> labelStageCnt;
    engine::Handle<engine::ui::Label> labelProfit;
    engine::Handle<engine::ui::Label> labelChip;
    engine::Handle<engine::ui::Label> labelMine;
    engine::Handle<engine::ui::Label> labelItem;
    engine::Handle<engine::ui::Label> labelCountry;
    engine::Handle<engine::GameObject> objLive;

    static engine::ComponentKind Kind();

    void InitSet(const pktAdminAssetRank& row);

    // "[FFFFFF]+1,234[-]" for a gain, "[FF7D00]-500[-]" (and "[FF7D00]0[-]") otherwise.
    static std::string ProfitText(std::int64_t nProfit);
};
