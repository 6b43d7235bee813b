// The scene hub: entering a table and applying the server's picture of it, leaving it, the chip
// units and auto bet, the top bar, the day-time background, the notice line, today's info and the
// mission gauge, the ranker live label with its automatic reset, the back key.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/NumberText.h"
#include "foundation/PlayerPrefsManager.h"
#include "foundation/SoundManager.h"
#include "link/ReturnCode.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Markup.h"
#include "table/Block.h"
#include "table/ChatWindow.h"
#include "table/DealerControl.h"
#include "table/DicePanel.h"
#include "table/DigitalPrize.h"
#include "table/GiftMailbox.h"
#include "table/LobbyManager.h"
#include "table/LottoTicketPanel.h"
#include "table/LottoWinner.h"
#include "table/SceneRefs.h"

using namespace table_refs;

namespace {

// Both ranker rows must reach this stage count before JobRankerLive switches the auto bet off.
constexpr int kRankerStageFull = 100;
// Compared with the raw score of the first row, which the label shows divided by 100: the pulse
// starts when the label reads 20.00.
constexpr int kRankerPulseScore = 2000;
// Also a raw score: the first row is reset below a shown 1.00. The second row does not use this
// limit; it is reset only when its score is negative.
constexpr int kRankerResetScore = 100;
// With 99 tickets the label reads "99", with 100 it reads "~".
constexpr int kTicketsShownUpTo = 99;
constexpr int kHistoryItem = 61;
// The server's clock runs nine hours ahead of UTC.
constexpr long kServerOffsetSeconds = 9 * 3600;
constexpr long kDaySeconds = 24 * 3600;

// A whole number of the text, or none.
std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be the number: "12a" stops early and gives none, as do a leading
    // space, a plus sign and a value too large for an int. A minus sign is accepted, so callers
    // check the range themselves.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// "H:MM" or "H:MM:SS" as seconds since midnight, or none.
std::optional<long> ReadTimeOfDay(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(colon + 1);
    std::string_view minutesText = rest;
    // Starts at zero so that "H:MM" passes the checks below. Once a second colon is found the part
    // after it must be a number too, so "9:05:" gives none.
    std::optional<int> seconds = 0;
    if (const auto second = rest.find(':'); second != std::string_view::npos) {
        minutesText = rest.substr(0, second);
        seconds = ReadInt(rest.substr(second + 1));
    }
    const auto hours = ReadInt(text.substr(0, colon));
    const auto minutes = ReadInt(minutesText);
    // Minutes need exactly two characters, so "9:5" is refused, while hours and seconds may have
    // one digit. The optionals are tested before they are dereferenced; keep that order.
    if (!hours || !minutes || !seconds || *hours < 0 || *hours > 23 || *minutes < 0 || *minutes > 59 ||
        *seconds < 0 || *seconds > 59 || minutesText.size() != 2)
        return std::nullopt;
    return *hours * 3600L + *minutes * 60L + *seconds;
}

// The room the player sits at, or null while the room list does not hold it.
const pktRoomInfo* CurrentRoom() {
    // ROOM_ID is an index into the room list. The negative test has to come before the cast, which
    // would turn -1 into a huge index. The result points into DataManager's data, so use it at
    // once and do not keep it across a change of the list.
    DataManager& data = *DataManager::instance();
    const int id = Global::instance()->ROOM_ID;
    if (id < 0 || static_cast<std::size_t>(id) >= data.m_pRoomList.size()) return nullptr;
    const auto& info = data.m_pRoomList[static_cast<std::size_t>(id)].pInfo;
    return info ? &*info : nullptr;
}

} // namespace

// --- entering a table ---

