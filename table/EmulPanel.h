#pragma once
// EmulPanel: the emulator's operator panel in the table scene, a component on the panel's object
// below the emulator (ServerManager on the parent). It shows the emulator's readouts in the
// labels of its "Body", turns the connect switch ("Connect": on = logged out) into the
// emulator's OnClickConnect, and folds the body away with "Fold" so the panel keeps clear of the
// board.
#include "platform/core/Component.h"

class ServerManager;

class EmulPanel : public engine::Component {
public:
    void Awake() override;

private:
    void BindReadouts(ServerManager& server);
};
