/*
 * Turns the server choice into addresses, builds the persistent objects once, and records what
 * kind of player is running. The API address builders take host and TLS choice from ApiFor, so web
 * and socket addresses of a server agree. Awake derives the platform fields from the profile and
 * the page bridge, so a replacement profile must be installed before it runs. tryInitLoad then
 * builds the message layer, the shell with its added parts, and the tables, skipping whatever
 * already exists.
 */
#include "foundation/Global.h"

#include <algorithm>
#include <string>
#include <vector>


#include "foundation/CommonManager.h"
#include "foundation/FoundationKinds.h"
#include "foundation/MsgBox.h"
#include "foundation/PlayerPrefsManager.h"
#include "foundation/bridges/TelegramPlugin.h"
#include "foundation/TableManager.h"
#include "platform/core/Log.h"
#include "platform/device/PageBridge.h"
#include "platform/res/Resources.h"

// The build settings arrive as compile definitions (foundation/base.cmake).
#if !defined(TOLVANE_SERVER_CHOICE) || !defined(TOLVANE_HOST_SERVICE) || !defined(TOLVANE_HOST_TEST) ||      \
    !defined(TOLVANE_HOST_LOCAL) || !defined(TOLVANE_HOST_LANDING_SERVICE) ||                                \
    !defined(TOLVANE_HOST_LANDING_TEST) || !defined(TOLVANE_HOST_WALLET)
#error "The server choice and the deployment hosts must be defined by the build"
#endif

namespace {

// Fixed ports of the test deployment and the development server.
constexpr const char* kApiPort = ":15092";
// The ports carry their own colon because they are appended directly to a host name.
constexpr const char* kLandingTestPort = ":15010";

PlatformProfile& CurrentProfile() {
    static PlatformProfile profile = PlatformProfile::Desktop();
    return profile;
}

// The host and port the API of a server choice is reached at, and whether it is reached over TLS.
struct ApiHost {
    std::string host;
    bool secure;
};

// The test host already includes its port, while the local one gets it here. Local leaves the
// switch for the final return, which also covers a value outside the enumeration.
ApiHost ApiFor(ServerType server) {
    switch (server) {
    case ServerType::Service:
        return {Global::URL_BASE_SERVICE, true};
    case ServerType::Test:
        return {Global::URL_BASE_TEST, true};
    case ServerType::Local:
        break;
    }
    return {Global::URL_BASE_LOCAL + kApiPort, false};
}

// The path must start with a slash, as nothing is inserted after the host. Local gives the ws
// scheme, the local host with port 15092, then the path.
std::string SocketAddress(ServerType server, const char* path) {
    ApiHost api = ApiFor(server);
    return (api.secure ? "wss://" : "ws://") + api.host + path;
}

} // namespace

// The macro is pasted after the scope operator, so the build must define it as a bare enumerator
// name such as Test, not as a number or a quoted string.
const ServerType Global::m_eServer = ServerType::TOLVANE_SERVER_CHOICE;
// These strings are initialised at start-up in the order written here. Static initialisers in
// other source files cannot rely on them being filled yet, nor on the address builders that read
// them.
const std::string Global::URL_BASE_SERVICE = TOLVANE_HOST_SERVICE;
const std::string Global::URL_BASE_TEST = std::string(TOLVANE_HOST_TEST) + kApiPort;
const std::string Global::URL_BASE_LOCAL = TOLVANE_HOST_LOCAL;
const std::string Global::URL_LANDING_SERVICE = TOLVANE_HOST_LANDING_SERVICE;
const std::string Global::URL_LANDING_TEST = std::string(TOLVANE_HOST_LANDING_TEST) + kLandingTestPort;
std::string Global::WALLET_URL = TOLVANE_HOST_WALLET;

const PlatformProfile& Global::Profile() {
    return CurrentProfile();
}
void Global::UsePlatformProfile(PlatformProfile profile) {
    CurrentProfile() = std::move(profile);
}

bool Global::IS_SERVICE(ServerType server) {
    return server == ServerType::Service;
}

std::string Global::URL_HTTPS(ServerType server) {
    ApiHost api = ApiFor(server);
    return (api.secure ? "https://" : "http://") + api.host;
}

std::string Global::URL_WSS(ServerType server) {
    return SocketAddress(server, "/api/ws");
}
std::string Global::URL_WSS_V2(ServerType server) {
    return SocketAddress(server, "/api/ws2");
}

std::string Global::URL_LANDING(ServerType server) {
    // Local has no landing host of its own: it shares the test one, and the scheme is https for
    // every choice.
    return "https://" + (server == ServerType::Service ? URL_LANDING_SERVICE : URL_LANDING_TEST);
}

