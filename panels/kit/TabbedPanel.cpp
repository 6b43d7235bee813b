/*
 * Keeps three things in step: the selected number, the visible view and the lit toggle.
 * CategoryTab sets the number and view and then loads the tab, while SwitchToggle lights the
 * toggle. Player clicks arrive through OnToggle with the toggle already lit, so they need
 * CategoryTab alone; keys go through SelectTab, which does both.
 */
#include "panels/kit/TabbedPanel.h"

#include "foundation/CoroutineUtils.h"
#include "panels/kit/StoredTab.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/UISystem.h"
#include "table/LobbyManager.h"
#include "table/RoomPanel.h"

void TabbedPanel::OnAwake() {
    if (engine::GameObject* tabs = objTabRoot.Get())
        for (engine::GameObject* child : tabs->children())
            if (auto* toggle = child->GetComponent<engine::ui::Toggle>()) {
                // Children without a Toggle are skipped and take no tab number, whereas every
                // child of the view root counts as a view.
                tgButtons.emplace_back(toggle);
                toggle->onChange.Add(
                    [self = engine::Handle<TabbedPanel>(this)](engine::ui::Toggle& t, bool byUser) {
                        if (TabbedPanel* me = self.Get()) me->OnToggle(t, byUser);
                    });
            }
    if (engine::GameObject* views = objViewRoot.Get())
        for (engine::GameObject* child : views->children())
            objViews.emplace_back(child);
    if (engine::GameObject* window = objWindow.Get())
        OnClick(window->Find("Close"), &TabbedPanel::OnClickClose);
    // Must follow the toggle search, because TabCount is the number of toggles found and the
    // stored tab is clamped to it.
    m_nSel = StoredTab::Load(TabKey(), TabCount());
}

void TabbedPanel::OnOpen() {
    CategoryTab(m_nSel);
    // The opening number is captured now so the next-frame call can tell whether it still belongs
    // to this opening.
    const std::uint64_t opening = m_Request.opening();
    CoroutineUtils::OnNextFrameRoutine(WeakCall(this, [opening](TabbedPanel* me) {
        if (me->IsOpen() && me->m_Request.opening() == opening) me->SwitchToggle(me->m_nSel);
    }));
}

void TabbedPanel::CategoryTab(int nTab) {
    m_nSel = StoredTab::Clamp(nTab, TabCount());
    for (std::size_t i = 0; i < objViews.size(); ++i)
        if (engine::GameObject* view = objViews[i].Get()) view->SetActive(static_cast<int>(i) + 1 == m_nSel);
    OnTab(m_nSel);
}

void TabbedPanel::OnClickCategoryTab(const std::string& szName) {
    const int nTab = RoomPanel::NumberAfterUnderscore(szName, 0);
    // A name without a usable number yields 0 and leaves the current tab alone.
    if (nTab <= 0) return;
    CategoryTab(nTab);
}

void TabbedPanel::SelectTab(int nTab) {
    CategoryTab(nTab);
    // Uses the clamped m_nSel rather than nTab, so toggle and view agree. OnToggle ignores this
    // switch, so the tab loads once.
    SwitchToggle(m_nSel);
}

void TabbedPanel::OnClickClose() {
    StoredTab::Save(TabKey(), m_nSel, TabCount());
    CloseSelf();
}

void TabbedPanel::SwitchToggle(int nTab) {
    // Guards the index below: a panel without toggles still has m_nSel at 1.
    if (nTab < 1 || nTab > TabCount()) return;
    if (engine::ui::Toggle* toggle = tgButtons[static_cast<std::size_t>(nTab - 1)].Get()) toggle->Set(true);
}

void TabbedPanel::OnToggle(engine::ui::Toggle& toggle, bool byUser) {
    // A toggle switched off by its group, or switched on by the code, selects nothing.
    if (!byUser || !toggle.value() || !IsOpen()) return;
    OnClickCategoryTab(toggle.gameObject().name());
}

bool TabbedPanel::IsTopmost() const {
    LobbyManager* lobby = LobbyManager::Find();
    if (!lobby) return true;
    PanelSlot* top = lobby->m_PanelStack.Top();
    // The cast is there because Slot is called from a const method; the result is just compared.
    return top && top == const_cast<TabbedPanel*>(this)->Slot(*lobby);
}

void TabbedPanel::Update() {
    if (!IsOpen() || TabCount() < 2) return;
    engine::ui::UISystem* ui = engine::ui::UISystem::Find(world());
    // The arrow keys belong to a text input while one has the focus.
    if (!ui || ui->selected()) return;
    const bool left = ui->GetKeyDown(engine::ui::Key::Left);
    const bool right = ui->GetKeyDown(engine::ui::Key::Right);
    // Neither key, or both in the same frame, moves nothing.
    if (left == right || !IsTopmost()) return;
    const int nTab = m_nSel + (right ? 1 : -1);
    // No wrap-around: Left on tab 1 gives 0 and is ignored.
    if (nTab >= 1 && nTab <= TabCount()) SelectTab(nTab);
}
