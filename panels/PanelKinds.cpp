/*
 * Gathers the feature panels' groups and brings them into a world. InstallPanels runs once per
 * world: it registers kinds and templates first, because building a panel later needs them, then
 * listens for scene loads. Each load of "Lobby" calls PlacePanels, which builds the placed
 * templates under the table. A template that fails is logged and the rest carry on.
 */
#include "panels/PanelKinds.h"

#include "foundation/Global.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/res/Resources.h"
#include "platform/res/SceneDescription.h"

namespace {

// The order here is the order in which the groups are registered and their panels are built under
// the table.
std::vector<PanelGroup> Groups() {
    return {LottoPanels(), RanksPanels(), EventsPanels(), SettingsPanels(), JackpotPanels(), MatePanels(),
            AdminPanels(), MailPanels(),  MoneyPanels(),  TonPanels(),      ItemsPanels(),   FriendsPanels()};
}

void RegisterPanelKinds() {
    for (const PanelGroup& group : Groups()) {
        for (auto kind : group.kinds)
            engine::ComponentRegistry::Register(kind());
        for (const std::string& name : group.templates)
            if (!engine::RegisterTemplateFromAsset(name))
                engine::LogError("# The panel template " + name + " could not be read");
    }
}

} // namespace

void InstallPanels(engine::World& world) {
    RegisterPanelKinds();
    for (const std::string& name : ShellPanels()) Global::AddShellTemplate(name);
    world.AddSceneLoadedListener([&world](const std::string& scene) {
        if (scene == "Lobby") PlacePanels(world);
    });
}

void PlacePanels(engine::World& world) {
    engine::GameObject* root = world.Find("UI Root");
    // A missing root or table means there is nowhere to build, so PlacePanels returns without
    // logging an error.
    engine::GameObject* table = root ? root->Find("Table") : nullptr;
    if (!table) return;
    for (const PanelGroup& group : Groups())
        for (const std::string& name : group.placed)
            if (!engine::Resources::Instance().Instantiate(name, table))
                engine::LogError("# The panel template " + name + " could not be built");
}
