/*
 * Shows the tables as a grid of cards and keeps it in step with the server's answer, the chart
 * toggles and the operator's number filter. Open clears the filter and sends the request; the
 * answer is stored in DataManager and then drawn. Toggles and filter buttons send nothing: they
 * redraw from the stored list through UpdateRoomList. The filter travels by shared state, as it is
 * written to DataManager's ADMIN_TRIPLE_NO before the cards are redrawn. Chart toggles are ignored
 * until a first answer has been drawn.
 */
#include "table/RoomPanel.h"

#include <charconv>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/ServerList.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "table/LobbyManager.h"
#include "table/RoomDot.h"
#include "table/RoomSlot.h"

namespace {

void AddClick(engine::GameObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::ui::Button>()) button->onClick.Add(std::move(action));
}

} // namespace

engine::ComponentKind RoomPanel::Kind() {
    return engine::ComponentKind::Of<RoomPanel>("RoomPanel")
        .Link("gridRooms", &RoomPanel::gridRooms)
        .Field("pfSlot", &RoomPanel::pfSlot)
        .Link("objAdminTriple", &RoomPanel::objAdminTriple)
        .Link("objWindow", &RoomPanel::objWindow)
        .Link("objAdminOpener", &RoomPanel::objAdminOpener);
}

// Reading stops at the first character that is not a digit: "Room_12a" gives 12. "Room", "Room_"
// and a number too large for int give the fallback.
int RoomPanel::NumberAfterUnderscore(const std::string& szName, int fallback) {
    const auto underscore = szName.find('_');
    if (underscore == std::string::npos) return fallback;
    const char* begin = szName.data() + underscore + 1;
    const char* end = szName.data() + szName.size();
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr == begin) return fallback;
    return value;
}

void RoomPanel::Awake() {
    if (LobbyManager* lobby = LobbyManager::Find()) lobby->m_RoomPanel.Set(this);
    // The callbacks hold a handle instead of this, so one that runs after the panel is gone does
    // nothing.
    const auto self = engine::Handle<RoomPanel>(this);
    engine::GameObject* window = objWindow.Get();
    if (!window) return;
    AddClick(window->Find("Close"), [self] {
        if (RoomPanel* me = self.Get()) me->OnClickClose();
    });
    AddClick(objAdminOpener.Get(), [self] {
        if (RoomPanel* me = self.Get()) me->OnClickAdminTripleSelBtns();
    });
    if (engine::GameObject* filters = objAdminTriple.Get())
        for (engine::GameObject* button : filters->children())
            AddClick(button, [self, name = button->name()] {
                if (RoomPanel* me = self.Get()) me->OnClickAdminTriple(name);
            });
    for (auto* toggle : window->GetComponentsInChildren<engine::ui::Toggle>(true)) {
        if (toggle->group != kChartGroup) continue;
        toggle->onChange.Add([self](engine::ui::Toggle& t, bool) {
            if (RoomPanel* me = self.Get()) me->OnToggleChart(t);
        });
    }
}

// --- opening and closing ---

void RoomPanel::Open() {
    if (engine::GameObject* window = objWindow.Get()) window->SetActive(true);
    if (engine::GameObject* opener = objAdminOpener.Get())
        opener->SetActive(DataManager::instance()->IS_ADMIN_SUPER());
    // Cleared before the request, so the cards made from the answer are not filtered by a number
    // left from the last opening.
    ClearAdminFilter();
    RequestRoomData();
}

void RoomPanel::Close() {
    if (engine::GameObject* window = objWindow.Get()) window->SetActive(false);
}

bool RoomPanel::IsOpen() const {
    const engine::GameObject* window = objWindow.Get();
    return window && window->activeInHierarchy();
}

// Without a controller, or when its slot holds another panel, the window is closed directly.
void RoomPanel::OnClickClose() {
    // Through the controller's stack, so the window goes at the frame point and not under the
    // click that is being handled.
    if (LobbyManager* lobby = LobbyManager::Find(); lobby && lobby->m_RoomPanel.Get() == this)
        lobby->ClosePanel(lobby->m_RoomPanel);
    else
        Close();
}

// --- the answer and the list ---

