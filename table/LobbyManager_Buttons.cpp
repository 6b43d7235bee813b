// The panel buttons: their common guard, the push marks, closing the panels before a show, the
// lotto and ranker corners with their announcements (fade, show start, show end), the lucky-bag
// round, the dealer's emotion effect, the per-block bettor counts with the mate marker, and the
// hidden operator entry.
#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "foundation/AutoFadeManager.h"
#include "foundation/CommonManager.h"
#include "foundation/CoroutineUtils.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "foundation/SoundManager.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"
#include "table/Block.h"
#include "table/ChatWindow.h"
#include "table/DigitalPrize.h"
#include "table/LobbyManager.h"
#include "table/SceneRefs.h"
#include "table/LottoTicketPanel.h"
#include "table/LottoWinner.h"
#include "table/TableJackpotPopup.h"
#include "table/TableLuckyBag.h"
#include "table/ShowPanel.h"

using namespace table_refs;

namespace {

// Opaque, and shared by the fade into a show and the fade that closes the lotto show.
const engine::Color kFadeBlack{0, 0, 0, 1};

} // namespace

// Subtracting the start of the local day leaves the time since midnight, cut to whole seconds
// before it is split. Each part is padded to two digits, so 9:05:07.8 gives "09:05:07".
std::string LobbyManager::ClockText(const engine::Clock& clock) {
    const auto local = clock.LocalNow();
    const auto day = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(local - day)};
    return fmt::format("{:02}:{:02}:{:02}", time.hours().count(), time.minutes().count(),
                       time.seconds().count());
}

// --- the scene's buttons ---

// Each button's click runs its handler while the controller lives (paths below the controller's
// object; see assets/Scenes/Lobby).
void LobbyManager::BindButtons() {
    using Handler = void (LobbyManager::*)();
    // A handler has to be a void member without arguments to fit this table. A path where no
    // button is found is passed over without a log line, so a renamed scene object shows up as a
    // button that does nothing.
    static constexpr std::pair<const char*, Handler> kButtons[] = {
        {"Top/Left/LoginBtn", &LobbyManager::OnClickLogin},
        {"Top/Left/Chip/Hit", &LobbyManager::OnClickChargeChip},
        {"Top/Right/Gift/Hit", &LobbyManager::OnClickGiftPanel},
        {"Top/Right/AdminEntry", &LobbyManager::OnClickAdminPanel},
        {"Corners/Lotto/Hit", &LobbyManager::OnClickLotto},
        {"Corners/Ranker/Hit", &LobbyManager::OnClickRankerPanel},
        {"Bottom/More", &LobbyManager::OnClickMore},
        {"Bottom/AssetRank", &LobbyManager::OnClickAdminAssetRankPanel},
        {"Bottom/Room", &LobbyManager::OnClickRoomPanel},
        {"Bottom/Ranks", &LobbyManager::OnClickRanksPanel},
        {"Bottom/Weekly", &LobbyManager::OnClickWeeklyMinePanel},
        {"Bottom/Items", &LobbyManager::OnClickItemPanel},
        {"Bottom/Mate", &LobbyManager::OnClickMatePanel},
        {"Bottom/Friend", &LobbyManager::OnClickFriend},
        {"Bottom/BlockCount", &LobbyManager::OnClickBlockCount},
    };
    engine::GameObject& root = gameObject();
    for (const auto& [path, handler] : kButtons)
        if (auto* button = ComponentAt<engine::ui::Button>(root, path).Get())
            button->onClick.Add([self = engine::Handle<LobbyManager>(this), handler = handler] {
                // The callback holds a handle, not a bare pointer, so a click that comes after the
                // controller is gone finds null and does nothing.
                if (LobbyManager* me = self.Get()) (me->*handler)();
            });
    m_DiceLog.tgBtn = ComponentAt<engine::ui::Toggle>(root, "Bottom/DiceLog");
    if (auto* toggle = m_DiceLog.tgBtn.Get())
        toggle->onChange.Add([self = engine::Handle<LobbyManager>(this)](engine::ui::Toggle&, bool byUser) {
            // Only a change made by the user flips the log; a toggle value set from code leaves it
            // as it is.
            LobbyManager* me = self.Get();
            if (me && byUser) me->OnClickDiceLog();
        });
    // Without a show panel in the scene the slot stays as it was. The announcement handlers look
    // the panel up again for themselves and log a warning if there is none.
    if (ShowPanel* show = ShowPanel::Find()) m_ShowPanel.Set(show);
}

