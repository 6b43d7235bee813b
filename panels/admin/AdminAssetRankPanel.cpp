/*
 * Drives a paged ranking whose rows depend on an asset type, an order flag and a live flag. A
 * change of any of the three goes through ClearList, which raises m_nListSeq, and then
 * RequestPage, whose callback carries that number back to OnPage. OnPage appends the rows of a
 * matching page to m_pRankList and redraws, while a page of an older list is dropped. Update polls
 * the keys and the pull at the list's end, but only after the delayed step in OnOpen has set
 * m_bReady.
 */
#include "panels/admin/AdminAssetRankPanel.h"

#include <glm/gtc/quaternion.hpp>

#include <fmt/format.h>

#include "foundation/CoroutineUtils.h"
#include "foundation/PlayerPrefsManager.h"
#include "foundation/ServerList.h"
#include "link/WebSocketManager.h"
#include "panels/admin/AssetRankSlot.h"
#include "panels/kit/RoleGate.h"
#include "panels/kit/StoredTab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UISystem.h"
#include "table/LobbyManager.h"
#include "table/RoomPanel.h"

engine::ComponentKind AdminAssetRankPanel::Kind() {
    auto kind = engine::ComponentKind::Of<AdminAssetRankPanel>("AdminAssetRankPanel")
                    .Field("pfSlot", &AdminAssetRankPanel::pfSlot)
                    .Link("scrollView", &AdminAssetRankPanel::scrollView)
                    .Link("grid", &AdminAssetRankPanel::grid)
                    .Link("transAdminOrder", &AdminAssetRankPanel::transAdminOrder)
                    .Link("transLive", &AdminAssetRankPanel::transLive)
                    .Link("tgButtons", &AdminAssetRankPanel::tgButtons);
    return WindowPanel::Bind<AdminAssetRankPanel>(kind);
}

PanelSlot* AdminAssetRankPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_Admin.m_AssetRankPanel;
}

void AdminAssetRankPanel::OnAwake() {
    // The toggles in type order (their names carry the type), each type once.
    if (engine::GameObject* buttons = tgButtons.Get())
        for (engine::GameObject* child : buttons->children()) {
            auto* toggle = child->GetComponent<engine::ui::Toggle>();
            const int type = RoomPanel::NumberAfterUnderscore(child->name(), 0);
            if (!toggle || type < 1) continue;
            // The list grows to the highest type seen, whatever the order of the children. A first
            // toggle ending in "_3" makes the size 3 and lands at index 2; indexes 0 and 1 hold
            // empty handles until their own toggles come.
            if (static_cast<int>(m_tgTypes.size()) < type) m_tgTypes.resize(static_cast<std::size_t>(type));
            m_tgTypes[static_cast<std::size_t>(type - 1)] = engine::Handle<engine::ui::Toggle>(toggle);
            toggle->onChange.Add(
                [self = engine::Handle<AdminAssetRankPanel>(this)](engine::ui::Toggle& t, bool) {
                    if (AdminAssetRankPanel* me = self.Get()) me->OnToggleAsset(t);
                });
        }
    // This must follow the loop, because TypeCount() is the size of m_tgTypes and is 0 before it.
    m_eType = StoredTab::Load(PrefKeys::TAB_ADMIN, TypeCount());
    if (engine::GameObject* window = objWindow.Get()) {
        OnClick(window->Find("Close"), &AdminAssetRankPanel::OnClickClose);
        // The arrows turn inside their buttons.
        OnClick(window->Find("Order"), &AdminAssetRankPanel::OnClickAdminOrder);
        OnClick(window->Find("Live"), &AdminAssetRankPanel::OnClickLive);
    }
}

// --- opening ---

void AdminAssetRankPanel::OnOpen() {
    const std::uint64_t opening = m_Request.opening();
    CoroutineUtils::OnNextFrameRoutine(WeakCall(this, [opening](AdminAssetRankPanel* self) {
        // A quick close, or another opening since, owns the panel now.
        if (self->m_Request.opening() != opening || !self->IsOpen()) return;
        const auto index = static_cast<std::size_t>(self->m_eType - 1);
        if (index < self->m_tgTypes.size())
            if (engine::ui::Toggle* toggle = self->m_tgTypes[index].Get()) toggle->Set(true, false);
        // Clearing sets m_nLastRank back to 0, so each opening loads from the start instead of
        // appending to the rows of the last visit.
        self->ClearList(self->m_eType);
        self->RequestPage();
        self->m_bReady = true;
    }));
}

void AdminAssetRankPanel::OnClickClose() {
    StoredTab::Save(PrefKeys::TAB_ADMIN, m_eType, TypeCount());
    CloseSelf();
}

// --- the list ---

void AdminAssetRankPanel::ClearList(int eType) {
    m_pRankList.clear();
    m_eType = eType;
    m_bLastLine = false;
    m_nLastRank = 0;
    // Raising the number is what makes a page still in flight stale; without it, rows of the old
    // type or order would be appended to the new list.
    ++m_nListSeq;
    if (engine::ui::ScrollView* view = scrollView.Get()) view->ResetPosition();
}