void LobbyManager::GotoRoom() {
    // Everything that needs no answer is set here, before the request goes out. The round status,
    // the chip units and the blocks' stakes wait for OnGotoRoom.
    DataManager& data = *DataManager::instance();
    Show(m_BtnLimit.objAdminAssetRank, data.IS_ADMIN_USER());
    TodayInfo();
    SetText(m_Top.labelNickname, engine::ui::EscapeMarkup(data.USER_NICKNAME));
    if (const pktRoomInfo* room = CurrentRoom())
        SetText(labelRoomNo, std::to_string(static_cast<int>(room->eType)));
    // Zero until the answer brings the player's stakes; OnGotoRoom then writes their sum.
    data.MY_BET_CHIP = 0;
    UpdateAsset();
    UpdateLottoInfo();
    RefreshItems();
    if (m_LuckyBag.IsOpen()) m_LuckyBag->Close();
    Show(objDiceRender, false);
    Show(m_Top.objLoginBtn, data.IS_GUEST);
    ShowOf(labelMyBet, !data.IS_GUEST);
    Show(m_Mision.objRoot, data.IS_CASH_USER());
    ShowOf(m_Ranker.labelLive, data.IS_CASH_USER());
    Show(objDropSpotLight, false);
    if (auto* tween = twBlockClean.Get()) tween->ResetToBeginning();
    HideShouter();
    if (DealerControl* dealer = m_DealerControl.Get()) dealer->Welcome();

    // Copied before sending, because RoomInOut raises the member on leaving. A request sent at 4
    // and answered after the player left finds 5 and is dropped.
    const int roomSeq = m_nRoomSeq;
    // The callback holds a handle instead of a bare pointer, since this object may be gone when
    // the answer arrives.
    WebSocketManager::instance()->Request_GotoRoom([self = engine::Handle<LobbyManager>(this), roomSeq](
                                                       const std::optional<pktGotoRoomAck>& ack, int result) {
        LobbyManager* me = self.Get();
        if (!me) return;
        if (result != ReturnCode::OK || !ack) {
            engine::LogWarning(fmt::format("# Table {0} not entered", Global::instance()->ROOM_ID));
            CommonManager::ShowEnding(kRoomFail);
            return;
        }
        // An answer for a visit the player has left since.
        if (me->m_nRoomSeq != roomSeq) {
            engine::Log("> GotoRoom : the answer of a table left since, skipped");
            return;
        }
        engine::Log(fmt::format("> Table {0} entered", Global::instance()->ROOM_ID));
        me->OnGotoRoom(*ack);
    });
}

// Also serves a reconnect in the middle of a round, so nothing here may add to what is already on
// the table. The order matters: the view is reset, the status is set, the blocks are cleared, and
// only then are the totals and the player's own stakes put back.
void LobbyManager::OnGotoRoom(const pktGotoRoomAck& ack) {
    DataManager& data = *DataManager::instance();
    Global& global = *Global::instance();
    engine::World& w = world();
    if (const pktRoomInfo* room = CurrentRoom())
        SetChipUnits(room->nChipList);
    else
        engine::LogWarning(fmt::format("# GotoRoom : table {0} is not in the room list", global.ROOM_ID));
    PlayerPrefsManager::ROOM_ID(global.ROOM_ID);

    ResetRoundView();
    if (DealerControl* dealer = m_DealerControl.Get()) dealer->SetSealer();
    if (m_RoomPanel.IsOpen()) ClosePanel(m_RoomPanel);
    // ROOM_ID counts from zero and the player sees it from one: ROOM_ID 0 is Table 1.
    if (ChatWindow* chat = m_ChatWindow.Get())
        chat->AddSystemMsg(
            fmt::format("[{0}] [00AAAA]Sit at Table {1}[-]", ClockText(w.clock()), global.ROOM_ID + 1));

    LottoWinner::InitSetOn(m_Lotto.pWinner);
    UpdateAmount(data.LOTTO_INFO.nTotalPrize);
    if (DigitalPrize* prize = m_Ranker.pPrize.Get()) prize->UpdateAmount(data.RANKER_INFO.nTotalPrize);
    UpdateGiftNew(false);
    // The held tickets are kept only while their number equals the server's count; any difference
    // empties the list.
    if (ack.nMyLottoCnt != static_cast<int>(data.nLottosList.size())) data.ClearLottoPaperList();

    // Stored as received first; the prolog case below then replaces it.
    m_eStatus = ack.eStatus;
    switch (ack.eStatus) {
    case PlayStatusType::S_Ranking:
        ShowWait(kWaitRanker);
        break;
    case PlayStatusType::S_Lotto:
        ShowWait(kWaitLotto);
        break;
    case PlayStatusType::S_Result:
        ShowWait(kWaitResult);
        break;
    // A table in its prolog is entered as if betting were already open. The deadline counts from
    // the arrival of the answer: at clock time 50 with 12 seconds to bet it becomes 62.
    case PlayStatusType::S_Bet_Prolog:
        m_eStatus = PlayStatusType::S_Bet_User;
        DT_BET_DEADLINE = w.clock().time() + ack.nSecondToBet;
        break;
    default:
        break;
    }

    // The stacks are rebuilt from the table's totals: whatever the blocks held goes first, so a
    // reconnect in the middle of a round does not stack the same chips twice. The auto-bet
    // amounts stay: leaving the table has forgotten them already, a reconnect has not left.
    for (const auto& [no, block] : m_mapBlock)
        block->ClearForEntry();
    // The row's total is passed both as the block's total and as the amount added, because the
    // block has just been cleared and its whole stake arrives in one piece. The name is empty
    // since the total belongs to no single player. Rows for unknown blocks are skipped.
    for (const pktBlockBet& row : ack.TotalBet)
        if (Block* const* block = m_mapBlock.find(row.nBlockNo))
            (*block)->UpdateBlockBet(row.nBetChip, row.nBetChip, "");
    // The player's own stakes come back with the table: the round total is their sum.
    double myTotal = 0;
    // A stake on a block this table does not have is left out of the sum as well as the display. A
    // negative amount still goes to its block but adds nothing: rows of 500, 300 and -1 give 800.
    for (const pktBlockBet& row : ack.myBet) {
        Block* const* block = m_mapBlock.find(row.nBlockNo);
        if (!block) continue;
        (*block)->SetMyBet(row.nBetChip);
        if (row.nBetChip > 0) myTotal += row.nBetChip;
    }
    data.MY_BET_CHIP = myTotal;
    SetText(labelMyBet, NumberText::N0(static_cast<std::int64_t>(myTotal)));
}