// --- the guard and the buttons ---

bool LobbyManager::InvalidButtonStatus() const {
    // True means the click must be ignored. A running lotto or ranking show blocks first, then the
    // disconnect notice. Both come before the emulator test, so they hold there too; the emulator
    // skips only the socket test that follows.
    if (m_eStatus == PlayStatusType::S_Lotto || m_eStatus == PlayStatusType::S_Ranking) return true;
    if (CommonManager* shell = CommonManager::Find(); shell && shell->IsDisconnectedShown()) return true;
    if (Global::instance()->IS_EMUL_SERVER) return false;
    WebSocketManager* link = WebSocketManager::Find();
    return !link || !link->IS_CONNECT();
}

// A mark is used up only while it is showing. A click with the mark hidden stores no bit, so a
// mark that appears later can still be cleared by its first click.
void LobbyManager::PushMarkUsed(const GameObjectRef& mark, PushType type) {
    engine::GameObject* object = mark.Get();
    if (!object || !object->activeSelf()) return;
    // A stored bit leaves the mark to whatever else drives it (the Exchange mark follows the chips).
    if (PlayerPrefsManager::IsPushDisable(type)) return;
    PlayerPrefsManager::SetPushDisable(type);
    object->SetActive(false);
}

// True tells the caller to stop. Callers test this before InvalidButtonStatus, so a guest gets the
// login hint even while a show is running or the link is down.
bool LobbyManager::RefuseGuest() {
    if (!DataManager::instance()->IS_GUEST) return false;
    CommonManager::StatusBar(kLoginToUse, kLoginToUseSeconds);
    return true;
}

void LobbyManager::OnClickLogin() {
    if (InvalidButtonStatus()) return;
    WebSocketManager::instance()->Close();
    CommonManager::instance()->GotoLogin(true);
}

// Works from the log's own active state and not from the toggle's value, so each call flips
// whatever is on screen.
void LobbyManager::OnClickDiceLog() {
    if (engine::GameObject* log = m_DiceLog.objLog.Get()) log->SetActive(!log->activeSelf());
}

void LobbyManager::OnClickMore() {
    // Only the two show states are tested, not the link, so this panel can be opened and closed
    // while disconnected.
    if (m_eStatus == PlayStatusType::S_Lotto || m_eStatus == PlayStatusType::S_Ranking) return;
    if (m_MorePanel.IsOpen())
        ClosePanel(m_MorePanel);
    else
        OpenPanel(m_MorePanel);
    PushMarkUsed(m_PushMark.objMore, PushType::More);
}

void LobbyManager::OnClickLotto() {
    if (InvalidButtonStatus()) return;
    OpenPanel(m_LottoPanel);
    PushMarkUsed(m_PushMark.objLotto, PushType::Lotto);
}

void LobbyManager::OnClickRankerPanel() {
    if (InvalidButtonStatus()) return;
    OpenPanel(m_RankerPanel);
    PushMarkUsed(m_PushMark.objRanking, PushType::Ranker);
}

void LobbyManager::OnClickRanksPanel() {
    if (InvalidButtonStatus()) return;
    OpenPanel(m_RanksPanel);
}

void LobbyManager::OnClickItemPanel() {
    if (RefuseGuest() || InvalidButtonStatus()) return;
    ClosePanel(m_MorePanel);
    OpenPanel(m_ItemPanel);
}

