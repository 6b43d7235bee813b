#pragma once
// LoginManager: the controller of the login scene. It shows the build number, runs the start-up's
// one-time load on a fresh start (or logs in again at once when the shell brought a player back to
// log in), offers the three ways in (login, QR login, guest) and hands each to the shell with its
// connect-from code, and, once the shell reports a completed login (ShellLoginScene::LoginOk),
// either asks a new player who invited them (the mentor dialog) or moves to the table scene.
//
// It lives with the login scene and registers itself as the shell's login-scene seam while it
// lives. Its widgets are found by name path below its object when it is created (see
// assets/Scenes/Login.xml). The browser build's buttons (open the installed app, download the
// package) exist in the scene but stay hidden on this desktop build.
//
// The mentor dialog's two buttons are disabled while "MentorSet" waits for its answer, so one
// answer is waited for at a time; they come back on a failure, when the connection is lost (the
// answer then never comes), or after kMentorWaitSeconds without an answer.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/CommonManager.h"
#include "foundation/MonoSingleton.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Button;
class InputField;
class Label;
} // namespace engine::ui

class LoginManager : public MonoSingleton<LoginManager>, public ShellLoginScene {
public:
    // The installed app's link scheme.
    static constexpr std::string_view kAppLink = "duzezare://gameClient";
    // How long the app has to take over after OnClickOpenApk before the download button shows.
    static constexpr double kApkCheckSeconds = 1.0;
    // How long the mentor dialog waits for the answer of "MentorSet" before its buttons come back.
    static constexpr double kMentorWaitSeconds = 10.0;
    // The mentor name sent when the player names no one.
    static constexpr std::string_view kNoMentor = "?";

    // Scene references, found by name path below the controller's object.
    engine::Handle<engine::ui::Label> labelVersion;
    engine::Handle<engine::GameObject> objButtons;
    engine::Handle<engine::GameObject> objLoading;
    engine::Handle<engine::GameObject> objQrBtn;
    engine::Handle<engine::GameObject> objApkBtns;
    engine::Handle<engine::GameObject> objDownloadApkBtn;
    engine::Handle<engine::GameObject> objDownloadPcBtn;
    engine::Handle<engine::GameObject> objViewQrBtn;
    engine::Handle<engine::GameObject> objMentorDlg;
    engine::Handle<engine::ui::InputField> inputMentor;
    engine::Handle<engine::ui::Button> btnMentorSend;
    engine::Handle<engine::ui::Button> btnMentorSkip;
    engine::Handle<engine::ui::Label> labelTouchScreen;
    engine::Handle<engine::ui::Label> labelDebug;

    // --- the login buttons ---
    void OnClickLogin();
    void OnClickQR();
    void OnClickGuestin();
    // Hides the login buttons (the QR hand-off panel calls it too).
    void LoadingStart() override;
    // Shows them again (the QR hand-off panel, when it is closed).
    void ShowLoginButtons() override;
    // The shell's login completion: the mentor dialog, or the move to the table scene.
    void LoginOk() override;

    // --- the mentor dialog ---
    void OnClickMentorSend();
    void OnClickMentorSKip();
    // "MentorSet" has been sent and its answer is awaited.
    bool IsMentorWaiting() const { return m_bMentorWaiting; }
    // Whether LoginOk asks for a mentor: outside Telegram, not a guest, a login reply whose mentor
    // name is exactly the empty text (a reply without the field does not count), and no referral
    // code sent with the login.
    static bool NeedsMentor();

    // --- the browser build's buttons ---
    void OnClickOpenApk();
    void OnClickDownloadApk();
    void OnClickDownloadPC();

    // Appends the text and "\n\r" to the debug label.
    void AdminLog(const std::string& text);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    void BindScene();
    void SetMentorWaiting(bool waiting);
    void OnMentorAnswer(bool success);
    void GotoLobby();
    double Now() const;

    bool m_bApkCheck = false;
    double m_dtApk = 0;
    bool m_bMentorWaiting = false;
    double m_fMentorDeadline = 0;
    // Raised by each "MentorSet"; an answer for an older one is not acted on.
    std::uint64_t m_nMentorSeq = 0;
};
