/*
 * Shows a daily betting round over three days, takes the player's bet on tomorrow's and lists past
 * rounds. Opening only sends a request: the answer activates the window, fills the days and
 * decides whether a bet is possible. SetBetState then switches the inputs, the button and the
 * number pad together, and a bet's answer calls it again. The history is fetched on the first
 * visit to its tab in each opening. Answers arrive later than the calls that asked for them, so
 * each is checked against the opening it belongs to before it changes the window's days, bet state
 * or history.
 */
#include "panels/mate/MatePanel.h"

#include <charconv>

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "foundation/CoroutineUtils.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/ServerList.h"
#include "foundation/TableManager.h"
#include "link/WebSocketManager.h"
#include "panels/kit/RowText.h"
#include "panels/mate/MateSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widget.h"
#include "table/DigitalPrize.h"
#include "table/LobbyManager.h"
#include "table/SceneRefs.h"

using namespace table_refs;

namespace {

// Tints for the sprite behind an input: SetBetState sets the black one while a bet can be placed
// and the white one when it cannot.
const engine::Color kInputEnabled{0, 0, 0, 1};
const engine::Color kInputDisabled{1, 1, 1, 1};

// The day's block text: "-" for a block the table lacks (0 among them), as in the history rows.
std::string BlockText(int nBlockNo) {
    return TableManager::instance()->GetTbBlockExp(nBlockNo);
}

std::string Plain(int n) {
    return std::to_string(n);
}

} // namespace

engine::ComponentKind MatePanel::Kind() {
    engine::ComponentKind kind = engine::ComponentKind::Of<MatePanel>("MatePanel");
    WindowPanel::Bind<MatePanel>(kind);
    return kind;
}

PanelSlot* MatePanel::Slot(LobbyManager& lobby) {
    return &lobby.m_MatePanel;
}

// --- the scene ---

void MatePanel::OnAwake() {
    RegisterShellHook<PanelMate>(this);
    BindScene();
}

