#pragma once
// WindowPanel: the common body of a feature panel of the table scene. The panel's object stays
// active (so it is registered into its controller slot when it is made, and hears pushes while
// hidden); its child window (`objWindow`) is what opens and closes. Each opening raises the
// request context's opening number, so answers asked by an earlier opening are dropped, and the
// in-flight guards read the game clock and the link's connection through Now().
//
// A panel derives from it, names its controller slot (Slot) and fills OnOpen/OnClose; its kind
// links "objWindow" with WindowPanel::Bind. Closing from the panel's own button goes through the
// controller's panel stack (CloseSelf), so the window goes at the frame point and not under the
// click being handled.
#include "panels/kit/InFlightGuard.h"
#include "panels/kit/RequestContext.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "table/TablePanel.h"

class LobbyManager;
class PanelSlot;

class WindowPanel : public engine::Component, public TablePanel {
public:
    engine::Handle<engine::GameObject> objWindow;

    // Adds the base's properties to a panel's kind.
    template <class T> static engine::ComponentKind& Bind(engine::ComponentKind& kind) {
        return kind.Link("objWindow", static_cast<engine::Handle<engine::GameObject> T::*>(&T::objWindow));
    }

    void Awake() override;

    void Open() override;
    void Close() override;
    bool IsOpen() const override;

    // The panel's close button: through the controller's stack when the panel is in its slot.
    void CloseSelf();

    // The game clock and the link's connection, for the in-flight guards.
    InFlightGuard::Now Now() const;

    const RequestContext& request() const { return m_Request; }

protected:
    // The controller's slot of this panel, or null when the table has none for it.
    virtual PanelSlot* Slot(LobbyManager& lobby) = 0;
    // After the window is shown (the opening number is already raised).
    virtual void OnOpen() {}
    // Before the window is hidden.
    virtual void OnClose() {}
    // After the slot registration in Awake.
    virtual void OnAwake() {}

    // Adds a click handler to the Button on `object` (nothing when it has none), called while the
    // panel lives.
    template <class T> void OnClick(engine::GameObject* object, void (T::*handler)()) {
        AddClick(object, [self = engine::Handle<T>(static_cast<T*>(this)), handler] {
            if (T* me = self.Get()) (me->*handler)();
        });
    }
    static void AddClick(engine::GameObject* object, std::function<void()> action);

    RequestContext m_Request;
};
