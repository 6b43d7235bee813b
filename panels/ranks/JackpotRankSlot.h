#pragma once
// JackpotRankSlot: one row of the jackpot board (template "Panels/JackpotRankSlot": Rank, Name,
// Betting, Reward, Date). The date shows the win's local time of day on the daily board and its
// month and day on the monthly and yearly boards, bright while the win is recent for the period.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"
#include "wire/packets/RankingPackets.h"
#include "wire/packets/WireEnums.h"

class JackpotRankSlot : public engine::Component {
public:
    engine::Handle<engine::ui::Label> labelRank;
    engine::Handle<engine::ui::Label> labelName;
    engine::Handle<engine::ui::Label> labelBetting;
    engine::Handle<engine::ui::Label> labelReward;
    engine::Handle<engine::ui::Label> labelDate;

    void Awake() override { Bind(); }
    void InitSet(const pktJackpotRank& pRank, PeriodType eType);

private:
    void Bind();
};
