#pragma once
// Ranker_Slot: one row of a ranker list (the template "RankShowSlot": Rank, Name, Score, Stage,
// Fail). The ranking show fills it in its show form: the rank as a plain number, the full name
// (in cyan for the player's own row), the prize in the stage column and the score, with no
// dimming. The ranker panel's lists fill it in the list form: "-" for an unranked row, the short
// name, the stage count, and the labels dimmed where the row does not count yet. Names come from
// other players and are shown literally (their markup escaped).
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
    // The list form of a row of kind `eType` in a list whose rows count from `nMinStage` stages.
    // No row, or a row without a name, blanks the slot (no template text is left showing).
    void InitSet_Ranker(const pktRanker* pRank, int eType, int nMinStage);

    // Kind 1 scores are hundredths shown "0.00"; other kinds show the score with "N0".
    static std::string ScoreText(int eType, int nScore);

private:
    void Bind();
};
