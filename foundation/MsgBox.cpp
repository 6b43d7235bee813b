/*
 * Runs the message layer as a small state machine over four tabs. A request that opens a tab first
 * passes MakeRoom, which settles or refuses on behalf of what is showing, then ShowTab, and then
 * fills its widgets. Answers leave by one pattern: the callback is moved out of its field,
 * HideLayer closes the layer, and only then is the callback called. Two things close the layer
 * without a click or a call from outside: Update for the status bar and a delayed call for the
 * wait cover. The loading cover has its own root and fade timer and touches none of this state.
 * BuildPanel creates the object tree and fills the handles that the other methods read, and a
 * widget that is gone is skipped.
 */
#include "foundation/MsgBox.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/res/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"

using engine::GameObject;
using engine::Handle;
namespace ui = engine::ui;

namespace {

// Kinds whose dialog has a Cancel answer.
bool HasCancel(MsgType type) {
    // Decides who hears false when a dialog is replaced or hidden: for MB_OK and MB_EXIT the
    // callback is dropped in silence.
    return type == MsgType::MB_OK_CANCEL || type == MsgType::MB_RETRY || type == MsgType::MB_SELECT;
}

std::string Caption(eString id) { return GameString::instance()->GetString(id).value_or(""); }

} // namespace

MsgBox* MsgBox::Layer() {
    if (MsgBox* box = Find()) return box;
    engine::LogWarning("# MsgBox: the message layer is not loaded; the call is skipped");
    return nullptr;
}

// --- answers -----------------------------------------------------------------------------------

void MsgBox::Unanswered::Run() const {
    // These run on the way to showing something else; a failing answer must not stop that.
    try {
        // An empty std::function throws when called, so both are tested. MakeRoom clears both
        // fields before either is set, so normally only one is filled.
        if (answer) answer(false);
        if (input) input("");
    } catch (const std::exception& e) {
        engine::LogError(std::string("### MsgBox: the answer of a replaced dialog failed : ") + e.what());
    }
}

// Empties both fields before anything runs, so a callback that shows another dialog cannot meet
// its own old entry. The decision reads _curType, which must still describe the dialog that is
// leaving: an MB_OK_CANCEL callback is handed out to be answered false, an MB_OK one is discarded.
MsgBox::Unanswered MsgBox::TakeUnanswered() {
    Unanswered out;
    if (m_callback && HasCancel(_curType)) out.answer = std::move(m_callback);
    // A moved-from std::function is left in an unspecified state, so the field is cleared
    // explicitly.
    m_callback = nullptr;
    out.input = std::move(m_cbInput);
    m_cbInput = nullptr;
    return out;
}

// Runs before the caller changes any widget or field. Each round takes the stored callbacks and
// runs them: if dialog A's false answer opens yes/no dialog B, the second round answers B false
// too, and the loop ends once nothing is stored. The limit keeps an answer that always asks again
// from looping forever.
bool MsgBox::MakeRoom(const char* what, const std::string& text) {
    const auto refused = [&] {
        if (!m_bFatal) return false;
        engine::LogWarning(std::string("# MsgBox: a fatal dialog stays up; ") + what + " not shown : " + text);
        return true;
    };
    if (refused()) return false;
    // The replaced dialog's answer may itself show a dialog, which the new request replaces in
    // turn; a few rounds settle any sane chain.
    for (int round = 0; round < 4 && (m_callback || m_cbInput); ++round) TakeUnanswered().Run();
    // Whatever the fourth round left behind is dropped unanswered, so the new request starts with
    // no callback from an older one.
    m_callback = nullptr;
    m_cbInput = nullptr;
    return !refused();
}

// --- dialogs -----------------------------------------------------------------------------------

void MsgBox::Admin_DialogOk(const std::string& text, Answer callback) {
    OpenDialog(text, MsgType::MB_OK, std::move(callback), false);
}

void MsgBox::Admin_DialogYesNo(const std::string& text, Answer callback) {
    OpenDialog(text, MsgType::MB_OK_CANCEL, std::move(callback), false);
}

// MB_OK hides Cancel, which leaves OK as the one button; its handler clears the fatal flag.
void MsgBox::Admin_DialogFatal(const std::string& text, Answer callback) {
    OpenDialog(text, MsgType::MB_OK, std::move(callback), true);
}