void LobbyManager::ShowWait(const char* text) {
    SetText(labelWaitMsg, text);
    Show(objWaitPanel, true);
}

// --- chip units and auto bet ---

void LobbyManager::SetChipUnits(const std::vector<int>& nChipList) {
    // Without a list the toggles also stay as they were; going on would hide them all.
    if (nChipList.empty()) {
        engine::LogWarning("# The table has no chip units; the unit stays " + std::to_string(m_nBetChipUnit));
        return;
    }
    // The selection below is made with every toggle visible, including those the previous table
    // hid. The ones this table does not offer are hidden afterwards.
    for (const auto& toggle : m_tgChipUnitList)
        ShowOf(toggle, true);
    // The player's unit survives a change of table if the new table offers it; otherwise the first
    // of the list is taken. A unit of 500 with a list of 1000 and 5000 becomes 1000.
    if (std::find(nChipList.begin(), nChipList.end(), m_nBetChipUnit) == nChipList.end())
        m_nBetChipUnit = nChipList.front();
    engine::ui::Toggle* selected = nullptr;
    // A toggle is tied to its chip value only by its object's name, so renaming one in the scene
    // breaks the match.
    for (const auto& toggle : m_tgChipUnitList)
        if (toggle && toggle->gameObject().name() == std::to_string(m_nBetChipUnit)) selected = toggle.Get();
    if (!selected && !m_tgChipUnitList.empty()) selected = m_tgChipUnitList.front().Get();
    if (selected) selected->Set(true);
    for (const auto& toggle : m_tgChipUnitList) {
        if (!toggle) continue;
        // A toggle whose name is not a number gives none here and ends up hidden.
        const auto value = ReadInt(toggle->gameObject().name());
        ShowOf(toggle, value && std::find(nChipList.begin(), nChipList.end(), *value) != nChipList.end());
    }
    // Last, when it is settled which toggles are visible.
    if (auto* grid = gridChipUnit.Get()) grid->Reposition();
}

