#include "app/Program.h"

#include "app/Scenes.h"

#include <SDL.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <system_error>
#include <thread>

#include "foundation/Settings.h"
#include "platform/core/Log.h"
#include "platform/device/LaunchLink.h"
#include "platform/prefs/AtomicFile.h"

namespace {

std::atomic<bool> g_stopRequested{false};

extern "C" void OnStopSignal(int) { g_stopRequested = true; }

constexpr double kFrameSeconds = 1.0 / 60.0;

} // namespace

Program::Program(AppOptions options) : m_options(std::move(options)) {}

Program::~Program() {
    m_world.reset();
    m_net.reset();
    m_prefsScope.reset();
    if (m_prefs) {
        m_prefs->Save();
        // The file is written even when nothing changed, so a run always leaves its preferences.
        std::string error;
        if (!std::filesystem::exists(m_prefs->path()) &&
            !engine::WriteFileAtomically(m_prefs->path(), m_prefs->ToJson(), error))
            engine::LogWarning("# Cannot write the preferences : " + error);
    }
    engine::CloseLogFile();
}

bool Program::PrepareDataDir() {
    if (!m_options.dataDir.empty()) {
        m_dataDir = m_options.dataDir;
    } else {
        char* pref = SDL_GetPrefPath("Tolvane", "Tolvane");
        if (!pref) {
            engine::LogError(std::string("### No data folder : ") + SDL_GetError());
            return false;
        }
        m_dataDir = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(m_dataDir, ec);
    if (ec) {
        engine::LogError("### Cannot create the data folder " + m_dataDir.string() + " : " + ec.message());
        return false;
    }
    std::filesystem::permissions(m_dataDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 ec);
    const auto logPath = m_dataDir / "tolvane.log";
    if (engine::OpenLogFile(logPath.string()))
        std::filesystem::permissions(logPath, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ec);
    else
        engine::LogWarning("# Cannot open the log file in " + m_dataDir.string());
    // Optional: values that differ from the built-in defaults (keys, operator accounts).
    const auto settingsPath = m_dataDir / Settings::kFileName;
    if (std::filesystem::exists(settingsPath)) Settings::Current().LoadFile(settingsPath);
    m_prefs = std::make_unique<engine::PrefsStore>(m_dataDir / engine::PrefsStore::kFileName);
    m_prefsScope = std::make_unique<engine::CurrentPrefsScope>(*m_prefs);
    return true;
}

bool Program::RegisterScenes() {
    SceneOptions options;
    options.sockets = m_net->Factory();
    options.autoConnect = !m_options.noConnect;
    return ::RegisterScenes(*m_world, std::move(options));
}

int Program::Run() {
    if (!PrepareDataDir()) return 1;
    const std::string scene = m_options.scene.empty() ? "Lobby" : m_options.scene;
    const bool windowed = m_presentation.Open(m_options);
    // The emulated table needs no real time; a real server does, and so does a player.
    const bool paced = windowed || scene != "Lobby";
    m_world = std::make_unique<engine::World>(paced ? engine::Clock::Mode::Real : engine::Clock::Mode::Virtual);
    m_presentation.Attach(*m_world);
    if (!m_options.launchUrl.empty()) engine::LaunchLink::Set(m_options.launchUrl);
    m_net = std::make_unique<engine::net::NetService>();
    m_world->AddFrameHook(engine::FramePhase::Poll, [this] { m_net->Poll(); });
    if (!RegisterScenes()) return 2;
    if (!m_world->LoadSceneNow(scene)) return 2;
    engine::Log("> Tolvane started in " + scene + (windowed ? "" : " (headless)"));

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    auto last = std::chrono::steady_clock::now();
    while (!m_world->QuitRequested()) {
        if (g_stopRequested) {
            m_world->Quit();
            break;
        }
        double delta = kFrameSeconds;
        if (paced) {
            auto next = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(kFrameSeconds));
            std::this_thread::sleep_until(next);
            auto now = std::chrono::steady_clock::now();
            delta = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        m_world->Frame(delta);
        if (m_options.seconds && m_world->clock().time() + 1e-9 >= *m_options.seconds) {
            m_world->Quit();
            break;
        }
    }
    if (!m_options.screenshot.empty() && !m_presentation.SaveScreenshot(m_options.screenshot)) return 3;
    engine::Log("> Tolvane stopped after " + std::to_string(m_world->clock().frameCount()) + " frames");
    return 0;
}
