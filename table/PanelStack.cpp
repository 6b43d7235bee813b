/*
 * Keeps the order of open panels, with changes queued by Push and Pop and carried out in request
 * order by Apply. Until Apply runs, the stack and the panels stay as they were, and only IsClosing
 * looks at the queue.
 */
#include "table/PanelStack.h"

#include <algorithm>

void PanelStack::Push(PanelSlot* panel) {
    if (panel) m_pending.push_back({panel, true});
}

void PanelStack::Pop(PanelSlot* panel) {
    if (panel) m_pending.push_back({panel, false});
}

void PanelStack::Apply() {
    // A panel's Open or Close may ask for more changes; those wait for the next frame point.
    std::vector<Request> requests;
    requests.swap(m_pending);
    for (const Request& request : requests) {
        auto it = std::find(m_stack.begin(), m_stack.end(), request.panel);
        // Removing the entry first keeps each panel in the stack at most once; pushing it again
        // moves it to the top.
        if (it != m_stack.end()) m_stack.erase(it);
        if (request.open) {
            m_stack.push_back(request.panel);
            if (!request.panel->IsOpen()) request.panel->Get()->Open();
        } else if (request.panel->IsOpen()) {
            request.panel->Get()->Close();
        }
    }
}

PanelSlot* PanelStack::Top() const {
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if ((*it)->IsOpen()) return *it;
    return nullptr;
}

bool PanelStack::Contains(const PanelSlot* panel) const {
    return std::find(m_stack.begin(), m_stack.end(), panel) != m_stack.end();
}

bool PanelStack::IsClosing(const PanelSlot* panel) const {
    // Searched from the newest request back, so a Pop followed by a Push of the same panel does
    // not count as closing.
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it)
        if (it->panel == panel) return !it->open;
    return false;
}
