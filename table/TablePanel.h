#pragma once
// The table's panels behind one interface: a panel opens, closes and says whether it is open.
// The controller LobbyManager holds each panel of the table in a PanelSlot: the slot reaches the
// panel component while it lives and otherwise a stand-in (NullPanel) that keeps only its open
// flag and logs what was asked of it, so the back key, the show start and the panel buttons work
// before every panel exists. Panels are opened and closed through the PanelStack, which applies
// the change at a fixed point of the frame.
#include <string>

#include "foundation/CommonManager.h"

class TablePanel {
public:
    virtual ~TablePanel() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

// A panel that does not exist yet: it remembers whether it was opened and logs each change.
class NullPanel : public TablePanel {
public:
    explicit NullPanel(std::string name) : m_name(std::move(name)) {}
    void Open() override;
    void Close() override;
    bool IsOpen() const override { return m_bOpen; }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    bool m_bOpen = false;
};

// A scene reference to one of the table's panels, with the stand-in that serves while the panel
// is not there (never set, or destroyed with its objects).
class PanelSlot {
public:
    explicit PanelSlot(std::string name) : m_null(std::move(name)) {}

    template <class C> void Set(C* component) { m_panel = HookRef<TablePanel>(component); }
    TablePanel* Get() {
        if (TablePanel* panel = m_panel.Get()) return panel;
        return &m_null;
    }
    TablePanel* operator->() { return Get(); }
    // The real panel is there.
    bool IsSet() const { return static_cast<bool>(m_panel); }
    bool IsOpen() const {
        if (TablePanel* panel = m_panel.Get()) return panel->IsOpen();
        return m_null.IsOpen();
    }
    const std::string& name() const { return m_null.name(); }

private:
    HookRef<TablePanel> m_panel;
    NullPanel m_null;
};
