#pragma once
// RoomSlot: one table's card in the room list (RoomPanel), made from the template "RoomSlot". It
// shows the table number, the chip units of the table, how full it is (gauge, full mark, and the
// players as "n / max" for super operators), the mark of the player's own table and the road map
// of the chart asked for. Its move button takes the player to that table.
//
// The card makes its 160 road-map cells (template "RoomDot") once, when it is created, and draws
// every road map with them; a chart with more non-empty cells grows the pool.
#include <memory>
#include <string>

#include "foundation/GameObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "wire/packets/RoomPackets.h"

namespace engine {
class ComponentKind;
}

class RoomSlot : public engine::Component {
public:
    static constexpr int kPoolDots = 160;
    static constexpr int MAX_Y = 12;
    // The road-map items the gate is asked for, per chart.
    static constexpr int kTripleChartItem = 71;
    static constexpr int kSumChartItem = 72;
    static constexpr const char* kMoveQuestion = "Do you really want to move?";

    engine::Handle<engine::ui::Label> labelRoomNo;
    engine::Handle<engine::GameObject> objFull;
    std::string pfDot = "RoomDot";
    engine::Handle<engine::ui::Slider> sliderUser;
    engine::Handle<engine::ui::Grid> gridChipUnit;
    engine::Handle<engine::GameObject> objCurrent;
    engine::Handle<engine::GameObject> transDot;
    engine::Handle<engine::ui::Label> labelAdminUser;
    int Width = 34;
    int Height = 38;
    int m_nRoomId = 0;

    static engine::ComponentKind Kind();

    void Awake() override;
    // Fills the card with a room of the list, its index and the chart (0 triple, 1 sum).
    void InitSet(const pktRoom& room, int nIndex, int nChart);
    // Draws the road map of a chart text; an empty text draws none.
    void UpdateDots(int nChart, const std::string& szText);
    // The card's move button.
    void OnClickChangeRoom();

    // The cells in use now (the pool's active clones), for the tests and the layout.
    int DotsShown() const;
    const GameObjectPool* pool() const { return m_pool.get(); }

private:
    std::unique_ptr<GameObjectPool> m_pool;
};
