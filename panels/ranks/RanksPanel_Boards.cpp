// RanksPanel: the three boards, their requests and answers, and the lotto list's paging.
#include <chrono>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "foundation/DataManager.h"
#include "link/WebSocketManager.h"
#include "panels/kit/RoleGate.h"
#include "panels/ranks/JackpotRankSlot.h"
#include "panels/ranks/LottoRankSlot.h"
#include "panels/ranks/ProfitRankSlot.h"
#include "panels/ranks/RankRows.h"
#include "panels/ranks/RanksPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "table/RoomPanel.h"

namespace {

// These are the tab numbers given to CategoryTab and also the board part of a request context: the
// jackpot board with period 2 gives 2 * 10 + 2 = 22, so contexts of different boards cannot meet
// while a variant stays below 10.
constexpr int kProfitBoard = 1, kJackpotBoard = 2, kLottoBoard = 3;
constexpr int kProfitRows = 50, kProfitRowsAdmin = 100;

} // namespace

// --- profit ---

void RanksPanel::LoadProfit() {
    if (engine::GameObject* arrow = m_Profit.transAdminOrder.Get()) arrow->SetActive(RoleGate::Super());
    // The rows go before the request, so the board stays empty, not in its former order, until an
    // answer comes.
    m_Profit.rows.Clear();
    if (engine::ui::Grid* grid = m_Profit.grid.Get()) grid->Reposition();
    WebSocketManager* link = WebSocketManager::Find();
    if (!link) return;
    const RequestContext::Ticket ticket = m_Request.Ask(Context(kProfitBoard, 0));
    link->Request_ProfitRankList(
        RoleGate::Admin() ? kProfitRowsAdmin : kProfitRows, RoleGate::AdminFlag(m_Profit.bReverse),
        [self = engine::Handle<RanksPanel>(this), ticket](const std::optional<pktProfitRankAck>& ack) {
            if (RanksPanel* me = self.Get()) me->OnProfitRank(ticket, ack);
        });
}

void RanksPanel::OnProfitRank(const RequestContext::Ticket& ticket,
                              const std::optional<pktProfitRankAck>& ack) {
    if (!m_Request.IsCurrent(ticket) || !ack) return;
    if (ProfitRankSlot* mine = m_Profit.mySlot.Get()) {
        mine->gameObject().SetActive(RoleGate::Cash());
        if (ack->pMyRank) mine->InitSet(*ack->pMyRank, true);
    }
    RankRows::Rebuild<ProfitRankSlot>(
        m_Profit.rows, m_Profit.grid.Get(), m_Profit.pfSlot, ack->pRanks,
        [](ProfitRankSlot& slot, const pktProfitRank& row) { slot.InitSet(row); });
    ResetScrollNextFrame(m_Profit.scrollView);
}

void RanksPanel::OnClickAdminOrder() {
    if (!RoleGate::Admin()) return;
    if (engine::GameObject* arrow = m_Profit.transAdminOrder.Get()) {
        // The angle is taken from the flag before it flips. On the first click bReverse is false,
        // so the arrow turns to 90 degrees and the flag becomes true; the second click gives 270
        // and false.
        const float degrees = m_Profit.bReverse ? 270.0f : 90.0f;
        arrow->transform.localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    }
    // Must flip before the board is selected again, because LoadProfit reads the flag for its
    // request.
    m_Profit.bReverse = !m_Profit.bReverse;
    CategoryTab(kProfitBoard);
}

// --- jackpot ---

void RanksPanel::LoadJackpot() {
    ResetScrollNextFrame(m_Jackpot.scrollView);
    const PeriodType period = m_Jackpot.eType;
    // A ticket is taken even when the cache can serve the board: the request context then names
    // this period, and an answer still on its way for another one is cached without being drawn.
    const RequestContext::Ticket ticket = m_Request.Ask(Context(kJackpotBoard, static_cast<int>(period)));
    if (!DataManager::instance()->IsNeedDownLoad_JackpotRank(period)) {
        DrawJackpot();
        return;
    }
    WebSocketManager* link = WebSocketManager::Find();
    if (!link) return;
    link->Request_JackpotRankList(
        period, [self = engine::Handle<RanksPanel>(this),
                 asked = JackpotTicket{ticket, period}](const std::optional<pktJackpotRankAck>& ack) {
            if (RanksPanel* me = self.Get()) me->OnJackpotRank(asked, ack);
        });
}