void LobbyManager::OnClickBetChipUnit(engine::GameObject& button) {
    // The button's name carries the value, as in SetChipUnits. Zero, negative and unreadable names
    // leave both the current unit and the saved one unchanged.
    const auto value = ReadInt(button.name());
    if (!value || *value <= 0) {
        engine::LogWarning("# Chip unit : \"" + button.name() + "\" is not a chip value");
        return;
    }
    m_nBetChipUnit = *value;
    PlayerPrefsManager::CHIP_UNIT(*value);
}

void LobbyManager::OnToggleAutoBet() {
    // A missing toggle counts as off. Switching off also forgets the amount each block would
    // repeat; switching on leaves those amounts alone.
    const bool on = tgAutoBet && tgAutoBet->value();
    PlayerPrefsManager::AUTO_BET(on);
    if (!on)
        for (const auto& [no, block] : m_mapBlock)
            block->m_nAutoBet = 0;
}

// --- leaving and re-entering ---

void LobbyManager::RoomInOut(bool out, bool clean) {
    SoundManager::instance()->RoomInOut(out);
    if (!out) {
        GotoRoom();
        return;
    }
    // Ends the visit for everything still under way: the entry answer in GotoRoom and the bets
    // waiting for an answer are compared with this number, so a late one no longer touches the
    // next table's view.
    ++m_nRoomSeq;
    StopAllCoroutines();
    // Has to be cleared once the coroutines are stopped: while it is set, UpdateAsset does not
    // write the chip label.
    m_bChipInPlaying = false;
    // A throw cut short by leaving is not judged: its dice may still be falling.
    if (DicePanel* tray = m_DicePanel.Get()) tray->AbandonThrow();
    WebSocketManager::instance()->Send_LeaveRoom(clean);
}

// Writes the chat line and cleans the blocks; the leave message to the server is sent by
// RoomInOut. A clean leave during S_Result passes false to the blocks, in any other status true.
void LobbyManager::LeaveRoom(bool bClean) {
    if (ChatWindow* chat = m_ChatWindow.Get())
        chat->AddSystemMsg(fmt::format("[{0}] [FFA200]Rise from the Table {1}[-]", ClockText(world().clock()),
                                       Global::instance()->ROOM_ID + 1));
    // Stakes of a round already thrown stay with the server.
    const bool withdraw = bClean && m_eStatus != PlayStatusType::S_Result;
    for (const auto& [no, block] : m_mapBlock)
        block->CleanNow(withdraw);
}

// --- top bar ---

void LobbyManager::UpdateAsset() {
    const DataManager& data = *DataManager::instance();
    if (!data.IS_GUEST) {
        // While the flag is set the label is left alone, although the balance in DataManager may
        // already be newer. The other balance is written regardless.
        if (!m_bChipInPlaying) SetText(m_Top.labelMyChip, NumberText::N0(data.pAsset.nChip));
        SetText(m_Top.labelMine, NumberText::N0(data.pAsset.nMine));
    }
    if (!data.IS_TELEGRAM) Show(m_PushMark.objExchange, data.pAsset.nChip <= 0);
    if (LottoTicketPanel* lotto = LottoTicketPanel::Of(m_LottoPanel)) lotto->UpdateAsset();
    // The cast gives null when the slot holds no mailbox, and the update is then skipped.
    if (auto* mailbox = dynamic_cast<GiftMailbox*>(m_GiftPanel.Get())) mailbox->UpdateAsset();
}

// Passing false refreshes the count without restarting the icon's animation, as table entry and
// OnGiftReceived do.
void LobbyManager::UpdateGiftNew(bool bNew) {
    if (bNew)
        if (engine::GameObject* icon = m_Top.objGiftIcon.Get()) {
            // Off and on again: the icon's animation starts over.
            icon->SetActive(false);
            icon->SetActive(true);
        }
    const int count = DataManager::instance()->nGiftNewCnt;
    ShowOf(m_Top.labelGiftCnt, count > 0);
    SetText(m_Top.labelGiftCnt, std::to_string(count));
}

void LobbyManager::OnGiftReceived(int nSn) {
    UpdateGiftNew(false);
    UpdateAsset();
    if (auto* mailbox = dynamic_cast<GiftMailbox*>(m_GiftPanel.Get())) mailbox->Received(nSn);
}