// Finds the window's parts by their paths, so the paths here and the object names in the template
// must change together. Without a window the handles stay empty, and the methods that use them
// check for that.
void MatePanel::BindScene() {
    engine::GameObject* window = objWindow.Get();
    if (!window) return;
    engine::GameObject& w = *window;
    objBetTabBtn = engine::Handle<engine::GameObject>(ObjectAt(w, "BetTab"));
    objHistoryTabBtn = engine::Handle<engine::GameObject>(ObjectAt(w, "HistoryTab"));
    labelMyChip = ComponentAt<engine::ui::Label>(w, "MyChip/Value");
    m_Prize = ComponentAt<DigitalPrize>(w, "Days/Tomorrow/Prize");
    objBetBtn = engine::Handle<engine::GameObject>(ObjectAt(w, "Days/Tomorrow/BetBtn"));
    objCompleted = engine::Handle<engine::GameObject>(ObjectAt(w, "Days/Tomorrow/Completed"));
    objGuest = engine::Handle<engine::GameObject>(ObjectAt(w, "Days/Tomorrow/Guest"));
    objNumberPad = engine::Handle<engine::GameObject>(ObjectAt(w, "NumberPad"));
    transTomorrowPick = engine::Handle<engine::GameObject>(ObjectAt(w, "TomorrowPick"));

    m_Tomorrow.labelBlock = ComponentAt<engine::ui::Label>(w, "Days/Tomorrow/Block");
    m_Tomorrow.inputCount = ComponentAt<engine::ui::InputField>(w, "Days/Tomorrow/Count");
    m_Tomorrow.inputBet = ComponentAt<engine::ui::InputField>(w, "Days/Tomorrow/Bet");
    m_Tomorrow.labelUserCnt = ComponentAt<engine::ui::Label>(w, "Days/Tomorrow/UserCnt");

    m_Today.labelBlock = ComponentAt<engine::ui::Label>(w, "Days/Today/Block");
    m_Today.labelPrize = ComponentAt<engine::ui::Label>(w, "Days/Today/Prize");
    m_Today.labelCount = ComponentAt<engine::ui::Label>(w, "Days/Today/Count");
    m_Today.labelMyBetMine = ComponentAt<engine::ui::Label>(w, "Days/Today/MyBetMine");
    m_Today.labelMyBetCnt = ComponentAt<engine::ui::Label>(w, "Days/Today/MyBetCnt");
    m_Today.labelRemainTime = ComponentAt<engine::ui::Label>(w, "Days/Today/RemainTime");

    m_Yesterday.labelBlock = ComponentAt<engine::ui::Label>(w, "Days/Yesterday/Block");
    m_Yesterday.labelCount = ComponentAt<engine::ui::Label>(w, "Days/Yesterday/Count");
    m_Yesterday.labelPrize = ComponentAt<engine::ui::Label>(w, "Days/Yesterday/Prize");
    m_Yesterday.labelWinner = ComponentAt<engine::ui::Label>(w, "Days/Yesterday/Winner");
    m_Yesterday.labelWinnerMine = ComponentAt<engine::ui::Label>(w, "Days/Yesterday/WinnerMine");
    m_Yesterday.labelWinnerCnt = ComponentAt<engine::ui::Label>(w, "Days/Yesterday/WinnerCnt");
    m_Yesterday.labelMyBetMine = ComponentAt<engine::ui::Label>(w, "Days/Yesterday/MyBetMine");
    m_Yesterday.labelMyBetCnt = ComponentAt<engine::ui::Label>(w, "Days/Yesterday/MyBetCnt");

    m_History.objRoot = engine::Handle<engine::GameObject>(ObjectAt(w, "History"));
    m_History.scrollView = ComponentAt<engine::ui::ScrollView>(w, "History/List");
    m_History.grid = ComponentAt<engine::ui::Grid>(w, "History/List/Grid");

    OnClick(w.Find("Close"), &MatePanel::OnClickClose);
    OnClick(objBetTabBtn.Get(), &MatePanel::OnClickBetTab);
    OnClick(objHistoryTabBtn.Get(), &MatePanel::OnClickHistoryTab);
    OnClick(objBetBtn.Get(), &MatePanel::OnClickBet);
    // Return in either input places the bet as the button would.
    for (const InputRef& ref : {m_Tomorrow.inputCount, m_Tomorrow.inputBet})
        if (engine::ui::InputField* input = ref.Get())
            input->onSubmit.Add([self = engine::Handle<MatePanel>(this)](const std::string&) {
                MatePanel* me = self.Get();
                // OnClickBet does not look at the bet state itself; for a click the hidden button
                // is enough, but the Return key needs this test.
                if (me && me->m_bBetPossible) me->OnClickBet();
            });
    // Each key but "Clear" hands over its own name, from which OnClickNumber reads the digit. The
    // name is copied into the callback, so a tap does not depend on the key object found here.
    if (engine::GameObject* pad = objNumberPad.Get())
        for (engine::GameObject* key : pad->children()) {
            if (key->name() == "Clear") {
                OnClick(key, &MatePanel::OnClickClear);
                continue;
            }
            AddClick(key, [self = engine::Handle<MatePanel>(this), name = key->name()] {
                if (MatePanel* me = self.Get()) me->OnClickNumber(name);
            });
        }
}

// --- opening and closing ---

// The window shows only when the days have come: the "MateInfo" answer opens and fills it.
void MatePanel::Open() {
    // Comes before OnOpen, which takes its ticket from this opening.
    m_Request.Open();
    // Until the answer comes the window is not active, so IsOpen cannot tell a waiting opening
    // from a closed panel; this flag does.
    m_bAwaitingInfo = true;
    OnOpen();
}

void MatePanel::Close() {
    // Lowered so that an answer still on its way does not bring the window back.
    m_bAwaitingInfo = false;
    WindowPanel::Close();
}

