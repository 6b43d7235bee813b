#include "table/TableKinds.h"

#include "emulator/ServerManager.h"
#include "platform/res/ComponentRegistry.h"
#include "table/ChatWindow.h"
#include "table/LobbyManager.h"

// Each owner adds its kinds here, one Register call per kind.
void RegisterTableKinds() {
    using engine::ComponentKind;
    using engine::ComponentRegistry;
    ComponentRegistry::Register(ComponentKind::Of<LobbyManager>("LobbyManager"));
    ComponentRegistry::Register(ComponentKind::Of<ChatWindow>("ChatWindow")
                                    .Link("tlBet", &ChatWindow::tlBet)
                                    .Link("tlAll", &ChatWindow::tlAll));
    ComponentRegistry::Register(ComponentKind::Of<ServerManager>("ServerManager")
                                    .Field("DURATION_SEC_BETTING", &ServerManager::DURATION_SEC_BETTING)
                                    .Field("CYCLE_MIN_LOTTO", &ServerManager::CYCLE_MIN_LOTTO)
                                    .Field("CYCLE_MIN_RANKER", &ServerManager::CYCLE_MIN_RANKER));
}
