#include "app/Scenes.h"

#include "foundation/Global.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/res/SceneDescription.h"
#include "platform/ui/Toggle.h"
#include "table/TableScene.h"

namespace {

// The emulator panel's connect switch in the table scene, or null when the scene has none.
engine::ui::Toggle* ConnectSwitch(engine::World& world) {
    engine::GameObject* root = world.Find("UI Root");
    engine::GameObject* object = root ? root->Find("Table/EmulServer/Panel/Connect") : nullptr;
    return object ? object->GetComponent<engine::ui::Toggle>() : nullptr;
}

} // namespace

bool RegisterScenes(engine::World& world, SceneOptions options) {
    WebSocketManager::instance()->SetSocketFactory(options.sockets);
    if (!engine::RegisterSceneFromAsset(world, "Login", "Scenes/Login")) return false;
    // The table scene's creation step makes a direct start of it (the emulator or the operator
    // login); its build runs the one-time load of the tables and the message layer first.
    if (!RegisterTableScene(world)) return false;
    world.AddSceneLoadedListener([&world, options, first = true](const std::string& scene) mutable {
        if (first) LoadTableData();
        // Turned off as a player would turn it: off means logged in.
        if (scene == "Lobby" && first && options.autoConnect && Global::instance()->IS_EMUL_SERVER) {
            if (engine::ui::Toggle* connect = ConnectSwitch(world))
                connect->Set(false);
            else
                engine::LogWarning("# The table scene has no connect switch");
        }
        first = false;
    });
    return true;
}
