#include "table/TableScene.h"

#include <memory>

#include "foundation/FoundationKinds.h"
#include "foundation/TableManager.h"
#include "platform/core/Log.h"
#include "platform/res/Resources.h"
#include "platform/res/SceneDescription.h"
#include "table/TableKinds.h"

namespace {

// The emulator with its operator panel, below the scene's root.
constexpr const char* kEmulatorPath = "Table/EmulServer";

} // namespace

void LoadTableData() {
    TableManager* tables = TableManager::instance();
    if (!tables->IsLoaded()) tables->LoadDataAll();
}

bool RegisterTableScene(engine::World& world, TableSceneOptions options) {
    RegisterFoundationKinds();
    RegisterTableKinds();
    engine::RegisterTemplatesFromAssets();
    std::shared_ptr<const engine::SceneDescription> scene;
    try {
        scene = std::make_shared<engine::SceneDescription>(
            engine::SceneDescription::Load("Scenes/Lobby", engine::SceneDescription::Kind::Scene));
    } catch (const engine::DescriptionError& e) {
        engine::LogError(std::string("### ") + e.what());
        return false;
    }
    world.RegisterScene("Lobby", [scene, options](engine::World& w) {
        LoadTableData();
        // One batch around the build, so the emulator is off before any creation step runs.
        engine::World::Batch batch(w);
        // A failure to build is thrown to the scene load, which logs it.
        const std::vector<engine::GameObject*> roots = scene->Build(w);
        if (options.emulator) return;
        for (engine::GameObject* root : roots)
            if (engine::GameObject* emulator = root->Find(kEmulatorPath)) emulator->SetActive(false);
    });
    return true;
}