void MsgBox::DialogOk(eString id, Answer callback) {
    OpenDialog(GameString::instance()->GetString(id).value_or(""), MsgType::MB_OK, std::move(callback), false);
}

void MsgBox::DialogYesNo(eString id, Answer callback) {
    OpenDialog(GameString::instance()->GetString(id).value_or(""), MsgType::MB_OK_CANCEL, std::move(callback), false);
}

void MsgBox::ShowMsgBox(const std::string& text, MsgType type) { OpenDialog(text, type, nullptr, false); }

void MsgBox::OpenDialog(const std::string& text, MsgType type, Answer callback, bool fatal) {
    // Logged before MakeRoom, which empties m_callback. A fatal dialog is left out because it
    // refuses the request and nothing is overwritten.
    if (m_callback && !m_bFatal) engine::LogWarning(kOverwriteWarning);
    if (!MakeRoom("dialog", text)) return;

    // The handle is kept because HideLayer must switch the same object back on. When it no longer
    // refers to an object, the next dialog looks the name up again.
    if (!objEventSystem) objEventSystem = world().Find("EventSystem");
    if (GameObject* events = objEventSystem.Get()) events->SetActive(false);

    _ElapseTime = 0;
    ShowTab(TAB_BOX);
    if (auto* label = m_Box.labelMsgText.Get()) label->SetText(text);

    GameObject* ok = m_Box.objOkBtn.Get();
    GameObject* cancel = m_Box.objCancelBtn.Get();
    // Cancel never moves, so its position is the anchor for OK, which earlier dialogs may have
    // shifted. With Cancel at (190, -180), OK goes to (-190, -180) beside it, or to (0, -180) when
    // it stands alone.
    const glm::vec3 at = cancel ? cancel->transform.localPosition : glm::vec3(0.0f);
    const auto caption = [](const Handle<ui::Label>& label, eString id) {
        if (auto* l = label.Get()) l->SetText(Caption(id));
    };
    switch (type) {
    case MsgType::MB_OK:
    case MsgType::MB_EXIT:
        if (cancel) cancel->SetActive(false);
        if (ok) ok->transform.localPosition = {0.0f, at.y, at.z};
        caption(m_Box.labelOkBtnText, type == MsgType::MB_OK ? eString::MSG_BUTTON_OK : eString::MSG_BUTTON_EXIT);
        break;
    case MsgType::MB_OK_CANCEL:
    case MsgType::MB_RETRY:
        if (cancel) cancel->SetActive(true);
        if (ok) ok->transform.localPosition = {-at.x, at.y, at.z};
        caption(m_Box.labelOkBtnText, type == MsgType::MB_OK_CANCEL ? eString::MSG_BUTTON_OK : eString::MSG_BUTTON_RETRY);
        caption(m_Box.labelCancelBtnText,
                type == MsgType::MB_OK_CANCEL ? eString::MSG_BUTTON_CANCEL : eString::MSG_BUTTON_EXIT);
        break;
    default:
        break;
    }
    // Set only after MakeRoom has used the old values. Were the new type stored first, replacing
    // an MB_OK dialog with a yes/no one would answer the old callback false instead of dropping
    // it.
    _curType = type;
    m_callback = std::move(callback);
    m_bFatal = fatal;
}

void MsgBox::OnClickOk() {
    // A second click, or a call made while another tab shows, ends here and leaves the stored
    // callback alone.
    if (!TabShowing(TAB_BOX)) return;
    Answer answer = std::move(m_callback);
    m_callback = nullptr;
    const MsgType type = _curType;
    // Cleared before the answer runs; otherwise a dialog shown by the callback would be refused by
    // MakeRoom.
    m_bFatal = false;
    HideLayer();
    if (type != MsgType::MB_EXIT && answer) answer(true);
}

// Also serves MB_RETRY, where this button carries the exit caption and false means the user did
// not want to retry.
void MsgBox::OnClickCancel() {
    if (!TabShowing(TAB_BOX)) return;
    Answer answer = std::move(m_callback);
    m_callback = nullptr;
    m_bFatal = false;
    HideLayer();
    if (answer) answer(false);
}

// --- status bar, wait cover, input -------------------------------------------------------------

