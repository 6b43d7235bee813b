#include "table/LobbyManager.h"

void LobbyManager::Awake() {
    MonoSingleton<LobbyManager>::Awake();
    RegisterShellHook<TableHub>(this);
    RegisterShellHook<TableRound>(this);
    RegisterShellHook<TableBets>(this);
}

void LobbyManager::Start() {}

void LobbyManager::LateUpdate() {
    m_PanelStack.Apply();
}

void LobbyManager::OnDestroy() {}

void LobbyManager::SetMyChip(std::int64_t) {}
