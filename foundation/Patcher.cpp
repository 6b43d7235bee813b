/*
 * Decides from fetched settings whether this build may run, and keeps the notice text fresh
 * afterwards. Awake registers the gate and starts AsyncAwake, which prepares the service,
 * subscribes to its answers and sends the first fetch. RequestFetch files each request in
 * m_pending under its tag; ApplyRemoteSettings takes it out again and chooses between the full
 * check and a notice update. Update runs the time-driven part, where m_bForceVersionCheck holds
 * the notice refresh back while a re-check is open.
 */
#include "foundation/Patcher.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <exception>
#include <memory>

#include <fmt/format.h>

#include "foundation/Define.h"
#include "foundation/Global.h"
#include "foundation/TableHooks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/Url.h"

// The build settings arrive as compile definitions (foundation/gate.cmake).
#if !defined(TOLVANE_REMOTE_CONFIG_URL) || !defined(TOLVANE_DOWNLOAD_HOST)
#error "The remote-configuration address and the download host must be defined by the build"
#endif

namespace {

// The one shared registration. As a handle it reads as null once the gate is gone, so instance()
// needs no check of its own.
engine::Handle<Patcher>& Registered() {
    static engine::Handle<Patcher> gate;
    return gate;
}

// Limits the value instead of letting the cast wrap: 3000000000 becomes 2147483647, not a negative
// version.
int ToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// An https address on the download host, with nothing that could turn the link elsewhere or
// carry more than a path: no user part, query or fragment, printable ASCII only.
bool IsAcceptableDownloadBase(const std::string& base) {
    if (base.find_first_of("@?#") != std::string::npos) return false;
    for (char c : base) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) return false;
    }
    std::string error;
    auto url = engine::net::ParseUrl(base, engine::net::UrlKind::Http, error);
    if (!url || url->scheme != "https") return false;
    // The configured host is lowered before the comparison, so capitals in the build setting do
    // not matter. The match is on the whole host, and an empty setting accepts nothing.
    std::string host = Patcher::DOWNLOAD_HOST();
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return !host.empty() && url->host == host;
}

// An asynchronous step of the service and its outcome, once done.
struct StepResult {
    bool done = false;
    std::string error;
};

// The result is shared by the callback and the waiting coroutine, so an answer that comes after
// the coroutine has gone still writes to living memory.
template <class F> std::shared_ptr<StepResult> StartStep(F start) {
    auto result = std::make_shared<StepResult>();
    start([result](const std::string& error) {
        // The error is stored before done is raised, because the waiter reads it as soon as it
        // sees done.
        result->error = error;
        result->done = true;
    });
    return result;
}

} // namespace

std::string Patcher::REMOTE_CONFIG_URL() {
    return TOLVANE_REMOTE_CONFIG_URL;
}

std::string Patcher::DOWNLOAD_HOST() {
    return TOLVANE_DOWNLOAD_HOST;
}

Patcher* Patcher::instance() {
    return Registered().Get();
}

// --- life cycle ---

void Patcher::Awake() {
    // The second gate returns before m_bRegistered is set, so its Update and OnDestroy do nothing
    // and the first gate's registration stays untouched.
    if (Patcher* other = instance(); other && other != this) {
        engine::Log("> Patcher : a gate runs already; the new one removes itself");
        world().Destroy(this);
        return;
    }
    Registered() = this;
    RegisterShellHook<ShellVersionGate>(this);
    m_bRegistered = true;
    StartCoroutine(AsyncAwake());
}

engine::Routine Patcher::AsyncAwake() {
    engine::RemoteConfig& service = engine::RemoteConfig::Current();
    // Without a network the preparation is skipped, but the subscription and the first fetch below
    // still take place.
    if (service.InternetReachable()) {
        auto init =
            StartStep([&service](engine::RemoteConfig::Done done) { service.Initialize(std::move(done)); });
        auto initDone = [init] { return init->done; };
        co_await engine::Until{initDone};
        if (!init->error.empty()) {
            engine::LogWarning(fmt::format("# Patcher AsyncAwake Fail : {0}", init->error));
            // Leaving here means no subscription and no first fetch, so this routine does not lead
            // to a version check.
            co_return;
        }
        if (!service.IsSignedIn()) {
            auto signIn = StartStep(
                [&service](engine::RemoteConfig::Done done) { service.SignInAnonymously(std::move(done)); });
            auto signInDone = [signIn] { return signIn->done; };
            co_await engine::Until{signInDone};
            if (!signIn->error.empty()) {
                engine::LogWarning(fmt::format("# Patcher AsyncAwake Fail : {0}", signIn->error));
                co_return;
            }
        }
    }
    // Subscribing comes before the fetch so that its answer cannot be missed. The callback holds a
    // handle, not the bare pointer, and does nothing once the gate is gone.
    m_subscription = service.SubscribeFetchCompleted(
        [gate = engine::Handle<Patcher>(this)](std::uint64_t tag, engine::ConfigOrigin origin) {
            if (Patcher* self = gate.Get()) self->ApplyRemoteSettings(tag, origin);
        });
    std::string error;
    if (!RequestFetch(FetchKind::Start, error))
        engine::LogWarning(fmt::format("# Patcher AsyncAwake Fail : {0}", error));
}

