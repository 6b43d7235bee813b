/*
 * Shows one table of the room list as a card and starts the move to that table when clicked.
 * InitSet fills the labels, chip icons and user slider, then UpdateDots decodes the chart text and
 * places a pooled cell for each occupied grid cell in the shown columns. Awake must have made the
 * pool before dots can be drawn; without it the rest of the card is still filled. The card stores
 * its table's index, and a click reads the room data anew from DataManager.
 */
#include "table/RoomSlot.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "platform/core/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "table/RoadMap.h"
#include "table/RoomDot.h"

engine::ComponentKind RoomSlot::Kind() {
    return engine::ComponentKind::Of<RoomSlot>("RoomSlot")
        .Link("labelRoomNo", &RoomSlot::labelRoomNo)
        .Link("objFull", &RoomSlot::objFull)
        .Field("pfDot", &RoomSlot::pfDot)
        .Link("sliderUser", &RoomSlot::sliderUser)
        .Link("gridChipUnit", &RoomSlot::gridChipUnit)
        .Link("objCurrent", &RoomSlot::objCurrent)
        .Link("transDot", &RoomSlot::transDot)
        .Link("labelAdminUser", &RoomSlot::labelAdminUser)
        .Field("Width", &RoomSlot::Width)
        .Field("Height", &RoomSlot::Height);
}

void RoomSlot::Awake() {
    m_pool = std::make_unique<GameObjectPool>(pfDot, kPoolDots, transDot.Get());
    if (engine::GameObject* move = gameObject().Find("Move"))
        if (auto* button = move->GetComponent<engine::ui::Button>())
            button->onClick.Add([self = engine::Handle<RoomSlot>(this)] {
                if (RoomSlot* me = self.Get()) me->OnClickChangeRoom();
            });
}

// nIndex counts from 0 and doubles as the table number compared with ROOM_ID; the label shows it
// plus one.
void RoomSlot::InitSet(const pktRoom& room, int nIndex, int nChart) {
    m_nRoomId = nIndex;
    // A room without info is shown with the packet's default values.
    const pktRoomInfo info = room.pInfo.value_or(pktRoomInfo{});
    if (auto* label = labelRoomNo.Get()) label->SetText(std::to_string(nIndex + 1));
    if (engine::GameObject* mark = objCurrent.Get()) mark->SetActive(nIndex == Global::instance()->ROOM_ID);

    if (auto* grid = gridChipUnit.Get()) {
        const auto icons = grid->gameObject().children();
        // The icons are the grid's existing children: chips beyond their number are not shown, and
        // spare icons are hidden.
        for (std::size_t k = 0; k < icons.size(); ++k) {
            const bool shown = k < info.nChipList.size();
            icons[k]->SetActive(shown);
            if (!shown) continue;
            if (auto* sprite = icons[k]->GetComponent<engine::ui::Sprite>())
                sprite->SetSpriteName(fmt::format("Chip_{0}", info.nChipList[k]));
        }
        grid->Reposition();
    }

    // 30 users of 40 give 0.75; a maximum of 0 gives a full bar and avoids a division by zero.
    if (auto* slider = sliderUser.Get())
        slider->SetValue(
            info.nMaxUser > 0 ? static_cast<float>(info.nUser) / static_cast<float>(info.nMaxUser) : 1.0f);
    if (engine::GameObject* full = objFull.Get()) full->SetActive(info.nUser >= info.nMaxUser);
    if (auto* label = labelAdminUser.Get()) {
        label->gameObject().SetActive(DataManager::instance()->IS_ADMIN_SUPER());
        label->SetText(fmt::format("{0} / {1}", info.nUser, info.nMaxUser));
    }

    UpdateDots(nChart, nChart == RoomDot::kChartSum ? room.szSum : room.szTriple);
}

void RoomSlot::UpdateDots(int nChart, const std::string& szText) {
    pktItem gate;
    gate.nItemNo = nChart == RoomDot::kChartSum ? kSumChartItem : kTripleChartItem;
    DataManager::instance()->IsItemUsable(gate);
    if (!m_pool) return;
    m_pool->ClearAllInstance();

    const RoadMap map = RoadMap::Decode(szText);
    for (int k = 0; k < map.Runs(); ++k) {
        // The card has one display column per run and shows the rightmost grid columns in use:
        // with 3 runs and a width of 5, display column 0 is grid column 2.
        const int column = map.ShownColumn(k);
        for (int row = 0; row < RoadMap::MAX_Y; ++row) {
            const int code = map.At(column, row);
            if (code == 0) continue;
            engine::GameObject* cell = m_pool->GetNextObject();
            if (!cell) return;
            // Placed by display column k and not by grid column, so the shown part starts at x 0.
            cell->transform.localPosition = {static_cast<float>(Width * k), static_cast<float>(Height * row),
                                             0.0f};
            if (auto* dot = cell->GetComponent<RoomDot>()) dot->InitSet(nChart, code);
        }
    }
}

int RoomSlot::DotsShown() const {
    if (!m_pool) return 0;
    const auto cells = m_pool->GetItemEnumerator();
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](engine::GameObject* c) { return c->activeSelf(); }));
}

void RoomSlot::OnClickChangeRoom() {
    Global& global = *Global::instance();
    DataManager& data = *DataManager::instance();
    if (m_nRoomId == global.ROOM_ID) return;
    // The list may have changed since the card was filled (a newer answer, a table change).
    if (m_nRoomId < 0 || static_cast<std::size_t>(m_nRoomId) >= data.m_pRoomList.size()) {
        engine::LogWarning(fmt::format("# RoomSlot : table {0} is not in the room list", m_nRoomId));
        return;
    }
    const pktRoomInfo info =
        data.m_pRoomList[static_cast<std::size_t>(m_nRoomId)].pInfo.value_or(pktRoomInfo{});
    if (!data.ValidRoom(info.eType)) return;
    if (data.IsRoomFull(m_nRoomId)) return;

    // The callback keeps the table number rather than the card, which may be refilled or gone by
    // the time the player answers.
    const int target = m_nRoomId;
    auto move = [target] { CommonManager::instance()->ChangeRoomSlide(target); };
    // With chips already bet the player must confirm first; if there is no MsgBox layer to ask on,
    // the move does not happen.
    if (data.MY_BET_CHIP > 0) {
        if (MsgBox* box = MsgBox::Layer())
            box->Admin_DialogYesNo(kMoveQuestion, [move](bool ok) {
                if (ok) move();
            });
        return;
    }
    move();
}