void LobbyManager::OnClickMatePanel() {
    if (InvalidButtonStatus()) return;
    ClosePanel(m_MorePanel);
    OpenPanel(m_MatePanel);
    // Asked for after the panel is opened: the answer looks at whether the mate panel is open and
    // keeps the mate marker hidden while it is.
    ShowBlockCount();
}

void LobbyManager::OnClickAdminAssetRankPanel() {
    if (InvalidButtonStatus()) return;
    OpenPanel(m_Admin.m_AssetRankPanel);
}

void LobbyManager::OnClickChargeChip() {
    const DataManager& data = *DataManager::instance();
    if (data.IS_GUEST) return;
    PushMarkUsed(m_PushMark.objExchange, PushType::Exchange);
    if (InvalidButtonStatus()) return;
    // One button serves two panels; the account's IS_TELEGRAM flag picks which. Guests have
    // already left above, without the hint that RefuseGuest shows.
    OpenPanel(data.IS_TELEGRAM ? m_ExchangeTonPanel : m_ChargeChipPanel);
}

void LobbyManager::OnClickFriend() {
    if (DataManager::instance()->IS_GUEST || InvalidButtonStatus()) return;
    OpenPanel(m_FriendPanel);
    ClosePanel(m_MorePanel);
}

void LobbyManager::OnClickRoomPanel() {
    if (InvalidButtonStatus()) return;
    OpenPanel(m_RoomPanel);
}

void LobbyManager::OnClickGiftPanel() {
    if (RefuseGuest() || InvalidButtonStatus()) return;
    OpenPanel(m_GiftPanel);
}

void LobbyManager::OnClickWeeklyMinePanel() {
    if (InvalidButtonStatus()) return;
    OpenPanel(m_EventRanksPanel);
}

void LobbyManager::OnClickBlockCount() {
    ShowBlockCount();
}

// --- the operator entry ---

void LobbyManager::OnClickAdminPanel() {
    if (!DataManager::instance()->IS_ADMIN_USER()) return;
    // Each click restarts the countdown, so the time limit applies between clicks and not to the
    // whole series. The count is not reset on success: a further click before the countdown ends
    // brings up the dialog again.
    m_fAdmin_ClickTimer = kAdminClickSeconds;
    if (++m_nAdmin_ClickCnt < kAdminClickOpen) return;
    MsgBox* box = MsgBox::Find();
    if (!box) {
        engine::LogWarning("# Operator entry : the message layer is not loaded");
        return;
    }
    box->DialogInput(kAdminInputTitle, true,
                     [self = engine::Handle<LobbyManager>(this)](const std::string& code) {
                         if (LobbyManager* me = self.Get()) me->OnAdminCodeEntered(code);
                     });
}

void LobbyManager::OnAdminCodeEntered(const std::string& szCode) {
    // The typed text is never logged, whatever it is.
    const std::string expected = Settings::Current().GetString(kAdminCodeSetting, kAdminCodeDefault);
    // The empty entry is refused on its own, so a setting that holds no text matches nothing
    // instead of matching a blank entry.
    if (szCode.empty() || szCode != expected) return;
    OpenPanel(m_Admin.m_AdminPanel);
}

void LobbyManager::StepAdminClick(float dt) {
    if (m_nAdmin_ClickCnt == 0) return;
    m_fAdmin_ClickTimer -= dt;
    if (m_fAdmin_ClickTimer < 0) m_nAdmin_ClickCnt = 0;
}

// --- panels before a show, the lotto counter, the emotion effect ---

