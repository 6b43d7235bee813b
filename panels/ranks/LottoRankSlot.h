#pragma once
// LottoRankSlot: one row of the lotto winners' board (template "Panels/LottoRankSlot": Rank,
// Name, Prize, Date). The date shows the time of day for a win of the last day, else its month
// and day; it is bright while the win is recent for the list (30 days, or 7 on the monthly list).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"
#include "wire/packets/RankingPackets.h"

class LottoRankSlot : public engine::Component {
public:
    engine::Handle<engine::ui::Label> labelRank;
    engine::Handle<engine::ui::Label> labelName;
    engine::Handle<engine::ui::Label> labelPrize;
    engine::Handle<engine::ui::Label> labelDate;

    void Awake() override { Bind(); }
    // `nIndex`: the lotto list (1 the monthly one).
    void InitSet(const pktLottoRank& pRank, int nIndex);

private:
    void Bind();
};
