#pragma once
// EventRanksPanel: the table scene's tabbed window of the three timed event rankings: 1 the daily
// jackpot, 2 the weekly mine, 3 the monthly mentor (template "Panels/EventRanksPanel", placed
// under "UI Root/Table"; the controller's m_EventRanksPanel slot, opened by "Bottom/Weekly").
//
// Every opening and every tab change reloads the selected board: its rows are cleared and its
// request sent (20 rows, the operator's reverse order); the answer writes the time left until the
// event closes (once per answer, it does not count down), the player's own row (cash players
// only, never masked) and one row per entry. While the event runs the server may hide the other
// players' points: they are masked unless the viewer's role exempts them. Only the answer to the
// latest load is drawn: an answer to an earlier opening, another tab or a load since repeated (the
// same tab again, the order button) is dropped, so a board never draws its rows twice.
//
// Each view of a board holds "Date" (the time left), "List" (the scroll view) with "List/Grid"
// (the rows, from the board's row template), "Mine" (the own row) and "Order" (the reverse-order
// button, shown to super operators).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "panels/events/DailyJackpotSlot.h"
#include "panels/events/MonthlyMentorSlot.h"
#include "panels/events/WeeklyMineSlot.h"
#include "panels/kit/ListRows.h"
#include "panels/kit/TabbedPanel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"

class WebSocketManager;

class EventRanksPanel : public TabbedPanel {
public:
    static constexpr int kRowCount = 20;
    // The colour of the time left.
    static constexpr const char* kDateFormat = "[FF0BDC]{0}[-]";

    enum Tab { TAB_DAILY_JACKPOT = 1, TAB_WEEKLY_MINE = 2, TAB_MONTHLY_MENTOR = 3 };

    // One board: its row template, own row, list and time-left label, and the operator's order.
    template <class TSlot> struct cEventBoard {
        explicit cEventBoard(std::string slot) : pfSlot(std::move(slot)) {}
        std::string pfSlot;
        engine::Handle<TSlot> mySlot;
        engine::Handle<engine::ui::ScrollView> scrollView;
        engine::Handle<engine::ui::Grid> grid;
        engine::Handle<engine::ui::Label> labelDate;
        engine::Handle<engine::GameObject> objOrder;
        bool bReverse = false;
        // The rows under `grid`, kept from load to load.
        ListRows<TSlot> rows;
    };
    using cDailyJackpot = cEventBoard<DailyJackpotSlot>;
    using cWeeklyMine = cEventBoard<WeeklyMineSlot>;
    using cMonthlyMentor = cEventBoard<MonthlyMentorSlot>;

    // The scroll view of the selected board.
    engine::Handle<engine::ui::ScrollView> svMain;
    cDailyJackpot m_DailyJackpot{"Panels/DailyJackpotSlot"};
    cWeeklyMine m_WeeklyMine{"Panels/WeeklyMineSlot"};
    cMonthlyMentor m_MonthlyMentor{"Panels/MonthlyMentorSlot"};

    static engine::ComponentKind Kind();

    // Opens the window on the remembered tab (the controller's stack calls Open).
    void ShowRankList() { Open(); }

    void ShowDailyJackpotList();
    void ShowWeeklyMineList();
    void ShowMonthlyMentorList();

    // The boards' order buttons: super operators flip the board's order and reload it.
    void OnClickDailyJackpotAdmin();
    void OnClickWeeklyMineAdmin();
    void OnClickMonthlyMentorAdmin();

    // The time-left label's text for a closing time read from the server: "Result" once it is at
    // or before now, else the coloured time left; empty when the text is no date.
    static std::string DateText(const std::optional<std::chrono::system_clock::time_point>& close,
                                std::chrono::system_clock::time_point now);

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    const PrefKey<int>& TabKey() const override { return PrefKeys::TAB_EVENT; }
    void OnTab(int nTab) override;
    void OnAwake() override;
    void OnOpen() override;

private:
    template <class TSlot> void BindBoard(cEventBoard<TSlot>& board, int nTab);
    template <class TAck>
    using Sender = void (WebSocketManager::*)(bool, int, std::function<void(const std::optional<TAck>&)>);
    // Clears the board's rows and sends its request; the answer fills the board while it is
    // still wanted.
    template <class TSlot, class TAck>
    void LoadBoard(cEventBoard<TSlot> EventRanksPanel::*member, int nTab, Sender<TAck> send);
    template <class TSlot, class TAck> void ShowAnswer(cEventBoard<TSlot>& board, const TAck& ack);
    template <class TSlot> void ClickAdmin(cEventBoard<TSlot>& board, void (EventRanksPanel::*load)());

    // Raised by every load: the number of the load whose answer is still wanted.
    std::uint64_t m_nLoad = 0;
};
