/*
 * Shows the gifts held in the player data record as rows, loads them page by page and receives
 * them one at a time. An opening either reloads from serial 0 or draws what the record holds; each
 * page answer moves the serial to the last gift held and redraws the rows. A receive-all is a
 * queue of serials: each successful answer sends the next, and a failed one drops the queue and
 * marks the list as stale. Two guards, one for pages and one for receives, must be ended before
 * the follow-up request begins.
 */
#include "panels/mail/GiftPanel.h"

#include <charconv>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/ServerList.h"
#include "link/WebSocketManager.h"
#include "panels/kit/RowText.h"
#include "panels/mail/GiftSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UISystem.h"
#include "table/LobbyManager.h"
#include "table/SceneRefs.h"

using namespace table_refs;

namespace {

// Turns a row's name back into the serial UpdateList gave it. The whole name must be one number
// that fits an int: "12" gives 12, while an empty name, "12a" or a number too large gives nothing.
std::optional<int> SerialOf(const std::string& szRowName) {
    int value = 0;
    const char* end = szRowName.data() + szRowName.size();
    auto [ptr, ec] = std::from_chars(szRowName.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Asked twice for a receive-all: when the queue is filled, and again just before each later gift
// is sent, since the record can change in between.
bool Receivable(const pktGift& gift) {
    return !gift.bReceived && gift.nValidMin > 0;
}

} // namespace

engine::ComponentKind GiftPanel::Kind() {
    auto kind = engine::ComponentKind::Of<GiftPanel>("GiftPanel")
                    .Field("pfSlot", &GiftPanel::pfSlot)
                    .Link("scrollView", &GiftPanel::scrollView)
                    .Link("grid", &GiftPanel::grid)
                    .Link("labelMyChip", &GiftPanel::labelMyChip)
                    .Link("labelMyMileage", &GiftPanel::labelMyMileage)
                    .Link("objReceiveAll", &GiftPanel::objReceiveAll);
    return WindowPanel::Bind<GiftPanel>(kind);
}

PanelSlot* GiftPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_GiftPanel;
}

void GiftPanel::OnAwake() {
    m_nFromSn = 0;
    if (engine::GameObject* window = objWindow.Get())
        OnClick(window->Find("Close"), &GiftPanel::OnClickClose);
    OnClick(objReceiveAll.Get(), &GiftPanel::OnClickReceiveAll);
}

// --- opening and pages ---

void GiftPanel::OnOpen() {
    UpdateAsset();
    if (engine::ui::ScrollView* view = scrollView.Get()) view->ResetPosition();
    m_bLastLine = false;
    // Serials left from an earlier opening must go: while the queue holds any, both receive
    // buttons do nothing.
    m_receiveQueue.clear();
    const DataManager& data = *DataManager::instance();
    // Inside Telegram an opening loads nothing; pulling the list asks for pages.
    if (!data.IS_TELEGRAM && data.IS_GIFT_REQUEST_NEED)
        ReloadList();
    else
        UpdateList();
}

void GiftPanel::ReloadList() {
    // Clearing now would let the page in flight land in the emptied list, so only the wish is
    // noted and OnPageAnswer carries it out.
    if (m_pageGuard.Busy(Now())) {
        m_bReloadAfterPage = true;
        return;
    }
    // The list and the serial are reset together, as the serial must name the last gift held, or 0
    // for none.
    DataManager::instance()->mapGift.clear();
    m_nFromSn = 0;
    RequestPage();
}

void GiftPanel::RequestPage() {
    // While a page is in flight, further pulls of the list end here and send nothing.
    if (!m_pageGuard.TryBegin(Now())) return;
    WebSocketManager::instance()->Request_GiftList(m_nFromSn, [self = engine::Handle<GiftPanel>(this)](bool) {
        GiftPanel* me = self.Get();
        if (!me) return;
        // Ended before the answer is handled: OnPageAnswer may call ReloadList, which would find
        // the guard busy and only put the reload off again.
        me->m_pageGuard.End();
        me->OnPageAnswer();
    });
}

void GiftPanel::OnPageAnswer() {
    if (m_bReloadAfterPage) {
        // The page in flight belonged to the list before the reload.
        m_bReloadAfterPage = false;
        ReloadList();
        return;
    }
    DataManager& data = *DataManager::instance();
    // With no gift held there is no last serial to go on from. The need flag stays as it is, so if
    // it was up, the next opening outside Telegram asks again.
    if (data.mapGift.empty()) return;
    // If the last gift held has serial 57, the next page is asked from 57.
    m_nFromSn = data.mapGift.back().first;
    UpdateList();
    if (LobbyManager* lobby = LobbyManager::Find()) lobby->UpdateGiftNew(false);
    data.IS_GIFT_REQUEST_NEED = false;
}

void GiftPanel::Update() {
    if (!IsOpen()) return;
    // Return takes every gift, as the receive-all button does (not while a text field has the keys).
    if (auto* ui = engine::ui::UISystem::Find(world());
        ui && !ui->selected() && ui->GetKeyDown(engine::ui::Key::Return))
        OnClickReceiveAll();
    engine::ui::ScrollView* view = scrollView.Get();
    if (view && PulledPast(*view, m_bLastLine)) RequestPage();
}

// --- the rows ---

void GiftPanel::UpdateList() {
    m_rows.Clear();
    engine::ui::Grid* list = grid.Get();
    if (!list) return;
    const engine::Clock& clock = world().clock();
    const auto& gifts = DataManager::instance()->mapGift;
    const std::size_t count = ServerList::Shown(gifts.size(), "GiftPanel");
    std::size_t made = 0;
    for (const auto& [sn, gift] : gifts) {
        // Stops before the row after the last one allowed: with a count of 2, the first two gifts
        // pass and the third ends the loop.
        if (made++ == count) break;
        // A row's button is bound once and takes the gift the row shows when it is tapped.
        GiftSlot* slot = m_rows.Add(pfSlot, *list, std::to_string(sn), [this](GiftSlot& row) {
            m_rows.OnClick(row, row.objReceiveBtn.Get(),
                           [self = engine::Handle<GiftPanel>(this)](GiftSlot& r) {
                               if (GiftPanel* me = self.Get()) me->OnClickReceiveSlot(r.gameObject().name());
                           });
        });
        if (!slot) return;
        slot->InitSet(gift, clock.UtcNow(), clock.LocalOffsetSeconds());
    }
    list->Reposition();
    UpdateAsset();
}

void GiftPanel::UpdateAsset() {
    const DataManager& data = *DataManager::instance();
    SetText(labelMyChip, RowText::N0(data.pAsset.nChip));
    SetText(labelMyMileage, RowText::N0(data.pAsset.nMine));
}

// Changes only the row on show; the gift in the record is not touched here. A serial without a row
// does nothing.
void GiftPanel::Received(int nSn) {
    for (GiftSlot* slot : Rows())
        if (slot->serial() == nSn) slot->SetReceived();
}

// --- receiving ---

void GiftPanel::OnClickReceiveSlot(const std::string& szRowName) {
    const std::optional<int> sn = SerialOf(szRowName);
    if (!sn) {
        engine::LogWarning(fmt::format("# GiftPanel : the row \"{0}\" is not named by a serial", szRowName));
        return;
    }
    // The receive-all in progress, or a receive not yet answered, owns the button.
    if (!m_receiveQueue.empty() || ReceiveBusy()) return;
    Receive(*sn);
}

void GiftPanel::OnClickReceiveAll() {
    if (!m_receiveQueue.empty() || ReceiveBusy()) return;
    // Serials are queued rather than pointers to gifts, because a page or a reload may change the
    // record between two answers.
    for (const auto& [sn, gift] : DataManager::instance()->mapGift)
        if (Receivable(gift)) m_receiveQueue.push_back(sn);
    if (m_receiveQueue.empty()) return;
    // The first serial leaves the queue before it is sent, so the queue holds only what is still
    // to come. For a single gift it is already empty, and the guard alone holds the buttons.
    const int first = m_receiveQueue.front();
    m_receiveQueue.erase(m_receiveQueue.begin());
    Receive(first);
}

void GiftPanel::Receive(int nSn) {
    if (!m_receiveGuard.TryBegin(Now())) return;
    // Kept with the request so that the answer can tell whether the panel has been opened again
    // since.
    const std::uint64_t opening = m_Request.opening();
    WebSocketManager::instance()->Request_GiftReceive(
        nSn, [self = engine::Handle<GiftPanel>(this), opening](bool bSuccess) {
            if (GiftPanel* me = self.Get()) me->OnReceiveAnswer(bSuccess, opening);
        });
}

void GiftPanel::OnReceiveAnswer(bool bSuccess, std::uint64_t opening) {
    // Ended first, since the Receive below has to begin the same guard again.
    m_receiveGuard.End();
    if (!bSuccess) {
        // The list is out of step with the server's: load it again (outside Telegram).
        m_receiveQueue.clear();
        // Raised before Open, because OnOpen reads it to decide on a reload. With the panel
        // closed, it waits for the next opening.
        DataManager::instance()->IS_GIFT_REQUEST_NEED = true;
        if (IsOpen()) Open();
        return;
    }
    // On success the table scene has marked the row; a receive-all goes on with the next gift
    // while the opening that started it lasts.
    if (opening != m_Request.opening() || !IsOpen()) {
        m_receiveQueue.clear();
        return;
    }
    // Gifts that have left the record, were received or have run out are skipped. With 15 and 18
    // queued and 15 gone, 18 is sent at once. One request goes out per call; its answer comes back
    // here for the next.
    while (!m_receiveQueue.empty()) {
        const int next = m_receiveQueue.front();
        m_receiveQueue.erase(m_receiveQueue.begin());
        const pktGift* gift = DataManager::instance()->mapGift.find(next);
        if (gift && Receivable(*gift)) {
            Receive(next);
            return;
        }
    }
}
