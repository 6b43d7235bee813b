/*
 * Turns one kind's answer into widgets: the pool text, a row object per record under the grid, and
 * the player's own row. UpdateInfo stores the kind before it draws, and Clear and the reset button
 * read that stored kind later, so a reset goes to the kind last shown. An empty handle to a label,
 * own row or button is skipped.
 */
#include "panels/ranks/Ranker_List.h"

#include "foundation/CommonManager.h"
#include "foundation/DataManager.h"
#include "foundation/NumberText.h"
#include "panels/ranks/RankRows.h"
#include "platform/ui/Button.h"
#include "table/LobbyManager.h"
#include "table/Ranker_Slot.h"

engine::ComponentKind Ranker_List::Kind() {
    return engine::ComponentKind::Of<Ranker_List>("Ranker_List")
        .Field("pfSlot", &Ranker_List::pfSlot)
        .Link("scrollView", &Ranker_List::scrollView)
        .Link("grid", &Ranker_List::grid)
        .Link("labelPrize", &Ranker_List::labelPrize)
        .Link("mySlot", &Ranker_List::mySlot)
        .Link("objResetBtn", &Ranker_List::objResetBtn)
        .Link("objAutoReset", &Ranker_List::objAutoReset);
}

void Ranker_List::Awake() {
    if (engine::GameObject* reset = objResetBtn.Get())
        if (auto* button = reset->GetComponent<engine::ui::Button>())
            button->onClick.Add([self = engine::Handle<Ranker_List>(this)] {
                // The click holds a handle instead of `this`, so one that outlives the list finds
                // nothing to call.
                if (Ranker_List* me = self.Get()) me->OnClickMyRankInit();
            });
}

void Ranker_List::UpdateInfo(const pktRankerList& list, int nPlaceKind) {
    // The kind picks the score's form and the record a reset clears, so it must be one of the two.
    m_eType = list.eType == 1 || list.eType == 2 ? list.eType : nPlaceKind;
    if (engine::ui::Label* prize = labelPrize.Get()) prize->SetText(NumberText::N0(list.nTotalPrize));
    const int eType = m_eType, nMinStage = list.nMinStage;
    RankRows::Rebuild<Ranker_Slot>(
        m_rows, grid.Get(), pfSlot, list.pRanks,
        [&](Ranker_Slot& slot, const pktRanker& row) { slot.InitSet_Ranker(&row, eType, nMinStage); });
    // Started only while the list is active; a list filled while hidden gets no scroll reset.
    if (isActiveAndEnabled()) StartCoroutine(coResetScroll());

    const bool cash = DataManager::instance()->IS_CASH_USER();
    if (Ranker_Slot* mine = mySlot.Get()) {
        mine->gameObject().SetActive(cash);
        // An answer without an own record passes null, the same call with which Clear blanks the
        // row.
        mine->InitSet_Ranker(list.pMyRank ? &*list.pMyRank : nullptr, eType, nMinStage);
    }
    if (engine::GameObject* reset = objResetBtn.Get()) reset->SetActive(cash);
}

void Ranker_List::Clear() {
    if (engine::ui::Label* prize = labelPrize.Get()) prize->SetText("-");
    m_rows.Clear();
    if (engine::ui::Grid* rows = grid.Get()) rows->Reposition();
    if (Ranker_Slot* mine = mySlot.Get()) mine->InitSet_Ranker(nullptr, m_eType, 0);
    // Hidden until the next UpdateInfo, which decides again by the player's kind.
    if (engine::GameObject* reset = objResetBtn.Get()) reset->SetActive(false);
}

void Ranker_List::OnClickMyRankInit() {
    LobbyManager* lobby = LobbyManager::Find();
    // The message says the records are gone: it is shown only when they were.
    if (!lobby || !lobby->ResetRankerData(m_eType)) return;
    CommonManager::StatusBar(kResetDone, kResetDoneSeconds);
}

void Ranker_List::UpdateResetBtn(bool bShow) {
    if (engine::GameObject* mark = objAutoReset.Get()) mark->SetActive(bShow);
}

engine::Routine Ranker_List::coResetScroll() {
    // The view is looked up after the wait, so one destroyed in that frame is skipped.
    co_await engine::NextFrame{};
    if (engine::ui::ScrollView* view = scrollView.Get()) view->ResetPosition();
}
