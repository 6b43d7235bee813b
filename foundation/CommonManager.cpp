// The shell: creation, scenes, connection and login completion, the reconnect loop, the
// watchdog, the back key and the endings.
#include "foundation/CommonManager.h"

#include <fmt/format.h>

#include "foundation/CoroutineUtils.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "foundation/TableHooks.h"
#include "platform/core/Log.h"
#include "platform/ui/UISystem.h"

namespace {

// The header's IsFromLogin and the initial strSceneCur spell "Login" as their own literals, so
// renaming this scene means changing those too.
constexpr std::string_view kLoginScene = "Login";
constexpr std::string_view kLobbyScene = "Lobby";

} // namespace

// --- life cycle ---

void CommonManager::Awake() {
    MonoSingleton<CommonManager>::Awake();
    BindScene();
    // Holds the reconnect loop back after creation: ReconnectStep needs the mark to be more than 5
    // s old, so without an earlier Connect its first attempt comes over 15 s after Awake.
    m_fReconnectTime = Now() + 10.0;
}

// Fills just the references that are still empty, so one set beforehand wins over the name path. A
// path or component that is not found yields an empty handle.
void CommonManager::BindScene() {
    engine::GameObject& root = gameObject();
    auto object = [&root](const char* path) { return engine::Handle<engine::GameObject>(root.Find(path)); };
    auto label = [&root](const char* path) {
        engine::GameObject* found = root.Find(path);
        return engine::Handle<engine::ui::Label>(found ? found->GetComponent<engine::ui::Label>() : nullptr);
    };
    auto tween = [&root](const char* path) {
        engine::GameObject* found = root.Find(path);
        return engine::Handle<engine::ui::TweenPosition>(found ? found->GetComponent<engine::ui::TweenPosition>()
                                                               : nullptr);
    };
    if (!objDisconnect) objDisconnect = object("Disconnect");
    if (!m_LoadingSlide.objRoot) m_LoadingSlide.objRoot = object("Loading");
    if (!m_LoadingSlide.twLeft) m_LoadingSlide.twLeft = tween("Loading/Left");
    if (!m_LoadingSlide.twRight) m_LoadingSlide.twRight = tween("Loading/Right");
    if (!m_Admin.objRoot) m_Admin.objRoot = object("Admin");
    if (!m_Admin.labelLog) m_Admin.labelLog = label("Admin/Log");
    // The list is filled as a whole or not at all. Labels keep the order of the children, and a
    // child without a label is skipped without leaving a gap in the indexes.
    if (m_Admin.labelAdminLogs.empty()) {
        if (engine::GameObject* lines = root.Find("Admin/Lines"))
            for (engine::GameObject* line : lines->children())
                if (auto* text = line->GetComponent<engine::ui::Label>()) m_Admin.labelAdminLogs.emplace_back(text);
    }
    if (!m_System.objRoot) m_System.objRoot = object("System");
    if (!m_System.labelFps) m_System.labelFps = label("System/Fps");
    if (!m_System.labelMemory) m_System.labelMemory = label("System/Memory");
}

void CommonManager::Start() {
    ShowDisConnected(false);
    UpdateAdminMode();
}

void CommonManager::Update() {
    BackKeyStep();
    if (!Global::instance()->IS_KICKOUT && m_bDisconnectShown) ReconnectStep();
    WatchdogStep();
}

double CommonManager::Now() const { return world().clock().realtimeSinceStartup(); }

// Looked up anew on each call, never cached, because the link registers per world and may be gone;
// callers must handle null.
ShellLink* CommonManager::Link() { return FindShellHook<ShellLink>(); }

// --- connection and login ---

void CommonManager::Connect(int connectFrom) {
    // Moves the mark into the future even when no link exists. With Connect at t=100 the mark is
    // 105, and the loop tries again once t passes 110, so attempts are about 10 s apart.
    m_fReconnectTime = Now() + RECONNECT_WAIT_SEC;
    if (ShellLink* link = Link()) {
        link->ConnectServer(connectFrom);
    } else {
        engine::LogWarning(fmt::format("# Connect({0}) : no server link", connectFrom));
    }
}

