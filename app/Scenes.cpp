#include "app/Scenes.h"

#include "app/LoginManager.h"
#include "foundation/FoundationKinds.h"
#include "foundation/Global.h"
#include "link/WebSocketManager.h"
#include "panels/PanelKinds.h"
#include "platform/core/Log.h"
#include "platform/res/ComponentRegistry.h"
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
    RegisterFoundationKinds();
    engine::ComponentRegistry::Register(engine::ComponentKind::Of<LoginManager>("LoginManager"));
    // Either scene's controller runs the one-time load (Global::tryInitLoad) when it is the first
    // scene: the login scene's start step, or the table scene's creation step, which then makes a
    // direct start of the table (the emulator or the operator login).
    if (!engine::RegisterSceneFromAsset(world, "Login", "Scenes/Login")) return false;
    if (!RegisterTableScene(world, TableSceneOptions{options.emulator})) return false;
    InstallPanels(world);
    world.AddSceneLoadedListener([&world, options, first = true](const std::string& scene) mutable {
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