void MatePanel::OnOpen() {
    Show(objCompleted, false);
    Show(objBetBtn, true);
    Show(transTomorrowPick, false);
    Show(objGuest, !DataManager::instance()->IS_CASH_USER());
    ShowBetView(false);
    m_szInput.clear();
    // Both are reset so that the first click on the history tab in this opening asks for fresh
    // rounds instead of showing the earlier ones.
    m_pHistorys.clear();
    m_bHistoryAsked = false;
    const RequestContext::Ticket ticket = m_Request.Ask();
    WebSocketManager::instance()->Request_MateInfo(
        [self = engine::Handle<MatePanel>(this), ticket](const std::optional<pktMate_InfoAck>& ack) {
            MatePanel* me = self.Get();
            // The panel may be gone, the answer may be missing, or a later request may have taken
            // its place; in each case the window is left as it is.
            if (!me || !ack || !me->request().IsCurrent(ticket)) return;
            // Closed before the answer came: it stays closed.
            if (!me->m_bAwaitingInfo && !me->IsOpen()) return;
            me->m_bAwaitingInfo = false;
            if (engine::GameObject* window = me->objWindow.Get()) window->SetActive(true);
            me->UpdateData(*ack);
        });
}

void MatePanel::OnClose() {
    Show(transTomorrowPick, false);
    // The pad loses its target, so a digit does nothing until an input is selected again.
    m_inputCur.Reset();
    if (LobbyManager* lobby = LobbyManager::Find()) lobby->HideBlockCount();
}

void MatePanel::OnClickClose() {
    CloseSelf();
}

// --- the answer ---

void MatePanel::WriteMyChip() {
    const DataManager& data = *DataManager::instance();
    // For other users the label keeps the text it had.
    if (data.IS_CASH_USER()) SetText(labelMyChip, RowText::N0(data.pAsset.nChip));
}

std::string MatePanel::RemainText(std::chrono::system_clock::time_point nowUtc) {
    using namespace std::chrono;
    // Counts down to the next midnight in UTC, not in the player's time zone. At 21:15:30 the text
    // is "02:44:30"; at midnight exactly it is "24:00:00", as the next midnight is a full day
    // away. Parts of a second are dropped.
    const auto midnight = floor<days>(nowUtc) + days(1);
    const auto left = duration_cast<seconds>(midnight - nowUtc);
    const hh_mm_ss parts{left};
    return fmt::format("{:02}:{:02}:{:02}", parts.hours().count(), parts.minutes().count(),
                       parts.seconds().count());
}

