#pragma once
// The panel tests' world: the table world of the table tests (the program's own table scene with
// its emulator, on the virtual clock) with the feature panels installed as the program installs
// them, so every load of the table scene builds them under "UI Root/Table". Seat() logs in through
// the emulator and records each command the table sends from then on; Feed() hands a recorded
// server answer to the link's reading path, as if it had arrived on the socket (the answer of the
// oldest request of its command still waiting: Hold() keeps the emulator from answering a
// command, so that a test answers it); Click() presses
// the widget at a path as a finger would and runs the frame that applies a panel change.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "emulator/ServerManager.h"
#include "link/WebSocketManager.h"
#include "panels/PanelKinds.h"
#include "platform/core/Handle.h"
#include "platform/core/Json.h"
#include "platform/ui/UISystem.h"
#include "tests/support/WidgetCentre.h"
#include "tests/table/TableFixture.h"
#include "wire/Record.h"

namespace panel_testing {

class PanelWorld {
public:
    explicit PanelWorld(engine::Clock::TimePoint utc = table_testing::UtcDate(), long localOffset = 0,
                        std::uint64_t seed = 7)
        : env(utc, localOffset, seed) {
        InstallPanels(env.tw.world);
    }
    // The link outlives this world: the recording hook of Seat() (or of a test) must not be called
    // by a later world's requests.
    ~PanelWorld() {
        if (link) link->m_Parser.SetEmulator({});
    }
    PanelWorld(const PanelWorld&) = delete;
    PanelWorld& operator=(const PanelWorld&) = delete;

    // Opens the table scene (with the panels) and runs its first frame.
    LobbyManager* Load() {
        lobby = env.Load();
        link = WebSocketManager::instance();
        return lobby;
    }

    // Seats the player at the emulated table; every command sent from then on is recorded in
    // `sent` (and still answered by the emulator while its scene lives: a later Load() builds
    // another scene and the recording carries on without an answer).
    bool Seat() {
        if (!env.Connect()) return false;
        link->m_Parser.SetEmulator(
            [this, server = engine::Handle<ServerManager>(env.server)](const std::string& text) {
                sent.push_back(engine::ParseJson<wire::Json>(text));
                if (held.count(sent.back().value("Cmd", std::string()))) return;
                if (ServerManager* emulator = server.Get()) emulator->Parse(text);
            });
        return true;
    }
    // From now on the emulator leaves the command's requests to the test's answers.
    void Hold(const std::string& cmd) { held.insert(cmd); }
    int Sent(const std::string& cmd) const {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&cmd](const wire::Json& j) {
            return j.is_object() && j.value("Cmd", std::string()) == cmd;
        }));
    }
    // The last command of that name sent, or null.
    const wire::Json* LastSent(const std::string& cmd) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->is_object() && it->value("Cmd", std::string()) == cmd) return &*it;
        return nullptr;
    }

    // A server message as it would arrive on the socket.
    void Feed(const std::string& text) { link->m_Parser.OnMessageReceived(text); }

    engine::GameObject* Object(const std::string& path) const { return env.Object("UI Root/Table/" + path); }

    // A click at the centre of the widget at `path` (below "UI Root/Table"), then one frame.
    void Click(const std::string& path) {
        const glm::vec2 at = testing_support::WidgetCentre(Object(path), path);
        engine::ui::UISystem::Of(env.tw.world).InjectClick(at);
        env.tw.Frames(1);
    }

    table_testing::TableWorld env;
    LobbyManager* lobby = nullptr;
    WebSocketManager* link = nullptr;
    std::vector<wire::Json> sent;
    std::set<std::string> held;
};

} // namespace panel_testing
