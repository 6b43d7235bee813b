#include "app/Scenes.h"

#include <fmt/format.h>

#include "emulator/ServerManager.h"
#include "foundation/CoroutineUtils.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "foundation/TableManager.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/res/Resources.h"
#include "platform/res/SceneDescription.h"

namespace {

// Done once per run, whichever scene comes first: the data tables and the message layer.
void OneTimeLoad() {
    TableManager::instance()->LoadDataAll();
    if (!MsgBox::Find()) {
        MsgBox::RegisterTemplate();
        engine::Resources::Instance().Instantiate("MsgBoxPanel");
    }
}

// The table scene opened directly: the emulator is switched on and answers the table.
void StartEmulatedTable(engine::World& world, const SceneOptions& options) {
    Global::instance()->IS_EMUL_SERVER = true;
    auto* link = WebSocketManager::instance();
    link->SetSocketFactory(options.sockets);
    link->SetSocketOn();
    auto* server = world.CreateObject("ServerManager")->AddComponent<ServerManager>();
    server->AttachToLink();
    server->SetRoomEntry([] {
        WebSocketManager::instance()->Request_GotoRoom([](const std::optional<pktGotoRoomAck>&, int result) {
            if (result == ReturnCode::OK)
                engine::Log(fmt::format("> Table {0} entered", Global::instance()->ROOM_ID));
            else
                engine::LogWarning(fmt::format("# Table {0} not entered", Global::instance()->ROOM_ID));
        });
    });
    if (options.autoConnect) server->OnClickConnect(false);
}

} // namespace

bool RegisterScenes(engine::World& world, SceneOptions options) {
    if (!engine::RegisterSceneFromAsset(world, "Login", "Scenes/Login")) return false;
    if (!engine::RegisterSceneFromAsset(world, "Lobby", "Scenes/Lobby")) return false;
    world.AddSceneLoadedListener([&world, options, first = true](const std::string& scene) mutable {
        if (first) OneTimeLoad();
        // Only a first scene "Lobby" runs the emulated table; reaching it from the login scene
        // means a real server.
        if (scene == "Lobby" && first) StartEmulatedTable(world, options);
        first = false;
    });
    return true;
}
