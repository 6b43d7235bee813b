#pragma once
// The program's own start, in-process, against the loopback game server: the scenes registered
// by the program's code (app/Scenes), a first scene chosen as the command line would, a memory
// preference store, the offscreen renderer for screenshots, the client's sockets handed to a
// GameServer scripted with the login flows (LoginServer) and a table (TableServer), and the
// remote configuration served beside them (ConfigServer) through the program's HTTP provider, as
// a Local build reads it. Frames run on the virtual clock; the
// network is real (127.0.0.1) and polled each frame, so a wait for an answer steps frames until it
// has arrived.
//
// A player acts through the pointer only: Tap presses and releases at the centre of the widget on
// an object, as laid out now.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/World.h"
#include "platform/device/HttpRemoteConfig.h"
#include "platform/net/NetService.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UISystem.h"
#include "tests/support/ConfigServer.h"
#include "tests/support/GameServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoginServer.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/support/TableServer.h"

namespace testing_support {

struct ProgramSessionOptions {
    std::string scene = "Login";
    // The table scene's emulator stays active (off: --no-emulator).
    bool emulator = true;
    // The emulator panel's connect switch is turned at start (the program's default).
    bool autoConnect = false;
    std::uint64_t seed = 7;
    // The configuration service answers (off: no service, so no remote pass ever comes).
    bool remoteConfig = true;
    // Runs before the first scene loads (preferences, launch link).
    std::function<void()> beforeStart;
};

class ProgramSession {
public:
    explicit ProgramSession(ProgramSessionOptions options = {});
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // One frame of 1/60 s.
    void Frame();
    void Frames(int n);
    // Frames until the condition holds (checked before each frame) or `maxSeconds` of game time
    // have passed. A frame in which no network completion ran waits a millisecond, so that the
    // kernel can deliver.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
    void RunFor(double seconds);
    double Now() const { return m_world->clock().time(); }

    // The object at a name path below "UI Root" (the scene's canvas root), or null.
    engine::GameObject* Object(const std::string& path) const;
    // The canvas centre of the widget on that object; the test fails when there is none.
    glm::vec2 CentreOf(const std::string& path) const;
    // A press and a release at the widget's centre, one frame apart.
    void Tap(const std::string& path);
    void Tap(const engine::GameObject* object);
    void Key(engine::ui::Key key) { m_ui->InjectKey(key); }
    void Type(const std::string& text) { m_ui->InjectText(text); }

    bool Screenshot(const std::string& file);

    engine::World& world() { return *m_world; }
    const std::string& Scene() const { return m_world->ActiveSceneName(); }
    LogCapture& log() { return m_log; }
    GameServer& server() { return *m_server; }
    LoginServer& login() { return *m_login; }
    TableServer& table() { return *m_table; }
    ConfigServer& config() { return *m_config; }
    engine::PrefsStore& prefs() { return m_prefs; }

private:
    void TapAt(glm::vec2 at);

    LogCapture m_log;
    engine::PrefsStore m_prefs;
    std::unique_ptr<engine::CurrentPrefsScope> m_prefsScope;
    std::unique_ptr<OffscreenRenderer> m_renderer;
    std::unique_ptr<engine::net::NetService> m_net;
    std::unique_ptr<GameServer> m_server;
    std::unique_ptr<LoginServer> m_login;
    std::unique_ptr<TableServer> m_table;
    std::unique_ptr<ConfigServer> m_config;
    std::filesystem::path m_configCache;
    std::unique_ptr<engine::HttpRemoteConfig> m_remoteConfig;
    std::unique_ptr<engine::CurrentRemoteConfigScope> m_remoteConfigScope;
    std::unique_ptr<engine::World> m_world;
    engine::ui::UISystem* m_ui = nullptr;
};

} // namespace testing_support
