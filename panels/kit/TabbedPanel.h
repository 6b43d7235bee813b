#pragma once
// TabbedPanel: a window panel with tabs (the ranking boards, the event boards, the operator
// tools). Tab n (from 1) is the n-th toggle below "objTabRoot" and shows the n-th child of
// "objViewRoot"; the toggles are named with their tab number after an underscore ("Tab_2").
//
// The selected tab is remembered: read from the panel's stored preference when the panel is
// created (clamped to the tabs it has) and written back only by its own close button ("Close"
// below the window). Opening selects the remembered tab at once and switches its toggle on the
// next frame, after the toggles' own start; that switch belongs to its opening and is dropped when
// the panel has been closed or opened again meanwhile. A toggle switched on by the player selects
// its tab; a switch made by the code selects nothing more. While the panel is the topmost one,
// the Left and Right keys move to the neighbouring tab.
//
// A derived panel names its preference (TabKey) and loads a tab in OnTab. When it overrides
// OnAwake or OnOpen it calls this class's first.
#include <string>
#include <vector>

#include "foundation/PlayerPrefsManager.h"
#include "panels/kit/WindowPanel.h"
#include "platform/ui/Toggle.h"

class TabbedPanel : public WindowPanel {
public:
    engine::Handle<engine::GameObject> objTabRoot;
    engine::Handle<engine::GameObject> objViewRoot;

    // Found when the panel is created, in tab order.
    std::vector<engine::Handle<engine::ui::Toggle>> tgButtons;
    std::vector<engine::Handle<engine::GameObject>> objViews;
    // The selected tab, from 1.
    int m_nSel = 1;

    // Adds the window's and the tabs' properties to a panel's kind.
    template <class T> static engine::ComponentKind& Bind(engine::ComponentKind& kind) {
        WindowPanel::Bind<T>(kind);
        using Ref = engine::Handle<engine::GameObject> T::*;
        return kind.Link("objTabRoot", static_cast<Ref>(&T::objTabRoot))
            .Link("objViewRoot", static_cast<Ref>(&T::objViewRoot));
    }

    int TabCount() const { return static_cast<int>(tgButtons.size()); }

    // Selects tab n (clamped to 1 .. the tab count), shows its view, hides the others and loads it.
    void CategoryTab(int nTab);
    // A tab button: its number after the underscore of its name.
    void OnClickCategoryTab(const std::string& szName);
    // Selects a tab as the player would: its toggle goes on and the tab loads.
    void SelectTab(int nTab);
    // The close button: stores the tab, then closes the panel.
    void OnClickClose();
    // An answer asked under this ticket is still wanted: the panel is open, on the same opening
    // and tab.
    bool Wants(const RequestContext::Ticket& ticket) const { return IsOpen() && m_Request.IsCurrent(ticket); }

    void Update() override;

protected:
    virtual const PrefKey<int>& TabKey() const = 0;
    // Load tab n (already selected and shown).
    virtual void OnTab(int nTab) = 0;

    void OnAwake() override;
    void OnOpen() override;

private:
    void SwitchToggle(int nTab);
    void OnToggle(engine::ui::Toggle& toggle, bool byUser);
    bool IsTopmost() const;
};
