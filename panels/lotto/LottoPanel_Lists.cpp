// The lotto panel's two lists from the server: the buyers of the current draw and the history of
// the last draws.
#include <algorithm>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/ServerList.h"
#include "link/WebSocketManager.h"
#include "panels/kit/RowText.h"
#include "panels/lotto/LottoHistorySlot.h"
#include "panels/lotto/LottoPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "table/SceneRefs.h"

using table_refs::Show;

namespace {

engine::Routine coResetScroll(engine::Handle<engine::ui::ScrollView> view) {
    co_await engine::NextFrame{};
    if (engine::ui::ScrollView* v = view.Get()) v->ResetPosition();
}

} // namespace

// --- the buyers ---

void LottoPanel::OnClickBuyerPanelOpen() {
    if (Shown(m_Buyer.objRoot)) {
        OnClickBuyerPanelClose();
        return;
    }
    Show(m_Buyer.objRoot, true);
    const auto ticket = m_Request.Ask();
    WebSocketManager::instance()->Request_LottoBuyerList(
        [self = engine::Handle<LottoPanel>(this), ticket](const std::optional<pktLottoBuyerListAck>& ack) {
            LottoPanel* me = self.Get();
            if (!me || !me->m_Request.IsCurrent(ticket)) return;
            // No buyer array in the answer: the list is emptied, the last buyers held stay. An
            // empty array is the server's list and is kept.
            if (!ack || !ack->pBuyers) {
                if (engine::ui::TextList* list = me->m_Buyer.tlBuyer.Get()) list->Clear();
                return;
            }
            me->m_pBuyers = *ack->pBuyers;
            me->DrawBuyers();
        });
}

void LottoPanel::OnClickBuyerPanelClose() {
    Show(m_Buyer.objRoot, false);
}

// A buyer's ticket count is shown only to a player holding as many tickets, or to an operator.
void LottoPanel::DrawBuyers() {
    engine::ui::TextList* list = m_Buyer.tlBuyer.Get();
    if (!list) return;
    const DataManager& data = *DataManager::instance();
    list->Clear();
    const std::size_t count = ServerList::Shown(m_pBuyers.size(), "LottoPanel buyers");
    for (std::size_t i = 0; i < count; ++i) {
        const pktLottoBuyer& buyer = m_pBuyers[i];
        const bool shown =
            static_cast<long long>(data.nLottosList.size()) >= buyer.nCount || data.IS_ADMIN_USER();
        list->Add(fmt::format("{0} x {1}", RowText::Name(buyer.szName),
                              shown ? std::to_string(buyer.nCount) : "?"));
    }
    if (engine::ui::ScrollView* view = m_buyerScroll.Get()) view->ResetPosition();
}

// --- the history ---

void LottoPanel::OnToggleHistory(bool bOn) {
    // The tab shows the history in place of the tickets held.
    Show(objHistory, bOn);
    Show(objPapers, !bOn);
    if (!bOn) return;
    OnClickBuyerPanelClose();
    const auto ticket = m_Request.Ask();
    WebSocketManager::instance()->Send_LottoHistoryReq(
        [self = engine::Handle<LottoPanel>(this), ticket](const std::optional<pktLotto_HistoryAck>& ack) {
            LottoPanel* me = self.Get();
            if (!me || !me->m_Request.IsCurrent(ticket)) return;
            me->OnHistory(ack.value_or(pktLotto_HistoryAck{}));
        });
}

void LottoPanel::OnHistory(const pktLotto_HistoryAck& ack) {
    engine::ui::Grid* grid = m_History.grid.Get();
    if (!grid) return;
    m_History.rows.Clear();
    const std::size_t count = ServerList::Shown(ack.pRounds.size(), "LottoPanel history");
    for (std::size_t i = 0; i < count; ++i) {
        const pktLotto_Result& round = ack.pRounds[i];
        LottoHistorySlot* slot = m_History.rows.Add(m_History.pfSlot, *grid, std::to_string(round.nRound));
        if (!slot) break;
        const bool won = std::find(ack.nMyWinRounds.begin(), ack.nMyWinRounds.end(), round.nRound) !=
                         ack.nMyWinRounds.end();
        slot->InitSet(round, won);
    }
    grid->Reposition();
    if (isActiveAndEnabled()) StartCoroutine(coResetScroll(m_History.scrollView));
}
