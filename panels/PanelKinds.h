#pragma once
// The feature panels' component kinds and templates. The panels sit above the table, so the
// table scene's description does not name them: InstallPanels registers every group's kinds and
// templates, and builds each group's placed panels under the table scene's "UI Root/Table" every
// time that scene is loaded (after the scene's own objects, so the controller is there for the
// panels to register into its slots).
//
// Each group of panels (one folder of panels/) declares what it adds in one function of its own
// file, so adding a panel touches only its group.
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/res/ComponentRegistry.h"

struct PanelGroup {
    // The component kinds the group's templates use.
    std::vector<engine::ComponentKind (*)()> kinds;
    // Template names under assets/Templates/, "Panels/..." (rows before the panels that use them).
    std::vector<std::string> templates;
    // The templates built into the table scene, in order.
    std::vector<std::string> placed;
};

PanelGroup LottoPanels();
PanelGroup RanksPanels();
PanelGroup EventsPanels();
PanelGroup SettingsPanels();
PanelGroup JackpotPanels();
PanelGroup MatePanels();
PanelGroup AdminPanels();
PanelGroup MailPanels();
PanelGroup MoneyPanels();
PanelGroup TonPanels();
PanelGroup ItemsPanels();
PanelGroup FriendsPanels();
// Templates built into the persistent shell instead of the table scene: panels that answer in
// both scenes (the QR hand-off panel).
std::vector<std::string> ShellPanels();

// Registers the kinds and templates and places the panels into every later
// load of the table scene of this world.
void InstallPanels(engine::World& world);
// Builds the placed panels under "UI Root/Table"; nothing when the world shows another scene.
void PlacePanels(engine::World& world);