void LobbyManager::ClosePanels() {
    // Slots already closed are skipped, so ClosePanel runs for open panels only. Called from the
    // fade's callback just before a show starts; a panel has to be listed here to be closed by it.
    for (PanelSlot* panel :
         {&m_ChargeChipPanel, &m_LottoPanel, &m_RankerPanel, &m_RanksPanel, &m_EventRanksPanel, &m_GiftPanel,
          &m_MorePanel, &m_MatePanel, &m_RoomPanel, &m_Admin.m_AssetRankPanel})
        if (panel->IsOpen()) ClosePanel(*panel);
}

// The wide frame starts at the threshold itself: an amount equal to kLottoEdgeWideFrom is already
// wide, one less is narrow. A missing counter or frame does not stop the other from being updated.
void LobbyManager::UpdateAmount(std::int64_t nAmount) {
    if (DigitalPrize* prize = m_Lotto.pPrize.Get()) prize->UpdateAmount(nAmount);
    // After the counter: its own frame rule is wider than the lotto corner's.
    if (engine::ui::Sprite* edge = m_Lotto.sprEdge.Get())
        edge->width = nAmount >= kLottoEdgeWideFrom ? kLottoEdgeWide : kLottoEdgeNarrow;
}

// Turning the effect off always works; turning it on is refused while the lotto or ranker panel is
// open. The panels are looked at only at the moment of the call.
void LobbyManager::Emotion2Effect(bool bOn) {
    Show(objEmotion2Effect, bOn && !m_LottoPanel.IsOpen() && !m_RankerPanel.IsOpen());
}

// --- lotto and ranker announcements ---

void LobbyManager::AddMyAssetLine() {
    const DataManager& data = *DataManager::instance();
    if (!data.IS_CASH_USER()) return;
    if (ChatWindow* chat = m_ChatWindow.Get())
        chat->AddSystemMsg(fmt::format("[{0}] My Asset : {1} Chip, {2} Mine", ClockText(world().clock()),
                                       NumberText::N0(data.pAsset.nChip), NumberText::N0(data.pAsset.nMine)));
}

// The common way into both shows. Nothing but the announcement time changes at once; closing the
// panels, starting the show and setting the status all wait for the fade's callback, which may
// come late.
void LobbyManager::FadeIntoShow(ShowKind kind, std::function<void()> start) {
    m_dtAnnounce = world().clock().time();
    // Copied for the callback because a second announcement overwrites the member. Measured
    // against the member, an old announcement would look as fresh as the newest one. An age equal
    // to the limit already counts as too old.
    const double announced = m_dtAnnounce;
    AutoFadeManager::instance()->SetFade(
        kAnnounceFadeSeconds, kAnnounceFadeSeconds, kFadeBlack,
        WeakCall(this, [kind, announced, start = std::move(start)](LobbyManager* self) {
            // A fade that waited behind others, or an announcement held up, is too late for its show.
            if (self->world().clock().time() - announced >= kAnnounceValidSeconds) {
                // Leaving here keeps the panels, the status and the finishing flag untouched, as
                // if the show had never been announced.
                engine::Log("> Show : the announcement is too old, no show");
                return;
            }
            self->ClosePanels();
            // The show panel reports a pending lotto end before it starts the next show, so the
            // flag is cleared for the new lotto show only once that report is in.
            start();
            // A ranking show leaves the flag alone, so once the lotto books are closed, a repeated
            // lotto end during the ranking is still ignored by OnLottoFinished.
            if (kind == ShowKind::Lotto) self->m_bLottoFinishing = false;
            // From here on InvalidButtonStatus turns away the panel buttons, so nothing is opened
            // through them over the show.
            self->m_eStatus = kind == ShowKind::Lotto ? PlayStatusType::S_Lotto : PlayStatusType::S_Ranking;
        }));
}

