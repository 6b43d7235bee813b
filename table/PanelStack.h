#pragma once
// The table's open panels, topmost last. Opening and closing are requests: they are queued and
// applied together when the owner calls Apply (LobbyManager does so in its late step, once a
// frame), so a panel's own button may close it, and a handler that walks the panels never sees
// the list change under it. Requests apply in the order they were made; closing a panel that is
// not open, or opening one that already is, changes nothing. The stack holds the controller's
// slots, which live as long as it does, so a panel destroyed meanwhile is never reached.
#include <vector>

#include "table/TablePanel.h"

class PanelStack {
public:
    // Open requests: the panel's Open runs at the next Apply, and it becomes the topmost.
    void Push(PanelSlot* panel);
    // Close request: the panel's Close runs at the next Apply, and it leaves the stack.
    void Pop(PanelSlot* panel);
    // Applies the queued requests, in order.
    void Apply();

    // The topmost panel opened through the stack that is still open; null when none.
    PanelSlot* Top() const;
    bool Contains(const PanelSlot* panel) const;
    bool HasPending() const { return !m_pending.empty(); }
    // A close of this panel is queued.
    bool IsClosing(const PanelSlot* panel) const;

private:
    struct Request {
        PanelSlot* panel;
        bool open;
    };
    std::vector<PanelSlot*> m_stack;
    std::vector<Request> m_pending;
};
