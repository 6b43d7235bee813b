#pragma once
// Patcher: the remote version gate. Before a login may complete, the gate asks the remote
// configuration service (engine::RemoteConfig::Current()) for the product's state: the latest
// build, the newest blocked build, a maintenance notice, the lobby notice and the package download
// base. Its check decides whether this build may run and raises the remote-config pass
// (IS_INIT_REMOTE_PASS of Global) that the shell waits for; a blocked, outdated or maintained build
// gets an OK dialog that ends the program. Later it re-checks after every reconnect
// (RecheckRemoteVersion, through the shell's ShellVersionGate seam) and, while the player is at a
// table, refreshes the lobby notice: 5 s after arriving, then every 10 s.
//
// Only a fresh answer (origin Remote) acts: the cached or default values never pass. Each request
// is tagged, so an answer is matched to the request it belongs to (a notice fetch still in flight
// is never taken for a re-check's answer), and a re-check whose answer never comes is given up
// after RECHECK_TIMEOUT_SEC, so the notice refresh goes on.
//
// The gate sits on a persistent object of the shell (every start has one, and it survives the move
// to the table). A second gate, made while the first lives, removes itself at creation (its
// object stays). Not a MonoSingleton: instance() is the registered, living gate or null.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "foundation/CommonManager.h"
#include "foundation/Global.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/device/RemoteConfig.h"

class Patcher : public engine::Component, public ShellVersionGate {
public:
    static constexpr const char* KEY_VERSION = "Version";
    static constexpr const char* KEY_URL_FTP = "Url_Ftp";
    static constexpr const char* KEY_CHECK_TIME = "CheckTime";
    static constexpr const char* KEY_INFORM = "Inform";
    static constexpr const char* KEY_VERSION_BLOCK = "Version_Block";

    static constexpr double NOTICE_FIRST_SEC = 5.0;
    static constexpr double NOTICE_INTERVAL_SEC = 10.0;
    // Game seconds a re-check waits for its answer before it is given up.
    static constexpr double RECHECK_TIMEOUT_SEC = 30.0;

    // The address the configuration is fetched from (a build setting: https anywhere, plain http
    // only to a loopback address).
    static std::string REMOTE_CONFIG_URL();
    // The host whose https addresses are accepted as the package download base (a build setting).
    static std::string DOWNLOAD_HOST();

    // The registered gate while it lives, else null.
    static Patcher* instance();

    bool m_bForceVersionCheck = false;
    double m_fTimer = NOTICE_FIRST_SEC;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // After a reconnect has logged in again: fetch and run the check once more (its result leaves
    // the pass as it is; a block, an update or a maintenance ends the program).
    void RecheckRemoteVersion() override;
    // The fetch-completed event.
    void ApplyRemoteSettings(std::uint64_t tag, engine::ConfigOrigin origin);
    // The check on the fetched values: true for a pass. Shows the ending dialog otherwise. The
    // maintenance notice counts on the live build only (the build's server choice by default).
    bool CheckVersion(ServerType server = Global::m_eServer);
    // REMOTE_INFORM from the fetched values; the table shows it at once when it is up.
    void UpdateInform();

    // Opens the package download link (".apk"); nothing opens when the base is not acceptable.
    static void RunDownLoadApp();
    // The scene button doing the same.
    void OnClickCloud() { RunDownLoadApp(); }

    // The package link "{base}/Dice_{REMOTE_VERSION}{suffix}{extension}" (suffix "_Test" off the
    // live build), from REMOTE_FTP_URL; empty when that base is not an https address on
    // DOWNLOAD_HOST() (without user part, query or fragment). The login scene's download buttons
    // use it with ".apk" and ".zip".
    static std::string DownloadLink(std::string_view extension, ServerType server = Global::m_eServer);

private:
    enum class FetchKind { Start, Recheck, Notice };
    struct PendingFetch {
        FetchKind kind;
        double sentAt; // game time
    };

    engine::Routine AsyncAwake();
    // Requests a fetch of `kind`; false (with the message in `error`) when it could not be made.
    bool RequestFetch(FetchKind kind, std::string& error);
    void NoticeStep();
    void RecheckTimeoutStep();

    std::map<std::uint64_t, PendingFetch> m_pending;
    std::uint64_t m_recheckTag = 0;
    int m_subscription = 0;
    bool m_bRegistered = false;
};
