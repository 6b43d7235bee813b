#pragma once
// Ranker_Slot: one row of a ranker list (the template "RankShowSlot": Rank, Name, Score, Stage,
// Fail). The ranking show fills it in its show form: the rank as a plain number, the full name
// (in cyan for the player's own row), the prize in the stage column and the score, with no
// dimming. Names come from other players and are shown literally (their markup escaped).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"
#include "wire/packets/RankerPackets.h"

class Ranker_Slot : public engine::Component {
public:
    engine::Handle<engine::ui::Label> labelRank;
    engine::Handle<engine::ui::Label> labelName;
    engine::Handle<engine::ui::Label> labelScore;
    engine::Handle<engine::ui::Label> labelStageCnt;
    engine::Handle<engine::GameObject> objFail;

    void Awake() override;

    // The show form of a row of ranker kind `eType`.
    void InitSet_Show(const pktRanker& pRank, int eType);

    // Kind 1 scores are hundredths shown "0.00"; other kinds show the score with "N0".
    static std::string ScoreText(int eType, int nScore);

private:
    void Bind();
};
