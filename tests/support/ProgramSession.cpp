/*
 * Runs the program's scenes in-process against scripted loopback servers that share one network
 * context, so a single poll drives both ends. The constructor builds the servers, the
 * configuration provider and the world before loading the first scene; the test then steps frames
 * and injects input. Game time moves only with frames, while socket traffic needs real time, which
 * the waiting loop provides. Teardown first checks that no secret was logged or stored, then takes
 * everything apart from the world down to the network.
 */
#include "tests/support/ProgramSession.h"
#include "tests/support/SecretScan.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "foundation/Global.h"
#include "foundation/Settings.h"
#include "foundation/bridges/HttpManager.h"
#include "platform/device/LaunchLink.h"
#include "tests/support/WidgetCentre.h"

namespace testing_support {

namespace {

// What a fresh process starts from: the static parts of the environment.
void ResetProcessState() {
    Settings::Current().Clear();
    engine::LaunchLink::Set("");
    Global::LOBBY_START = false;
    Global::REMOTE_VERSION = 0;
    Global::REMOTE_FTP_URL.reset();
    Global::REMOTE_INFORM.reset();
}

} // namespace

ProgramSession::ProgramSession(ProgramSessionOptions options) {
    ResetProcessState();
    // The memory store is current before any scene or beforeStart can read or write preferences.
    m_prefsScope = std::make_unique<engine::CurrentPrefsScope>(m_prefs);
    m_world = std::make_unique<engine::World>(engine::Clock::Mode::Virtual);
    m_world->MakeCurrent();
    HttpManager::META_TOKEN("");
    m_renderer = std::make_unique<OffscreenRenderer>(540, 960);
    m_ui = &engine::ui::UISystem::Of(*m_world);
    m_ui->SetRenderer(&m_renderer->renderer());
    // Input comes only through the Inject calls, and drawing happens on request in Screenshot.
    m_ui->pumpSdlEvents = false;
    m_ui->drawEachFrame = false;
    m_world->random().Seed(options.seed);
    m_net = std::make_unique<engine::net::NetService>();
    m_server = std::make_unique<GameServer>(m_net->Context());
    m_login = std::make_unique<LoginServer>(*m_server);
    m_table = std::make_unique<TableServer>(*m_server);
    m_config = std::make_unique<ConfigServer>(*m_server);
    if (options.remoteConfig) {
        static int s_sessions = 0;
        // The process id and the counter keep sessions apart: the second session of process 4120
        // uses tolvane-config-4120-2.json. A leftover file of that name is removed, so the session
        // starts without a cache.
        m_configCache =
            std::filesystem::temp_directory_path() /
            ("tolvane-config-" + std::to_string(::getpid()) + "-" + std::to_string(++s_sessions) + ".json");
        std::filesystem::remove(m_configCache);
        m_remoteConfig = std::make_unique<engine::HttpRemoteConfig>(*m_net, m_config->Url(), m_configCache);
        m_remoteConfigScope = std::make_unique<engine::CurrentRemoteConfigScope>(*m_remoteConfig);
    }
    // The hook holds this session's raw pointer, so the world has to be destroyed before m_net.
    m_world->AddFrameHook(engine::FramePhase::Poll, [this] { m_net->Poll(); });
    SceneOptions scenes;
    scenes.sockets = LoopbackFactory(*m_net, *m_server);
    scenes.autoConnect = options.autoConnect;
    scenes.emulator = options.emulator;
    EXPECT_TRUE(RegisterScenes(*m_world, std::move(scenes)));
    // Runs after the reset and the preference scope are in place, so what it sets is still there
    // when the scene loads.
    if (options.beforeStart) options.beforeStart();
    EXPECT_TRUE(m_world->LoadSceneNow(options.scene));
}

ProgramSession::~ProgramSession() {
    // Nothing the servers handed over as a secret, nor what the program holds as one, was written.
    std::vector<std::string> secrets = HeldSecrets();
    secrets.push_back(m_login->token);
    secrets.push_back(m_login->qid);
    std::vector<std::pair<std::string, std::string>> stored{{"the preferences", m_prefs.ToJson()}};
    if (!m_configCache.empty() && std::filesystem::exists(m_configCache))
        stored.emplace_back("the configuration cache", FileText(m_configCache));
    // Has to come before the teardown below, which removes the login server, the cache file and
    // the process state being checked.
    ExpectNoSecrets(secrets, m_log.Lines(), stored);
    m_world.reset();
    m_remoteConfigScope.reset();
    m_remoteConfig.reset();
    if (!m_configCache.empty()) std::filesystem::remove(m_configCache);
    m_config.reset();
    m_table.reset();
    m_login.reset();
    m_server.reset();
    m_net.reset();
    m_prefsScope.reset();
    ResetProcessState();
    engine::LaunchLink::Reset();
}

void ProgramSession::Frame() {
    m_world->Frame(kFrameSeconds);
}

void ProgramSession::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Frame();
}

// A limit of 0 runs no frame and just reports the condition; a quit request also ends the wait
// early.
bool ProgramSession::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = Now() + maxSeconds;
    while (!condition()) {
        if (Now() >= end || m_world->QuitRequested()) return condition();
        // Frame polls again through the hook, but discards the count; this poll supplies it for
        // the sleep decision.
        const std::size_t ran = m_net->Poll();
        Frame();
        // The bytes between the program and the loopback servers still cross real sockets: an
        // idle frame waits a millisecond of real time, so a wait of a few game seconds holds on
        // a loaded machine too (the game clock itself stays virtual).
        if (ran == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void ProgramSession::RunFor(double seconds) {
    const double end = Now() + seconds;
    // The tolerance absorbs rounding in the summed 1/60 s steps, so one second takes 60 frames,
    // not 61. The extra second keeps the limit from ending the wait first.
    RunUntil([&] { return Now() + 1e-9 >= end; }, seconds + 1.0);
}

engine::GameObject* ProgramSession::Object(const std::string& path) const {
    engine::GameObject* root = m_world->Find("UI Root");
    return root ? root->Find(path) : nullptr;
}

glm::vec2 ProgramSession::CentreOf(const std::string& path) const {
    return testing_support::WidgetCentre(Object(path), path);
}

void ProgramSession::Tap(const std::string& path) {
    TapAt(CentreOf(path));
}

void ProgramSession::Tap(const engine::GameObject* object) {
    TapAt(WidgetCentre(object, object ? object->name() : std::string("a missing object")));
}

void ProgramSession::TapAt(glm::vec2 at) {
    m_ui->InjectPointerDown(at);
    // The press gets a frame of its own before the release, so a tap advances the game by two
    // frames.
    Frame();
    m_ui->InjectPointerUp(at);
    Frame();
}

bool ProgramSession::Screenshot(const std::string& file) {
    m_ui->Draw();
    return m_renderer->renderer().SaveScreenshot(file);
}

} // namespace testing_support
