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
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "table/TableScene.h"

namespace {

// Done once per run, whichever scene comes first: the data tables and the message layer.
void OneTimeLoad() {
    TableManager::instance()->LoadDataAll();
    if (!MsgBox::Find()) {
        MsgBox::RegisterTemplate();
        engine::Resources::Instance().Instantiate("MsgBoxPanel");
    }
}

// Shows a readout of the emulator in the operator panel's label at `path`, when the scene has it.
void BindReadout(engine::GameObject* panel, const char* path, ServerManager::cLabel& readout) {
    engine::GameObject* object = panel ? panel->Find(path) : nullptr;
    auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
    if (!label) return;
    if (!readout.text().empty()) label->SetText(readout.text());
    readout.onText = [target = engine::Handle<engine::ui::Label>(label)](const std::string& text) {
        if (auto* l = target.Get()) l->SetText(text);
    };
}

void BindOperatorPanel(engine::World& world, ServerManager& server) {
    engine::GameObject* root = world.Find("UI Root");
    engine::GameObject* panel = root ? root->Find("EmulPanel") : nullptr;
    BindReadout(panel, "Status", server.labelStatus);
    BindReadout(panel, "TotalBet", server.labelTotalBet);
    BindReadout(panel, "LostChip", server.labelLostChip);
    BindReadout(panel, "Lotto/Round", server.m_LottoUI.labelRound);
    BindReadout(panel, "Lotto/WinNumbers", server.m_LottoUI.labelWinNumbers);
    BindReadout(panel, "Lotto/TotalPrize", server.m_LottoUI.labelTotalPrize);
    BindReadout(panel, "Lotto/Wins", server.m_LottoUI.labelWins);
    BindReadout(panel, "Lotto/Count", server.m_LottoUI.labelCount);
    BindReadout(panel, "Ranker/Round", server.m_RankerUI.labelRound);
    BindReadout(panel, "Ranker/TotalPrize", server.m_RankerUI.labelTotalPrize);
    BindReadout(panel, "Ranker/Profit", server.m_RankerUI.labelProfit);
    BindReadout(panel, "Ranker/Fund", server.m_RankerUI.labelFund);
    BindReadout(panel, "Ranker/Limit", server.m_RankerUI.labelLimit);
}

// The connect switch of the operator panel, or null when the scene has none.
engine::ui::Toggle* ConnectSwitch(engine::World& world, ServerManager& server) {
    engine::GameObject* root = world.Find("UI Root");
    engine::GameObject* object = root ? root->Find("EmulPanel/Connect") : nullptr;
    auto* toggle = object ? object->GetComponent<engine::ui::Toggle>() : nullptr;
    if (!toggle) return nullptr;
    toggle->onChange.Add([target = engine::Handle<ServerManager>(&server)](engine::ui::Toggle& t, bool) {
        if (auto* s = target.Get()) s->OnClickConnect(t.value());
    });
    return toggle;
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
    BindOperatorPanel(world, *server);
    engine::ui::Toggle* connect = ConnectSwitch(world, *server);
    if (!options.autoConnect) return;
    // Turned off as a player would turn it: off means logged in.
    if (connect)
        connect->Set(false);
    else
        server->OnClickConnect(false);
}

} // namespace

bool RegisterScenes(engine::World& world, SceneOptions options) {
    if (!engine::RegisterSceneFromAsset(world, "Login", "Scenes/Login")) return false;
    if (!RegisterTableScene(world)) return false;
    world.AddSceneLoadedListener([&world, options, first = true](const std::string& scene) mutable {
        if (first) OneTimeLoad();
        // Only a first scene "Lobby" runs the emulated table; reaching it from the login scene
        // means a real server.
        if (scene == "Lobby" && first) StartEmulatedTable(world, options);
        first = false;
    });
    return true;
}
