#pragma once
// CommonManager: the persistent shell of the client. The start-up's one-time load makes it from
// the template "BasicManager", and it lives across both scenes. It owns what must outlive a
// scene: the scene changes and where the player came from; the start of every connection; the
// completion of every login, which waits for the remote version check (with a 5 s watchdog);
// the disconnected overlay and its reconnect loop; the back key and its double press; quitting;
// the curtain that hides a table change; the operator overlay with its frame-rate display; and
// the QR hand-off panel, so that both scenes can use it.
//
// The shell sits below the server link, the scenes and the panels, so it reaches them through
// the small interfaces below. Each is implemented by a component of the upper layer, which
// registers itself per world (RegisterShellHook) and is found while it lives (FindShellHook); a
// missing one turns the call into a log line.
//
// Two clocks: real time since start for the reconnect loop and the frame-rate display, the game
// clock's frame time for the watchdog, the back key's window and the curtain.
//
// Endings. A dialog that ends the program is a fatal dialog of the message layer (ShowEnding):
// nothing replaces it, and the watchdog, seeing one on screen, does not add "Remote Fail".
//
// The sources: CommonManager.cpp (creation, scenes, connection and login, reconnect loop,
// watchdog, back key, endings) and CommonManager_Overlays.cpp (curtain, operator overlay,
// frame-rate display, toasts).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "foundation/MonoSingleton.h"
#include "platform/core/Delays.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Tween.h"

// --- interfaces of the upper layers ---

// The server link (WebSocketManager).
class ShellLink {
public:
    virtual ~ShellLink() = default;
    // Starts a connection attempt; the socket opens on the next frame.
    virtual void ConnectServer(int connectFrom) = 0;
    virtual void Close() = 0;
    // The current socket exists and reports itself open.
    virtual bool IS_CONNECT() const = 0;
    // Who started the current connection (a connect-from code).
    virtual int ConnectFrom() const = 0;
    // The login chain has completed on the current connection (IS_READY of the link).
    virtual bool IsLinkReady() const { return false; }
};

// The table scene is reached through its seam TableHub (foundation/TableHooks.h).

// The login scene's controller (LoginManager).
class ShellLoginScene {
public:
    virtual ~ShellLoginScene() = default;
    // A login has completed: the mentor dialog or the change to "Lobby".
    virtual void LoginOk() = 0;
    // The QR hand-off panel's ends in the login scene: a login is under way (the login buttons
    // hide), or the panel was closed (they show again).
    virtual void LoadingStart() {}
    virtual void ShowLoginButtons() {}
};

// The remote version gate (Patcher). Its pass is IS_INIT_REMOTE_PASS of Global; it shows its
// endings through CommonManager::ShowEnding.
class ShellVersionGate {
public:
    virtual ~ShellVersionGate() = default;
    virtual void RecheckRemoteVersion() = 0;
};

// The QR hand-off panel (QrEncodePanel) that the shell holds for both scenes.
class ShellQrPanel {
public:
    virtual ~ShellQrPanel() = default;
    // The panel's root: shown while the panel is up; the back key hides it.
    virtual engine::GameObject* UiRoot() = 0;
    // Starts the companion login ("GetQid", the code, the polling).
    virtual void Login() = 0;
    // The close button's action.
    virtual void OnClickClose() = 0;
};

// Registers a component of an upper layer as the world's implementation of interface I.
template <class I, class C>
void RegisterShellHook(C* component) {
    static_assert(std::is_base_of_v<I, C> && std::is_base_of_v<engine::Component, C>);
    component->world().RegisterSingleton(typeid(I), component, static_cast<I*>(component));
}

// The registered implementation of I while it lives, else null.
template <class I>
I* FindShellHook() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    void* facet = nullptr;
    engine::Component* component = world->RegisteredSingleton(typeid(I), &facet);
    return facet ? static_cast<I*>(facet) : dynamic_cast<I*>(component);
}

// A scene reference to a component known by one of its interfaces; null once it is gone.
template <class I>
class HookRef {
public:
    HookRef() = default;
    template <class C>
    HookRef(C* component) : m_component(component) {} // NOLINT: set like a plain reference
    I* Get() const { return dynamic_cast<I*>(m_component.Get()); }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Handle<engine::Component> m_component;
};

class CommonManager : public MonoSingleton<CommonManager> {
public:
    // Connect-from codes: who started a connection. Above 9 counts as a reconnect.
    static constexpr int CONNECT_FROM_LOBBY = -1;
    static constexpr int CONNECT_FROM_LOGIN = 1;
    static constexpr int CONNECT_FROM_GUEST = 2;
    static constexpr int CONNECT_FROM_QR = 3;
    static constexpr int CONNECT_FROM_RECONNECT = 10;