void AdminAssetRankPanel::RequestPage() {
    // The role is checked before the guard is taken, so a refused request does not leave the guard
    // busy with no answer to end it.
    if (!RoleGate::Admin()) {
        engine::LogWarning("# AdminAssetRankPanel : AdminUserRank is for operators only");
        return;
    }
    if (m_pageGuard.Busy(Now())) {
        // A page of the current list is already coming; only a new list waits for it.
        if (m_nAskedListSeq != m_nListSeq) m_bRequestAfterPage = true;
        return;
    }
    m_pageGuard.TryBegin(Now());
    // The number is noted only when a request really goes out, so the busy branch above can tell a
    // repeat for the same list from a request for a new one.
    m_nAskedListSeq = m_nListSeq;
    const std::uint64_t listSeq = m_nListSeq;
    WebSocketManager::instance()->Request_AdminUserRank(
        m_eType, m_nLastRank, m_bReverse, m_bLive,
        [self = engine::Handle<AdminAssetRankPanel>(this),
         listSeq](const std::optional<pktAdminAssetRankAck>& ack) {
            if (AdminAssetRankPanel* me = self.Get()) me->OnPage(ack, listSeq);
        });
}

void AdminAssetRankPanel::OnPage(const std::optional<pktAdminAssetRankAck>& ack, std::uint64_t listSeq) {
    // The guard ends first, for failed and stale answers too, since the RequestPage below would
    // otherwise find it busy and send nothing.
    m_pageGuard.End();
    // Say list 4 is in flight and the order arrow makes it list 5: RequestPage finds the guard
    // busy and sets the flag. The answer then arrives with 4, is dropped, and the request for list
    // 5 goes out from here.
    if (listSeq != m_nListSeq) {
        if (m_bRequestAfterPage) {
            m_bRequestAfterPage = false;
            RequestPage();
        }
        return;
    }
    m_bRequestAfterPage = false;
    // A failed or empty page leaves m_nLastRank as it was, so the next pull asks from the same
    // rank again.
    if (!ack || ack->pRanks.empty()) return;
    m_pRankList.insert(m_pRankList.end(), ack->pRanks.begin(), ack->pRanks.end());
    // The last row received is where the next page continues: after rows ranked 1 to 10, the next
    // request carries 10.
    m_nLastRank = m_pRankList.back().nRank;
    DrawList();
}

// Rebuilds the rows from the whole of m_pRankList, not just the new page, so a second page of 10
// creates 20 rows. ServerList::Shown sets how many of them are built.
void AdminAssetRankPanel::DrawList() {
    m_rows.Clear();
    engine::ui::Grid* list = grid.Get();
    if (!list) return;
    const std::size_t count = ServerList::Shown(m_pRankList.size(), "AdminAssetRankPanel");
    for (std::size_t i = 0; i < count; ++i) {
        const pktAdminAssetRank& entry = m_pRankList[i];
        AssetRankSlot* slot = m_rows.Add(pfSlot, *list, std::to_string(entry.nRank));
        if (!slot) return;
        slot->InitSet(entry);
    }
    list->Reposition();
}

void AdminAssetRankPanel::Update() {
    if (!m_bReady || !IsOpen()) return;
    OnKeys();
    engine::ui::ScrollView* view = scrollView.Get();
    // A further pull while a page of the same list is in flight adds no request, as RequestPage
    // returns on the busy guard.
    if (view && PulledPast(*view, m_bLastLine)) RequestPage();
}

// --- toggles and arrows ---

void AdminAssetRankPanel::OnKeys() {
    auto* ui = engine::ui::UISystem::Find(world());
    if (!ui || ui->selected()) return;
    int step = 0;
    if (ui->GetKeyDown(engine::ui::Key::Left)) step = -1;
    // When both keys go down in one frame, Right wins because it is tested last.
    if (ui->GetKeyDown(engine::ui::Key::Right)) step = 1;
    const int type = m_eType + step;
    // The ends do not wrap: Left at type 1 gives 0 and is refused. The check also keeps the index
    // type - 1 inside m_tgTypes.
    if (step == 0 || type < 1 || type > TypeCount()) return;
    // Switched on as a click would: the toggle's change picks the type.
    if (engine::ui::Toggle* toggle = m_tgTypes[static_cast<std::size_t>(type - 1)].Get()) toggle->Set(true);
}

void AdminAssetRankPanel::OnToggleAsset(engine::ui::Toggle& toggle) {
    // A toggle switching off is ignored, so a change of type is handled once, by the toggle that
    // switched on.
    if (!m_bReady || !toggle.value()) return;
    const int type = RoomPanel::NumberAfterUnderscore(toggle.gameObject().name(), m_eType);
    // ClearList has to come before the request, which reads m_eType and m_nLastRank. For the type
    // already shown the list is kept and the request continues from its last rank.
    if (type != m_eType) ClearList(type);
    RequestPage();
    m_eType = type;
}

void AdminAssetRankPanel::PointArrow(engine::GameObject* arrow, bool wasOn) {
    if (!arrow) return;
    arrow->transform.localRotation = glm::angleAxis(glm::radians(wasOn ? 270.0f : 90.0f), glm::vec3(0, 0, 1));
}

void AdminAssetRankPanel::OnClickAdminOrder() {
    if (!RoleGate::Admin()) return;
    // PointArrow takes the value before the flip: with m_bReverse false the arrow turns to 90
    // degrees and the flag becomes true. Swapping these two lines would point the arrow the wrong
    // way.
    PointArrow(transAdminOrder.Get(), m_bReverse);
    m_bReverse = !m_bReverse;
    ClearList(m_eType);
    RequestPage();
}

void AdminAssetRankPanel::OnClickLive() {
    if (!RoleGate::Admin()) return;
    PointArrow(transLive.Get(), m_bLive);
    // The flag must change before RequestPage, which sends it, and the clearing between them keeps
    // rows of both filters from mixing.
    m_bLive = !m_bLive;
    ClearList(m_eType);
    RequestPage();
}
