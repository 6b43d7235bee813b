#pragma once
// The environment of the running client: which game server this build uses and the addresses
// that follow from it, what the platform detection found, the platform code sent at login, the
// protocol version, the index of the current table, and the switches other parts raise and read
// (kick-out, emulated server, remote-configuration results, operator overlay).
//
// The static members exist before any Global object; the component members are set by the
// creation step of each Global component (a second one sets only its own fields). Platform
// detection reads the kind of player from a PlatformProfile (this program runs as the desktop
// player; tests may install the Android profile) and asks the page bridge the rest.
#include <optional>
#include <string>

#include "foundation/MonoSingleton.h"
#include "platform/render/Color.h"

// The game server this build uses.
enum class ServerType { Local = 0, Test = 1, Service = 2 };

// Which kind of player runs: what the platform detection and the screen rules branch on.
struct PlatformProfile {
    bool desktopPlayer = false; // the desktop player: platform code PC_WIN
    bool desktopEditor = false;
    bool browserPlayer = false;
    bool android = false;

    // This program.
    static PlatformProfile Desktop() { return {true, false, false, false}; }
    // The Android application.
    static PlatformProfile Android() { return {false, false, false, true}; }
};

class Global : public MonoSingleton<Global> {
public:
    // The client platform code sent as the platform field of the login requests; 0 = not detected.
    enum class eFLATFORM_TYPE { PC_WEB = 1, AOS_WEB = 2, AOS_APK = 3, IOS_WEB = 4, PC_WIN = 5 };

    // The server choice of this build (a build setting; nothing changes it at run time).
    static const ServerType m_eServer;
    // Deployment hosts (build settings). The test hosts carry their ports.
    static const std::string URL_BASE_SERVICE;
    static const std::string URL_BASE_TEST;
    static const std::string URL_BASE_LOCAL; // the loopback address of a development server
    static const std::string URL_LANDING_SERVICE;
    static const std::string URL_LANDING_TEST;
    static inline std::string WALLET_ID = "zor.Brevik.ostrela.v3";
    static std::string WALLET_URL;

    static inline bool LOBBY_START = false;
    static inline int REMOTE_VERSION = 0;
    static inline std::optional<std::string> REMOTE_FTP_URL;
    static inline std::optional<std::string> REMOTE_INFORM;
    static constexpr engine::Color COLOR_CHIP = engine::Color::Bytes(165, 255, 146);
    static constexpr engine::Color COLOR_MINE = engine::Color::Bytes(255, 186, 8);
    // Set by the creation step; "-" until then.
    static inline std::string WEBGL_FLATFORM = "-";
    static inline std::string WEBGL_BROWSER = "-";
    static inline int eFLATFORM = 0;

    // Address builders; each follows the given server choice (the build's by default).
    static bool IS_SERVICE(ServerType server = m_eServer);
    static std::string URL_HTTPS(ServerType server = m_eServer);
    static std::string URL_WSS(ServerType server = m_eServer);
    static std::string URL_WSS_V2(ServerType server = m_eServer);
    static std::string URL_LANDING(ServerType server = m_eServer);

    // The profile the next creation step detects from (the desktop player unless changed).
    static const PlatformProfile& Profile();
    static void UsePlatformProfile(PlatformProfile profile);
    // Whether the program keeps running while in the background (set by the creation step:
    // exactly when not on a mobile device).
    static bool RunInBackground() { return s_runInBackground; }

    int PACKET_VER = 13;
    // 0-based index of the current table in the room list; -1 while a table change is under way.
    int ROOM_ID = 0;
    bool IS_KICKOUT = false;
    bool IS_EMUL_SERVER = false;
    bool IS_INIT_REMOTE_PASS = false;
    bool IS_UNDER_INSPECTION = false;
    bool IS_MOBILE = false;
    bool IS_MOBILE_WEBGL = false;
    bool IS_ANDROID_WEBGL = false;
    bool IS_IOS_WEBGL = false;
    bool IS_PC_WEBGL = false;
    // Typed input through the engine's own fields is not available (mobile browser build).
    bool IS_CANT_INPUT = false;
    bool m_bInitLoad = false;

    bool IS_ADMIN_MODE() const { return m_bAdminMode; }
    void IS_ADMIN_MODE(bool on) { m_bAdminMode = on; }

    static constexpr int kTargetFrameRate = 60;
    // The template of the shell and the persistent managers.
    static constexpr const char* kBasicManagerTemplate = "BasicManager";

    // The one-time load of the start-up, true on the first call only: the frame cap, the message
    // layer ("MsgBoxPanel"), the shell ("BasicManager"), the data tables. Later calls do nothing.
    bool tryInitLoad();
    // Templates built into the shell as soon as it is made, for panels of the upper layers that
    // answer in both scenes (the QR hand-off panel). A name is kept once.
    static void AddShellTemplate(const std::string& name);

    void Awake() override;

private:
    static inline bool s_runInBackground = true;
    bool m_bAdminMode = false;
};