    static constexpr double RECONNECT_GIVEUP_SEC = 600.0;
    // A reconnect attempt waits this long after the mark that Connect moves 5 s ahead.
    static constexpr double RECONNECT_WAIT_SEC = 5.0;
    static constexpr double UPDATE_INTERVAL = 1.0;
    static constexpr double REMOTE_WAIT_SEC = 5.0;
    static constexpr double WATCHDOG_IDLE = 1000000.0;
    static constexpr double DOUBLE_CLICK_SEC = 1.0;
    static constexpr const char* BACK_KEY_TOAST = "뒤로 버튼을 한번 더 누르시면 종료됩니다.";

    struct cAdmin {
        engine::Handle<engine::GameObject> objRoot;
        engine::Handle<engine::ui::Label> labelLog;
        std::vector<engine::Handle<engine::ui::Label>> labelAdminLogs;
    };
    struct cSystem {
        engine::Handle<engine::GameObject> objRoot;
        engine::Handle<engine::ui::Label> labelFps;
        engine::Handle<engine::ui::Label> labelMemory;
    };
    struct cLoadingSlide {
        engine::Handle<engine::GameObject> objRoot;
        engine::Handle<engine::ui::TweenPosition> twLeft;
        engine::Handle<engine::ui::TweenPosition> twRight;
    };

    // Scene references, set by the template.
    HookRef<ShellQrPanel> m_QrPanel;
    engine::Handle<engine::GameObject> objDisconnect;
    cAdmin m_Admin;
    cSystem m_System;
    cLoadingSlide m_LoadingSlide;

    int FramesPerSec = 0;

    // --- connection and login ---
    void Connect(int connectFrom);
    void LoginOk();
    void ShowDisConnected(bool show);
    bool IsDisconnectedShown() const { return m_bDisconnectShown; }
    bool IsReconnectGaveUp() const { return m_bReconnectGaveUp; }
    bool IsLoginOkPending() const { return m_bLoginOkPending; }

    // --- scenes ---
    void ChangeScene(const std::string& name);
    void GotoLogin(bool login);
    static bool IS_LOGIN_SCENE();
    static bool IS_LOBBY_SCENE();
    // The running scene's name (empty without a world); it follows the next scene change.
    static const std::string& GetSceneName();
    // No ChangeScene since the shell was made: the current scene is the process's first.
    bool IsFromSelfScene() const { return !strScenePrev.has_value(); }
    bool IsFromLogin() const { return strScenePrev == "Login"; }
    const std::optional<std::string>& ScenePrev() const { return strScenePrev; }
    const std::string& SceneCur() const { return strSceneCur; }

    // --- ending ---
    // Closes the server socket and quits. Works without a shell too (a dialog may outlive it).
    static void Exit();
    static void DelayExit(double seconds);
    // Shows an OK dialog that ends the program: its OK runs onOk, or Exit when none is given.
    static void ShowEnding(const std::string& text, std::function<void()> onOk = {});
    // A dialog that ends the program is on screen.
    static bool IsEnding();
    // The message layer's status bar (skipped with a log line while the layer is not loaded).
    static void StatusBar(const std::string& text, double seconds);

    // --- curtain ---
    void ChangeRoomSlide(int roomIndex);
    void ChangeSlide();
    bool IsRoomSlideRunning() const { return m_roomSlide.IsValid() && !m_roomSlide.IsDone(); }
    void LoadingStart();
    void LoadingEnd();

    // --- operator overlay ---
    void UpdateAdminMode();
    void AdminLog(int line, const std::string& text);
    void AdminLog(const std::string& text);

    // --- device ---
    void ShowToast(const std::string& text);
    void CancelToast();
    static bool IsAppInstalled(std::string_view packageId);

    void Awake() override;
    void Start() override;
    void Update() override;
    // The shell keeps its registration to the very end.
    void OnApplicationQuit() override {}

private:
    // The overlays of the template "BasicManager", by name path below the shell's object; a shell
    // made without them (tests) leaves the references empty.
    void BindScene();
    void BackKeyStep();
    void OnBackKey();
    void DoubleClick();
    void ReconnectStep();
    void WatchdogStep();
    void CompleteLogin();
    static ShellLink* Link();
    double Now() const;

    engine::Routine coChangeRoomSlide(int roomIndex);
    engine::Routine coChangeSlide();
    engine::Routine coUpdateFps();

    int m_nClickCount = 0;
    engine::DelayHandle m_clickReset;
    double m_fReconnectTime = 0;
    double m_fDisconnectStartTime = -1;
    bool m_bReconnectGaveUp = false;
    bool m_bDisconnectShown = false;
    bool m_bLoginOkPending = false;
    double m_fTimer = WATCHDOG_IDLE;
    std::optional<std::string> strScenePrev;
    std::string strSceneCur = "Login";

    engine::RoutineHandle m_roomSlide;
    engine::RoutineHandle m_slide;
    engine::RoutineHandle m_fpsRoutine;
};