void MsgBox::SetBarText(const cBar& bar, const std::string& text) {
    ui::Label* label = bar.labelText.Get();
    if (!label) return;
    label->SetText(text);
    if (ui::Sprite* bg = bar.sprTextBg.Get()) {
        // Measured after SetText, so the background follows the new text: a printed size of 150.6
        // by 36.2 gives a background of 174 by 48.
        glm::vec2 printed = label->printedSize();
        bg->SetSize(std::floor(printed.x) + 24.0f, std::floor(printed.y) + 12.0f);
    }
}

// Each call restarts the countdown. A zero or negative time closes the bar on the next Update, and
// so does an infinite one.
void MsgBox::ShowStatusBar(const std::string& text, float seconds) {
    if (!MakeRoom("status bar", text)) return;
    ShowTab(TAB_BAR);
    SetBarText(m_Bar, text);
    // A time that is not a number closes the bar on the next frame rather than never.
    _ElapseTime = std::isfinite(seconds) ? seconds : 0.0;
}

void MsgBox::ShowStatusBar(eString id, float seconds) {
    ShowStatusBar(GameString::instance()->GetString(id).value_or(""), seconds);
}

void MsgBox::Update() {
    if (!TabShowing(TAB_BAR)) return;
    // Only the status bar is timed here. With 2 seconds and frames of 0.5 the bar goes on the
    // fourth frame, when the count reaches exactly 0.
    _ElapseTime -= world().clock().deltaTime();
    if (_ElapseTime <= 0) HideLayer();
}

void MsgBox::Waiting(std::optional<std::string> text) {
    if (!MakeRoom("wait cover", text.value_or(""))) return;
    ShowTab(TAB_WAITING);
    m_bWaitServer = true;
    // Without a text both label and background go off, leaving just the dark sheet. They are set
    // on every call because the previous wait may have differed.
    if (auto* label = m_Waiting.labelText.Get()) label->gameObject().SetActive(text.has_value());
    if (auto* bg = m_Waiting.sprTextBg.Get()) bg->gameObject().SetActive(text.has_value());
    if (text) SetBarText(m_Waiting, *text);
    // Cancels the timer of an earlier wait so that the new one gets its full time: with 6 seconds,
    // covers requested at 0 and 4 close at 10, not at 6.
    CancelInvoke(m_waitTimeout);
    m_waitTimeout = Invoke(TIME_WAIT_SERVER_REPLY, [this] { OnInvokeResetWaiting(); });
}

void MsgBox::OnInvokeResetWaiting() {
    CancelInvoke(m_waitTimeout);
    m_waitTimeout = {};
    // Neither ShowTab nor HideLayer cancels the timer; they clear this flag instead, so a late
    // call finds it false and leaves a newer dialog or bar alone.
    if (m_bWaitServer) HideLayer();
}

void MsgBox::DialogInput(const std::string& text, bool bPwd, InputAnswer callback) {
    if (!MakeRoom("input dialog", text)) return;
    // Stored after MakeRoom, which would otherwise answer it "" as a leftover.
    m_cbInput = std::move(callback);
    ShowTab(TAB_INPUT);
    if (auto* label = m_Input.labelMsgText.Get()) label->SetText(text);
    if (auto* input = m_Input.inputStr.Get()) {
        // One field serves both modes, so the type is set on every showing and the text from the
        // last use is wiped.
        input->inputType = bPwd ? ui::InputType::Password : ui::InputType::Standard;
        input->SetValue("");
        input->Select(true);
    }
}

void MsgBox::OnClickOk_Input() {
    if (!TabShowing(TAB_INPUT)) return;
    InputAnswer answer = std::move(m_cbInput);
    m_cbInput = nullptr;
    // Copied before the answer runs, because the callback may open another input dialog, which
    // clears the field. An empty entry reaches the caller as "", the same as Cancel.
    std::string text = m_Input.inputStr ? m_Input.inputStr->value() : std::string();
    HideLayer();
    if (answer) answer(text);
}

void MsgBox::OnClickCancel_Input() {
    if (!TabShowing(TAB_INPUT)) return;
    InputAnswer answer = std::move(m_cbInput);
    m_cbInput = nullptr;
    HideLayer();
    if (answer) answer("");
}

// --- showing and hiding ------------------------------------------------------------------------

