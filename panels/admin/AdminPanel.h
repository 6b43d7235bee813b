#pragma once
// AdminPanel: the operator's buttons (template "Panels/AdminPanel", in the controller's
// m_Admin.m_AdminPanel slot), shown once the operator code has been entered at the table's
// hidden entry. A test grant of points after a yes/no question ("GetPoint", whose event code is
// an installation setting), the fixed command "FreeUser 1", a free-text command (its markup
// stripped; a success adds "# text" to the chat), a share of the referral link, and the
// simulate button that leaves the table for the login scene as a guest.
//
// The server decides what an operator may do; the panel checks the player's role before it sends
// an operator request, so a player without it never asks.
#include <string>

#include "panels/kit/WindowPanel.h"
#include "platform/ui/InputField.h"

class AdminPanel : public WindowPanel {
public:
    static constexpr const char* kGrantQuestion = "정말로 Chip을 받겠습니까?";
    static constexpr const char* kFreeUserCheat = "FreeUser 1";

    engine::Handle<engine::ui::InputField> inputCheat;

    static engine::ComponentKind Kind();

    void OnClickClose() { CloseSelf(); }
    void OnClickAdminGetChip();
    void OnClickFreeUser();
    void OnSubmitCheat();
    void OnClickServerResult();
    void OnClickSimulate();

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;

private:
    void SendGetPoint();
    // False (with a log line) when the player is not an operator.
    static bool OperatorOnly(const char* what);
};
