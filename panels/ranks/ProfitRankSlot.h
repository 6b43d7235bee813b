#pragma once
// ProfitRankSlot: one row of the profit board (template "Panels/ProfitRankSlot": Rank, Name,
// Stage, Profit). A player sees the rank and profit only of rows in profit and another player's
// stage count only below 10,000; an operator sees every value.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"
#include "wire/packets/RankingPackets.h"

class ProfitRankSlot : public engine::Component {
public:
    static constexpr int kStageShownBelow = 10000;

    engine::Handle<engine::ui::Label> labelRank;
    engine::Handle<engine::ui::Label> labelName;
    engine::Handle<engine::ui::Label> labelStageCnt;
    engine::Handle<engine::ui::Label> labelProfit;

    void Awake() override { Bind(); }
    // `bMine`: the board's own row (the player's stage count always shows there).
    void InitSet(const pktProfitRank& pRank, bool bMine = false);

private:
    void Bind();
};
