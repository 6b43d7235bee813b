/*
 * Drives the login scene from three sides: button clicks, the per-frame Update and calls from the
 * shell. Awake must fill the widget handles first, because everything later goes through them and
 * skips those that are empty. A login click records its choice in DataManager's flags and then
 * asks the shell to connect; the shell answers through LoginOk, which leads to the lobby directly
 * or by way of the mentor dialog. Update polls two deadlines, one for the app link and one for the
 * mentor answer, both measured with Now.
 */
#include "app/LoginManager.h"

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/Define.h"
#include "foundation/Global.h"
#include "foundation/Patcher.h"
#include "foundation/PlayerPrefsManager.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/device/PageBridge.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace {

// A missing object is logged and returned as null, so a changed scene loses one widget instead of
// stopping the login.
engine::GameObject* ObjectAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = root.Find(path);
    if (!object) engine::LogWarning(fmt::format("# LoginManager : the scene has no \"{0}\"", path));
    return object;
}

template <class T> engine::Handle<T> ComponentAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ObjectAt(root, path);
    T* component = object ? object->GetComponent<T>() : nullptr;
    // Warns only when the object exists, since ObjectAt has already logged a missing one; each
    // failed lookup gives one line.
    if (object && !component)
        engine::LogWarning(fmt::format("# LoginManager : \"{0}\" has no {1}", path, engine::TypeName<T>()));
    return engine::Handle<T>(component);
}

void Show(const engine::Handle<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

CommonManager* Shell() {
    CommonManager* shell = CommonManager::Find();
    if (!shell) engine::LogWarning("# LoginManager : the shell is not loaded");
    return shell;
}

} // namespace

// --- creation and start ---

void LoginManager::Awake() {
    MonoSingleton<LoginManager>::Awake();
    RegisterShellHook<ShellLoginScene>(this);
    BindScene();
    m_bApkCheck = false;
    Define::SetResolution();
    // A stored 0 counts as no version recorded yet. A nonzero value is left alone, so later runs
    // keep the version first stored.
    if (PlayerPrefsManager::INSTALL_APK_VERSION() == 0)
        PlayerPrefsManager::INSTALL_APK_VERSION(Define::BUNDLE_VERSION);
    // Has to follow BindScene: with an empty handle Show does nothing, and the dialog would stay
    // as the scene has it.
    Show(objMentorDlg, false);
    // TODO: give the mentor input the browser's text prompt once the page bridge's prompt relay exists.
    if (!Global::IS_SERVICE())
        if (auto* label = labelTouchScreen.Get()) label->SetText("Test Server");
}

void LoginManager::BindScene() {
    using namespace engine::ui;
    engine::GameObject& root = gameObject();
    labelVersion = ComponentAt<Label>(root, "Version");
    labelTouchScreen = ComponentAt<Label>(root, "TouchScreen");
    labelDebug = ComponentAt<Label>(root, "Debug");
    objButtons = ObjectAt(root, "Buttons");
    objQrBtn = ObjectAt(root, "Buttons/QR");
    objLoading = ObjectAt(root, "Loading");
    objApkBtns = ObjectAt(root, "ApkBtns");
    objDownloadApkBtn = ObjectAt(root, "ApkBtns/DownloadApk");
    objDownloadPcBtn = ObjectAt(root, "DownloadPc");
    objViewQrBtn = ObjectAt(root, "ViewQr");
    objMentorDlg = ObjectAt(root, "MentorDlg");
    inputMentor = ComponentAt<InputField>(root, "MentorDlg/Input");
    btnMentorSend = ComponentAt<Button>(root, "MentorDlg/Send");
    btnMentorSkip = ComponentAt<Button>(root, "MentorDlg/Skip");

    // The click callbacks keep this handle instead of a bare pointer, so a click that arrives
    // after the controller is gone does nothing. The root reference is used only while binding and
    // is not stored in them.
    const engine::Handle<LoginManager> self(this);
    auto bind = [&root, self](std::string_view path, void (LoginManager::*handler)()) {
        if (auto* button = ComponentAt<Button>(root, path).Get())
            button->onClick.Add([self, handler] {
                if (LoginManager* me = self.Get()) (me->*handler)();
            });
    };
    bind("Buttons/Login", &LoginManager::OnClickLogin);
    bind("Buttons/QR", &LoginManager::OnClickQR);
    // The QR view on a phone shows the same login code as the QR button.
    bind("ViewQr", &LoginManager::OnClickQR);
    bind("Buttons/Guest", &LoginManager::OnClickGuestin);
    bind("MentorDlg/Send", &LoginManager::OnClickMentorSend);
    bind("MentorDlg/Skip", &LoginManager::OnClickMentorSKip);
    bind("ApkBtns/OpenApk", &LoginManager::OnClickOpenApk);
    bind("ApkBtns/DownloadApk", &LoginManager::OnClickDownloadApk);
    bind("DownloadPc", &LoginManager::OnClickDownloadPC);
}