void MatePanel::UpdateData(const pktMate_InfoAck& ack) {
    const DataManager& data = *DataManager::instance();
    WriteMyChip();
    // Written once per answer: the countdown does not run.
    SetText(m_Today.labelRemainTime, RemainText(world().clock().UtcNow()));

    const pktMate& today = ack.pToday;
    SetText(m_Today.labelBlock, BlockText(today.nBlockNo));
    SetText(m_Today.labelPrize, RowText::N0(today.nPrize));
    SetText(m_Today.labelCount, Plain(today.nCount));
    SetText(m_Today.labelMyBetMine, RowText::N0(today.nMyBet));
    SetText(m_Today.labelMyBetCnt, Plain(today.nMyCount));

    const pktMate& yesterday = ack.pYesterday;
    SetText(m_Yesterday.labelBlock, BlockText(yesterday.nBlockNo));
    SetText(m_Yesterday.labelCount, Plain(yesterday.nCount));
    SetText(m_Yesterday.labelPrize, RowText::N0(yesterday.nPrize));
    SetText(m_Yesterday.labelWinner, RowText::PlayerText(ack.szWinner));
    SetText(m_Yesterday.labelWinnerMine, RowText::N0(ack.nWinnerBet));
    SetText(m_Yesterday.labelWinnerCnt, Plain(ack.nWinnerCount));
    SetText(m_Yesterday.labelMyBetMine, RowText::N0(yesterday.nMyBet));
    SetText(m_Yesterday.labelMyBetCnt, Plain(yesterday.nMyCount));

    const pktMate& tomorrow = ack.pTomorrow;
    if (DigitalPrize* prize = m_Prize.Get()) prize->UpdateAmount(tomorrow.nPrize);
    SetText(m_Tomorrow.labelBlock, BlockText(tomorrow.nBlockNo));
    // A zero leaves the input empty, so the player types into a blank field, and a blank field is
    // refused by ReadAmount. The value is written as plain digits because OnClickBet reads it back
    // from this text, where a separator would make it invalid.
    if (auto* input = m_Tomorrow.inputCount.Get())
        input->SetValue(tomorrow.nMyCount == 0 ? "" : Plain(tomorrow.nMyCount));
    if (auto* input = m_Tomorrow.inputBet.Get())
        input->SetValue(tomorrow.nMyBet == 0 ? "" : Plain(tomorrow.nMyBet));
    SetText(m_Tomorrow.labelUserCnt, RowText::N0(tomorrow.nUserCnt));

    // A stake already placed for tomorrow turns betting off, so reopening the window shows that
    // bet as completed and does not offer a second one.
    SetBetState(data.IS_CASH_USER() && data.pAsset.nMine > 0 && tomorrow.nMyBet == 0);

    // Block 0 stands for no block, so there is nothing to mark and no delayed call is made.
    if (tomorrow.nBlockNo == 0) return;
    // The marker follows the board after its layout settles; a later opening owns the window then.
    const std::uint64_t opening = m_Request.opening();
    // Copied out because the delayed call runs after this answer has been handled and must not
    // refer to it.
    const int nBlockNo = tomorrow.nBlockNo;
    CoroutineUtils::DelaySecondsRoutine(WeakCall(this,
                                                 [opening, nBlockNo](MatePanel* self) {
                                                     if (self->m_Request.opening() != opening ||
                                                         !self->IsOpen())
                                                         return;
                                                     self->PlaceTomorrowPick(nBlockNo);
                                                 }),
                                        kMarkerDelay);
}

void MatePanel::PlaceTomorrowPick(int nBlockNo) {
    LobbyManager* lobby = LobbyManager::Find();
    engine::GameObject* marker = transTomorrowPick.Get();
    // A block this table lacks gets no marker.
    if (!lobby || !marker || !lobby->FindBlock(nBlockNo)) return;
    // The block's place on the board is converted into the space of the marker's parent, since
    // localPosition is relative to that parent. The marker is moved before it is shown, so it does
    // not appear at its former place first.
    marker->transform.localPosition =
        engine::ui::WorldToLocal(lobby->GetBlockCenterPos(nBlockNo), marker->parent());
    marker->SetActive(true);
}

// Touches only tomorrow's user count and prize. The inputs and the bet state are left alone, so
// news of other bets does not disturb an amount being typed.
void MatePanel::OnBroadBuy(const pktMate_BroadBet& pkt) {
    SetText(m_Tomorrow.labelUserCnt, RowText::N0(pkt.nUserCnt));
    if (DigitalPrize* prize = m_Prize.Get()) prize->UpdateAmount(pkt.nPrize);
}

// --- betting ---

void MatePanel::SetBetState(bool bPossible) {
    // Kept for the Return key, which has no button to hide.
    m_bBetPossible = bPossible;
    Show(objCompleted, !bPossible);
    Show(objBetBtn, bPossible);
    for (const InputRef& ref : {m_Tomorrow.inputCount, m_Tomorrow.inputBet}) {
        engine::ui::InputField* input = ref.Get();
        if (!input) continue;
        // The focus is given up before the input is disabled, so a field that takes no more text
        // does not keep the keyboard.
        if (!bPossible) input->Select(false);
        input->SetEnabled(bPossible);
        if (auto* bg = input->gameObject().GetComponent<engine::ui::Sprite>())
            bg->color = bPossible ? kInputEnabled : kInputDisabled;
    }
    // The pad needs both: a bet that can still be placed and the global setting that asks for
    // on-screen digits.
    Show(objNumberPad, bPossible && Global::instance()->IS_CANT_INPUT);
}