void Patcher::OnDestroy() {
    if (!m_bRegistered) return;
    // The id is still 0 when the gate is destroyed before AsyncAwake got as far as subscribing.
    if (m_subscription) engine::RemoteConfig::Current().UnsubscribeFetchCompleted(m_subscription);
    m_subscription = 0;
    if (instance() == this) Registered().Reset();
    void* facet = nullptr;
    // The seam is cleared only while it still points to this gate, so another object registered
    // there since is kept.
    if (world().RegisteredSingleton(typeid(ShellVersionGate), &facet) == this)
        world().ClearSingleton(typeid(ShellVersionGate));
    m_bRegistered = false;
}

void Patcher::Update() {
    if (!m_bRegistered) return;
    // The timeout goes first: when it gives up a re-check, the notice timer can run again in the
    // same frame.
    RecheckTimeoutStep();
    NoticeStep();
}

// --- requests ---

bool Patcher::RequestFetch(FetchKind kind, std::string& error) {
    engine::ConfigFetchRequest request;
    // Only a notice fetch names its key; the other kinds leave keys unset, since CheckVersion
    // reads several.
    if (kind == FetchKind::Notice) request.keys = std::vector<std::string>{KEY_INFORM};
    try {
        const std::uint64_t tag = engine::RemoteConfig::Current().Fetch(request);
        // The tag is known only once Fetch returns, so matching relies on the answer arriving
        // after that. The time stored is world time, the clock RecheckTimeoutStep measures with.
        m_pending[tag] = {kind, world().clock().time()};
        if (kind == FetchKind::Recheck) m_recheckTag = tag;
        return true;
    } catch (const std::exception& e) {
        // A failed request becomes a text for the caller to log; no standard exception leaves
        // through the coroutine or Update.
        error = e.what();
        return false;
    }
}

void Patcher::RecheckRemoteVersion() {
    const Global* global = Global::instance();
    // There is nothing to repeat before the first pass, and after a maintenance notice the dialog
    // is already up.
    if (!global->IS_INIT_REMOTE_PASS || global->IS_UNDER_INSPECTION) return;
    // Raised before the request and taken back if it fails; left standing, it would hold up the
    // notice refresh until the timeout step cleared it.
    m_bForceVersionCheck = true;
    std::string error;
    if (!RequestFetch(FetchKind::Recheck, error)) {
        m_bForceVersionCheck = false;
        m_recheckTag = 0;
        engine::LogWarning(fmt::format("# RecheckRemoteVersion Fail : {0}", error));
    }
}

void Patcher::RecheckTimeoutStep() {
    const double now = world().clock().time();
    // Notice answers that never came are forgotten after the same wait, so the list stays short.
    std::erase_if(m_pending, [now](const auto& entry) {
        return entry.second.kind == FetchKind::Notice && now - entry.second.sentAt > RECHECK_TIMEOUT_SEC;
    });
    if (!m_bForceVersionCheck) return;
    auto it = m_pending.find(m_recheckTag);
    // A re-check sent at 100 s is still waited for at 130 s and given up in the first frame after
    // that.
    if (it != m_pending.end() && now - it->second.sentAt <= RECHECK_TIMEOUT_SEC) return;
    // With the entry gone, a late answer matches no open request and is ignored.
    if (it != m_pending.end()) m_pending.erase(it);
    m_bForceVersionCheck = false;
    m_recheckTag = 0;
    engine::LogWarning(
        fmt::format("# RecheckRemoteVersion Fail : no answer within {0} s", RECHECK_TIMEOUT_SEC));
}

void Patcher::NoticeStep() {
    // The timer only counts down while these conditions hold; otherwise it pauses and keeps its
    // remaining time. IS_LOBBY_SCENE is true in the table scene.
    if (m_bForceVersionCheck || !CommonManager::IS_LOBBY_SCENE() || !Global::instance()->IS_INIT_REMOTE_PASS)
        return;
    m_fTimer -= world().clock().deltaTime();
    if (m_fTimer >= 0) return;
    // Set before the request and to the full interval, so a failed request is not repeated every
    // frame and one long frame does not cause several fetches.
    m_fTimer = NOTICE_INTERVAL_SEC;
    std::string error;
    if (!RequestFetch(FetchKind::Notice, error))
        engine::LogWarning(fmt::format("# Patcher notice refresh Fail : {0}", error));
}

// --- answers ---