namespace {

// A function-local static is built on first use, so names can be added even from another file's
// static initialiser.
std::vector<std::string>& ShellTemplates() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

// Parts are instantiated only while tryInitLoad builds the shell. A name added after that is kept
// in the list but produces nothing by itself.
void Global::AddShellTemplate(const std::string& name) {
    std::vector<std::string>& names = ShellTemplates();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

bool Global::tryInitLoad() {
    // The flag belongs to the instance, so a second Global would run the steps again; the Find and
    // IsLoaded checks below keep it from building the same things twice.
    if (m_bInitLoad) return false;
    // Marked first: the steps below create components whose creation steps may ask again.
    m_bInitLoad = true;
    engine::World& world = engine::World::Get();
    world.targetFrameRate = kTargetFrameRate;

    engine::Resources& resources = engine::Resources::Instance();
    if (!MsgBox::Find()) {
        MsgBox::RegisterTemplate();
        resources.Instantiate(MsgBox::kTemplateName);
    }
    if (!CommonManager::Find()) {
        // The kinds have to be registered before the shell is instantiated, because its template
        // places components by those kinds.
        RegisterFoundationKinds();
        if (!resources.Instantiate(kBasicManagerTemplate))
            engine::LogError(std::string("### No shell : the template ") + kBasicManagerTemplate + " was not built");
        // Looked up again because the build may have failed; without a shell its parts are skipped
        // and start-up carries on. A part that fails is logged and does not stop the others.
        if (CommonManager* shell = CommonManager::Find())
            for (const std::string& name : ShellTemplates())
                if (!resources.Instantiate(name, &shell->gameObject()))
                    engine::LogError("### The shell's part " + name + " was not built");
    }
    // The table scene reads the tables before its objects are created (its blocks need them).
    if (!TableManager::instance()->IsLoaded()) TableManager::instance()->LoadDataAll();
    TelegramPlugin::pInitEvent();
    return true;
}

void Global::Awake() {
    const PlatformProfile& profile = Profile();
    PACKET_VER = 13;
    ROOM_ID = PlayerPrefsManager::ROOM_ID();
    IS_INIT_REMOTE_PASS = false;
    IS_UNDER_INSPECTION = false;
    IS_KICKOUT = false;
    WEBGL_BROWSER = "-";
    WEBGL_FLATFORM = "-";

    engine::PageBridge& page = engine::PageBridge::Current();
    page.InitFullScreen();
    page.WakeLockOn();

    // Read before the fields below, which combine it with the profile. A mobile device on a
    // profile without browserPlayer therefore sets neither IS_MOBILE_WEBGL nor IS_PC_WEBGL.
    IS_MOBILE = page.IsMobile();
    IS_MOBILE_WEBGL = IS_MOBILE && profile.browserPlayer;
    IS_ANDROID_WEBGL = page.IsAosWebGL();
    IS_IOS_WEBGL = page.IsIosWebGL();
    IS_PC_WEBGL = !IS_MOBILE && profile.browserPlayer;
    // Static, unlike the neighbouring fields, so RunInBackground answers with the result of the
    // latest Awake.
    s_runInBackground = !IS_MOBILE;

    IS_KICKOUT = false;
    WEBGL_BROWSER = page.GetBrowser();
    WEBGL_FLATFORM = page.GetPlatform();

    // The desktop profile wins over whatever the page reports. Otherwise the page's platform
    // string decides: "mobileweb" gives 2 when IS_ANDROID_WEBGL is set and 4 when it is not, so
    // that flag must be read first. An unrecognised string leaves 0.
    eFLATFORM = 0;
    if (profile.desktopPlayer) {
        eFLATFORM = static_cast<int>(eFLATFORM_TYPE::PC_WIN);
    } else if (WEBGL_FLATFORM == "mobile") {
        eFLATFORM = static_cast<int>(eFLATFORM_TYPE::AOS_APK);
    } else if (WEBGL_FLATFORM == "mobileweb") {
        eFLATFORM = static_cast<int>(IS_ANDROID_WEBGL ? eFLATFORM_TYPE::AOS_WEB : eFLATFORM_TYPE::IOS_WEB);
    } else if (WEBGL_FLATFORM == "web") {
        eFLATFORM = static_cast<int>(eFLATFORM_TYPE::PC_WEB);
    }

    IS_CANT_INPUT = IS_MOBILE_WEBGL && !profile.desktopPlayer && !profile.desktopEditor;
}
