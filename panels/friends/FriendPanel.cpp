/*
 * Draws the friend list and the chip-sending tab from the data held by DataManager, and takes a
 * chip sending from a typed or tapped name to the server request. CategoryTab is the centre:
 * opening, a tab switch, a friend row and every arrived friend list pass through it, and it draws
 * the tab it selects. The receiver counts as confirmed while objValidMark is active, so showing or
 * hiding that mark is a change of state. Server answers and dialogs can arrive after the window
 * has closed or been destroyed, so their callbacks hold weak handles and check them first.
 */
#include "panels/friends/FriendPanel.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "foundation/CoroutineUtils.h"
#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "foundation/ServerList.h"
#include "foundation/bridges/TelegramPlugin.h"
#include "foundation/bridges/WebGLPlugin.h"
#include "link/WebSocketManager.h"
#include "panels/friends/FriendSlot.h"
#include "panels/friends/SendChipSlot.h"
#include "panels/kit/RowText.h"
#include "panels/kit/StoredTab.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Markup.h"
#include "table/LobbyManager.h"
#include "table/RoomPanel.h"
#include "table/SceneRefs.h"

namespace {

constexpr float kStatusSeconds = 3.0f;

// Without a message layer the text is dropped silently, so callers need no check of their own.
void Status(const std::string& text) {
    if (MsgBox* box = MsgBox::Layer()) box->ShowStatusBar(text, kStatusSeconds);
}

} // namespace

using table_refs::Show;

// The strings tie the template's data to the members. The handles are registered with Link, the
// two row template paths with Field, so a new member needs its entry here as well as in the
// header.
engine::ComponentKind FriendPanel::Kind() {
    engine::ComponentKind kind = engine::ComponentKind::Of<FriendPanel>("FriendPanel");
    WindowPanel::Bind<FriendPanel>(kind)
        .Link("objTabRoot", &FriendPanel::objTabRoot)
        .Link("objViewRoot", &FriendPanel::objViewRoot)
        .Link("labelRewardChip", &FriendPanel::labelRewardChip)
        .Field("pfFriendSlot", &FriendPanel::pfFriendSlot)
        .Link("scrollFriend", &FriendPanel::scrollFriend)
        .Link("gridFriend", &FriendPanel::gridFriend)
        .Field("pfSendChipSlot", &FriendPanel::pfSendChipSlot)
        .Link("scrollSendChip", &FriendPanel::scrollSendChip)
        .Link("gridSendChip", &FriendPanel::gridSendChip)
        .Link("inputFriendName", &FriendPanel::inputFriendName)
        .Link("inputChipAmount", &FriendPanel::inputChipAmount)
        .Link("objValidMark", &FriendPanel::objValidMark)
        .Link("objSendChipBtn", &FriendPanel::objSendChipBtn)
        .Link("objSearchBtn", &FriendPanel::objSearchBtn)
        .Link("objInviteRoot", &FriendPanel::objInviteRoot)
        .Link("labelUrl", &FriendPanel::labelUrl)
        .Link("objInviteBtn", &FriendPanel::objInviteBtn)
        .Link("objInviteCloseBtn", &FriendPanel::objInviteCloseBtn)
        .Link("objCloseBtn", &FriendPanel::objCloseBtn);
    return kind;
}

PanelSlot* FriendPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_FriendPanel;
}

// Trims spaces, then requires the whole remainder to be a number. " 250 " gives 250; "12a" stops
// at the letter and gives none, "+5" gives none because from_chars takes no plus sign, and "-3"
// parses but fails the lower bound.
std::optional<int> FriendPanel::ChipAmount(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // Parsed in 64 bits so that 2147483648, one above the 32-bit limit, is read correctly and then
    // refused by the range check. A number too long even for 64 bits is refused through ec.
    std::int64_t value = 0;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, value);
    if (text.empty() || ec != std::errc() || ptr != last) return std::nullopt;
    if (value < 1 || value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<int>(value);
}

// --- creation ---