void Patcher::ApplyRemoteSettings(std::uint64_t tag, engine::ConfigOrigin origin) {
    auto it = m_pending.find(tag);
    if (it == m_pending.end()) {
        engine::Log("> Remote : an answer to no open request of the gate, ignored");
        return;
    }
    // Worked out before the entry is erased, since it reads the entry. If a newer re-check has
    // replaced m_recheckTag, the older answer does not count as a re-check and only refreshes the
    // notice when the pass is up.
    const bool recheck = it->second.kind == FetchKind::Recheck && tag == m_recheckTag && m_bForceVersionCheck;
    m_pending.erase(it);
    if (recheck) {
        m_bForceVersionCheck = false;
        m_recheckTag = 0;
    }
    // The request is closed by now whatever the origin, so a cached or default answer also ends a
    // re-check, without running the check.
    switch (origin) {
    case engine::ConfigOrigin::Remote: {
        Global* global = Global::instance();
        if (recheck) {
            // The pass stays; a block, an update or a maintenance ends the program here.
            CheckVersion();
        } else if (global->IS_INIT_REMOTE_PASS) {
            UpdateInform();
        } else {
            // While the pass is down a remote answer runs the whole check, and its result becomes
            // the pass.
            global->IS_INIT_REMOTE_PASS = CheckVersion();
        }
        break;
    }
    case engine::ConfigOrigin::Cached:
        engine::Log("> Remote : Cached");
        break;
    case engine::ConfigOrigin::Default:
        engine::Log("> Remote : Default");
        break;
    }
}

// The order decides which dialog appears: maintenance, then the block, then the update. With
// Version 45 and Version_Block 40, build 40 is told to install again, build 43 to update, and
// build 45 or higher passes. Missing version keys count as 0, so they stop no build above 0.
bool Patcher::CheckVersion(ServerType server) {
    const engine::RemoteConfig& config = engine::RemoteConfig::Current();
    // Both values are stored before any refusal, because DownloadLink builds the package link from
    // them later.
    Global::REMOTE_VERSION = ToInt(config.GetInt(KEY_VERSION, 0));
    Global::REMOTE_FTP_URL = config.GetString(KEY_URL_FTP, "");
    const int build = Define::BUNDLE_VERSION;

    if (Global::IS_SERVICE(server) && !Global::Profile().desktopEditor) {
        const std::string checkTime = config.GetString(KEY_CHECK_TIME, "");
        if (!checkTime.empty()) {
            // This flag also stops later calls of RecheckRemoteVersion.
            Global::instance()->IS_UNDER_INSPECTION = true;
            CommonManager::ShowEnding(fmt::format("Server maintenance\n({0})", checkTime));
            return false;
        }
        if (build < Global::REMOTE_VERSION)
            engine::Log(
                fmt::format("> Remote Version : build {0}, remote {1}", build, Global::REMOTE_VERSION));
    }

    // The notice is stored even for a build that is refused below, but not during maintenance,
    // which has returned already.
    UpdateInform();

    if (build <= ToInt(config.GetInt(KEY_VERSION_BLOCK, 0))) {
        CommonManager::ShowEnding("Please install it again");
        return false;
    }
    if (build >= Global::REMOTE_VERSION) return true;
    CommonManager::ShowEnding(fmt::format("I need an update\n({0} -> {1})", build, Global::REMOTE_VERSION),
                              [] {
                                  // The exit is asked for with a short delay so that the link can
                                  // still be opened after it.
                                  CommonManager::DelayExit(0.1);
                                  RunDownLoadApp();
                              });
    return false;
}

void Patcher::UpdateInform() {
    // A missing key stores an empty notice, replacing the earlier one. The text is kept in either
    // scene, but only the table is told to redraw.
    Global::REMOTE_INFORM = engine::RemoteConfig::Current().GetString(KEY_INFORM, "");
    if (!CommonManager::IS_LOBBY_SCENE()) return;
    if (auto* table = FindShellHook<TableHub>()) table->UpdateInform();
}

// --- download ---

std::string Patcher::DownloadLink(std::string_view extension, ServerType server) {
    // The base stays unset until a check has run; it is then treated as empty text.
    const std::string base = Global::REMOTE_FTP_URL.value_or("");
    if (!IsAcceptableDownloadBase(base)) return {};
    // The slash is added here, so the base should come without one. Version 12 with ".zip" off the
    // live build ends in "_12_Test.zip".
    return fmt::format("{0}/{1}_{2}{3}{4}", base, Define::GAME_NAME, Global::REMOTE_VERSION,
                       Global::IS_SERVICE(server) ? "" : "_Test", extension);
}

void Patcher::RunDownLoadApp() {
    const std::string link = DownloadLink(".apk");
    if (link.empty()) {
        engine::LogWarning(
            fmt::format("# RunDownLoadApp : the download base is not an https address on {0}; nothing opened",
                        DOWNLOAD_HOST()));
        return;
    }
    engine::UrlOpener::Open(link);
    engine::Log(fmt::format("> Download base : {0}", Global::REMOTE_FTP_URL.value_or("")));
}