void MsgBox::ShowTab(int tab) {
    if (GameObject* root = objMsgRoot.Get()) root->SetActive(true);
    // The Tab values are indices into objTab; switching one on switches the other three off.
    for (int i = 0; i < static_cast<int>(objTab.size()); ++i)
        if (GameObject* t = objTab[static_cast<size_t>(i)].Get()) t->SetActive(i == tab);
    // Only the wait cover is a wait: whatever replaces it must not be closed by its time-out.
    if (tab != TAB_WAITING) m_bWaitServer = false;
}

bool MsgBox::TabShowing(int tab) const {
    GameObject* root = objMsgRoot.Get();
    GameObject* t = objTab[static_cast<size_t>(tab)].Get();
    // Both flags are needed: HideLayer turns off only the root, so the last tab's own flag stays
    // on while the layer is hidden.
    return root && root->activeSelf() && t && t->activeSelf();
}

// True for any of the four tabs, including the status bar; the loading cover does not count.
bool MsgBox::IsActiveMsg() const {
    GameObject* root = objMsgRoot.Get();
    return root && root->activeSelf();
}

void MsgBox::HideMsg() {
    if (m_bFatal) {
        engine::LogWarning("# MsgBox: a fatal dialog stays up until it is answered");
        return;
    }
    // Taken before the layer closes and run after it. If the answers ran first, HideLayer would
    // close a dialog that one of them had just opened.
    Unanswered unanswered = TakeUnanswered();
    HideLayer();
    unanswered.Run();
}

// Leaves the callbacks and m_bFatal as they are, so callers that hold an answer must take it out
// and clear the flag beforehand.
void MsgBox::HideLayer() {
    if (GameObject* events = objEventSystem.Get()) events->SetActive(true);
    m_bWaitServer = false;
    if (GameObject* root = objMsgRoot.Get()) root->SetActive(false);
}

// --- loading cover -----------------------------------------------------------------------------

void MsgBox::StartLoading(const std::string& text) {
    if (GameObject* root = m_Loading.objRoot.Get()) root->SetActive(true);
    if (auto* label = m_Loading.labelText.Get()) label->SetText(text);
}

void MsgBox::UpdateLoading(const std::string& text) {
    // Unlike StartLoading, an empty text hides the cover.
    if (GameObject* root = m_Loading.objRoot.Get()) root->SetActive(!text.empty());
    if (auto* label = m_Loading.labelText.Get()) label->SetText(text);
}

void MsgBox::FinishLoading() {
    if (GameObject* root = m_Loading.objRoot.Get()) root->SetActive(false);
}

// Reports whether the cover is switched on, so it is also true after StartLoading and during
// coFadeIn until its last step.
bool MsgBox::IsFadeOutStarted() const {
    GameObject* root = m_Loading.objRoot.Get();
    return root && root->activeSelf();
}

ui::Panel* MsgBox::LoadingPanel() {
    if (!m_loadingPanel)
        if (GameObject* root = m_Loading.objRoot.Get()) m_loadingPanel = root->GetComponent<ui::Panel>();
    return m_loadingPanel.Get();
}

// The text is taken by value because the routine is suspended across frames and may outlive the
// caller's string.
engine::Routine MsgBox::coFadeOut(std::string text) {
    if (GameObject* root = m_Loading.objRoot.Get()) root->SetActive(true);
    // Runs from 1 down to 0 at FADE_SPEED per second, about a third of a second. Frames of 0.1
    // give 0.7, 0.4, 0.1 and -0.2, so alpha goes 0.3, 0.6, 0.9 and then 1 by the clamp.
    m_fGrapTimer = 1;
    if (ui::Panel* panel = LoadingPanel()) panel->alpha = 0;
    while (m_fGrapTimer > 0) {
        co_await engine::NextFrame{};
        m_fGrapTimer -= float(world().clock().deltaTime()) * FADE_SPEED;
        // The panel is fetched anew after each wait, since it may be gone by the next frame.
        if (ui::Panel* panel = LoadingPanel()) panel->alpha = std::clamp(1 - m_fGrapTimer, 0.0f, 1.0f);
    }
    if (auto* label = m_Loading.labelText.Get()) {
        label->gameObject().SetActive(true);
        label->SetText(text);
    }
}

