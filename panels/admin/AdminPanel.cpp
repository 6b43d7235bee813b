/*
 * Wires the operator window's buttons to requests on the server link. The point grant takes two
 * steps, a yes/no question and then the request, while the two text commands share one request
 * that differs only in its text. Those three paths go through OperatorOnly before anything is
 * sent; sharing and simulating do not. Answers come back later through callbacks, so the callbacks
 * that need the panel hold a handle and do nothing once it is gone.
 */
#include "panels/admin/AdminPanel.h"

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "foundation/MsgBox.h"
#include "foundation/bridges/TelegramPlugin.h"
#include "link/WebSocketManager.h"
#include "panels/kit/RoleGate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Markup.h"
#include "table/ChatWindow.h"
#include "table/LobbyManager.h"

engine::ComponentKind AdminPanel::Kind() {
    auto kind =
        engine::ComponentKind::Of<AdminPanel>("AdminPanel").Link("inputCheat", &AdminPanel::inputCheat);
    return WindowPanel::Bind<AdminPanel>(kind);
}

PanelSlot* AdminPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_Admin.m_AdminPanel;
}

void AdminPanel::OnAwake() {
    engine::GameObject* window = objWindow.Get();
    if (!window) return;
    OnClick(window->Find("Close"), &AdminPanel::OnClickClose);
    OnClick(window->Find("GetChip"), &AdminPanel::OnClickAdminGetChip);
    OnClick(window->Find("FreeUser"), &AdminPanel::OnClickFreeUser);
    OnClick(window->Find("Share"), &AdminPanel::OnClickServerResult);
    OnClick(window->Find("Simulate"), &AdminPanel::OnClickSimulate);
    OnClick(window->Find("Cheat/Send"), &AdminPanel::OnSubmitCheat);
    // Submitting the field itself runs the same path as the Send button. The event gets a handle
    // instead of a raw this, so a late submit finds no panel instead of a dangling one.
    if (engine::ui::InputField* input = inputCheat.Get())
        input->onSubmit.Add([self = engine::Handle<AdminPanel>(this)](const std::string&) {
            if (AdminPanel* me = self.Get()) me->OnSubmitCheat();
        });
}

bool AdminPanel::OperatorOnly(const char* what) {
    // The test runs at each call and keeps no result, so a change of role takes effect at the next
    // click.
    if (RoleGate::Admin()) return true;
    engine::LogWarning(fmt::format("# AdminPanel : {0} is for operators only", what));
    return false;
}

// --- the point grant ---

void AdminPanel::OnClickAdminGetChip() {
    if (!OperatorOnly("GetPoint")) return;
    // Without a message layer the question cannot be asked, and the grant is then not sent at all.
    MsgBox* box = MsgBox::Find();
    if (!box) {
        engine::LogWarning("# AdminPanel : the message layer is not loaded");
        return;
    }
    box->Admin_DialogYesNo(kGrantQuestion, [self = engine::Handle<AdminPanel>(this)](bool yes) {
        AdminPanel* me = self.Get();
        if (me && yes) me->SendGetPoint();
    });
}

void AdminPanel::SendGetPoint() {
    // The role may have changed while the question was open (a new login).
    if (!OperatorOnly("GetPoint")) return;
    WebSocketManager::instance()->SendPacket_AdminGetPoint(
        [self = engine::Handle<AdminPanel>(this)](bool bSuccess) {
            engine::Log(fmt::format("> GetPoint 100 : {0}", bSuccess ? "True" : "False"));
            // The panel closes on either result; a failed grant shows only in the log line above.
            if (AdminPanel* me = self.Get()) me->CloseSelf();
        });
}

// --- operator commands ---

void AdminPanel::OnClickFreeUser() {
    if (!OperatorOnly("AdminCheat")) return;
    // The link writes the result into the chat (and ends the program on a FreeUser result).
    WebSocketManager::instance()->Request_AdminCheat(kFreeUserCheat, [](bool) {});
}

void AdminPanel::OnSubmitCheat() {
    engine::ui::InputField* input = inputCheat.Get();
    if (!input) return;
    // Input that is empty once its markup is stripped sends nothing and stays in the field. This
    // test comes before the role check, so an empty submit logs no warning.
    const std::string text = engine::ui::StripMarkup(input->value());
    if (text.empty()) return;
    if (!OperatorOnly("AdminCheat")) return;
    // The text is copied into the callback, because the field is cleared below and may hold
    // another command by the time the answer arrives.
    WebSocketManager::instance()->Request_AdminCheat(text, [text](bool bSuccess) {
        if (!bSuccess) return;
        LobbyManager* lobby = LobbyManager::Find();
        ChatWindow* chat = lobby ? lobby->m_ChatWindow.Get() : nullptr;
        // The chat reads markup; the command is shown as it was sent.
        if (chat) chat->AddSystemMsg("# " + engine::ui::EscapeMarkup(text));
    });
    // Cleared as soon as the request is made, whatever the answer will be; the returns above leave
    // the typed text in place.
    input->SetValue("");
    input->Select(false);
}

// --- share and simulate ---

void AdminPanel::OnClickServerResult() {
    TelegramPlugin::shareReferralLink("");
}

void AdminPanel::OnClickSimulate() {
    WebSocketManager& link = *WebSocketManager::instance();
    // The order matters: the leave message needs the link still open, so it goes out before Close,
    // and the scene changes last.
    link.Send_LeaveRoom(false);
    link.Close();
    CommonManager::instance()->GotoLogin(false);
}