void RoomPanel::RequestRoomData() {
    WebSocketManager::instance()->Request_RoomData(
        [self = engine::Handle<RoomPanel>(this)](const std::vector<pktRoom>& rooms) {
            RoomPanel* me = self.Get();
            // Stored before the panel is checked: the room list is refreshed even if the panel
            // went away while the request was under way.
            DataManager::instance()->SetRoomData(rooms);
            if (!me) return;
            int chart = RoomDot::kChartTriple;
            if (auto* active = engine::ui::Toggle::GetActiveToggle(me->world(), kChartGroup))
                chart = NumberAfterUnderscore(active->gameObject().name(), RoomDot::kChartTriple);
            me->UpdateRoomList(chart);
            me->m_bReady = true;
        });
}

void RoomPanel::UpdateRoomList(int nChart) {
    engine::ui::Grid* grid = gridRooms.Get();
    if (!grid) return;
    const std::vector<pktRoom>& rooms = DataManager::instance()->m_pRoomList;
    // Every card carries its own road-map cells: a list of any length gets at most the cap.
    const std::size_t shown = ServerList::Shown(rooms.size(), "RoomPanel");
    for (std::size_t i = 0; i < shown; ++i) {
        // Each pass fills slot i or returns, so i is at most m_cards.size(): equal means a new
        // card is appended, while an emptied handle is refilled in its place.
        if (i == m_cards.size() || !m_cards[i]) {
            engine::GameObject* object =
                engine::Resources::Instance().Instantiate(pfSlot, &grid->gameObject());
            RoomSlot* card = object ? object->GetComponent<RoomSlot>() : nullptr;
            if (!card) {
                engine::LogError(
                    fmt::format("# RoomPanel : the card template \"{0}\" has no RoomSlot", pfSlot));
                return;
            }
            if (i == m_cards.size())
                m_cards.emplace_back(card);
            else
                m_cards[i] = engine::Handle<RoomSlot>(card);
        }
        RoomSlot& card = *m_cards[i].Get();
        // The conditional yields a temporary string, which this reference keeps alive to the end
        // of the pass.
        const std::string& name = rooms[i].pInfo ? rooms[i].pInfo->szName : std::string();
        // A room without info or with an empty name is named by its place from 1: the first
        // becomes "Room_1".
        card.gameObject().SetName(name.empty() ? fmt::format("Room_{0}", i + 1) : name);
        card.gameObject().SetActive(true);
        card.InitSet(rooms[i], static_cast<int>(i), nChart);
    }
    // Cards beyond the list are hidden and kept for reuse: after 8 tables, a list of 5 hides cards
    // 5 to 7.
    for (std::size_t i = shown; i < m_cards.size(); ++i)
        if (RoomSlot* card = m_cards[i].Get()) card->gameObject().SetActive(false);
    grid->Reposition();
}

// --- chart toggles and the operator filter ---

void RoomPanel::OnToggleChart(engine::ui::Toggle& toggle) {
    // The toggle being switched off is ignored, so a change of chart redraws the list once.
    if (!m_bReady || !toggle.value()) return;
    ClearAdminFilter();
    UpdateRoomList(toggle.gameObject().name().find("Sum") != std::string::npos ? RoomDot::kChartSum
                                                                               : RoomDot::kChartTriple);
}

void RoomPanel::ClearAdminFilter() {
    DataManager::instance()->ADMIN_TRIPLE_NO = 0;
    if (engine::GameObject* filters = objAdminTriple.Get()) filters->SetActive(false);
}

void RoomPanel::OnClickAdminTripleSelBtns() {
    // Tested here as well as in Open, so the filter row stays shut for other users even if the
    // click arrives.
    if (!DataManager::instance()->IS_ADMIN_SUPER()) return;
    if (engine::GameObject* filters = objAdminTriple.Get()) filters->SetActive(!filters->activeSelf());
}

void RoomPanel::OnClickAdminTriple(const std::string& szButtonName) {
    // A button without a number gives 0, the same value ClearAdminFilter sets.
    DataManager::instance()->ADMIN_TRIPLE_NO = NumberAfterUnderscore(szButtonName, 0);
    UpdateRoomList(RoomDot::kChartTriple);
}