void LobbyManager::UpdateLottoInfo() {
    const std::size_t tickets = DataManager::instance()->nLottosList.size();
    ShowOf(m_Lotto.labelMyPaper, tickets > 0);
    SetText(m_Lotto.labelMyPaper, tickets <= kTicketsShownUpTo ? std::to_string(tickets) : std::string("~"));
}

void LobbyManager::SlideTop(bool open) {
    for (auto* tween : {m_Top.twSlideLeft.Get(), m_Top.twSlideRight.Get()}) {
        if (!tween) continue;
        if (open)
            tween->PlayForward();
        else
            tween->PlayReverse();
    }
}

// --- day time and the notice line ---

int LobbyManager::DayTimeOf(int hour) {
    // Whole hours decide, so 16:59 is still 2 and 17:00 is 3. The last value covers the night
    // across midnight, from 20 to 6.
    if (hour >= 7 && hour <= 8) return 1;
    if (hour >= 9 && hour <= 16) return 2;
    if (hour >= 17 && hour <= 19) return 3;
    return 4;
}

void LobbyManager::UpdateDayTime() {
    const auto local = world().clock().LocalNow();
    const auto day = std::chrono::floor<std::chrono::days>(local);
    const int hour = static_cast<int>(std::chrono::floor<std::chrono::hours>(local - day).count());
    const int n = DayTimeOf(hour);
    Show(objDayTimeEffct4, n == 4);
    // The dealer counts the day times from zero, the background sprites from one: at 18:30 the
    // dealer gets 2 and the sprite is BackGround_BG_3.
    if (DealerControl* dealer = m_DealerControl.Get()) dealer->SetDayTime(n - 1);
    if (auto* sprite = sprDayTime.Get()) sprite->SetSpriteName(fmt::format("BackGround_BG_{0}", n));
}

// Turns a bracketed server time into the player's local time. With a local offset of 3600,
// "[09:30]" is 34200 seconds, less 32400, plus 3600, which makes 5400 and reads "[1:30]". A notice
// without a readable time in brackets comes back unchanged.
std::string LobbyManager::RewriteNoticeTime(const std::string& notice, long localOffsetSeconds) {
    const auto open = notice.find('[');
    if (open == std::string::npos) return notice;
    for (auto colon = notice.find(':', open); colon != std::string::npos;
         colon = notice.find(':', colon + 1)) {
        const auto close = notice.find(']', colon);
        if (close == std::string::npos) return notice;
        // Takes the bracket nearest before the colon, so in "[Event] at [21:00]" the second pair
        // is read. The search cannot fail, because the colon was looked for after an opening
        // bracket.
        const auto from = notice.rfind('[', colon) + 1;
        const std::string text = notice.substr(from, close - from);
        const auto seconds = ReadTimeOfDay(text);
        if (!seconds) return notice;
        // The remainder keeps its sign in C++, so a time that falls on the previous day comes out
        // negative and needs a day added. "3:00" at offset 0 gives -21600, then 64800, shown as
        // "18:00".
        long local = (*seconds - kServerOffsetSeconds + localOffsetSeconds) % kDaySeconds;
        if (local < 0) local += kDaySeconds;
        // Hours are not padded, minutes are, and seconds are dropped: "9:30:15" would keep only
        // its hour and minute.
        const std::string shown = fmt::format("{0}:{1:02}", local / 3600, (local % 3600) / 60);
        std::string out = notice;
        // Replaces the same text everywhere in the notice, outside the brackets too. The search
        // goes on behind the inserted text; otherwise a time that converts to itself would be
        // found again without end.
        for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + shown.size()))
            out.replace(at, text.size(), shown);
        return out;
    }
    return notice;
}

void LobbyManager::UpdateInform() {
    const auto& inform = Global::REMOTE_INFORM;
    // A notice that has not arrived and an empty one are treated alike: the label is hidden.
    if (!inform || inform->empty()) {
        ShowOf(labelInform, false);
        return;
    }
    SetText(labelInform, RewriteNoticeTime(*inform, world().clock().LocalOffsetSeconds()));
    ShowOf(labelInform, true);
}