// Accepts a text only if all of it is one number that fits an int: "250" gives 250, while an empty
// text, "12.5", "1,000" or "3000000000" gives nothing. A minus sign is read, so "-5" gives -5.
std::optional<int> MatePanel::ReadAmount(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Each refusal comes before m_BetGuard begins, because the guard is ended in the answer's
// callback: begun for a press that sends nothing, it would count as a bet in flight with no answer
// to end it.
void MatePanel::OnClickBet() {
    DataManager& data = *DataManager::instance();
    if (data.pAsset.nChip <= 0) {
        CommonManager::StatusBar(kNotEnoughChip, kStatusSeconds);
        return;
    }
    const engine::ui::InputField* countField = m_Tomorrow.inputCount.Get();
    const engine::ui::InputField* betField = m_Tomorrow.inputBet.Get();
    // A missing field reads as an empty text, so it is refused like a blank one.
    const std::optional<int> count = ReadAmount(countField ? countField->value() : std::string());
    const std::optional<int> stake = ReadAmount(betField ? betField->value() : std::string());
    // Nothing that is no whole number can be sent; any whole number is, and the server judges it.
    if (!count || !stake) {
        CommonManager::StatusBar(kInvalidNumber, kStatusSeconds);
        return;
    }
    // A second press before the answer sends nothing: the two answers would set the bet state
    // against each other.
    if (!m_BetGuard.TryBegin(Now())) {
        engine::Log("> MatePanel : a bet is waiting for its answer");
        return;
    }
    // Lets the answer tell whether the window has been opened again since. In the same opening,
    // success turns betting off and failure leaves it on for another try.
    const std::uint64_t opening = m_Request.opening();
    WebSocketManager::instance()->Send_MateBetReq(
        *count, *stake, [self = engine::Handle<MatePanel>(this), opening](bool bSuccess) {
            // Done before the panel is looked up, so the lobby's amounts are refreshed even when
            // the panel is gone.
            if (LobbyManager* lobby = LobbyManager::Find()) lobby->UpdateAsset();
            MatePanel* me = self.Get();
            if (!me) return;
            me->m_BetGuard.End();
            me->WriteMyChip();
            // A later opening has asked the server for the days afresh.
            if (me->m_Request.opening() == opening) me->SetBetState(!bSuccess);
        });
}

// --- the number pad ---

void MatePanel::Update() {
    if (!IsOpen()) return;
    // A touch on an input gives it the focus: that makes it the pad's target.
    engine::ui::UISystem* ui = engine::ui::UISystem::Find(world());
    engine::Component* selected = ui ? ui->selected() : nullptr;
    // Only a change of focus goes further: OnClickInput empties the typed digits, so calling it in
    // every frame would wipe them as they are entered.
    if (selected == m_lastSelected) return;
    // Stored also when nothing or something else is selected, so coming back to the same input
    // counts as a change and starts a new number. It is only compared, never followed, so it may
    // outlive the component.
    m_lastSelected = selected;
    // With nothing selected, an input whose handle is empty would compare equal to null; the
    // second test keeps it from being followed.
    for (const InputRef& ref : {m_Tomorrow.inputCount, m_Tomorrow.inputBet})
        if (ref.Get() == selected && selected) OnClickInput(*ref.Get());
}

// Only the pad's digits are emptied; the field keeps its text until the first key replaces it. A
// field showing 50 becomes "7" after the key 7, then "72" after the key 2.
void MatePanel::OnClickInput(engine::ui::InputField& input) {
    m_inputCur = InputRef(&input);
    m_szInput.clear();
}

void MatePanel::OnClickNumber(const std::string& szKeyName) {
    engine::ui::InputField* target = m_inputCur.Get();
    // A digit is ignored while no input has been chosen or the chosen one is not active.
    if (!target || !target->isActiveAndEnabled()) return;
    // The digit is what follows the first underscore: a name ending in "_7" gives "7". A name
    // without an underscore, or with anything but a single digit after it, is ignored.
    const auto underscore = szKeyName.find('_');
    if (underscore == std::string::npos) return;
    const std::string digit = szKeyName.substr(underscore + 1);
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return;
    // The length is not limited here; a number too long for an int is refused later by ReadAmount.
    m_szInput += digit;
    target->Select(true);
    target->SetValue(m_szInput);
}

void MatePanel::OnClickClear() {
    m_szInput.clear();
}

// --- tabs and history ---

void MatePanel::ShowBetView(bool bHistory) {
    Show(m_History.objRoot, bHistory);
    Show(objBetTabBtn, bHistory);
    Show(objHistoryTabBtn, !bHistory);
}

void MatePanel::OnClickBetTab() {
    ShowBetView(false);
}

void MatePanel::ClearHistoryRows() {
    m_History.rows.Clear();
}

void MatePanel::OnClickHistoryTab() {
    ShowBetView(true);
    // Rounds already held, or a request still waiting, make a repeated click switch the view and
    // nothing more.
    if (!m_pHistorys.empty() || m_bHistoryAsked) return;
    // Raised before the request, so an answer that comes inside the call can lower it again and is
    // not overwritten afterwards.
    m_bHistoryAsked = true;
    // Removes rows drawn in an earlier opening, which would otherwise stay on show while the new
    // answer is awaited.
    ClearHistoryRows();
    // Built from the current opening and context instead of being taken with Ask, as the opening's
    // request does. The callback still uses it to drop an answer that is no longer current.
    const RequestContext::Ticket ticket{m_Request.opening(), m_Request.context()};
    WebSocketManager::instance()->Request_MateHistoryReq(
        [self = engine::Handle<MatePanel>(this), ticket](const std::optional<pktMate_HistoryAck>& ack) {
            MatePanel* me = self.Get();
            if (!me || !me->request().IsCurrent(ticket)) return;
            if (!ack) {
                // A failed request counts as not asked, so the next click on the tab tries again.
                me->m_bHistoryAsked = false;
                return;
            }
            me->OnHistory(*ack);
        });
}

void MatePanel::OnHistory(const pktMate_HistoryAck& ack) {
    // The whole answer is kept even if fewer rows are drawn, and holding it is what stops further
    // requests in this opening.
    m_pHistorys = ack.pRounds;
    // An empty answer lets the next click ask again.
    if (m_pHistorys.empty()) {
        m_bHistoryAsked = false;
        return;
    }
    engine::ui::Grid* grid = m_History.grid.Get();
    if (!grid) return;
    const engine::Clock& clock = world().clock();
    const std::size_t count = ServerList::Shown(m_pHistorys.size(), "MatePanel history");
    for (std::size_t i = 0; i < count; ++i) {
        const pktMate_Result& round = m_pHistorys[i];
        // The row names itself by its day; a round without a readable day keeps the template's name.
        MateSlot* slot = m_History.rows.Add(m_History.pfSlot, *grid, std::string());
        if (!slot) return;
        slot->InitSet(round, clock.UtcNow(), clock.LocalOffsetSeconds());
    }
    grid->Reposition();
    // The scroll position is reset one frame later, after the grid has placed the new rows, and
    // the view is looked up again then because it may have gone in the meantime.
    CoroutineUtils::OnNextFrameRoutine(WeakCall(this, [](MatePanel* self) {
        if (engine::ui::ScrollView* scroll = self->m_History.scrollView.Get()) scroll->ResetPosition();
    }));
}
