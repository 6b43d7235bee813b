/*
 * Shows three ranking boards, one per tab, through shared templates that differ only in row type,
 * answer type and request. OnAwake finds each board's widgets in its tab view; OnTab then picks a
 * loader, LoadBoard empties the board and sends the request, and ShowAnswer fills it. The boards
 * share m_Request and the m_nLoad counter, which together decide whether an answer is still
 * wanted. Each board keeps its own order flag, which its order button flips before loading again.
 */
#include "panels/events/EventRanksPanel.h"

#include <fmt/format.h>

#include "foundation/CoroutineUtils.h"
#include "foundation/DataManager.h"
#include "foundation/ServerList.h"
#include "link/WebSocketManager.h"
#include "panels/kit/RoleGate.h"
#include "panels/kit/RowText.h"
#include "panels/kit/UtcDate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "table/LobbyManager.h"

engine::ComponentKind EventRanksPanel::Kind() {
    auto kind = engine::ComponentKind::Of<EventRanksPanel>("EventRanksPanel");
    TabbedPanel::Bind<EventRanksPanel>(kind);
    // The row template names live inside the nested board structs rather than in the panel itself,
    // so each is written through a setter.
    kind.Set<EventRanksPanel, std::string>(
            "pfDailyJackpot", [](EventRanksPanel& p, const std::string& v) { p.m_DailyJackpot.pfSlot = v; })
        .Set<EventRanksPanel, std::string>(
            "pfWeeklyMine", [](EventRanksPanel& p, const std::string& v) { p.m_WeeklyMine.pfSlot = v; })
        .Set<EventRanksPanel, std::string>("pfMonthlyMentor", [](EventRanksPanel& p, const std::string& v) {
            p.m_MonthlyMentor.pfSlot = v;
        });
    return kind;
}

PanelSlot* EventRanksPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_EventRanksPanel;
}

// --- creation, opening, tabs ---

template <class TSlot> void EventRanksPanel::BindBoard(cEventBoard<TSlot>& board, int nTab) {
    // Tabs count from 1 and views from 0. With two views, tab 3 returns here and its board keeps
    // empty handles, which is why later code tests each handle before using it.
    if (nTab > static_cast<int>(objViews.size())) return;
    engine::GameObject* view = objViews[static_cast<std::size_t>(nTab - 1)].Get();
    if (!view) return;
    if (engine::GameObject* mine = view->Find("Mine"))
        board.mySlot = engine::Handle<TSlot>(mine->GetComponent<TSlot>());
    if (engine::GameObject* list = view->Find("List"))
        board.scrollView =
            engine::Handle<engine::ui::ScrollView>(list->GetComponent<engine::ui::ScrollView>());
    if (engine::GameObject* grid = view->Find("List/Grid"))
        board.grid = engine::Handle<engine::ui::Grid>(grid->GetComponent<engine::ui::Grid>());
    if (engine::GameObject* date = view->Find("Date"))
        board.labelDate = engine::Handle<engine::ui::Label>(date->GetComponent<engine::ui::Label>());
    board.objOrder = engine::Handle<engine::GameObject>(view->Find("Order"));
}

void EventRanksPanel::OnAwake() {
    TabbedPanel::OnAwake();
    BindBoard(m_DailyJackpot, TAB_DAILY_JACKPOT);
    BindBoard(m_WeeklyMine, TAB_WEEKLY_MINE);
    BindBoard(m_MonthlyMentor, TAB_MONTHLY_MENTOR);
    // The order buttons are known only after BindBoard has filled objOrder, so these lines must
    // stay below the three calls above.
    OnClick(m_DailyJackpot.objOrder.Get(), &EventRanksPanel::OnClickDailyJackpotAdmin);
    OnClick(m_WeeklyMine.objOrder.Get(), &EventRanksPanel::OnClickWeeklyMineAdmin);
    OnClick(m_MonthlyMentor.objOrder.Get(), &EventRanksPanel::OnClickMonthlyMentorAdmin);
}

// The role is read at each opening, so a role that changes while the panel is open alters the
// buttons only at the next one.
void EventRanksPanel::OnOpen() {
    // The order buttons act for super operators only; nobody else is shown one.
    const bool super = RoleGate::Super();
    for (engine::GameObject* order :
         {m_DailyJackpot.objOrder.Get(), m_WeeklyMine.objOrder.Get(), m_MonthlyMentor.objOrder.Get()})
        if (order) order->SetActive(super);
    TabbedPanel::OnOpen();
}

void EventRanksPanel::OnTab(int nTab) {
    switch (nTab) {
    case TAB_DAILY_JACKPOT:
        ShowDailyJackpotList();
        break;
    case TAB_WEEKLY_MINE:
        ShowWeeklyMineList();
        break;
    case TAB_MONTHLY_MENTOR:
        ShowMonthlyMentorList();
        break;
    default:
        break;
    }
}

// --- loading a board ---

template <class TSlot, class TAck>
void EventRanksPanel::LoadBoard(cEventBoard<TSlot> EventRanksPanel::*member, int nTab, Sender<TAck> send) {
    // The board is passed as a member pointer so that the callback can reach it through the panel
    // it has just checked, instead of holding a reference that may outlive the panel.
    cEventBoard<TSlot>& board = this->*member;
    svMain = board.scrollView;
    // The old rows go before the request is sent, so a failed answer leaves an empty board rather
    // than rows in the previous order.
    board.rows.Clear();
    if (engine::ui::Grid* grid = board.grid.Get()) grid->Reposition();
    const auto ticket = m_Request.Ask(nTab);
    // One counter serves all three boards, so only the newest load may draw. If the order button
    // is clicked twice, giving loads 7 and 8, the answer to 7 finds m_nLoad at 8 and is dropped
    // even though its tab is still shown.
    const std::uint64_t load = ++m_nLoad;
    (WebSocketManager::instance()->*send)(
        RoleGate::SuperFlag(board.bReverse), kRowCount,
        [self = engine::Handle<EventRanksPanel>(this), member, ticket, load](const std::optional<TAck>& ack) {
            EventRanksPanel* me = self.Get();
            if (me && ack && me->Wants(ticket) && load == me->m_nLoad) me->ShowAnswer(me->*member, *ack);
        });
}