void CommonManager::LoginOk() {
    // Repeated logins while one is pending collapse into it: no second waiting routine starts, and
    // the watchdog's 5 s are not restarted.
    if (m_bLoginOkPending) return;
    m_bLoginOkPending = true;
    // The routine runs on the persistent host; it finds the shell again when the pass comes.
    CoroutineUtils::WhenTrueRoutine([] { return Global::instance()->IS_INIT_REMOTE_PASS; },
                                    WeakCall(this, [](CommonManager* self) { self->CompleteLogin(); }));
    // Arms the watchdog. If the pass is already there, WatchdogStep returns before counting, so
    // the value has no effect.
    m_fTimer = REMOTE_WAIT_SEC;
}

void CommonManager::CompleteLogin() {
    // Cleared before any early return below, so a later login can wait and complete again.
    m_bLoginOkPending = false;
    ShowDisConnected(false);

    ShellLink* link = Link();
    // Codes above 9 are reconnects: CONNECT_FROM_RECONNECT (10) rechecks the version, while
    // CONNECT_FROM_QR (3) does not.
    if (link && link->ConnectFrom() > 9) {
        if (auto* gate = FindShellHook<ShellVersionGate>()) gate->RecheckRemoteVersion();
    }

    if (IS_LOGIN_SCENE()) {
        if (auto* login = FindShellHook<ShellLoginScene>()) {
            login->LoginOk();
        } else {
            engine::LogWarning("# LoginOk : the login scene has no controller");
        }
    } else if (IS_LOBBY_SCENE()) {
        const int room = DataManager::instance()->GetLoginRoomNo();
        // A negative room number means there is no room to enter; the login ends here and ROOM_ID
        // keeps its old value.
        if (room < 0) {
            ShowEnding("Full User");
            return;
        }
        Global::instance()->ROOM_ID = room;
        if (auto* table = FindShellHook<TableHub>()) {
            table->GotoRoom();
        } else {
            engine::LogWarning("# LoginOk : the table scene has no controller");
        }
    }
}

void CommonManager::ShowDisConnected(bool show) {
    if (!show) {
        m_bReconnectGaveUp = false;
        m_fDisconnectStartTime = -1;
    } else if (m_fDisconnectStartTime < 0) {
        m_fDisconnectStartTime = Now();
    }
    // After a kick-out the overlay stays hidden even when asked for; as Update runs the loop on
    // this flag, no reconnect starts either.
    m_bDisconnectShown = show && !Global::instance()->IS_KICKOUT;
    if (engine::GameObject* overlay = objDisconnect.Get()) overlay->SetActive(m_bDisconnectShown);
}

void CommonManager::ReconnectStep() {
    ShellLink* link = Link();
    if ((link && link->IS_CONNECT()) || Global::instance()->IS_EMUL_SERVER || m_bReconnectGaveUp) return;

    const double now = Now();
    // Checked before the next attempt. An outage that began at t=50 gives up once t passes 650;
    // the flag then keeps the dialog from being raised again each frame.
    if (m_fDisconnectStartTime >= 0 && now - m_fDisconnectStartTime > RECONNECT_GIVEUP_SEC) {
        m_bReconnectGaveUp = true;
        ShowEnding("Please reconnect");
        return;
    }
    if (now - m_fReconnectTime > RECONNECT_WAIT_SEC) {
        m_fReconnectTime = now;
        Connect(CONNECT_FROM_RECONNECT);
    }
}

void CommonManager::WatchdogStep() {
    Global* global = Global::instance();
    // The countdown is paused here, not reset, so it goes on from the remaining time if both flags
    // are false again.
    if (global->IS_INIT_REMOTE_PASS || global->IS_UNDER_INSPECTION) return;
    m_fTimer -= world().clock().deltaTime();
    if (m_fTimer >= 0) return;
    // Set back to about 11.5 days before the dialog check, so one expiry leads to at most one
    // dialog or log line instead of one per frame.
    m_fTimer = WATCHDOG_IDLE;
    // The version gate may already have ended the program with its own dialog (an update or a
    // blocked build); that dialog stays.
    if (IsEnding()) {
        engine::LogWarning("# Remote Fail : an ending dialog is already shown");
        return;
    }
    ShowEnding("Remote Fail");
}

