/*
 * Turns toggle changes into view visibility. Awake subscribes to the toggles, and OnDestroy
 * removes those subscriptions by the ids kept in m_listeners. A toggle switching on and a call to
 * SetActive both end in ShowView, which pairs views with toggles by position.
 */
#include "foundation/widgets/TabControl.h"

#include <string>

#include "platform/core/Log.h"

void TabControl::Awake() {
    // The listener captures a handle rather than this, so a change raised after the component is
    // gone finds nothing to call.
    engine::Handle<TabControl> self(this);
    for (const auto& handle : tgButtons) {
        engine::ui::Toggle* toggle = handle.Get();
        // An empty toggle stores 0 to keep m_listeners aligned with tgButtons; OnDestroy pairs
        // them by index, so the list must not be reordered in between.
        m_listeners.push_back(toggle ? toggle->onChange.Add([self](engine::ui::Toggle& changed, bool) {
            if (TabControl* tabs = self.Get()) tabs->OnToggle(changed);
        })
                                     : 0);
    }
}

void TabControl::OnDestroy() {
    for (std::size_t i = 0; i < tgButtons.size() && i < m_listeners.size(); ++i)
        if (engine::ui::Toggle* toggle = tgButtons[i].Get()) toggle->onChange.Remove(m_listeners[i]);
    m_listeners.clear();
}

void TabControl::OnToggle(engine::ui::Toggle& changed) {
    if (changed.value()) ShowView(&changed);
}

void TabControl::ShowView(const engine::ui::Toggle* on) {
    // A view without a matching toggle is hidden too.
    for (std::size_t i = 0; i < objViews.size(); ++i)
        if (engine::GameObject* view = objViews[i].Get())
            view->SetActive(i < tgButtons.size() && tgButtons[i].Get() == on);
}

void TabControl::SetActive(int k) {
    if (k < 1 || k > static_cast<int>(tgButtons.size())) {
        engine::LogWarning("# TabControl: no tab " + std::to_string(k) + " on " + gameObject().name());
        return;
    }
    engine::ui::Toggle* toggle = tgButtons[static_cast<size_t>(k - 1)].Get();
    if (!toggle) return;
    toggle->Set(true);
    // A toggle that was on already raises no change; its view is shown all the same.
    ShowView(toggle);
}

bool TabControl::GetActive(int k) const {
    if (k < 1 || k > static_cast<int>(tgButtons.size())) return false;
    const engine::ui::Toggle* toggle = tgButtons[static_cast<size_t>(k - 1)].Get();
    return toggle && toggle->value();
}