// Each loader names a board, its tab and its request, and the answer type follows from the
// request. The tab must be the board's own, because the ticket made from it decides whether the
// answer is still wanted.
void EventRanksPanel::ShowDailyJackpotList() {
    LoadBoard(&EventRanksPanel::m_DailyJackpot, TAB_DAILY_JACKPOT,
              &WebSocketManager::Request_DailyJackpotRank);
}
void EventRanksPanel::ShowWeeklyMineList() {
    LoadBoard(&EventRanksPanel::m_WeeklyMine, TAB_WEEKLY_MINE, &WebSocketManager::Request_WeeklyMineRank);
}
void EventRanksPanel::ShowMonthlyMentorList() {
    LoadBoard(&EventRanksPanel::m_MonthlyMentor, TAB_MONTHLY_MENTOR,
              &WebSocketManager::Request_MonthlyMentorRank);
}

// --- answers ---

std::string EventRanksPanel::DateText(const std::optional<std::chrono::system_clock::time_point>& close,
                                      std::chrono::system_clock::time_point now) {
    if (!close) return {};
    // The closing moment itself counts as over: a close equal to now gives "Result", and one a
    // second later still gives the time left.
    if (*close <= now) return "Result";
    return fmt::format(kDateFormat, RowText::TimeLeft(*close, now));
}

template <class TSlot, class TAck>
void EventRanksPanel::ShowAnswer(cEventBoard<TSlot>& board, const TAck& ack) {
    // The time is read once and used for both the label and bOver, so the label cannot say
    // "Result" while the rows are still treated as running.
    const auto now = world().clock().UtcNow();
    const auto close = UtcDate::Read(ack.szDate, now);
    if (!close)
        engine::LogWarning(
            fmt::format("# EventRanksPanel : the closing time \"{0}\" is no date", ack.szDate));
    // An unreadable closing time leaves the event running, so the server's hiding still holds.
    const bool bOver = close && *close <= now;
    if (engine::ui::Label* label = board.labelDate.Get()) label->SetText(DateText(close, now));

    if (TSlot* mine = board.mySlot.Get()) {
        mine->gameObject().SetActive(RoleGate::Cash());
        // The player's own row is filled with hiding off, whatever the server asks for the others.
        if (ack.pMyRank) mine->InitSet(*ack.pMyRank, false);
    }

    engine::ui::Grid* grid = board.grid.Get();
    if (grid) {
        // Hiding lasts only until the close. With ack.bHide true and a close at 12:00, rows are
        // hidden at 11:59 and shown from 12:00 on.
        const bool bHide = ack.bHide && !bOver;
        const std::size_t count = ServerList::Shown(ack.pRanks.size(), "EventRanksPanel " + board.pfSlot);
        for (std::size_t i = 0; i < count; ++i) {
            const auto& row = ack.pRanks[i];
            TSlot* slot = board.rows.Add(board.pfSlot, *grid, std::to_string(row.nRank));
            // Leaving the loop rather than the method lets the rows already made still be placed
            // and the scroll position be reset.
            if (!slot) break;
            slot->InitSet(row, bHide);
        }
        grid->Reposition();
    }
    if (engine::ui::ScrollView* scroll = board.scrollView.Get()) scroll->ResetPosition();
    // Again once the rows' widgets are laid out.
    const std::uint64_t opening = m_Request.opening();
    CoroutineUtils::OnNextFrameRoutine(
        WeakCall(this, [opening, scroll = board.scrollView](EventRanksPanel* me) {
            // A panel closed and opened again within that frame has a new opening number, so the
            // old reset is skipped. The scroll view is captured with the routine, so it is the
            // answered board that resets even if svMain has moved to another tab.
            if (me->m_Request.opening() != opening) return;
            if (engine::ui::ScrollView* view = scroll.Get()) view->ResetPosition();
        }));
}

// --- order buttons ---

template <class TSlot>
void EventRanksPanel::ClickAdmin(cEventBoard<TSlot>& board, void (EventRanksPanel::*load)()) {
    // The role is tested again here because the buttons' visibility was settled at opening and may
    // be out of date by the click.
    if (!RoleGate::Super()) return;
    // The flag belongs to the board and is read inside the load, so it must flip first. It also
    // survives a change of tab: a reversed board is still reversed when the player returns to it.
    board.bReverse = !board.bReverse;
    (this->*load)();
}

// Each handler must pair a board with its own loader; a mismatch would flip one board's order and
// reload another.
void EventRanksPanel::OnClickDailyJackpotAdmin() {
    ClickAdmin(m_DailyJackpot, &EventRanksPanel::ShowDailyJackpotList);
}
void EventRanksPanel::OnClickWeeklyMineAdmin() {
    ClickAdmin(m_WeeklyMine, &EventRanksPanel::ShowWeeklyMineList);
}
void EventRanksPanel::OnClickMonthlyMentorAdmin() {
    ClickAdmin(m_MonthlyMentor, &EventRanksPanel::ShowMonthlyMentorList);
}