// The packet is copied into the callback, since the fade runs it after this handler's reference
// may have ended. The asset line does not wait for the fade and is added even if the show is later
// dropped as too old.
void LobbyManager::OnLottoAnnounce(const pktLotto_BroadAnnounce& pkt) {
    FadeIntoShow(ShowKind::Lotto, [pkt] {
        if (ShowPanel* show = ShowPanel::Find())
            show->StartLottoShow(pkt);
        else
            engine::LogWarning("# Lotto show : the scene has no show panel");
        if (LobbyManager* lobby = LobbyManager::Find()) LottoWinner::InitSetOn(lobby->m_Lotto.pWinner);
    });
    AddMyAssetLine();
}

void LobbyManager::OnRankerAnnounce(const pktRanker_BroadAnnounce& pkt) {
    SetText(m_Ranker.labelLive, "-");
    FadeIntoShow(ShowKind::Ranking, [pkt] {
        if (ShowPanel* show = ShowPanel::Find())
            show->StartRankingShow(pkt);
        else
            engine::LogWarning("# Ranker show : the scene has no show panel");
    });
    // Done at once, outside the fade, so the ranker corner shows the new prize even when the show
    // itself is dropped.
    if (DigitalPrize* prize = m_Ranker.pPrize.Get()) prize->UpdateAmount(pkt.pInfo.nTotalPrize);
    AddMyAssetLine();
}

void LobbyManager::FinishLottoBooks() {
    // Set before anything else: a second end report then returns at the top of OnLottoFinished,
    // until the next lotto show clears the flag.
    m_bLottoFinishing = true;
    UpdateDayTime();
    ShowOf(m_Lotto.labelMyPaper, false);
    DataManager& data = *DataManager::instance();
    data.ClearLottoPaperList();
    UpdateAmount(data.LOTTO_INFO.nTotalPrize);
    if (m_LottoPanel.IsOpen())
        if (LottoTicketPanel* lotto = LottoTicketPanel::Of(m_LottoPanel)) lotto->Clear();
    // Comes last, after the tickets are cleared, so the panel is opened on the emptied list.
    // ClosePanels shut it before the show, which is why it has to be opened again.
    if (m_nLottoRegularBuy > 0) OpenPanel(m_LottoPanel);
}

void LobbyManager::OnLottoFinished() {
    if (m_bLottoFinishing) return;
    // The sequence is read before the books and the fade, to remember which show this end belongs
    // to; 0 stands for no show panel.
    ShowPanel* show = ShowPanel::Find();
    const int showSeq = show ? show->ShowSeq() : 0;
    FinishLottoBooks();
    AutoFadeManager::instance()->SetFade(kAnnounceFadeSeconds, kAnnounceFadeSeconds, kFadeBlack, [showSeq] {
        // A show started since owns the panel now (the ranker follows the draw closely).
        ShowPanel* panel = ShowPanel::Find();
        // If the number was 7 when the lotto ended and reads 8 now, another show has taken the
        // panel, and closing it would cut that show off.
        if (!panel || panel->ShowSeq() != showSeq) return;
        panel->Close();
    });
}

void LobbyManager::OnRankerShowFinished() {
    SetText(m_Ranker.labelLive, "-");
    if (m_nLottoRegularBuy > 0) OpenPanel(m_LottoPanel);
}

void LobbyManager::OnLottoBroadBuy(const pktLotto_BroadBuy& pkt) {
    // Stored as well as shown, because FinishLottoBooks takes the prize for the counter from this
    // record when the draw ends.
    DataManager::instance()->LOTTO_INFO.nTotalPrize = pkt.nPrize;
    UpdateLottoInfo();
    UpdateAmount(pkt.nPrize);
    if (LottoTicketPanel* lotto = LottoTicketPanel::Of(m_LottoPanel)) lotto->OnLottoBroadBuy(pkt);
}

// --- lucky bag ---

