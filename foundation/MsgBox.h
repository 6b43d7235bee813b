#pragma once
// The client's single modal layer: a dialog with one or two buttons, a short-lived status bar, a
// server-wait cover and a text-input dialog, one at a time (tabs 0 to 3 under the layer's root);
// a newer request replaces what the layer shows. A loading cover with a fading text is shown and
// hidden on its own, beside the tabs.
//
// The layer is made once at start-up from the template "MsgBoxPanel" (RegisterTemplate, then
// Resources::Instantiate) and lives for the process. It is reached with Layer(), which never makes
// an empty one: before the template is loaded, calls are skipped with a log line.
//
// Answers. A callback belongs to the dialog it was shown with and is answered at most once. The
// dialog's OK answers true (an MB_EXIT dialog calls nothing), Cancel answers false. A dialog that
// leaves the screen unanswered (replaced by another dialog, a status bar, the wait cover or the
// input dialog, or closed by HideMsg) drops its callback; a yes/no dialog (one with a Cancel
// button) answers false as it goes, so a caller that asked always hears back. The input dialog
// answers "" the same way. A callback runs after the layer has closed, and may show the next
// dialog.
//
// A fatal dialog (Admin_DialogFatal: its OK closes the program) stays until it is answered: later
// dialogs, status bars, wait covers, input dialogs and HideMsg are refused with a log line.
//
// While a dialog shows, the scene's input object "EventSystem" is switched off so that only this
// layer takes input (the layer's root carries an event system of its own).
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "foundation/GameString.h"
#include "foundation/MonoSingleton.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class InputField;
class Label;
class Panel;
class Sprite;
} // namespace engine::ui

enum class MsgType : int { MB_OK = 0, MB_OK_CANCEL = 1, MB_EXIT = 2, MB_RETRY = 3, MB_SELECT = 4 };

class MsgBox : public MonoSingleton<MsgBox> {
public:
    using Answer = std::function<void(bool)>;
    using InputAnswer = std::function<void(const std::string&)>;

    static constexpr const char* kTemplateName = "MsgBoxPanel";
    static constexpr const char* kOverwriteWarning = "# MsgBox: 이전 다이얼로그 콜백이 처리되기 전에 덮어써집니다.";
    static inline double TIME_WAIT_SERVER_REPLY = 6.0;
    static constexpr float FADE_SPEED = 3.0f;
    enum Tab { TAB_BOX = 0, TAB_BAR = 1, TAB_WAITING = 2, TAB_INPUT = 3 };

    struct cBox {
        engine::Handle<engine::GameObject> objOkBtn;
        engine::Handle<engine::ui::Label> labelOkBtnText;
        engine::Handle<engine::GameObject> objCancelBtn;
        engine::Handle<engine::ui::Label> labelCancelBtnText;
        engine::Handle<engine::ui::Label> labelMsgText;
    };
    struct cBar {
        engine::Handle<engine::ui::Label> labelText;
        engine::Handle<engine::ui::Sprite> sprTextBg;
    };
    using cWaiting = cBar;
    struct cInput {
        engine::Handle<engine::ui::Label> labelMsgText;
        engine::Handle<engine::ui::InputField> inputStr;
    };
    struct cLoading {
        engine::Handle<engine::GameObject> objRoot;
        engine::Handle<engine::ui::Label> labelText;
        engine::Handle<engine::ui::Sprite> sprTextBg;
    };

    // Scene references, set by the template.
    engine::Handle<engine::GameObject> objMsgRoot;
    std::array<engine::Handle<engine::GameObject>, 4> objTab;
    cBox m_Box;
    cBar m_Bar;
    cWaiting m_Waiting;
    cInput m_Input;
    cLoading m_Loading;

    // The layer when its template is loaded; otherwise null, with a log line.
    static MsgBox* Layer();
    // Registers the template "MsgBoxPanel" with the resources; BuildPanel makes one copy.
    static void RegisterTemplate();
    static engine::GameObject* BuildPanel(engine::GameObject* parent);

    // Dialogs.
    void Admin_DialogOk(const std::string& text, Answer callback);
    void Admin_DialogYesNo(const std::string& text, Answer callback);
    // An OK dialog that nothing replaces; its callback closes the program.
    void Admin_DialogFatal(const std::string& text, Answer callback);
    void DialogOk(eString id, Answer callback);
    void DialogYesNo(eString id, Answer callback);
    // A dialog of the given kind that carries no callback of its own.
    void ShowMsgBox(const std::string& text, MsgType type);
    void Admin_ShowMsgBox(const std::string& text, MsgType type) { ShowMsgBox(text, type); }

    // The status bar, closing the layer after that many seconds.
    void ShowStatusBar(const std::string& text, float seconds);
    void Admin_ShowStatusBar(const std::string& text, float seconds) { ShowStatusBar(text, seconds); }
    void ShowStatusBar(eString id, float seconds);
    void ShowStatusBarContinue(eString id) { ShowStatusBar(id, 1000.0f); }

    // The text-input dialog: OK answers the typed text, Cancel "".
    void DialogInput(const std::string& text, bool bPwd, InputAnswer callback);

    // The server-wait cover, with a text or without; it closes itself after TIME_WAIT_SERVER_REPLY.
    void Waiting(std::optional<std::string> text = std::nullopt);
    void OnInvokeResetWaiting();

    void HideMsg();
    bool IsActiveMsg() const;
    bool IS_WAIT_SERVER() const { return m_bWaitServer; }
    bool IS_FATAL() const { return m_bFatal; }
    MsgType curType() const { return _curType; }

    // The loading cover.
    void StartLoading(const std::string& text);
    void UpdateLoading(const std::string& text);
    void FinishLoading();
    bool IsFadeOutStarted() const;
    // Frame routines: darken the cover and then show the text; hide the text and clear the cover.
    engine::Routine coFadeOut(std::string text);
    engine::Routine coFadeIn();

    // Button handlers (bound by the template).
    void OnClickOk();
    void OnClickCancel();
    void OnClickOk_Input();
    void OnClickCancel_Input();

    void Update() override;

private:
    // The callbacks of a dialog that leaves the screen unanswered, to run once the layer is done.
    struct Unanswered {
        Answer answer;
        InputAnswer input;
        void Run() const;
    };
    Unanswered TakeUnanswered();
    // Clears the way for a new request; false (and a log line) while a fatal dialog shows.
    bool MakeRoom(const char* what, const std::string& text);
    void OpenDialog(const std::string& text, MsgType type, Answer callback, bool fatal);
    void ShowTab(int tab);
    bool TabShowing(int tab) const;
    void HideLayer();
    void SetBarText(const cBar& bar, const std::string& text);
    engine::ui::Panel* LoadingPanel();

    MsgType _curType = MsgType::MB_OK;
    double _ElapseTime = 0;
    Answer m_callback;
    InputAnswer m_cbInput;
    engine::Handle<engine::GameObject> objEventSystem;
    bool m_bWaitServer = false;
    bool m_bFatal = false;
    engine::DelayHandle m_waitTimeout;
    float m_fGrapTimer = 0;
    engine::Handle<engine::ui::Panel> m_loadingPanel;
};
