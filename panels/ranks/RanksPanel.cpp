// RanksPanel: creation, the tabs' loads and the frame step (the boards are in
// RanksPanel_Boards.cpp).
#include "panels/ranks/RanksPanel.h"

#include <string>

#include "panels/ranks/ProfitRankSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "table/LobbyManager.h"
#include "table/SceneRefs.h"

using namespace table_refs;

engine::ComponentKind RanksPanel::Kind() {
    engine::ComponentKind kind = engine::ComponentKind::Of<RanksPanel>("RanksPanel");
    TabbedPanel::Bind<RanksPanel>(kind);
    return kind;
}

PanelSlot* RanksPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_RanksPanel;
}

void RanksPanel::OnAwake() {
    // The base class sets up first; the boards below are then bound by fixed paths inside the
    // window, so renaming an object in the template means changing its path here.
    TabbedPanel::OnAwake();
    engine::GameObject* window = objWindow.Get();
    if (!window) return;
    const auto self = engine::Handle<RanksPanel>(this);
    // Each toggle of a group runs its handler when the player switches it on.
    const auto onSwitchedOn = [self](engine::ui::Toggle& toggle,
                                     void (RanksPanel::*handler)(engine::ui::Toggle&)) {
        // Switching one toggle of a group on switches another off, and both report a change.
        // Testing the value lets only the one switched on through, so a choice starts one load
        // instead of two.
        toggle.onChange.Add([self, handler](engine::ui::Toggle& t, bool byUser) {
            RanksPanel* me = self.Get();
            if (me && byUser && t.value()) (me->*handler)(t);
        });
    };

    m_Profit.mySlot = ComponentAt<ProfitRankSlot>(*window, "Views/View_1/My");
    m_Profit.scrollView = ComponentAt<engine::ui::ScrollView>(*window, "Views/View_1/List");
    m_Profit.grid = ComponentAt<engine::ui::Grid>(*window, "Views/View_1/List/Grid");
    m_Profit.transAdminOrder = engine::Handle<engine::GameObject>(ObjectAt(*window, "Views/View_1/Order"));
    OnClick(m_Profit.transAdminOrder.Get(), &RanksPanel::OnClickAdminOrder);

    m_Jackpot.scrollView = ComponentAt<engine::ui::ScrollView>(*window, "Views/View_2/List");
    m_Jackpot.grid = ComponentAt<engine::ui::Grid>(*window, "Views/View_2/List/Grid");
    // The order must follow PeriodType, since OnJackpotToggle uses the period as an index into
    // tgButtons. A missing toggle is still pushed as an empty handle to keep the later ones in
    // place.
    for (const char* period : {"Views/View_2/Period_1", "Views/View_2/Period_2", "Views/View_2/Period_3"}) {
        m_Jackpot.tgButtons.push_back(ComponentAt<engine::ui::Toggle>(*window, period));
        if (engine::ui::Toggle* toggle = m_Jackpot.tgButtons.back().Get())
            onSwitchedOn(*toggle, &RanksPanel::OnJackpotToggle);
    }

    m_Lotto.scrollView = ComponentAt<engine::ui::ScrollView>(*window, "Views/View_3/List");
    m_Lotto.grid = ComponentAt<engine::ui::Grid>(*window, "Views/View_3/List/Grid");
    // StepPaging watches svMain, so this is what ties paging to the lotto list.
    svMain = m_Lotto.scrollView;
    // In list order: 0, then 1 (the monthly list).
    for (const char* list : {"Views/View_3/Lotto_Weekly", "Views/View_3/Lotto_Monthly"}) {
        m_Lotto.tgButtons.push_back(ComponentAt<engine::ui::Toggle>(*window, list));
        if (engine::ui::Toggle* toggle = m_Lotto.tgButtons.back().Get())
            onSwitchedOn(*toggle, &RanksPanel::OnLottoToggle);
    }
    // Starts on the monthly list, whose toggle is at index 1 of tgButtons.
    m_Lotto.nIndex = 1;
}

void RanksPanel::OnTab(int nTab) {
    // Entering a tab rearms the paging latch; otherwise a pull past the end on the earlier list
    // could block the first page request on this one.
    m_bLastLine = false;
    switch (nTab) {
    case 1:
        LoadProfit();
        break;
    case 2:
        LoadJackpot();
        break;
    // Tab 3 and any unexpected number load the lotto board.
    default:
        LoadLotto();
        break;
    }
}

void RanksPanel::Update() {
    TabbedPanel::Update();
    // A closed window asks for no pages.
    if (IsOpen()) StepPaging();
}

// The handle is taken by value because the coroutine outlives the call that started it; a
// reference parameter could dangle after the wait.
engine::Routine RanksPanel::coResetScroll(engine::Handle<engine::ui::ScrollView> view) {
    co_await engine::NextFrame{};
    if (engine::ui::ScrollView* sv = view.Get()) sv->ResetPosition();
}

void RanksPanel::ResetScrollNextFrame(const engine::Handle<engine::ui::ScrollView>& view) {
    // Reset twice: now, so the old offset is not seen during this frame, and again on the next
    // one, when the rebuilt rows are in place.
    if (engine::ui::ScrollView* sv = view.Get()) sv->ResetPosition();
    StartCoroutine(coResetScroll(view));
}