// --- today's info and the mission gauge ---

void LobbyManager::TodayInfo() {
    const DataManager& data = *DataManager::instance();
    const auto utc = world().clock().UtcNow();
    const auto day = std::chrono::floor<std::chrono::days>(utc);
    const std::chrono::year_month_day date{day};
    // Padded with zeros because it is compared as text with the start of the stored date, which
    // may have more characters after the day.
    const std::string today =
        fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                    static_cast<unsigned>(date.day()));
    // The server rolls the day over a little after midnight UTC.
    const auto minuteOfDay = std::chrono::floor<std::chrono::minutes>(utc - day).count();
    const std::string& known = data.pTodayInfo.szDate;
    // Nothing is asked while the stored date is today's, nor in the first two minutes of the UTC
    // day: at 00:01 yesterday's info stays, at 00:02 it is requested again. With no stored date
    // the request goes out at any time.
    if (!known.empty() && (known.rfind(today, 0) == 0 || minuteOfDay < 2)) return;
    WebSocketManager::instance()->Request_TodayInfo([self = engine::Handle<LobbyManager>(this)](bool) {
        LobbyManager* me = self.Get();
        if (!me) return;
        // Used whatever the answer said: the link has stored what came.
        const pktTodayInfoAck& info = DataManager::instance()->pTodayInfo;
        me->m_pktDailyMission = pktMissionDaily(info.nMissionTarget, info.nMissionCurrent);
        me->tryUpdateDailyMission();
    });
}

void LobbyManager::tryUpdateDailyMission() {
    if (!m_pktDailyMission) return;
    const pktMissionDaily mission = *m_pktDailyMission;
    // Emptied before use, so each stored state is shown once and further calls do nothing until
    // another arrives.
    m_pktDailyMission.reset();
    if (auto* gauge = m_Mision.sprGuage.Get())
        gauge->fillAmount =
            mission.nTarget > 0 ? static_cast<float>(mission.nCurrent) / mission.nTarget : 0.0f;
    // A target of zero or less would make the division above meaningless, so the fill is then
    // zero; with a current count of zero the mission still counts as complete and the gauge is
    // hidden. An ordinary 30 of 120 fills a quarter.
    const bool complete = mission.nCurrent >= mission.nTarget;
    Show(m_Mision.objComplete, complete);
    ShowOf(m_Mision.sprGuage, !complete);
}

void LobbyManager::OnMissionDaily(const pktMissionDaily& pkt) {
    // Only stored; the display changes when tryUpdateDailyMission is next called. A second packet
    // before that replaces the first.
    m_pktDailyMission = pkt;
}

// --- ranker live label ---

void LobbyManager::UpdateRankerLive() {
    const DataManager& data = *DataManager::instance();
    if (data.IS_GUEST) return;
    // Both rows are read below by index, so fewer than two leave the label as it was.
    if (data.pRankerLives.size() < 2) {
        engine::LogWarning("# Ranker live : the login brought no ranker rows");
        return;
    }
    const pktRankLive& one = data.pRankerLives[0];
    const pktRankLive& two = data.pRankerLives[1];
    // The markup strikes through a figure whose validity check in DataManager holds.
    const auto mark = [](bool valid, const std::string& text) {
        return valid ? "[s]" + text + "[/s]" : text;
    };
    // The first row's score is held in hundredths, so 1234 reads "12.34"; the second row's score
    // is shown as a whole number.
    SetText(m_Ranker.labelLive,
            fmt::format("{0}({1}) {2}({3}) ",
                        mark(data.ValidMyRankerScore(1), fmt::format("{:.2f}", one.nScore / 100.0)),
                        mark(data.ValidMyRankerStage(1), NumberText::N0(one.nStageCnt)),
                        mark(data.ValidMyRankerScore(2), NumberText::N0(two.nScore)),
                        mark(data.ValidMyRankerStage(2), NumberText::N0(two.nStageCnt))));
    if (one.nScore >= kRankerPulseScore)
        if (auto* pulse = m_Ranker.twLive.Get()) {
            // Rewound first, so a pulse that has already run plays again on every update at or
            // above the limit.
            pulse->ResetToBeginning();
            pulse->PlayForward();
        }
}

