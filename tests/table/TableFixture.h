#pragma once
// The table tests' world: a memory preference store, the virtual clock on a fixed date and time
// zone, and the program's own table scene "Lobby" built from its description, with the emulator
// of the scene answering the table. Load() opens the scene as a direct start does (the one-time
// load runs there); Connect() turns the emulator panel's connect switch as a player would, which
// logs in and seats the player.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "emulator/ServerManager.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "foundation/Settings.h"
#include "link/WebSocketManager.h"
#include "platform/device/LaunchLink.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Toggle.h"
#include "table/LobbyManager.h"
#include "table/TableScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace table_testing {

// 2024-03-01 00:00 UTC, plus hours and minutes.
inline engine::Clock::TimePoint UtcDate(int hour = 12, int minute = 0) {
    using namespace std::chrono;
    return sys_days{year{2024} / March / 1} + hours{hour} + minutes{minute};
}

class TableWorld {
public:
    // The virtual date (UTC) and the device's offset from UTC, in seconds.
    explicit TableWorld(engine::Clock::TimePoint utc = UtcDate(), long localOffset = 0,
                        std::uint64_t seed = 7)
        : m_scope(store) {
        Settings::Current().Clear();
        engine::LaunchLink::Set("");
        Global::LOBBY_START = false;
        tw.world.clock().SetVirtualDate(utc, localOffset);
        tw.world.random().Seed(seed);
        registered = RegisterTableScene(tw.world);
    }
    ~TableWorld() {
        Global::LOBBY_START = false;
        Settings::Current().Clear();
        engine::LaunchLink::Reset();
    }

    // Opens the scene and runs its first frame (the start steps).
    LobbyManager* Load() {
        EXPECT_TRUE(registered);
        EXPECT_TRUE(tw.world.LoadSceneNow("Lobby"));
        tw.Frames(1);
        lobby = LobbyManager::Find();
        server = lobby ? lobby->m_Admin.m_EmulServer.Get() : nullptr;
        return lobby;
    }

    // The emulator panel's connect switch turned off (logged in), then frames until the table
    // is seated (its first answer applied) or 5 s have passed.
    bool Connect() {
        engine::GameObject* object = Object("UI Root/Table/EmulServer/Panel/Connect");
        auto* toggle = object ? object->GetComponent<engine::ui::Toggle>() : nullptr;
        EXPECT_NE(toggle, nullptr);
        if (!toggle) return false;
        toggle->Set(false);
        return tw.RunUntil([this] { return Seated(); }, 5.0);
    }

    // The player has been seated: the room answer set the table up.
    bool Seated() const {
        return server && server->IsConnected(ServerManager::szSID) && lobby &&
               lobby->m_eStatus != PlayStatusType::T_Ready;
    }

    engine::GameObject* Object(const std::string& path) const {
        const auto slash = path.find('/');
        engine::GameObject* root = tw.world.Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        return root->Find(path.substr(slash + 1));
    }
    template <class T> T* Widget(const std::string& path) const {
        engine::GameObject* object = Object(path);
        return object ? object->GetComponent<T>() : nullptr;
    }

    DataManager& data() { return *DataManager::instance(); }
    Global& global() { return *Global::instance(); }

    engine::PrefsStore store;

private:
    engine::CurrentPrefsScope m_scope;

public:
    testing_support::LogCapture log;
    testing_support::TestWorld tw;
    bool registered = false;
    LobbyManager* lobby = nullptr;
    ServerManager* server = nullptr;
};

} // namespace table_testing
