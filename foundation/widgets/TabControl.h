#pragma once
// Tabs: toggle i shows view i. When a toggle is switched on, its view is shown and every other
// view hidden; a toggle switching off changes nothing. Tabs are counted from 1 in SetActive and
// GetActive, as the panels store them. The lists are bound when the component is created, so the
// scene fills them before that (inside a World::Batch).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Toggle.h"

class TabControl : public engine::Component {
public:
    std::vector<engine::Handle<engine::ui::Toggle>> tgButtons;
    // Same length and order as tgButtons.
    std::vector<engine::Handle<engine::GameObject>> objViews;

    // Bound to every toggle's change event when the component is created.
    void OnToggle(engine::ui::Toggle& changed);
    // Switches tab k (from 1) on and shows its view; an index outside the list is logged.
    void SetActive(int k);
    bool GetActive(int k) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowView(const engine::ui::Toggle* on);
    std::vector<int> m_listeners;
};
