/*
 * Carries a panel's window through registration, opening and closing, with hooks for a derived
 * panel to fill. A new request opening starts before the window shows, and OnClose runs while it
 * is still visible. Now() gathers the clock and connection readings for the in-flight guards.
 */
#include "panels/kit/WindowPanel.h"

#include "link/WebSocketManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "table/LobbyManager.h"

void WindowPanel::Awake() {
    if (LobbyManager* lobby = LobbyManager::Find())
        if (PanelSlot* slot = Slot(*lobby)) slot->Set(this);
    OnAwake();
}

void WindowPanel::Open() {
    m_Request.Open();
    if (engine::GameObject* window = objWindow.Get()) window->SetActive(true);
    OnOpen();
}

void WindowPanel::Close() {
    // A window hidden by an inactive parent counts as closed too, so OnClose is skipped for it.
    if (!IsOpen()) return;
    OnClose();
    if (engine::GameObject* window = objWindow.Get()) window->SetActive(false);
}

bool WindowPanel::IsOpen() const {
    const engine::GameObject* window = objWindow.Get();
    return window && window->activeInHierarchy();
}

void WindowPanel::CloseSelf() {
    LobbyManager* lobby = LobbyManager::Find();
    PanelSlot* slot = lobby ? Slot(*lobby) : nullptr;
    // The slot may hold another panel, and ClosePanel would then act on that one, so this window
    // closes itself directly.
    if (slot && slot->Get() == this)
        lobby->ClosePanel(*slot);
    else
        Close();
}

InFlightGuard::Now WindowPanel::Now() const {
    InFlightGuard::Now now;
    now.time = world().clock().time();
    if (WebSocketManager* link = WebSocketManager::Find()) {
        now.connectSeq = link->ConnectSeq();
        // The emulator answers inside the send, with no socket open.
        now.connected = link->IS_CONNECT() || link->m_Parser.IsEmulated();
    } else {
        now.connected = false;
    }
    return now;
}

void WindowPanel::AddClick(engine::GameObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::ui::Button>()) button->onClick.Add(std::move(action));
}