void RanksPanel::OnJackpotRank(const JackpotTicket& asked, const std::optional<pktJackpotRankAck>& ack) {
    if (!ack) return;
    // Cached under the period it was asked for, whatever is on screen now.
    pktJackpotRankAck cached = *ack;
    cached.dtLast = std::chrono::floor<std::chrono::seconds>(world().clock().UtcNow());
    DataManager::instance()->m_mapJackpotRank[asked.eType] = std::move(cached);
    // DrawJackpot reads the period on screen, not the one asked for; a current ticket means the
    // two are the same.
    if (m_Request.IsCurrent(asked.ticket)) DrawJackpot();
}

void RanksPanel::DrawJackpot() {
    // From here on the period toggles are obeyed; before the first draw OnJackpotToggle puts them
    // back.
    m_Jackpot.bReady = true;
    const PeriodType period = m_Jackpot.eType;
    const auto& cache = DataManager::instance()->m_mapJackpotRank;
    const auto it = cache.find(period);
    // Static, so that the reference chosen below stays valid for a period with no cache entry, and
    // the cached rows need no copy.
    static const std::vector<pktJackpotRank> kNone;
    RankRows::Rebuild<JackpotRankSlot>(
        m_Jackpot.rows, m_Jackpot.grid.Get(), m_Jackpot.pfSlot, it == cache.end() ? kNone : it->second.pRanks,
        [period](JackpotRankSlot& slot, const pktJackpotRank& row) { slot.InitSet(row, period); });
    ResetScrollNextFrame(m_Jackpot.scrollView);
}

void RanksPanel::OnJackpotToggle(engine::ui::Toggle& toggle) {
    // A name without a number yields 0, which the range check below refuses like 4 or more.
    const int n = RoomPanel::NumberAfterUnderscore(toggle.gameObject().name(), 0);
    if (!m_Jackpot.bReady || n < 1 || n > 3) {
        // Not drawn yet: the period on screen stays, and so does its toggle.
        const auto current = static_cast<std::size_t>(m_Jackpot.eType);
        if (current < m_Jackpot.tgButtons.size())
            if (engine::ui::Toggle* on = m_Jackpot.tgButtons[current].Get()) on->Set(true, false);
        return;
    }
    // Toggle names count from 1 and the periods from 0: number 3 becomes period 2. The period is
    // set first because LoadJackpot reads it.
    m_Jackpot.eType = static_cast<PeriodType>(n - 1);
    CategoryTab(kJackpotBoard);
}

// --- lotto ---

void RanksPanel::LoadLotto() {
    const int index = m_Lotto.nIndex;
    ResetScrollNextFrame(m_Lotto.scrollView);
    // Rank, cache and pager start over together, before the page is asked: RequestLottoPage takes
    // its starting rank from nLastRanks, and a rank left from the old list would skip the rows
    // just cleared.
    m_Lotto.nLastRanks.at(static_cast<std::size_t>(index)) = 0;
    DataManager::instance()->m_mapLottoRank.at(static_cast<std::size_t>(index)).clear();
    m_LottoPager.Reset();
    m_Request.Ask(Context(kLottoBoard, index));
    RequestLottoPage();
}