// --- back key ---

void CommonManager::BackKeyStep() {
    auto* ui = engine::ui::UISystem::Find(world());
    if (ui && ui->GetKeyDown(engine::ui::Key::Escape)) OnBackKey();
    // Two counted presses within the window quit. The pending reset is cancelled and the count
    // cleared first, so nothing is left over from this double press.
    if (m_nClickCount > 1) {
        CancelInvoke(m_clickReset);
        m_clickReset = {};
        m_nClickCount = 0;
        Exit();
    }
}

// Offers the press to the visible QR panel first, then to the table in the lobby; a press that
// either one handles does not count towards quitting.
void CommonManager::OnBackKey() {
    if (ShellQrPanel* qr = m_QrPanel.Get()) {
        engine::GameObject* root = qr->UiRoot();
        if (root && root->activeSelf()) {
            // Through the panel's close action, so its polling stops and its listeners hear it.
            root->SetActive(false);
            qr->OnClickClose();
            return;
        }
    }
    if (IS_LOBBY_SCENE()) {
        if (auto* table = FindShellHook<TableHub>(); table && table->DoEscape()) return;
    }
    ++m_nClickCount;
    // The first press shows the toast and opens a 1 s window. A second press inside it raises the
    // count to 2 without a new toast or a longer window, and BackKeyStep quits in the same frame.
    if (!world().delays().IsPending(m_clickReset)) {
        ShowToast(BACK_KEY_TOAST);
        m_clickReset = Invoke(DOUBLE_CLICK_SEC, [this] { DoubleClick(); });
    }
}

void CommonManager::DoubleClick() {
    m_nClickCount = 0;
    m_clickReset = {};
}

// --- scenes ---

void CommonManager::ChangeScene(const std::string& name) {
    // A refused load leaves both names untouched. On success the current name must be saved before
    // it is overwritten: going from "Login" to "Lobby" leaves "Login" as the previous scene.
    if (!world().LoadScene(name)) return;
    strScenePrev = strSceneCur;
    strSceneCur = name;
}

void CommonManager::GotoLogin(bool login) {
    // The flag is the inverse of the argument: GotoLogin(false) marks the player as a guest.
    DataManager::instance()->IS_GUEST = !login;
    ChangeScene(std::string(kLoginScene));
}

const std::string& CommonManager::GetSceneName() {
    // Static because the function returns a reference; a local string would dangle.
    static const std::string kNoScene;
    engine::World* world = engine::World::Current();
    return world ? world->ActiveSceneName() : kNoScene;
}

bool CommonManager::IS_LOGIN_SCENE() { return GetSceneName() == kLoginScene; }

bool CommonManager::IS_LOBBY_SCENE() { return GetSceneName() == kLobbyScene; }

// --- endings and dialogs ---

void CommonManager::Exit() {
    if (ShellLink* link = Link()) link->Close();
    if (engine::World* world = engine::World::Current()) world->Quit();
}

void CommonManager::DelayExit(double seconds) {
    // Captures no shell, so the delayed exit does not depend on this object still being alive.
    CoroutineUtils::DelaySecondsRoutine([] { Exit(); }, seconds);
}

void CommonManager::ShowEnding(const std::string& text, std::function<void()> onOk) {
    MsgBox* box = MsgBox::Layer();
    // Without a message layer no dialog appears, and neither onOk nor Exit runs.
    if (!box) return;
    // The dialog's bool answer is ignored. The callback is moved into the lambda, so it lives as
    // long as the dialog holds it.
    box->Admin_DialogFatal(text, [onOk = std::move(onOk)](bool) {
        if (onOk) {
            onOk();
        } else {
            Exit();
        }
    });
}

bool CommonManager::IsEnding() {
    MsgBox* box = MsgBox::Find();
    return box && box->IS_FATAL();
}

void CommonManager::StatusBar(const std::string& text, double seconds) {
    if (MsgBox* box = MsgBox::Layer()) box->Admin_ShowStatusBar(text, static_cast<float>(seconds));
}