engine::Routine MsgBox::coFadeIn() {
    if (auto* label = m_Loading.labelText.Get()) label->gameObject().SetActive(false);
    // Both fades count in this one field, so they must run one after the other, never together.
    m_fGrapTimer = 1;
    while (m_fGrapTimer > 0) {
        co_await engine::NextFrame{};
        m_fGrapTimer -= float(world().clock().deltaTime()) * FADE_SPEED;
        if (ui::Panel* panel = LoadingPanel()) panel->alpha = std::clamp(m_fGrapTimer, 0.0f, 1.0f);
    }
    // Switching the root off also removes the dark sheet, which would go on catching the pointer
    // even at alpha 0.
    FinishLoading();
}

// --- the template ------------------------------------------------------------------------------

namespace {

GameObject* Child(GameObject* parent, const char* name, float x = 0, float y = 0) {
    GameObject* object = engine::World::Get().CreateObject(name, parent);
    object->transform.localPosition = {x, y, 0.0f};
    return object;
}

ui::Sprite* AddSprite(GameObject* object, const char* sprite, float w, float h, engine::Color color, int depth) {
    auto* s = object->AddComponent<ui::Sprite>();
    s->SetSpriteName(sprite);
    s->type = ui::SpriteType::Sliced;
    s->SetSize(w, h);
    s->color = color;
    s->depth = depth;
    return s;
}

ui::Label* AddLabel(GameObject* object, int fontSize, int depth, ui::Overflow overflow, float w = 100, float h = 40) {
    auto* l = object->AddComponent<ui::Label>();
    l->fontSize = fontSize;
    l->depth = depth;
    l->overflow = overflow;
    l->SetSize(w, h);
    return l;
}

// A full-screen dark sheet that also catches the pointer, so nothing under it is touched.
void AddDim(GameObject* parent, float alpha) {
    // Depth 0 puts the sheet beneath the tab's other widgets, which use 1 to 4.
    ui::Sprite* dim = AddSprite(Child(parent, "Dim"), "White", engine::kCanvasWidth, engine::kCanvasHeight,
                                engine::Color{0, 0, 0, alpha}, 0);
    dim->type = ui::SpriteType::Simple;
    dim->raycastTarget = true;
}

// A button with a caption; returns the caption.
ui::Label* AddButton(GameObject* object, engine::Color color, std::function<void()> onClick) {
    AddSprite(object, "Button", 300, 110, color, 3)->raycastTarget = true;
    object->AddComponent<ui::Button>()->onClick.Add(std::move(onClick));
    return AddLabel(Child(object, "Caption"), 40, 4, ui::Overflow::ShrinkContent, 260, 80);
}

// Calls a handler of the layer while it lives.
std::function<void()> Call(MsgBox* box, void (MsgBox::*handler)()) {
    return [box = Handle<MsgBox>(box), handler] {
        if (MsgBox* b = box.Get()) (b->*handler)();
    };
}

} // namespace

void MsgBox::RegisterTemplate() { engine::Resources::Instance().RegisterTemplate(kTemplateName, &MsgBox::BuildPanel); }