void LobbyManager::OnLuckyAnnounce(const pktLucky_BroadAnnounce& pkt) {
    if (DataManager::instance()->bRevival_Profit && SoundManager::instance()->IS_JACKPOT_SOUND())
        SoundManager::instance()->PlayEffect(eSound::LUCKYBAG_SHOW);
    engine::Log(fmt::format("> Lucky bag : round {0} opens", pkt.nRound));
    // The cast gives null for a panel of another type, which is then simply opened, without the
    // round's data.
    if (auto* bag = dynamic_cast<TableLuckyBag*>(m_LuckyBag.Get()))
        bag->InitSet(pkt);
    else
        m_LuckyBag->Open();
    // Room and round are copied now because both may have changed when the delayed close runs.
    const int roomSeq = m_nRoomSeq;
    const int nRound = pkt.nRound;
    CoroutineUtils::DelaySecondsRoutine(WeakCall(this,
                                                 [roomSeq, nRound](LobbyManager* self) {
                                                     // The player has moved to another room since, so a
                                                     // bag open there is not this timer's to close.
                                                     if (self->m_nRoomSeq != roomSeq) return;
                                                     // Normally the result has closed the bag already
                                                     // through OnLuckyReslut, which leaves the timer
                                                     // nothing to do.
                                                     if (!self->m_LuckyBag.IsOpen()) return;
                                                     // A later round reopened the bag: its own close ends it.
                                                     if (auto* bag = dynamic_cast<TableLuckyBag*>(self->m_LuckyBag.Get()))
                                                         bag->CloseRound(nRound);
                                                     else
                                                         self->m_LuckyBag->Close();
                                                 }),
                                        kLuckyBagSeconds);
}

void LobbyManager::OnLuckyReslut(const pktLucky_BroadResult& pkt) {
    if (m_LuckyBag.IsOpen()) m_LuckyBag->Close();
    engine::Log(fmt::format("> Lucky bag : {0} winners", pkt.pUsers.size()));
    if (auto* popup = dynamic_cast<TableJackpotPopup*>(m_JackpotPanel.Get())) popup->AddLuckyResult(pkt);
}

// Needs a cash user with a stake of their own on at least one block; with no blocks on the table
// the answer is false.
bool LobbyManager::IsValidLuckyUser() const {
    if (!DataManager::instance()->IS_CASH_USER()) return false;
    for (const auto& [no, block] : m_mapBlock)
        if (block->m_nMyBet > 0) return true;
    return false;
}

// --- bettor counts ---

void LobbyManager::ShowBlockCount() {
    WebSocketManager::instance()->Request_BlockCountList(
        [self = engine::Handle<LobbyManager>(this)](const std::optional<pktBlockCountListAck>& ack) {
            LobbyManager* me = self.Get();
            // The answer arrives later: the controller may be gone by then, or there may be no
            // answer at all. In both cases the counts on screen stay as they were.
            if (!me || !ack) return;
            // Rows for blocks this table does not have are skipped, and a block without a row
            // keeps the count it had.
            for (const pktBlockCount& row : ack->pBlocks)
                if (Block* block = me->FindBlock(row.nBlockNo)) block->ShowCount(row.nCount);
            // Read when the answer comes, not when the request was made, so the marker follows the
            // latest known block. If that block is not on this table, the marker is left alone.
            const int mateBlock = DataManager::instance()->pTodayInfo.nMateBlockNo;
            if (const Block* block = me->FindBlock(mateBlock)) {
                if (engine::GameObject* marker = me->objMateBlock.Get()) {
                    // The block's centre is a world position while the marker is placed relative
                    // to its parent, hence the conversion. The position is set even if the marker
                    // then stays hidden.
                    marker->transform.localPosition =
                        engine::ui::WorldToLocal(block->GetCenterPos(), marker->parent());
                    marker->SetActive(!me->m_MatePanel.IsOpen());
                }
            }
        });
}

void LobbyManager::HideBlockCount() {
    Show(objMateBlock, false);
    // Goes through the whole table and not just the blocks named in the last answer, so no label
    // from an earlier answer is left showing.
    for (const auto& [no, block] : m_mapBlock)
        ShowOf(block->labelCount, false);
}