void LoginManager::Start() {
    // Typed text (the mentor name) starts with the input field's focus on this build.
    if (auto* label = labelVersion.Get()) label->SetText(fmt::format("Ver {0}", Define::BUNDLE_VERSION));

    DataManager& data = *DataManager::instance();
    Global& global = *Global::instance();
    // The guest flag selects the kind of start. OnClickLogin and OnClickQR clear it, so finding it
    // cleared here means a real login was asked for.
    if (data.IS_GUEST) {
        global.tryInitLoad();
    } else {
        // Back from the table to log in: the one-time load has run, and the login starts at once.
        OnClickLogin();
    }

    if (data.IS_TELEGRAM) {
        Show(objApkBtns, false);
        Show(objQrBtn, false);
    } else {
        Show(objApkBtns, global.IS_ANDROID_WEBGL);
    }
    // Stays hidden until Update sees the app-link deadline pass.
    Show(objDownloadApkBtn, false);
    Show(objDownloadPcBtn, global.IS_PC_WEBGL);
    Show(objViewQrBtn, global.IS_MOBILE);
}

void LoginManager::Update() {
    // The flag is not cleared here, so the button is shown again each frame until the program
    // regains focus.
    if (m_bApkCheck && Now() > m_dtApk) Show(objDownloadApkBtn, true);
    if (!m_bMentorWaiting) return;
    // A lost connection (and the reconnect, which empties the link's waiting callbacks) means the
    // answer will not come.
    const WebSocketManager* link = WebSocketManager::Find();
    if (!link || !link->IS_READY || !link->IS_CONNECT()) {
        engine::LogWarning("# MentorSet : the connection was lost before the answer");
        SetMentorWaiting(false);
    } else if (Now() > m_fMentorDeadline) {
        engine::LogWarning("# MentorSet : no answer in time");
        SetMentorWaiting(false);
    }
}

// Regaining focus cancels the app-link check and takes the download button away again; losing
// focus changes nothing.
void LoginManager::OnApplicationFocus(bool focused) {
    if (!focused) return;
    m_bApkCheck = false;
    Show(objDownloadApkBtn, false);
}

double LoginManager::Now() const {
    return world().clock().realtimeSinceStartup();
}

// --- the login buttons ---

void LoginManager::OnClickLogin() {
    DataManager& data = *DataManager::instance();
    data.IS_GUEST = false;
    // Both flags are set before Connect, so the login already finds them in place. OnClickQR
    // differs by clearing this one on a phone too.
    data.IS_RUN_WALLET_APP = Global::instance()->IS_MOBILE;
    Show(objButtons, false);
    if (CommonManager* shell = Shell()) shell->Connect(CommonManager::CONNECT_FROM_LOGIN);
}

void LoginManager::OnClickQR() {
    DataManager& data = *DataManager::instance();
    data.IS_GUEST = false;
    data.IS_RUN_WALLET_APP = false;
    Show(objButtons, false);
    if (CommonManager* shell = Shell()) shell->Connect(CommonManager::CONNECT_FROM_QR);
}

// Sets only the guest flag; IS_RUN_WALLET_APP keeps the value it had.
void LoginManager::OnClickGuestin() {
    DataManager::instance()->IS_GUEST = true;
    if (CommonManager* shell = Shell()) shell->Connect(CommonManager::CONNECT_FROM_GUEST);
    LoadingStart();
}

void LoginManager::LoadingStart() {
    Show(objButtons, false);
}

void LoginManager::ShowLoginButtons() {
    Show(objButtons, true);
}