GameObject* MsgBox::BuildPanel(GameObject* parent) {
    engine::World& world = engine::World::Get();
    // Holds back the components' creation steps until the function is left, so they run with the
    // handles below already filled.
    engine::World::Batch batch(world);
    const engine::Color panelColor = engine::Color::Bytes(34, 40, 58);
    const engine::Color okColor = engine::Color::Bytes(52, 120, 220);
    const engine::Color cancelColor = engine::Color::Bytes(110, 116, 130);

    GameObject* top = Child(parent, kTemplateName);
    top->AddComponent<ui::Panel>()->depth = 1000;
    // Serves this layer's widgets while the scene's event system is off.
    top->AddComponent<ui::EventSystem>()->servesAll = false;
    MsgBox* box = top->AddComponent<MsgBox>();

    GameObject* root = Child(top, "MsgRoot");
    box->objMsgRoot = root;

    GameObject* tabBox = Child(root, "Box");
    AddDim(tabBox, 0.6f);
    AddSprite(Child(tabBox, "Bg"), "RoundRect", 860, 560, panelColor, 1);
    box->m_Box.labelMsgText = AddLabel(Child(tabBox, "Msg", 0, 70), 40, 2, ui::Overflow::ShrinkContent, 780, 300);
    GameObject* cancel = Child(tabBox, "CancelBtn", 190, -180);
    box->m_Box.objCancelBtn = cancel;
    box->m_Box.labelCancelBtnText = AddButton(cancel, cancelColor, Call(box, &MsgBox::OnClickCancel));
    GameObject* ok = Child(tabBox, "OkBtn", -190, -180);
    box->m_Box.objOkBtn = ok;
    box->m_Box.labelOkBtnText = AddButton(ok, okColor, Call(box, &MsgBox::OnClickOk));

    // The status bar stands between the tray and the board, where it covers no caption or button
    // of the table, its chat's boards or the panels' rows; opaque enough that what it covers does
    // not read through it.
    GameObject* tabBar = Child(root, "Bar", 0, 222);
    // No dark sheet here, so the scene stays usable around the bar. The size is a placeholder that
    // SetBarText replaces.
    box->m_Bar.sprTextBg =
        AddSprite(Child(tabBar, "TextBg"), "RoundRect", 200, 60, engine::Color{0, 0, 0, 0.92f}, 1);
    box->m_Bar.labelText = AddLabel(Child(tabBar, "Text"), 36, 2, ui::Overflow::ResizeFreely);

    GameObject* tabWaiting = Child(root, "Waiting");
    AddDim(tabWaiting, 0.35f);
    box->m_Waiting.sprTextBg = AddSprite(Child(tabWaiting, "TextBg"), "RoundRect", 200, 60, engine::Color{0, 0, 0, 0.8f}, 1);
    box->m_Waiting.labelText = AddLabel(Child(tabWaiting, "Text"), 36, 2, ui::Overflow::ResizeFreely);

    GameObject* tabInput = Child(root, "Input");
    AddDim(tabInput, 0.6f);
    AddSprite(Child(tabInput, "Bg"), "RoundRect", 860, 640, panelColor, 1);
    box->m_Input.labelMsgText = AddLabel(Child(tabInput, "Msg", 0, 170), 40, 2, ui::Overflow::ShrinkContent, 780, 160);
    GameObject* field = Child(tabInput, "Field", 0, 10);
    AddSprite(field, "RoundRect", 760, 110, engine::Color::White(), 2);
    ui::Label* typed = AddLabel(Child(field, "Text"), 40, 3, ui::Overflow::ClampContent, 720, 80);
    // Typed characters that look like markup are shown as they are.
    typed->supportMarkup = false;
    typed->color = engine::Color::Black();
    auto* input = field->AddComponent<ui::InputField>();
    input->label = typed;
    box->m_Input.inputStr = input;
    // The input dialog's captions are set once, here, while OpenDialog sets those of the box on
    // each showing. The strings must therefore be available when the panel is built, or these
    // buttons stay blank.
    AddButton(Child(tabInput, "CancelBtn", 190, -220), cancelColor, Call(box, &MsgBox::OnClickCancel_Input))
        ->SetText(Caption(eString::MSG_BUTTON_CANCEL));
    AddButton(Child(tabInput, "OkBtn", -190, -220), okColor, Call(box, &MsgBox::OnClickOk_Input))
        ->SetText(Caption(eString::MSG_BUTTON_OK));

    // The order must match the Tab values, because ShowTab and TabShowing index this array with
    // them.
    box->objTab = {tabBox, tabBar, tabWaiting, tabInput};
    for (const auto& tab : box->objTab) tab->SetActive(false);
    root->SetActive(false);

    GameObject* loading = Child(top, "Loading");
    // One above the layer's own panel, so the loading cover lies over an open dialog.
    loading->AddComponent<ui::Panel>()->depth = 1001;
    AddDim(loading, 1.0f);
    box->m_Loading.objRoot = loading;
    box->m_Loading.sprTextBg = AddSprite(Child(loading, "TextBg"), "RoundRect", 600, 90, engine::Color{0, 0, 0, 0.8f}, 1);
    box->m_Loading.labelText = AddLabel(Child(loading, "Text"), 40, 2, ui::Overflow::ResizeFreely);
    loading->SetActive(false);

    // Only a panel without a parent is kept across scene loads on its own; otherwise its lifetime
    // follows the parent.
    if (!parent) world.DontDestroyOnLoad(top);
    return top;
}
