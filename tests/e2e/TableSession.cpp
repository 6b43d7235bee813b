/*
 * Runs the whole program headless for the end-to-end tests, with one player at one table. Both
 * constructors go through Start, which resets process-wide state, makes a preference store
 * current, builds the world and loads the lobby scene; the destructor takes this down and then
 * searches the log and the preferences for secrets. Tests advance time through Frame, and the
 * pointer methods inject an event and then run a frame so that the scene can react. Settings, the
 * launch link and the lobby flag are global, so two sessions must not be alive at once.
 */
#include "tests/e2e/TableSession.h"

#include <gtest/gtest.h>

#include "app/Scenes.h"
#include "emulator/ServerManager.h"
#include "foundation/Global.h"
#include "foundation/Settings.h"
#include "platform/device/LaunchLink.h"
#include "table/LobbyManager.h"
#include "tests/support/SecretScan.h"
#include "tests/support/WidgetCentre.h"

namespace e2e {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
} // namespace

TableSession::TableSession(std::uint64_t seed) {
    Start(seed, m_prefs);
}

TableSession::TableSession(std::uint64_t seed, const std::filesystem::path& prefsFile)
    : m_filePrefs(std::make_unique<engine::PrefsStore>(prefsFile)) {
    Start(seed, *m_filePrefs);
}

void TableSession::Start(std::uint64_t seed, engine::PrefsStore& prefs) {
    // What a fresh process of the program starts from.
    Settings::Current().Clear();
    engine::LaunchLink::Set("");
    Global::LOBBY_START = false;
    // In force before the world is built, so that whatever the scenes read at their start comes
    // from this session's store.
    m_prefsScope = std::make_unique<engine::CurrentPrefsScope>(prefs);

    // The program's headless start: a virtual clock, the seeded random source, the network
    // service polled each frame, the scenes registered by the program's own code, and the table
    // scene as the first scene.
    m_world = std::make_unique<engine::World>(engine::Clock::Mode::Virtual);
    m_world->MakeCurrent();
    m_renderer = std::make_unique<testing_support::OffscreenRenderer>(540, 960);
    m_ui = &engine::ui::UISystem::Of(*m_world);
    m_ui->SetRenderer(&m_renderer->renderer());
    m_ui->pumpSdlEvents = false;
    m_ui->drawEachFrame = false;
    m_world->random().Seed(seed);
    m_net = std::make_unique<engine::net::NetService>();
    // The hook uses m_net through this, so the destructor drops the world before the service.
    m_world->AddFrameHook(engine::FramePhase::Poll, [this] { m_net->Poll(); });
    SceneOptions options;
    options.sockets = m_net->Factory();
    options.autoConnect = true;
    EXPECT_TRUE(RegisterScenes(*m_world, std::move(options)));
    EXPECT_TRUE(m_world->LoadSceneNow("Lobby"));
}

TableSession::~TableSession() {
    // Collected while the world still exists but compared only at the end, so lines logged during
    // teardown and the file just saved are searched too.
    const std::vector<std::string> secrets = testing_support::HeldSecrets();
    m_world.reset();
    m_net.reset();
    m_prefsScope.reset();
    // As the program does when it quits.
    if (m_filePrefs) m_filePrefs->Save();
    // Nothing the program holds as a secret was written to the log or the preferences.
    std::vector<std::pair<std::string, std::string>> stored{{"the preferences", m_prefs.ToJson()}};
    if (m_filePrefs)
        stored.emplace_back("the preference file", testing_support::FileText(m_filePrefs->path()));
    testing_support::ExpectNoSecrets(secrets, m_log.Lines(), stored);
    Global::LOBBY_START = false;
    Settings::Current().Clear();
    engine::LaunchLink::Reset();
}

void TableSession::Frame() {
    m_world->Frame(kFrameSeconds);
    if (onFrame) onFrame();
}

void TableSession::Frames(int n) {
    for (int i = 0; i < n; ++i)
        Frame();
}

// The condition is tested before the deadline, so one that comes true in the last frame still
// counts, and a maxSeconds of 0 tests it once without running a frame.
bool TableSession::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = Now() + maxSeconds;
    while (!condition()) {
        if (Now() >= end) return false;
        Frame();
    }
    return true;
}

double TableSession::Now() const {
    return m_world->clock().time();
}

void TableSession::Press(glm::vec2 at) {
    m_ui->InjectPointerDown(at);
    Frame();
}

void TableSession::Move(glm::vec2 to) {
    m_ui->InjectPointerMove(to);
    Frame();
}

void TableSession::Release(glm::vec2 at) {
    m_ui->InjectPointerUp(at);
    Frame();
}

void TableSession::Tap(glm::vec2 at) {
    Press(at);
    Release(at);
}

void TableSession::Click(glm::vec2 at) {
    m_ui->InjectClick(at);
    Frame();
}

// Takes steps + 2 frames. With 4 steps from x = 0 to x = 100 the moves land on 25, 50, 75 and 100,
// and the release follows in a frame of its own.
void TableSession::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i)
        Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release(to);
}

engine::GameObject* TableSession::Object(const std::string& path) const {
    engine::GameObject* root = m_world->Find("UI Root");
    return root ? root->Find("Table/" + path) : nullptr;
}

glm::vec2 TableSession::CentreOf(const std::string& path) const {
    return testing_support::WidgetCentre(Object(path), path);
}

bool TableSession::Screenshot(const std::string& file) {
    // Frames are not drawn by themselves here (drawEachFrame is off), so the picture has to be
    // drawn before it is saved.
    m_ui->Draw();
    return m_renderer->renderer().SaveScreenshot(file);
}

LobbyManager* TableSession::lobby() const {
    return LobbyManager::Find();
}

ServerManager* TableSession::server() const {
    LobbyManager* table = lobby();
    return table ? table->m_Admin.m_EmulServer.Get() : nullptr;
}

} // namespace e2e