bool LobbyManager::ResetRankerData(int kind) {
    DataManager& data = *DataManager::instance();
    // Kinds count from one and rows from zero: kind 2 is row 1. The check keeps the index below
    // inside the list.
    if (kind < 1 || kind > 2 || data.pRankerLives.size() < static_cast<std::size_t>(kind)) {
        engine::LogWarning(fmt::format("# Ranker reset : no ranker row of kind {0}", kind));
        return false;
    }
    pktRankLive& live = data.pRankerLives[static_cast<std::size_t>(kind - 1)];
    // Zeroed and redrawn before the server is asked, and not restored if it refuses. The true
    // returned means that the local row was reset, not that the server agreed.
    live.nScore = 0;
    live.nStageCnt = 0;
    UpdateRankerLive();
    // The answer changes nothing here.
    WebSocketManager::instance()->Request_RankerReset(kind, [](bool) {});
    return true;
}

void LobbyManager::JobRankerLive() {
    DataManager& data = *DataManager::instance();
    // Guards the direct indexing of rows 0 and 1 in the rest of the method.
    if (!data.IS_CASH_USER() || data.pRankerLives.size() < 2) return;
    if (data.IsChekRankerAutoReset()) {
        bool reset = false;
        // A raw score of 99 is reset, 100 is not. The call stands left of the || so that it runs
        // whatever the flag holds; turned round in the next line, a reset of the first row would
        // suppress that of the second.
        if (data.pRankerLives[0].nScore < kRankerResetScore) reset = ResetRankerData(1) || reset;
        if (data.pRankerLives[1].nScore < 0) reset = ResetRankerData(2) || reset;
        // ResetRankerData has already redrawn the label when it succeeded.
        if (!reset) UpdateRankerLive();
        Show(m_Ranker.objAutoResetMark, reset);
    } else {
        UpdateRankerLive();
        Show(m_Ranker.objAutoResetMark, false);
    }
    // Tested after the resets on purpose of order: a row reset just above has a stage count of
    // zero, so it cannot stop the auto bet in the same pass.
    if (data.IsChekRankerAutoStop() && data.ValidMyRankerScore(1) && data.ValidMyRankerScore(2) &&
        data.pRankerLives[0].nStageCnt >= kRankerStageFull &&
        data.pRankerLives[1].nStageCnt >= kRankerStageFull)
        if (auto* toggle = tgAutoBet.Get()) toggle->Set(false);
}

// --- back key and items ---

bool LobbyManager::DoEscape() {
    // Closes one panel per key press, the first open one in this order, and returns true when the
    // key was used.
    for (PanelSlot* panel :
         {&m_MorePanel, &m_ChargeChipPanel, &m_GiftPanel, &m_RoomPanel, &m_LottoPanel, &m_RankerPanel,
          &m_RanksPanel, &m_ItemPanel, &m_MatePanel, &m_Admin.m_AdminPanel,
          // The event boards too, so the back key never counts towards quitting over them.
          &m_EventRanksPanel,
          // And the friends window, for the same reason.
          &m_FriendPanel,
          // And the TON exchange, which the chip button opens in place of the chip charge.
          &m_ExchangeTonPanel}) {
        // A panel already on its way out is passed over, so a quick second press reaches the next
        // open panel.
        if (!panel->IsOpen() || m_PanelStack.IsClosing(panel)) continue;
        ClosePanel(*panel);
        return true;
    }
    // Under the panels, the chat's shout board and emoticon picker close the same way.
    if (ChatWindow* chat = m_ChatWindow.Get(); chat && chat->CloseOverlay()) return true;
    // Nothing was open, so the key is left to the caller.
    return false;
}

// Builds a temporary item that carries only its number, which is what the usability check is asked
// about, and enables the dice log button by the answer.
void LobbyManager::RefreshItems() {
    pktItem history;
    history.nItemNo = kHistoryItem;
    if (auto* button = m_DiceLog.tgBtn.Get())
        button->isEnabled = DataManager::instance()->IsItemUsable(history);
}
