#include "app/Program.h"

#include "app/Scenes.h"

#include <SDL.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <thread>

#include "foundation/MsgBox.h"
#include "foundation/Patcher.h"
#include "foundation/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/StopRequest.h"
#include "platform/device/LaunchLink.h"
#include "platform/device/Toast.h"
#include "platform/ui/WidgetKinds.h"

namespace {

extern "C" void OnStopSignal(int) {
    engine::RequestStop();
}

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kToastSeconds = 2.0f;

// Makes the data folder owner-only when this run creates it. A folder that exists already (the
// home folder, a shared one such as /tmp, or one reached through a link) keeps its mode: it may
// serve others too.
bool MakeDataDir(std::filesystem::path dir, std::string& error) {
    if (!dir.has_filename()) dir = dir.parent_path(); // "data/" names the folder "data"
    std::error_code ec;
    const std::filesystem::path parent = dir.parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (::mkdir(dir.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        error = std::strerror(errno);
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "not a folder";
        return false;
    }
    return true;
}

// Time-dependent, and different for two runs started in the same instant.
std::uint64_t SeedFromClock() {
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return now ^ (std::uint64_t(std::random_device{}()) << 32);
}

} // namespace

Program::Program(AppOptions options) : m_options(std::move(options)) {}

Program::~Program() {
    engine::Toast::ClearHooks();
    m_world.reset();
    m_remoteConfigScope.reset();
    m_remoteConfig.reset();
    m_netScope.reset();
    m_net.reset();
    m_prefsScope.reset();
    if (m_prefs) {
        // The file is written even when nothing changed, so a run always leaves its preferences.
        std::error_code ec;
        m_prefs->Save(!std::filesystem::exists(m_prefs->path(), ec));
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
    std::string error;
    if (!MakeDataDir(m_dataDir, error)) {
        engine::LogError("### Cannot create the data folder " + m_dataDir.string() + " : " + error);
        return false;
    }
    const auto logPath = m_dataDir / "tolvane.log";
    if (!engine::OpenLogFile(logPath.string()))
        engine::LogWarning("# Cannot open the log file in " + m_dataDir.string());
    // Optional: values that differ from the built-in defaults (keys, operator accounts).
    const auto settingsPath = m_dataDir / Settings::kFileName;
    Settings::Current().LoadFile(settingsPath);
    m_prefs = std::make_unique<engine::PrefsStore>(m_dataDir / engine::PrefsStore::kFileName);
    m_prefsScope = std::make_unique<engine::CurrentPrefsScope>(*m_prefs);
    return true;
}

bool Program::RegisterScenes() {
    SceneOptions options;
    options.sockets = m_net->Factory();
    options.autoConnect = !m_options.noConnect;
    options.emulator = !m_options.noEmulator;
    return ::RegisterScenes(*m_world, std::move(options));
}

int Program::Run() {
    if (!PrepareDataDir()) return 1;
    const std::string scene = m_options.scene.empty() ? "Lobby" : m_options.scene;
    const bool windowed = m_presentation.Open(m_options);
    // The emulated table needs no real time; a real server does, and so does a player.
    const bool paced = windowed || scene != "Lobby" || m_options.noEmulator;
    m_world =
        std::make_unique<engine::World>(paced ? engine::Clock::Mode::Real : engine::Clock::Mode::Virtual);
    m_presentation.Attach(*m_world);
    const std::uint64_t seed = m_options.seed ? *m_options.seed : SeedFromClock();
    m_world->random().Seed(seed);
    engine::Log("> Random seed " + std::to_string(seed));
    if (!m_options.launchUrl.empty()) engine::LaunchLink::Set(m_options.launchUrl);
    // A desktop has no toasts: the message layer's status bar shows them, unless a dialog is up.
    engine::Toast::SetHooks([](std::string_view text) {
        MsgBox* box = MsgBox::Find();
        if (box && !box->IsActiveMsg()) box->Admin_ShowStatusBar(std::string(text), kToastSeconds);
    });
    m_net = std::make_unique<engine::net::NetService>();
    m_netScope = std::make_unique<engine::net::CurrentNetScope>(*m_net);
    m_world->AddFrameHook(engine::FramePhase::Poll, [this] { m_net->Poll(); });
    m_remoteConfig = std::make_unique<engine::HttpRemoteConfig>(
        *m_net, Patcher::REMOTE_CONFIG_URL(), m_dataDir / engine::HttpRemoteConfig::kCacheFileName);
    m_remoteConfigScope = std::make_unique<engine::CurrentRemoteConfigScope>(*m_remoteConfig);
    engine::ui::RegisterWidgetKinds();
    if (!RegisterScenes()) return 2;
    if (!m_world->LoadSceneNow(scene)) return 2;
    engine::Log("> Tolvane started in " + scene + (windowed ? "" : " (headless)"));

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    auto last = std::chrono::steady_clock::now();
    while (!m_world->QuitRequested()) {
        if (engine::StopRequested()) {
            m_world->Quit();
            break;
        }
        // The frame cap of the one-time load, once it has run.
        const int cap = m_world->targetFrameRate;
        double delta = cap > 0 ? 1.0 / cap : kFrameSeconds;
        if (paced) {
            auto next = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(delta));
            std::this_thread::sleep_until(next);
        }
        const auto start = std::chrono::steady_clock::now();
        const double interval = std::chrono::duration<double>(start - last).count();
        last = start;
        if (paced) delta = interval;
        m_world->Frame(delta);
        if (m_frameObserver)
            m_frameObserver(FrameTiming{
                interval, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()});
        if (m_options.seconds && m_world->clock().time() + 1e-9 >= *m_options.seconds) {
            m_world->Quit();
            break;
        }
    }
    if (!m_options.screenshot.empty() && !m_presentation.SaveScreenshot(m_options.screenshot)) return 3;
    engine::Log("> Tolvane stopped after " + std::to_string(m_world->clock().frameCount()) + " frames");
    return 0;
}
