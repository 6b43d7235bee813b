#pragma once
// RoomPanel: the room list of the table scene (template "RoomPanel"). Opening it asks the server
// for every table with its road maps ("RoomInfo"); the answer replaces the room list of the
// player data record and fills one card (RoomSlot) per table, with the road map of the chart the
// chart toggles (group 81: "_0" the triple chart, a name containing "Sum" the sum chart) pick.
// Super operators can filter the triple chart by one number. From a card the player moves to
// another table.
//
// The panel object stays active; its child "Window" is what opens and closes, so the panel is
// registered into the controller's m_RoomPanel slot when the scene is made. Cards are made once
// per table and reused by every later answer and chart change, each with its own road-map cells;
// a list longer than the cap of server lists (ServerList) gets cards for its first tables only.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Toggle.h"
#include "table/TablePanel.h"

namespace engine {
class ComponentKind;
}
class RoomSlot;

class RoomPanel : public engine::Component, public TablePanel {
public:
    static constexpr int kChartGroup = 81;

    engine::Handle<engine::ui::Grid> gridRooms;
    std::string pfSlot = "RoomSlot";
    engine::Handle<engine::GameObject> objAdminTriple;
    bool m_bReady = false;
    // The window that opens and closes, and the filter buttons' opener (super operators only).
    engine::Handle<engine::GameObject> objWindow;
    engine::Handle<engine::GameObject> objAdminOpener;

    static engine::ComponentKind Kind();

    void Awake() override;

    // TablePanel: Open shows the window, clears the operator filter and asks for the rooms.
    void Open() override;
    void Close() override;
    bool IsOpen() const override;

    void OnClickClose();
    void OnToggleChart(engine::ui::Toggle& toggle);
    // The filter opener and a filter button (its number after '_').
    void OnClickAdminTripleSelBtns();
    void OnClickAdminTriple(const std::string& szButtonName);

    void RequestRoomData();
    // Fills the cards from the room list of the player data record with a chart's road maps.
    void UpdateRoomList(int nChart);

    // The cards in list order (those of the tables in the list are active).
    const std::vector<engine::Handle<RoomSlot>>& cards() const { return m_cards; }

    // The number after the first '_' of an object name; none when there is no whole number.
    static int NumberAfterUnderscore(const std::string& szName, int fallback);

private:
    void ClearAdminFilter();
    std::vector<engine::Handle<RoomSlot>> m_cards;
};