void RanksPanel::RequestLottoPage() {
    WebSocketManager* link = WebSocketManager::Find();
    // The link is checked before the pager, so no page counts as asked when it could not be sent.
    if (!link) return;
    const int index = m_Lotto.nIndex;
    const int from = m_Lotto.nLastRanks.at(static_cast<std::size_t>(index));
    // A refusal returns before a new ticket is taken, which leaves the page already under way
    // current.
    if (!m_LottoPager.TryRequest(from, Now())) return;
    const LottoTicket asked{m_Request.Ask(Context(kLottoBoard, index)), index, from};
    link->Request_LottoRankList(from, kLottoPage, index,
                                [self = engine::Handle<RanksPanel>(this),
                                 asked](const std::optional<std::vector<pktLottoRank>>& rows) {
                                    if (RanksPanel* me = self.Get()) me->OnLottoRank(asked, rows);
                                });
}

void RanksPanel::OnLottoRank(const LottoTicket& asked, const std::optional<std::vector<pktLottoRank>>& rows) {
    // A page of another list, or of an earlier opening, is not this list's.
    if (!m_Request.IsCurrent(asked.ticket)) return;
    // An answer without a list changes nothing: that page may be asked again.
    if (!rows) {
        m_LottoPager.Unanswered();
        return;
    }
    // A page already appended (a repeated answer) is not appended again.
    if (!m_LottoPager.Accept(asked.nFromRank)) return;
    std::vector<pktLottoRank>& cache =
        DataManager::instance()->m_mapLottoRank.at(static_cast<std::size_t>(asked.nIndex));
    cache.insert(cache.end(), rows->begin(), rows->end());
    // The last rank held is where the next page starts: after a first page ending at rank 15, the
    // next request passes 15. An empty first page leaves it at 0.
    if (!cache.empty()) m_Lotto.nLastRanks.at(static_cast<std::size_t>(asked.nIndex)) = cache.back().nRank;
    DrawLotto();
}

// Rebuilds from the whole cache, not just the new page, and starts no scroll reset, since a page
// can arrive while the player is at the end of the list.
void RanksPanel::DrawLotto() {
    m_Lotto.bReady = true;
    const int index = m_Lotto.nIndex;
    RankRows::Rebuild<LottoRankSlot>(
        m_Lotto.rows, m_Lotto.grid.Get(), m_Lotto.pfSlot,
        DataManager::instance()->m_mapLottoRank.at(static_cast<std::size_t>(index)),
        [index](LottoRankSlot& slot, const pktLottoRank& row) { slot.InitSet(row, index); });
}

void RanksPanel::OnLottoToggle(engine::ui::Toggle& toggle) {
    if (!m_Lotto.bReady) {
        const auto current = static_cast<std::size_t>(m_Lotto.nIndex);
        if (current < m_Lotto.tgButtons.size())
            if (engine::ui::Toggle* on = m_Lotto.tgButtons[current].Get()) on->Set(true, false);
        return;
    }
    // 1 is the monthly list; any name without "Monthly" selects 0.
    m_Lotto.nIndex = toggle.gameObject().name().find("Monthly") != std::string::npos ? 1 : 0;
    CategoryTab(kLottoBoard);
}

void RanksPanel::StepPaging() {
    if (m_nSel != kLottoBoard) return;
    engine::ui::ScrollView* view = svMain.Get();
    if (!view) return;
    // Dragged past the last row: the constrain offset points up (a small margin for rounding).
    if (view->ConstrainOffset().y >= -1.0f) {
        // Back inside the list: the next drag past the end may ask again.
        m_bLastLine = false;
        return;
    }
    if (m_bLastLine) return;
    // One drag asks once, however many frames it lasts; the flag holds until the offset is back at
    // -1 or above.
    m_bLastLine = true;
    const int last = m_Lotto.nLastRanks.at(static_cast<std::size_t>(m_Lotto.nIndex));
    const int limit = DataManager::instance()->bRevival_Profit ? kLottoLastRankLoss : kLottoLastRank;
    // The limit is tested against what is loaded, so the last page may pass it. With full pages of
    // consecutive ranks and a limit of 30, pages are asked at 15 and at 30, and at 45 the paging
    // stops; with 80 it still asks at 75 and stops at 90.
    if (last <= limit) RequestLottoPage();
}