void FriendPanel::OnAwake() {
    if (engine::GameObject* tabs = objTabRoot.Get())
        for (engine::GameObject* child : tabs->children())
            if (auto* toggle = child->GetComponent<engine::ui::Toggle>()) {
                // Toggles and views are collected in child order and matched by position, so the
                // children of both roots must stand in tab order. The number of toggles found here
                // is also the upper bound of the tab clamp.
                tgButtons.emplace_back(toggle);
                toggle->onChange.Add(
                    [self = engine::Handle<FriendPanel>(this)](engine::ui::Toggle& t, bool byUser) {
                        // Only the player's switch selects a tab; the code's own switches follow a
                        // selection already made.
                        FriendPanel* me = self.Get();
                        if (me && byUser && t.value() && me->IsOpen())
                            me->OnClickCategoryTab(t.gameObject().name());
                    });
            }
    if (engine::GameObject* views = objViewRoot.Get())
        for (engine::GameObject* child : views->children())
            objViews.emplace_back(child);

    OnClick(objCloseBtn.Get(), &FriendPanel::OnClickClose);
    OnClick(objSearchBtn.Get(), &FriendPanel::OnClickSearchName);
    OnClick(objSendChipBtn.Get(), &FriendPanel::OnClickSendChip);
    OnClick(objInviteBtn.Get(), &FriendPanel::OnClickInvite);
    OnClick(objInviteCloseBtn.Get(), &FriendPanel::OnClickInviteClose);
    const auto self = engine::Handle<FriendPanel>(this);
    // Editing the name withdraws the confirmation at once, while Return in the same input starts
    // the search that can give it back.
    if (auto* input = inputFriendName.Get()) {
        input->onChange.Add([self](const std::string&) {
            if (FriendPanel* me = self.Get()) me->OnNameEdited();
        });
        input->onSubmit.Add([self](const std::string&) {
            if (FriendPanel* me = self.Get()) me->OnClickSearchName();
        });
    }
    if (auto* input = inputChipAmount.Get())
        input->onSubmit.Add([self](const std::string&) {
            // Return sends only where the send button would: to a confirmed receiver.
            if (FriendPanel* me = self.Get(); me && me->IsReceiverConfirmed()) me->OnClickSendChip();
        });
}

// --- opening and the tabs ---

void FriendPanel::OnOpen() {
    // The pop-up starts hidden at each opening. The remembered tab is then drawn from the data
    // already held, and the requested list redraws it when it arrives.
    Show(objInviteRoot, false);
    CategoryTab(m_nSel);
    SwitchToggle(m_nSel);
    RequestFriendList();
}

void FriendPanel::SwitchToggle(int nTab) {
    // On the next frame, after the toggles' own start; dropped when the panel has been closed or
    // opened again meanwhile.
    const std::uint64_t opening = m_Request.opening();
    CoroutineUtils::OnNextFrameRoutine(WeakCall(this, [opening, nTab](FriendPanel* me) {
        if (!me->IsOpen() || me->m_Request.opening() != opening) return;
        // The number is checked against the toggles because it is used as an index: tab 2 reads
        // tgButtons[1].
        if (nTab < 1 || nTab > me->TabCount()) return;
        if (auto* toggle = me->tgButtons[static_cast<std::size_t>(nTab - 1)].Get()) toggle->Set(true);
    }));
}

// The clamped number is stored before anything is drawn, since OpenSendTab and the answers it
// waits for read m_nSel. With tab 2 selected, objViews[1] is shown and the other views are hidden.
void FriendPanel::CategoryTab(int nTab) {
    m_nSel = StoredTab::Clamp(nTab, TabCount());
    for (std::size_t i = 0; i < objViews.size(); ++i)
        Show(objViews[i], static_cast<int>(i) + 1 == m_nSel);
    if (m_nSel == 1)
        DrawFriendList();
    else if (m_nSel == 2)
        OpenSendTab();
}

// The tab number comes from the toggle's object name, "Tab_2" giving 2, so renaming a toggle in
// the template changes the tab it selects.
void FriendPanel::OnClickCategoryTab(const std::string& szName) {
    CategoryTab(RoomPanel::NumberAfterUnderscore(szName, 1));
}

