/*
 * Fills one ranker row's labels from a packet, in a show form or a list form. Both forms first
 * call Bind, which looks up by child name whatever labels are not linked yet, so a row can be
 * filled before its Awake has run. A row may be filled more than once, so each form overwrites the
 * text left by the last fill.
 */
#include "table/Ranker_Slot.h"

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/NumberText.h"
#include "platform/ui/Markup.h"
#include "table/SceneRefs.h"

using namespace table_refs;

void Ranker_Slot::Awake() {
    Bind();
}

void Ranker_Slot::Bind() {
    engine::GameObject& root = gameObject();
    if (!labelRank) labelRank = ComponentAt<engine::ui::Label>(root, "Rank");
    if (!labelName) labelName = ComponentAt<engine::ui::Label>(root, "Name");
    if (!labelScore) labelScore = ComponentAt<engine::ui::Label>(root, "Score");
    if (!labelStageCnt) labelStageCnt = ComponentAt<engine::ui::Label>(root, "Stage");
    if (!objFail) objFail = ObjectAt(root, "Fail");
}

void Ranker_Slot::InitSet_Show(const pktRanker& pRank, int eType) {
    Bind();
    Show(objFail, false);
    SetText(labelRank, std::to_string(pRank.nRank));
    SetText(labelName, engine::ui::EscapeMarkup(pRank.szName));
    if (engine::ui::Label* name = labelName.Get())
        name->color = pRank.szName == DataManager::instance()->USER_NICKNAME ? engine::Color{0, 1, 1, 1}
                                                                             : engine::Color::White();
    SetText(labelStageCnt, std::to_string(pRank.nPrize));
    SetText(labelScore, ScoreText(eType, pRank.nScore));
    // Undoes any dimming a list-form fill left on the labels.
    for (const auto* label : {&labelRank, &labelName, &labelScore, &labelStageCnt})
        if (engine::ui::Label* l = label->Get()) l->SetAlpha(1.0f);
}

// Score, stage count and name are dimmed separately, each on its own test: with nMinStage 3, a row
// of 2 stages has its stage label at 0.7 alpha even if its score stays bright.
void Ranker_Slot::InitSet_Ranker(const pktRanker* pRank, int eType, int nMinStage) {
    Bind();
    const auto alpha = [](const engine::Handle<engine::ui::Label>& label, bool bright) {
        if (engine::ui::Label* l = label.Get()) l->SetAlpha(bright ? 1.0f : 0.7f);
    };
    if (!pRank || pRank->szName.empty()) {
        for (const auto* label : {&labelRank, &labelName, &labelScore, &labelStageCnt}) {
            SetText(*label, "");
            alpha(*label, true);
        }
        return;
    }
    const DataManager& data = *DataManager::instance();
    SetText(labelRank, pRank->nRank <= 0 ? std::string("-") : std::to_string(pRank->nRank));
    SetText(labelName, engine::ui::EscapeMarkup(DataManager::GetShortName(pRank->szName)));
    // Compared by the full name, since the label holds a shortened and escaped one.
    if (engine::ui::Label* name = labelName.Get())
        name->color =
            pRank->szName == data.USER_NICKNAME ? engine::Color{0, 1, 1, 1} : engine::Color::White();
    SetText(labelStageCnt, std::to_string(pRank->nStageCnt));
    SetText(labelScore, ScoreText(eType, pRank->nScore));
    alpha(labelScore, data.ValidRankerScore(eType, pRank->nScore));
    alpha(labelStageCnt, pRank->nStageCnt >= nMinStage);
    alpha(labelName, pRank->bValid);
}

std::string Ranker_Slot::ScoreText(int eType, int nScore) {
    // A kind 1 score of 1234 reads "12.34".
    if (eType == 1) return fmt::format("{:.2f}", static_cast<float>(nScore) / 100.0f);
    return NumberText::N0(nScore);
}
