#include "table/TableScene.h"

#include <memory>

#include "foundation/MsgBox.h"
#include "foundation/TableManager.h"
#include "platform/core/Log.h"
#include "platform/res/Resources.h"
#include "platform/res/SceneDescription.h"
#include "table/TableKinds.h"

void LoadTableData() {
    TableManager::instance()->LoadDataAll();
    if (!MsgBox::Find()) {
        MsgBox::RegisterTemplate();
        engine::Resources::Instance().Instantiate(MsgBox::kTemplateName);
    }
}

bool RegisterTableScene(engine::World& world) {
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
    world.RegisterScene("Lobby", [scene](engine::World& w) {
        LoadTableData();
        // A failure to build is thrown to the scene load, which logs it.
        scene->Build(w);
    });
    return true;
}