// Besides the opening, a successful sending ends here. With tab 2 selected the answer runs
// OpenSendTab again, which empties the name, takes back the confirmation and requests the log
// anew, so the new entry can appear.
void FriendPanel::RequestFriendList() {
    WebSocketManager::instance()->Request_FriendList(
        [self = engine::Handle<FriendPanel>(this)](const std::optional<pktFriendListAck>& list) {
            FriendPanel* me = self.Get();
            if (!me || !list) return;
            // The reward label is written even when the window is closed; only the redrawing of
            // the tab needs it open. A missing answer changes neither.
            if (auto* label = me->labelRewardChip.Get()) label->SetText("+" + RowText::N0(list->nRewardChip));
            if (me->IsOpen()) me->CategoryTab(me->m_nSel);
        });
}

// --- tab 1: the friends ---

void FriendPanel::DrawFriendList() {
    m_friendRows.Clear();
    engine::ui::Grid* grid = gridFriend.Get();
    if (!grid) return;
    // Read once, so the offline times of all rows are measured from the same moment.
    const auto now = world().clock().UtcNow();
    int nNo = 0;
    const auto& friends = DataManager::instance()->mapFriends;
    const std::size_t count = ServerList::Shown(friends.size(), "FriendPanel friends");
    for (const auto& [name, pFriend] : friends) {
        // nNo is both the number of rows drawn and the last row number given out. With a count of
        // 2 the rows get 1 and 2, and the third friend ends the loop.
        if (static_cast<std::size_t>(nNo) == count) break;
        // A row's button is bound once and takes the friend the row shows when it is tapped.
        FriendSlot* slot = m_friendRows.Add(pfFriendSlot, *grid, name, [this](FriendSlot& row) {
            m_friendRows.OnClick(row, row.objBgBtn.Get(),
                                 [self = engine::Handle<FriendPanel>(this)](FriendSlot& r) {
                                     if (FriendPanel* me = self.Get())
                                         me->OnClickInviteSend(r.gameObject().name());
                                 });
        });
        if (!slot) return;
        slot->InitSet(pFriend, ++nNo, now);
    }
    grid->Reposition();
    if (auto* scroll = scrollFriend.Get()) scroll->ResetPosition();
}

// The tab must be opened first: OpenSendTab empties the name and hides the mark, so confirming
// before it would lose the friend just tapped.
void FriendPanel::OnClickInviteSend(const std::string& szFriendName) {
    CategoryTab(2);
    ValidUserOk(true, szFriendName);
}

// --- tab 2: sending chips ---

void FriendPanel::OpenSendTab() {
    // The old rows go before the request, so the tab does not show the earlier log while the
    // answer is awaited.
    m_sendChipRows.Clear();
    Show(objValidMark, false);
    Show(objSendChipBtn, false);
    if (auto* input = inputFriendName.Get()) input->SetValue("");
    // A friend row brings the player here without touching a toggle, so the toggle is switched to
    // match the tab.
    SwitchToggle(m_nSel);
    WebSocketManager::instance()->Request_SendChipLog([self = engine::Handle<FriendPanel>(this)](bool) {
        // Success or not, the log held is drawn.
        if (FriendPanel* me = self.Get(); me && me->IsOpen() && me->m_nSel == 2) me->DrawSendChipLog();
    });
}

// Clears again although OpenSendTab has done so: the tab can be opened several times before its
// answers arrive, and each answer draws the full log.
void FriendPanel::DrawSendChipLog() {
    m_sendChipRows.Clear();
    engine::ui::Grid* grid = gridSendChip.Get();
    if (!grid) return;
    const std::vector<pktSendChip>& log = DataManager::instance()->m_pSendChipList;
    const std::size_t count = ServerList::Shown(log.size(), "FriendPanel send log");
    for (std::size_t i = 0; i < count; ++i) {
        const pktSendChip& sent = log[i];
        SendChipSlot* slot =
            m_sendChipRows.Add(pfSendChipSlot, *grid, sent.szName, [this](SendChipSlot& row) {
                m_sendChipRows.OnClick(row, row.btnName.Get(),
                                       [self = engine::Handle<FriendPanel>(this)](SendChipSlot& r) {
                                           if (FriendPanel* me = self.Get())
                                               me->OnClickName(r.gameObject().name());
                                       });
            });
        if (!slot) return;
        slot->InitSet(sent);
    }
    grid->Reposition();
    if (auto* scroll = scrollSendChip.Get()) scroll->ResetPosition();
}

