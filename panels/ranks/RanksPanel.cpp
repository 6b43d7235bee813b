// RanksPanel: creation, opening and closing, the tabs and their keys (the boards are in
// RanksPanel_Boards.cpp).
#include "panels/ranks/RanksPanel.h"

#include <string>

#include "foundation/PlayerPrefsManager.h"
#include "panels/kit/StoredTab.h"
#include "panels/ranks/ProfitRankSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UISystem.h"
#include "table/LobbyManager.h"
#include "table/RoomPanel.h"
#include "table/SceneRefs.h"

using namespace table_refs;

engine::ComponentKind RanksPanel::Kind() {
    engine::ComponentKind kind = engine::ComponentKind::Of<RanksPanel>("RanksPanel");
    WindowPanel::Bind<RanksPanel>(kind);
    return kind;
}

PanelSlot* RanksPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_RanksPanel;
}

void RanksPanel::OnAwake() {
    engine::GameObject* window = objWindow.Get();
    if (!window) return;
    const auto self = engine::Handle<RanksPanel>(this);
    // Each toggle of a group runs its handler when the player switches it on.
    const auto onSwitchedOn = [self](engine::ui::Toggle& toggle,
                                     void (RanksPanel::*handler)(engine::ui::Toggle&)) {
        toggle.onChange.Add([self, handler](engine::ui::Toggle& t, bool byUser) {
            RanksPanel* me = self.Get();
            if (me && byUser && t.value()) (me->*handler)(t);
        });
    };
    for (const char* tab : {"Tabs/Tab_1", "Tabs/Tab_2", "Tabs/Tab_3"}) {
        tgButtons.push_back(ComponentAt<engine::ui::Toggle>(*window, tab));
        if (engine::ui::Toggle* toggle = tgButtons.back().Get())
            toggle->onChange.Add([self](engine::ui::Toggle& t, bool byUser) {
                RanksPanel* me = self.Get();
                if (me && byUser && t.value()) me->OnClickCategoryTab(t.gameObject().name());
            });
    }
    for (const char* view : {"View_1", "View_2", "View_3"})
        objViews.emplace_back(ObjectAt(*window, view));

    m_Profit.mySlot = ComponentAt<ProfitRankSlot>(*window, "View_1/My");
    m_Profit.scrollView = ComponentAt<engine::ui::ScrollView>(*window, "View_1/List");
    m_Profit.grid = ComponentAt<engine::ui::Grid>(*window, "View_1/List/Grid");
    m_Profit.transAdminOrder = engine::Handle<engine::GameObject>(ObjectAt(*window, "View_1/Order"));
    OnClick(m_Profit.transAdminOrder.Get(), &RanksPanel::OnClickAdminOrder);

    m_Jackpot.scrollView = ComponentAt<engine::ui::ScrollView>(*window, "View_2/List");
    m_Jackpot.grid = ComponentAt<engine::ui::Grid>(*window, "View_2/List/Grid");
    for (const char* period : {"View_2/Period_1", "View_2/Period_2", "View_2/Period_3"}) {
        m_Jackpot.tgButtons.push_back(ComponentAt<engine::ui::Toggle>(*window, period));
        if (engine::ui::Toggle* toggle = m_Jackpot.tgButtons.back().Get())
            onSwitchedOn(*toggle, &RanksPanel::OnJackpotToggle);
    }

    m_Lotto.scrollView = ComponentAt<engine::ui::ScrollView>(*window, "View_3/List");
    m_Lotto.grid = ComponentAt<engine::ui::Grid>(*window, "View_3/List/Grid");
    svMain = m_Lotto.scrollView;
    // In list order: 0, then 1 (the monthly list).
    for (const char* list : {"View_3/Lotto_Weekly", "View_3/Lotto_Monthly"}) {
        m_Lotto.tgButtons.push_back(ComponentAt<engine::ui::Toggle>(*window, list));
        if (engine::ui::Toggle* toggle = m_Lotto.tgButtons.back().Get())
            onSwitchedOn(*toggle, &RanksPanel::OnLottoToggle);
    }

    OnClick(window->Find("Close"), &RanksPanel::OnClickClose);
    m_Lotto.nIndex = 1;
    m_nSel = StoredTab::Load(PrefKeys::TAB_RANK, static_cast<int>(tgButtons.size()));
}

void RanksPanel::ShowRankList() {
    CategoryTab(m_nSel);
    StartCoroutine(coSwitchTab(m_nSel));
}

void RanksPanel::OnClickClose() {
    StoredTab::Save(PrefKeys::TAB_RANK, m_nSel, static_cast<int>(tgButtons.size()));
    CloseSelf();
}

void RanksPanel::OnClickCategoryTab(const std::string& szName) {
    CategoryTab(RoomPanel::NumberAfterUnderscore(szName, m_nSel));
}

void RanksPanel::CategoryTab(int n) {
    m_nSel = StoredTab::Clamp(n, static_cast<int>(tgButtons.size()));
    for (std::size_t i = 0; i < objViews.size(); ++i)
        Show(objViews[i], static_cast<int>(i) + 1 == m_nSel);
    m_bLastLine = false;
    switch (m_nSel) {
    case 1:
        LoadProfit();
        break;
    case 2:
        LoadJackpot();
        break;
    default:
        LoadLotto();
        break;
    }
}

void RanksPanel::Update() {
    if (!IsOpen()) return;
    engine::ui::UISystem* ui = engine::ui::UISystem::Find(world());
    // The arrow keys belong to a text field that has the keyboard.
    if (ui && !ui->selected()) {
        const int step = ui->GetKeyDown(engine::ui::Key::Left)    ? -1
                         : ui->GetKeyDown(engine::ui::Key::Right) ? 1
                                                                  : 0;
        const int next = StoredTab::Clamp(m_nSel + step, static_cast<int>(tgButtons.size()));
        if (step != 0 && next != m_nSel) {
            CategoryTab(next);
            if (engine::ui::Toggle* toggle = tgButtons[static_cast<std::size_t>(next - 1)].Get())
                toggle->Set(true);
        }
    }
    StepPaging();
}

engine::Routine RanksPanel::coSwitchTab(int n) {
    co_await engine::NextFrame{};
    if (n >= 1 && n <= static_cast<int>(tgButtons.size()))
        if (engine::ui::Toggle* toggle = tgButtons[static_cast<std::size_t>(n - 1)].Get()) toggle->Set(true);
}

engine::Routine RanksPanel::coResetScroll(engine::Handle<engine::ui::ScrollView> view) {
    co_await engine::NextFrame{};
    if (engine::ui::ScrollView* sv = view.Get()) sv->ResetPosition();
}

void RanksPanel::ResetScrollNextFrame(const engine::Handle<engine::ui::ScrollView>& view) {
    if (engine::ui::ScrollView* sv = view.Get()) sv->ResetPosition();
    StartCoroutine(coResetScroll(view));
}
