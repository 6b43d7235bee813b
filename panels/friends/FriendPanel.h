#pragma once
// FriendPanel: the table scene's friends window (template "Panels/FriendPanel"), two tabs and a
// pop-up. Tab 1 lists the player's friends with their online state and the mentor's mark; tab 2
// sends chips to another player by name and lists the last 20 chips sent; the invitation pop-up
// copies the player's invite link. The window also shows the chips earned by invitations.
//
// Sending. A receiver is confirmed by the server ("SearchUser"), by a friend row or by a row of
// the log; only a confirmed receiver shows the send button, and editing the name takes the
// confirmation back, so the chips go to the name that was confirmed. The amount must be a
// positive 32-bit whole number, checked before anything else; the player's own name is refused at
// the search and at the send. Names of other players are escaped wherever they are shown.
//
// The selected tab lives in the panel (from 1 when the panel is made) and is kept from one
// opening to the next; it is not stored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "panels/friends/FriendSlot.h"
#include "panels/friends/SendChipSlot.h"
#include "panels/kit/ListRows.h"
#include "panels/kit/WindowPanel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "wire/packets/FriendPackets.h"

class FriendPanel : public WindowPanel {
public:
    // The tab toggles ("Tab_{n}") and the tab views (view i belongs to tab i + 1), found below
    // these two objects when the panel is made.
    engine::Handle<engine::GameObject> objTabRoot;
    engine::Handle<engine::GameObject> objViewRoot;
    std::vector<engine::Handle<engine::ui::Toggle>> tgButtons;
    std::vector<engine::Handle<engine::GameObject>> objViews;
    engine::Handle<engine::ui::Label> labelRewardChip;
    int m_nSel = 1;

    // The friend list.
    std::string pfFriendSlot = "Panels/FriendSlot";
    engine::Handle<engine::ui::ScrollView> scrollFriend;
    engine::Handle<engine::ui::Grid> gridFriend;
    // The send tab.
    std::string pfSendChipSlot = "Panels/SendChipSlot";
    engine::Handle<engine::ui::ScrollView> scrollSendChip;
    engine::Handle<engine::ui::Grid> gridSendChip;
    engine::Handle<engine::ui::InputField> inputFriendName;
    engine::Handle<engine::ui::InputField> inputChipAmount;
    engine::Handle<engine::GameObject> objValidMark;
    engine::Handle<engine::GameObject> objSendChipBtn;
    engine::Handle<engine::GameObject> objSearchBtn;
    // The invitation pop-up and the buttons.
    engine::Handle<engine::GameObject> objInviteRoot;
    engine::Handle<engine::ui::Label> labelUrl;
    engine::Handle<engine::GameObject> objInviteBtn;
    engine::Handle<engine::GameObject> objInviteCloseBtn;
    engine::Handle<engine::GameObject> objCloseBtn;

    static engine::ComponentKind Kind();

    int TabCount() const { return static_cast<int>(tgButtons.size()); }
    // Selects tab n clamped to 1 .. the tab count, shows its view and draws it.
    void CategoryTab(int nTab);
    void OnClickCategoryTab(const std::string& szName);
    // A friend row: tab 2 with that friend confirmed as the receiver.
    void OnClickInviteSend(const std::string& szFriendName);
    // A log row's name: that receiver confirmed.
    void OnClickName(const std::string& szName);
    void OnClickSearchName();
    void OnClickSendChip();
    void OnClickInvite();
    void OnClickInviteClose();
    void OnClickClose() { CloseSelf(); }

    // The name input's receiver is confirmed (the mark and the send button show) or not.
    void ValidUserOk(bool bValid, const std::string& szName);
    bool IsReceiverConfirmed() const;

    // The amount input as chips to send: a positive whole number that fits 32 bits, else none.
    static std::optional<int> ChipAmount(std::string_view text);

    static constexpr const char* kBadAmount = "Please enter a valid chip amount.";

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;
    void OnOpen() override;

private:
    void SwitchToggle(int nTab);
    void RequestFriendList();
    void DrawFriendList();
    void OpenSendTab();
    void DrawSendChipLog();
    void OnNameEdited();

    // The rows of the two lists, kept from one drawing to the next; each is named by its player.
    ListRows<FriendSlot> m_friendRows;
    ListRows<SendChipSlot> m_sendChipRows;
};