void FriendPanel::OnClickName(const std::string& szName) {
    ValidUserOk(true, szName);
}

// The mark, the send button and the name change together, so that the visible button belongs to
// the name in the input.
void FriendPanel::ValidUserOk(bool bValid, const std::string& szName) {
    Show(objValidMark, bValid);
    Show(objSendChipBtn, bValid);
    // SetValue raises no change, so the confirmation just made stays.
    if (auto* input = inputFriendName.Get()) input->SetValue(szName);
}

// The mark's own active flag is read, not whether it can be seen, so a hidden parent does not
// count as a lost confirmation. Without a mark nothing is confirmed.
bool FriendPanel::IsReceiverConfirmed() const {
    const engine::GameObject* mark = objValidMark.Get();
    return mark && mark->activeSelf();
}

void FriendPanel::OnNameEdited() {
    Show(objValidMark, false);
    Show(objSendChipBtn, false);
}

// The name is taken exactly as typed, without the trimming the amount gets. A missing input reads
// as an empty name and is refused before any request.
void FriendPanel::OnClickSearchName() {
    const std::string name = inputFriendName.Get() ? inputFriendName.Get()->value() : std::string();
    if (name.empty() || name == DataManager::instance()->USER_NICKNAME) {
        Status("Invalid friend name.");
        return;
    }
    WebSocketManager::instance()->Request_SearchUser(
        name, [self = engine::Handle<FriendPanel>(this), name](bool bFound) {
            FriendPanel* me = self.Get();
            // An answer for a name that has been edited since confirms nothing.
            if (!me || !me->inputFriendName.Get() || me->inputFriendName.Get()->value() != name) return;
            Show(me->objValidMark, bFound);
            Show(me->objSendChipBtn, bFound);
        });
}

// Being confirmed is the caller's part: the button shows only for a confirmed receiver, and Return
// in the amount input checks it. Any new caller must do the same.
void FriendPanel::OnClickSendChip() {
    const std::optional<int> amount = ChipAmount(inputChipAmount.Get() ? inputChipAmount.Get()->value() : "");
    if (!amount) {
        Status(kBadAmount);
        return;
    }
    engine::ui::InputField* input = inputFriendName.Get();
    const std::string name = input ? input->value() : std::string();
    if (name.empty()) {
        if (input) input->SetValue("");
        Status("Please enter a friend's name.");
        return;
    }
    if (name == DataManager::instance()->USER_NICKNAME) {
        Status("Invalid friend name.");
        return;
    }
    MsgBox* box = MsgBox::Layer();
    if (!box) return;
    // The name is escaped only for the dialog's text; the request gets it unescaped. Name and
    // amount are copied into the callback, so edits made while the question is open do not change
    // what is sent.
    box->Admin_DialogYesNo("Are you sure you want to send chips to " + engine::ui::EscapeMarkup(name) + "?",
                           [self = engine::Handle<FriendPanel>(this), name, chips = *amount](bool yes) {
                               if (!yes) return;
                               WebSocketManager::instance()->Request_SendChip(
                                   name, chips, [self](const std::string& szError) {
                                       if (!szError.empty()) {
                                           Status(szError);
                                           return;
                                       }
                                       // The list is requested only if the panel still exists, but
                                       // the success message is shown either way, because the
                                       // chips have been sent.
                                       if (FriendPanel* me = self.Get()) me->RequestFriendList();
                                       Status("The chip was sent successfully");
                                   });
                           });
}

// --- the invitation ---

void FriendPanel::OnClickInvite() {
    // The pop-up opens before the link is looked up, so it shows even when no link is ready; the
    // address label then keeps its earlier text.
    Show(objInviteRoot, true);
    const std::string link = TelegramPlugin::getMyReferralLink();
    if (link.empty()) {
        Status("Invite link is not ready yet.");
        return;
    }
    // The clipboard receives the link unescaped, since escape characters would alter it; only the
    // label's copy is escaped.
    WebGLPlugin::pCopyToClipboard(link);
    Status("Invite link copied!");
    if (auto* label = labelUrl.Get()) label->SetText(engine::ui::EscapeMarkup(link));
}

void FriendPanel::OnClickInviteClose() {
    Show(objInviteRoot, false);
}