bool LoginManager::NeedsMentor() {
    const DataManager& data = *DataManager::instance();
    // The has_value test must come before the dereference. An empty name asks for a mentor, while
    // "?" is not empty and does not.
    return !data.IS_TELEGRAM && !data.IS_GUEST && data.MENTOR.has_value() && data.MENTOR->empty() &&
           !data.LOGIN_WITH_REFERRER;
}

// With the dialog up, the scene change is left to OnMentorAnswer, which makes it after a
// successful answer.
void LoginManager::LoginOk() {
    if (NeedsMentor()) {
        Show(objMentorDlg, true);
        return;
    }
    GotoLobby();
}

void LoginManager::GotoLobby() {
    Show(objLoading, true);
    if (CommonManager* shell = Shell()) shell->ChangeScene("Lobby");
}

// --- the mentor dialog ---

void LoginManager::OnClickMentorSend() {
    // The disabled buttons stop clicks; this also stops direct calls, such as the one from
    // OnClickMentorSKip.
    if (m_bMentorWaiting) return;
    // A missing input field reads as empty text and so sends kNoMentor. Blanks are not trimmed: a
    // single space is sent as typed.
    const std::string typed = inputMentor ? inputMentor->value() : std::string();
    const std::string name = typed.empty() ? std::string(kNoMentor) : typed;
    // The waiting state and the number are set before the request, so an answer delivered during
    // the call would find them ready. Set afterwards, they would lock the buttons again with no
    // answer left to come.
    SetMentorWaiting(true);
    const std::uint64_t seq = ++m_nMentorSeq;
    WebSocketManager::instance()->Request_MentorSet(
        name, [self = engine::Handle<LoginManager>(this), seq](bool ok) {
            LoginManager* me = self.Get();
            // If request 1 times out and the player sends request 2, a late answer to 1 is dropped
            // because 1 != 2. Without a second request the number is still 1, and the late answer
            // is acted on.
            if (me && seq == me->m_nMentorSeq) me->OnMentorAnswer(ok);
        });
}

void LoginManager::OnClickMentorSKip() {
    // Tested before the field is cleared, so a skip during a wait does not wipe the typed name.
    if (m_bMentorWaiting) return;
    // Empty text is what makes OnClickMentorSend send kNoMentor, so a skip takes the same path as
    // a send.
    if (auto* input = inputMentor.Get()) input->SetValue("");
    OnClickMentorSend();
}

void LoginManager::OnMentorAnswer(bool success) {
    SetMentorWaiting(false);
    // A failure keeps the dialog up for another try or a skip; the link has shown the error.
    if (!success) return;
    Show(objMentorDlg, false);
    GotoLobby();
}

void LoginManager::SetMentorWaiting(bool waiting) {
    m_bMentorWaiting = waiting;
    // The deadline is renewed only when a wait begins. Ending one leaves the old value, which
    // Update ignores while the waiting flag is off.
    if (waiting) m_fMentorDeadline = Now() + kMentorWaitSeconds;
    for (const auto& handle : {btnMentorSend, btnMentorSkip})
        if (engine::ui::Button* button = handle.Get()) button->SetEnabled(!waiting);
}

// --- the browser build's buttons ---

void LoginManager::OnClickOpenApk() {
    engine::PageBridge::Current().OpenURL(kAppLink);
    // Clicked at 20.0 s, this gives 21.0 s; the first Update after that shows the download button
    // unless regained focus has cancelled the check.
    m_dtApk = Now() + kApkCheckSeconds;
    m_bApkCheck = true;
}

void LoginManager::OnClickDownloadApk() {
    const std::string link = Patcher::DownloadLink(".apk");
    // An empty link means there is nothing to open, and the click has no effect.
    if (!link.empty()) engine::UrlOpener::Open(link);
}

void LoginManager::OnClickDownloadPC() {
    const std::string link = Patcher::DownloadLink(".zip");
    if (!link.empty()) engine::UrlOpener::Open(link);
}

void LoginManager::AdminLog(const std::string& text) {
    // Reads the label's text back and extends it, so the log grows with every call and is not
    // trimmed here.
    if (auto* label = labelDebug.Get()) label->SetText(label->text() + text + "\n\r");
}
