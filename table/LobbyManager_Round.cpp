// LobbyManager, the round: the phase the table is in, the bet countdown and its bell, the dice
// presentation in timed steps, the winning blocks, the history strip, the player's result with
// its prize chips, and the round's big wins.
//
// Results. The server sends "UserResult" around the dice broadcast. A result belongs to the round
// of the last "BroadTimeDice" and is applied with that round's snapshot (its bet total, dice and
// event block) once the presentation of that round, or of a later one, has shown the winners.
// Waiting results are applied in arrival order, each with its own chip-in. The balance goes into
// the player data record when the result is applied, unless a bet answer arrived after the result
// (the chip sequence moved on); the top bar's counter follows when the chip-in lands.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "foundation/CoroutineUtils.h"
#include "foundation/DataManager.h"
#include "foundation/NoticePanel.h"
#include "foundation/NumberText.h"
#include "foundation/SoundManager.h"
#include "foundation/TableManager.h"
#include "platform/core/Log.h"
#include "platform/device/Vibration.h"
#include "platform/res/Resources.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Widget.h"
#include "table/Block.h"
#include "table/ChatWindow.h"
#include "table/ChipSplit.h"
#include "table/DealerControl.h"
#include "table/DiceLog.h"
#include "table/DicePanel.h"
#include "table/LobbyManager.h"
#include "table/TableJackpotPopup.h"

namespace {

using engine::GameObject;

// Bet start.
constexpr double kUserPhaseDelay = 1.0;
// The first auto bet waits a random time up to this, and each block that StageBetInit accepts
// moves the next one 0.05 seconds further. From 0.7, a tenth accepted block would start at 1.15.
constexpr double kStartDelayMax = 0.7;
constexpr float kAutoBetStagger = 0.05f;
// Countdown.
constexpr double kEpilogueBelow = 1.0;
// Above kEpilogueBelow, so a normal countdown rings the bell about two seconds before betting
// closes.
constexpr double kBellBelow = 3.0;
// Dice presentation.
constexpr double kThrowDelay = 0.2;
// Used three times after the 0.2 second throw delay: the event marker comes at about 1.2 seconds,
// the winners at 2.2, and the results are released at 3.2.
constexpr double kStepSeconds = 1.0;
// Counted from the end of the presentation, so the chips are swept about 5.2 seconds after the
// dice message.
constexpr double kSweepDelay = 2.0;
// Prize chips.
constexpr double kChipDropGap = 0.1;
// Gives the player time to read the full stack before it flies to the counter.
constexpr double kChipStackHold = 1.2;
// Big wins.
constexpr double kJackpotDelay = 3.0;
// The three highest wins of a list reach the pop-up from ten times the table's largest chip, the
// rows after them from a hundred times.
constexpr std::size_t kJackpotLowRows = 3;
// A result of ten times the bet or more is a big win; thirty times plays the big sound.
constexpr double kWinRatio = 10.0;
// Only the choice of sound depends on this; the dealer's "Result_W" animation is the same from ten
// times up.
constexpr double kBigWinRatio = 30.0;

constexpr const char* kTripleColor = "00F8EC";
constexpr const char* kEmptyDigit = "digital_Num_Empty";

DataManager& Data() {
    return *DataManager::instance();
}

void PlaySound(eSound id) {
    SoundManager::instance()->PlayEffect(id);
}

void SetActive(const engine::Handle<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Handle<engine::ui::Label>& label, std::string text) {
    if (engine::ui::Label* l = label.Get()) l->SetText(std::move(text));
}

// "HH:mm:ss" of the local time.
std::string LocalClockText(const engine::Clock& clock) {
    // LocalNow is already shifted to local time, so it is read with gmtime_r; localtime_r would
    // add the zone offset a second time.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(clock.LocalNow());
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return fmt::format("{:02}:{:02}:{:02}", parts.tm_hour, parts.tm_min, parts.tm_sec);
}

// Places an object at a world position.
void PlaceAtWorld(GameObject& object, const glm::vec3& world) {
    // The position is turned into the parent's units, so the object has to hang under its final
    // parent before this is called.
    object.transform.localPosition = engine::ui::WorldToLocal(world, object.parent());
}

int DecimalDigits(std::int64_t value) {
    // Starts at 1 so that 0 counts as one digit; 999 gives 3 and 1000 gives 4. The sign is not
    // counted.
    int digits = 1;
    for (std::int64_t v = value < 0 ? -value : value; v >= 10; v /= 10)
        ++digits;
    return digits;
}

// The room's largest chip and its digit count; none while no room is chosen.
std::optional<pktRoomInfo> CurrentRoom() {
    try {
        // Returns a copy, which stays valid across a coroutine's waits. An id without a room
        // throws out_of_range, and that becomes none here.
        return Data().pROOM().pInfo;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

template <class T> engine::Handle<T> ComponentAt(GameObject& root, std::string_view path) {
    // A path that leads nowhere gives an empty handle, so a HUD lacking some parts can still be
    // bound; the users test the handle before each access.
    GameObject* object = root.Find(path);
    return object ? engine::Handle<T>(object->GetComponent<T>()) : engine::Handle<T>();
}

} // namespace

// --- scene ---

void LobbyManager::BindRoundHud(GameObject& hud) {
    m_BetTimer.objWait = hud.Find("Wait");
    m_BetTimer.objBetTime = hud.Find("BetTime");
    m_BetTimer.sprTimes.clear();
    // Digits are collected until the first missing number. Digit_0 is the units place, because
    // SetTimeDigits fills the list from the lowest digit up.
    for (int i = 0;; ++i) {
        auto digit = ComponentAt<engine::ui::Sprite>(hud, fmt::format("BetTime/Digit_{0}", i));
        if (!digit) break;
        m_BetTimer.sprTimes.push_back(digit);
    }
    m_Double.objBlock = hud.Find("Double/Block");
    m_Double.objNotice = hud.Find("Double/Notice");
    m_Double.objFx = hud.Find("Double/Fx");
    m_DiceLog.objLog = hud.Find("DiceLog");
    m_DiceLog.gridDiceLog = ComponentAt<engine::ui::Grid>(hud, "DiceLog/Rows");
    m_UserPrize.objRoot = hud.Find("Prize");
    m_UserPrize.twPos = ComponentAt<engine::ui::TweenPosition>(hud, "Prize");
    m_UserPrize.twScale = ComponentAt<engine::ui::TweenScale>(hud, "Prize");
    m_UserPrize.gridChip = ComponentAt<engine::ui::Grid>(hud, "Prize/Chips");
    m_UserPrize.labelChip = ComponentAt<engine::ui::Label>(hud, "Prize/Amount");
    m_UserPrize.pfChip = kPrizeChipTemplate;
    // The pool hangs its chips under the grid, so without a grid there is no pool. coChipInPrize
    // checks for that and just updates the counter.
    if (engine::ui::Grid* grid = m_UserPrize.gridChip.Get())
        m_UserPrize.m_poolChip =
            std::make_unique<GameObjectPool>(m_UserPrize.pfChip, kPrizePoolChips, &grid->gameObject());
}

void LobbyManager::SetPrizeFlightTarget() {
    GameObject* root = m_UserPrize.objRoot.Get();
    engine::ui::TweenPosition* tween = m_UserPrize.twPos.Get();
    engine::ui::Label* counter = m_Top.labelMyChip.Get();
    if (!root || !tween || !counter) return;
    // The tween moves the stack in its parent's units; the target is the counter's place, a
    // little to its left, seen from there.
    const glm::vec3 target = counter->gameObject().WorldPosition() - glm::vec3(kPrizeTargetLeft, 0.0f, 0.0f);
    // The flight's end is measured by moving the stack there for a moment and reading its local
    // position, then putting it back. The current place becomes the flight's start, so call this
    // while the stack is at rest.
    const glm::vec3 keep = root->transform.localPosition;
    PlaceAtWorld(*root, target);
    tween->from = keep;
    tween->to = root->transform.localPosition;
    root->transform.localPosition = keep;
}

// Clears what belongs to a single table. Results still in m_queuePendingResult are left alone,
// since PumpResults releases them by round number.
void LobbyManager::ResetRoundView() {
    SetActive(m_Double.objBlock, false);
    SetActive(m_Double.objNotice, false);
    SetActive(m_Double.objFx, false);
    m_queueBalance.clear();
    m_bDoubleChance = false;
    // What a presentation or a chip-in cut short by leaving the last table left on show; a throw
    // still under way (a reconnect re-enters without leaving) is stopped unjudged with the tray.
    if (DicePanel* tray = m_DicePanel.Get()) tray->Close();
    // With a chip-in still running, as after a reconnect without leaving, the stack is kept;
    // coChipInPrize hides it itself at the end.
    if (!m_bChipInPlaying) {
        SetActive(m_UserPrize.objRoot, false);
        if (m_UserPrize.m_poolChip) m_UserPrize.m_poolChip->ClearAllInstance();
    }
    if (engine::ui::Grid* grid = m_DiceLog.gridDiceLog.Get())
        for (GameObject* row : grid->gameObject().children()) {
            // Out of the layout at once; the object goes at the end of the frame.
            row->SetActive(false);
            world().Destroy(row);
        }
}

// --- bet start and countdown ---

void LobbyManager::OnChangeState_Bet(const pktBroadPlayBet& pkt) {
    // Both numbers are captured by the delayed opening below. Raising m_nBetStartSeq also voids a
    // sweep still due from the last round, which would otherwise clear the new chips.
    const int nRoomSeq = m_nRoomSeq;
    const int nBetStartSeq = ++m_nBetStartSeq;
    DataManager& data = Data();

    m_eStatus = PlayStatusType::S_Bet_Prolog;
    SetActive(objWaitPanel, false);
    SetActive(m_BetTimer.objWait, false);
    SetText(labelTotalBet, NumberText::N0(0));
    // The last round's stake can be cleared here because OnChangeState_Dice has copied it into the
    // round's snapshot.
    data.MY_BET_CHIP = 0;
    SetText(labelMyBet, NumberText::N0(0));
    m_bShowPrize = false;

    if (!data.IS_GUEST) {
        // A balance that cannot cover the sum stops auto bet altogether instead of placing part of
        // it: two blocks of 500 with 900 chips switch it off. This has to come before bAuto is
        // read below.
        std::int64_t nAutoSum = 0;
        for (const auto& [nNo, block] : m_mapBlock)
            nAutoSum += block->m_nAutoBet;
        engine::ui::Toggle* autoBet = tgAutoBet.Get();
        // Switching the toggle off runs its change handler, which forgets the auto bets.
        if (autoBet && data.pAsset.nChip < nAutoSum) autoBet->Set(false);
    }

    SetActive(m_Double.objBlock, false);
    SetActive(m_Double.objNotice, false);
    SetActive(m_Double.objFx, false);

    auto fDelay = static_cast<float>(world().random().Range(0.0, kStartDelayMax));
    const bool bAuto = tgAutoBet && tgAutoBet->value();
    // A block that returns false takes no slot in the stagger, so there are no gaps between the
    // bets that are placed.
    for (const auto& [nNo, block] : m_mapBlock)
        if (block->StageBetInit(bAuto, fDelay)) fDelay += kAutoBetStagger;

    if (engine::ui::TweenAlpha* clean = twBlockClean.Get()) clean->ResetToBeginning();
    // Set before the one second prologue, so that second is taken out of the player's betting
    // time.
    DT_BET_DEADLINE = world().clock().time() + pkt.nSecondToBet;
    SetText(m_Top.labelUserCnt, fmt::format("{0}/{1}", pkt.nUserCnt, pkt.nTotalUserCnt));
    if (DealerControl* dealer = m_DealerControl.Get()) dealer->Bet();

    // Betting opens for taps a second later, unless the table, the round or the phase moved on
    // meanwhile (a short bet time or an early dice message must not reopen betting).
    CoroutineUtils::DelaySecondsRoutine(
        WeakCall(this,
                 [nRoomSeq, nBetStartSeq](LobbyManager* self) {
                     if (self->m_nRoomSeq != nRoomSeq || self->m_nBetStartSeq != nBetStartSeq ||
                         self->m_eStatus != PlayStatusType::S_Bet_Prolog || !CommonManager::IS_LOBBY_SCENE())
                         return;
                     self->m_eStatus = PlayStatusType::S_Bet_User;
                     SetActive(self->m_BetTimer.objBetTime, true);
                     PlaySound(eSound::BET_START);
                     // Draws the digits in the same step that shows them; otherwise the last
                     // round's digits would stand until the next Update.
                     self->StepBetTimer();
                 }),
        kUserPhaseDelay);
}

void LobbyManager::Update() {
    if (m_eStatus == PlayStatusType::S_Bet_User) StepBetTimer();
    StepRemainTimes();
    // Asked every frame besides the direct calls, so a result whose round has been released is
    // picked up whatever event came last.
    PumpResults();
    StepAdminClick(static_cast<float>(world().clock().deltaTime()));
}

void LobbyManager::StepBetTimer() {
    // Computed anew from the deadline each frame, so slow frames cannot make the countdown drift.
    const double fLeft = DT_BET_DEADLINE - world().clock().time();
    // Betting closes a full second before the deadline: 1.2 seconds left still shows 1, and 0.9
    // ends the phase. The new phase stops Update from coming back here, so the end sound plays
    // once.
    if (fLeft < kEpilogueBelow) {
        PlaySound(eSound::BET_END);
        SetActive(objDropSpotLight, true);
        m_bBellAni = false;
        m_eStatus = PlayStatusType::S_Bet_Epilogue;
        SetTimeDigits(m_BetTimer.sprTimes, 0);
        return;
    }
    // The flag lets the bell ring once per countdown and is cleared when the countdown ends. An
    // entry with less than a second left goes straight to the end without a bell.
    if (fLeft < kBellBelow && !m_bBellAni) {
        if (DealerControl* dealer = m_DealerControl.Get()) dealer->Bell();
        m_bBellAni = true;
    }
    SetTimeDigits(m_BetTimer.sprTimes, static_cast<int>(std::trunc(fLeft)));
}

// Fills the sprites from the units up and leaves leading places blank. For 12 they get 2, then 1,
// then the empty sprite; for 10 the first still shows 0 because n is not yet used up. Zero blanks
// them all.
void LobbyManager::SetTimeDigits(const std::vector<SpriteRef>& sprites, int n) {
    for (const SpriteRef& ref : sprites) {
        if (engine::ui::Sprite* sprite = ref.Get())
            sprite->SetSpriteName(n <= 0 ? std::string(kEmptyDigit) : fmt::format("digital_Num_{0}", n % 10));
        n /= 10;
    }
}

void LobbyManager::StepRemainTimes() {
    const DataManager& data = Data();
    const auto now = world().clock().LocalNow();
    auto show = [&](const LabelRef& label, const std::optional<DataManager::LocalTime>& due) {
        if (!due) return;
        SetText(label, RemainTimeText(std::chrono::duration<double>(*due - now).count()));
    };
    // Each counter stands still during its own show.
    if (m_eStatus != PlayStatusType::S_Lotto) show(m_Lotto.labelRemainTime, data.DT_LOTTO_ANNOUNCE);
    if (m_eStatus != PlayStatusType::S_Ranking) show(m_Ranker.labelRemainTime, data.DT_RANKER_ANNOUNCE);
}

std::string LobbyManager::RemainTimeText(double fSeconds) {
    // Written as a negated test so that a value that is not a number also ends in "Now", as do
    // zero and times already past.
    if (!(fSeconds > 0)) return "Now";
    const auto total = static_cast<std::int64_t>(std::floor(fSeconds));
    const std::int64_t hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    // 3725 seconds read "1:02:05" and 65 read "01:05"; the last fraction of a second shows "00:00"
    // before "Now" appears.
    if (hours > 0) return fmt::format("{0}:{1:02}:{2:02}", hours, minutes, seconds);
    return fmt::format("{0:02}:{1:02}", minutes, seconds);
}

// --- dice presentation ---

void LobbyManager::OnChangeState_Dice(const pktBroadPlayDice& pkt) {
    // Ends betting, freezes the round in a snapshot and starts the timed presentation. The
    // snapshot is needed because the result may be applied after the next bet start has cleared
    // the stakes.
    SetActive(m_BetTimer.objBetTime, false);
    SetActive(m_BetTimer.objWait, true);
    m_eStatus = PlayStatusType::S_Result;
    SetText(labelTotalBet, NumberText::N0(pkt.nTotalBet));

    // Null when the number matches no block of this table; the double chance is then off for the
    // view, while the number itself is kept.
    Block* eventBlock = FindBlock(pkt.nEventBlockNo);
    m_bDoubleChance = eventBlock != nullptr;
    m_nEventBlockNo = pkt.nEventBlockNo;
    if (DealerControl* dealer = m_DealerControl.Get()) dealer->Dice(m_bDoubleChance);

    cRoundShot shot;
    // Numbers only go up, and a result waits until m_nReleasedRound has reached the number of its
    // round.
    shot.nRound = ++m_nRoundSeq;
    shot.nRoomSeq = m_nRoomSeq;
    shot.fMyBet = Data().MY_BET_CHIP;
    // Bounded by both sizes, so a message with too few or too many dice cannot read or write past
    // an array.
    std::copy_n(pkt.nDices.begin(), std::min(pkt.nDices.size(), shot.nDices.size()), shot.nDices.begin());
    shot.nEventBlockNo = pkt.nEventBlockNo;
    shot.bEventHere = m_bDoubleChance;
    // Taken now, as the block's own stake may be cleared by the time ApplyResult decides between
    // the plain and the highlighted event text.
    shot.nEventMyBet = eventBlock ? eventBlock->m_nMyBet : 0;
    m_RoundShot = shot;

    // A presentation still running from a dice message that came early is cut short; its round
    // is released by this one's.
    if (m_coPlayDice.IsValid() && !m_coPlayDice.IsDone()) StopCoroutine(m_coPlayDice);
    m_coPlayDice = StartCoroutine(coPlayDice(pkt));
}

// The message is taken by value: the coroutine goes on for seconds after the caller's reference
// has ended.
engine::Routine LobbyManager::coPlayDice(pktBroadPlayDice pkt) {
    const int nRoomSeq = m_nRoomSeq;
    const int nBetStartSeq = m_nBetStartSeq;
    const int nRound = m_nRoundSeq;
    co_await engine::Seconds{kThrowDelay};

    // From here on m_nDices are the dice on show, which the history strip uses and which
    // OnUserResult falls back on.
    m_nDices = m_RoundShot.nDices;
    if (DicePanel* tray = m_DicePanel.Get()) tray->StartDice(m_nDices, pkt.szDiceRand, pkt.nEventBlockNo > 0);
    SetActive(objDiceRender, true);
    PlaySound(eSound::DICE_DROP);
    co_await engine::Seconds{kStepSeconds};

    // The marker is moved before it is switched on, so it does not flash at its former place.
    if (m_bDoubleChance)
        if (Block* block = FindBlock(m_nEventBlockNo))
            if (GameObject* marker = m_Double.objBlock.Get()) {
                PlaceAtWorld(*marker, block->GetCenterPos());
                marker->SetActive(true);
            }
    co_await engine::Seconds{kStepSeconds};

    // The winners are lit a second after the marker and a second before the results are released,
    // so the prize does not give the outcome away.
    ShowAnswer(pkt.blocks);
    co_await engine::Seconds{kStepSeconds};

    UpdateDiceLog();
    if (DicePanel* tray = m_DicePanel.Get()) tray->Close();
    SetActive(objDiceRender, false);
    SetActive(objDropSpotLight, false);
    // The sweep belongs to this round: a table change or a new bet start before it is due
    // leaves the new round's chips alone.
    CoroutineUtils::DelaySecondsRoutine(WeakCall(this,
                                                 [nRoomSeq, nBetStartSeq](LobbyManager* self) {
                                                     if (self->m_nRoomSeq != nRoomSeq ||
                                                         self->m_nBetStartSeq != nBetStartSeq ||
                                                         !CommonManager::IS_LOBBY_SCENE())
                                                         return;
                                                     self->SweepTable();
                                                 }),
                                        kSweepDelay);
    m_bShowPrize = true;
    // Taken as a maximum so the released number cannot fall. Releasing round 7 also frees results
    // of round 6 whose own presentation was cut short.
    m_nReleasedRound = std::max(m_nReleasedRound, nRound);
    PumpResults();
}

void LobbyManager::ShowAnswer(const std::vector<int>& blocks) {
    // All blocks are switched off first, so winners of the previous round do not stay lit beside
    // the new ones.
    for (const auto& [nNo, block] : m_mapBlock)
        block->Answer(false);
    pktItem balanceItem;
    balanceItem.nItemNo = kBalanceItemNo;
    const bool bTurnDealer = Data().IsItemUsable(balanceItem);
    for (int nNo : blocks) {
        Block* block = FindBlock(nNo);
        if (!block) continue;
        block->Answer(true);
        if (nNo != 11 && nNo != 12) continue;
        // Blocks 11 and 12 pull in opposite directions, and the dealer turns by the sum of the
        // latest entries: 11, 12, 12 gives -1 + 1 + 1 = 1.
        m_queueBalance.push_back(nNo == 11 ? -1 : 1);
        // The oldest entries fall out, so the sum stays between -kBalanceQueue and kBalanceQueue.
        while (m_queueBalance.size() > kBalanceQueue)
            m_queueBalance.pop_front();
        // The queue is filled even while the item is not usable, so the turn is right from the
        // first round in which it is.
        if (bTurnDealer)
            if (DealerControl* dealer = m_DealerControl.Get()) {
                int nSum = 0;
                for (int v : m_queueBalance)
                    nSum += v;
                dealer->SetRotateBody(nSum);
            }
    }
}

void LobbyManager::UpdateDiceLog() {
    engine::ui::Grid* grid = m_DiceLog.gridDiceLog.Get();
    if (!grid) return;
    std::vector<GameObject*> rows;
    // Rows about to be destroyed may still be children in this frame; counting them would remove
    // too many of the visible ones.
    for (GameObject* row : grid->gameObject().children())
        if (!row->IsDestroying() && row->activeSelf()) rows.push_back(row);
    // Leaves one row fewer than kDiceLogRows, making room for the new one. With exactly
    // kDiceLogRows present just the first is removed, and with fewer none is.
    for (std::size_t i = 0; i + kDiceLogRows <= rows.size(); ++i) {
        rows[i]->SetActive(false);
        world().Destroy(rows[i]);
    }
    GameObject* row = engine::Resources::Instance().Instantiate(m_DiceLog.pfDiceLog, &grid->gameObject());
    if (DiceLog* log = row ? row->GetComponent<DiceLog>() : nullptr) log->SetDice(m_nDices, false);
    grid->Reposition();
}

void LobbyManager::SweepTable() {
    // The block counts stay while the mate panel is open; the fade and the clearing of the blocks
    // happen either way.
    if (!m_MatePanel.IsOpen()) HideBlockCount();
    if (engine::ui::TweenAlpha* clean = twBlockClean.Get()) clean->PlayForward();
    for (const auto& [nNo, block] : m_mapBlock)
        block->Clean();
}

// --- the player's result ---

void LobbyManager::OnUserResult(const pktUserResult& pkt) {
    // The result is stored with what was true on arrival: the round's snapshot, the chip sequence
    // and the revival flag. Any of these may change while it waits.
    cPendingResult result;
    result.pkt = pkt;
    result.shot = m_RoundShot;
    result.nMyChipSeq = m_nMyChipSeq;
    result.bRevival = Data().bRevival_Profit;
    // A round number of 0 means no dice have been seen at all; another visit's number means the
    // snapshot belongs to a table since left.
    if (result.shot.nRound == 0 || result.shot.nRoomSeq != m_nRoomSeq) {
        // No dice of this table visit yet (the table was entered after its round was thrown):
        // the result settles the stakes restored at the entry and is shown at once.
        result.shot = {};
        // The released number lets PumpResults take it without waiting for a presentation, though
        // results ahead of it and a running chip-in still come first.
        result.shot.nRound = m_nReleasedRound;
        result.shot.nRoomSeq = m_nRoomSeq;
        result.shot.fMyBet = Data().MY_BET_CHIP;
        result.shot.nDices = m_nDices;
    }
    // A dropped result is lost completely: its balance, prize chips, log line and ranker rows are
    // not applied.
    if (m_queuePendingResult.size() >= kMaxPendingResults) {
        engine::LogWarning("# UserResult : too many results waiting, the oldest is dropped");
        m_queuePendingResult.pop_front();
    }
    m_queuePendingResult.push_back(std::move(result));
    PumpResults();
}

void LobbyManager::PumpResults() {
    // One chip-in at a time: the next result waits for the stack to land.
    while (!m_queuePendingResult.empty() && !m_bChipInPlaying &&
           m_queuePendingResult.front().shot.nRound <= m_nReleasedRound) {
        const cPendingResult result = std::move(m_queuePendingResult.front());
        // Removed before it is applied, so a further PumpResults call reached on the way cannot
        // apply the same result again.
        m_queuePendingResult.pop_front();
        ApplyResult(result);
    }
}

std::string LobbyManager::BetLogText(const std::string& szTime, const std::array<int, 3>& nDices,
                                     std::int64_t nMyChip, double fMyBet, std::int64_t nPrizeChip) {
    // Three equal dice are each wrapped in the triple colour and closed with [-]; other throws are
    // written plainly.
    const bool bTriple = nDices[0] == nDices[1] && nDices[1] == nDices[2];
    const std::string szDice = bTriple ? fmt::format("[{3}]{0}[-], [{3}]{1}[-], [{3}]{2}[-]", nDices[0],
                                                     nDices[1], nDices[2], kTripleColor)
                                       : fmt::format("{0}, {1}, {2}", nDices[0], nDices[1], nDices[2]);
    return fmt::format("[{0}]  ({1}) : {2} ( {3} -> {4} )", szTime, szDice, NumberText::N0(nMyChip), fMyBet,
                       nPrizeChip);
}

void LobbyManager::ApplyResult(const cPendingResult& result) {
    DataManager& data = Data();
    const pktUserResult& pkt = result.pkt;
    const cRoundShot& shot = result.shot;
    // The balance is the server's at the time of the result; a bet answered after it is newer.
    if (result.nMyChipSeq == m_nMyChipSeq) data.pAsset.nChip = pkt.nMyChip;
    // Without a stake there is nothing to present: the counter is updated, and the log line,
    // mission and ranker steps are left out. It also keeps the division below from dividing by
    // zero.
    if (shot.fMyBet <= 0) {
        UpdateAsset();
        return;
    }

    // A prize of 5000 on a stake of 500 is 10 and plays "Result_W"; 15000 is 30 and takes the big
    // sound. A smaller prize that is not zero plays "Result_D", and none plays "Result_L".
    const double fRatio = pkt.nPrizeChip / shot.fMyBet;
    std::string szTrigger;
    if (fRatio >= kWinRatio) {
        if (result.bRevival && SoundManager::instance()->IS_JACKPOT_SOUND()) {
            PlaySound(fRatio >= kBigWinRatio ? eSound::MY_JACKPOT_BIG : eSound::MY_JACKPOT_SMALL);
            engine::Vibration::Vibrate();
        }
        szTrigger = "Result_W";
    } else {
        szTrigger = pkt.nPrizeChip != 0 ? "Result_D" : "Result_L";
    }
    if (DealerControl* dealer = m_DealerControl.Get()) dealer->PlayAni(szTrigger);

    // With a prize the counter is left to the chip-in, which updates it on landing; calling
    // UpdateAsset here as well could show the new balance before the chips arrive.
    if (pkt.nPrizeChip > 0)
        StartCoroutine(coChipInPrize(pkt.nPrizeChip, pkt.nMyChip));
    else
        UpdateAsset();

    std::string szLine =
        BetLogText(LocalClockText(world().clock()), shot.nDices, pkt.nMyChip, shot.fMyBet, pkt.nPrizeChip);
    if (shot.bEventHere) {
        const std::string szExp = TableManager::instance()->GetTbBlockExp(shot.nEventBlockNo);
        // Without a stake on the event block its name is added plainly; with one it is coloured,
        // and the effect and notice are shown over the block.
        if (shot.nEventMyBet <= 0) {
            szLine += fmt::format(" [{0}]", szExp);
        } else {
            szLine += fmt::format(" [[{1}]{0}[-]]", szExp, kTripleColor);
            if (Block* block = FindBlock(shot.nEventBlockNo))
                if (GameObject* fx = m_Double.objFx.Get()) PlaceAtWorld(*fx, block->GetCenterPos());
            SetActive(m_Double.objFx, true);
            SetActive(m_Double.objNotice, true);
        }
    }
    if (ChatWindow* chat = m_ChatWindow.Get())
        if (engine::ui::TextList* list = chat->tlBet.Get()) list->Add(szLine);

    // Shows a mission update that OnMissionDaily stored while the round was running.
    tryUpdateDailyMission();
    // Stored before JobRankerLive runs, since that works on these rows and may set them back to
    // zero.
    data.pRankerLives = pkt.pRankLives;
    JobRankerLive();
    data.CheckJackpotRank(pkt.nPrizeChip);
}

// Builds the prize as a stack of chips, drops them one by one, flies the stack to the counter and
// then lets the next result through. The flag set here holds back both the counter and the queue
// until the landing.
engine::Routine LobbyManager::coChipInPrize(double fPrizeChip, double /*fMyChip*/) {
    GameObject* root = m_UserPrize.objRoot.Get();
    engine::ui::Grid* grid = m_UserPrize.gridChip.Get();
    GameObjectPool* pool = m_UserPrize.m_poolChip.get();
    // Without its objects the stack cannot fly; the counter follows the record at once.
    if (!root || !grid || !pool) {
        UpdateAsset();
        co_return;
    }
    m_bChipInPlaying = true;
    pool->ClearAllInstance();
    // Both tweens are rewound before the root is shown; after the last flight the stack would
    // otherwise appear at the counter.
    if (auto* tween = m_UserPrize.twPos.Get()) tween->ResetToBeginning();
    if (auto* tween = m_UserPrize.twScale.Get()) tween->ResetToBeginning();
    root->SetActive(true);
    const auto nPrize = static_cast<std::int64_t>(fPrizeChip);
    SetText(m_UserPrize.labelChip, NumberText::N0(nPrize));

    const std::optional<pktRoomInfo> room = CurrentRoom();
    // Without a room the split is made with a length of 1, so a prize can still be shown.
    const int nMaxChipLen = room ? room->nMaxChipLen() : 1;
    // The chip's value becomes its object name, from which the sprite name is built below: "1000"
    // turns into "Chip_1000".
    for (std::int64_t value : ChipSplit::Chips(nPrize, nMaxChipLen, kMaxPrizeChips))
        if (GameObject* chip = pool->GetNextObject()) chip->SetName(fmt::format("{0}", value));
    grid->Reposition();
    // Kept as handles because the loop below waits between chips, and one may be destroyed
    // meanwhile; it is then skipped.
    std::vector<engine::Handle<GameObject>> chips;
    for (GameObject* chip : grid->GetChildList())
        chips.emplace_back(chip);
    // Hidden together after the grid has placed them, then shown singly, so the stack grows chip
    // by chip.
    for (const auto& chip : chips)
        chip->SetActive(false);

    for (std::size_t k = 0; k < chips.size(); ++k) {
        GameObject* chip = chips[k].Get();
        if (!chip) continue;
        const float fK = static_cast<float>(k);
        if (auto* tween = chip->GetComponent<engine::ui::TweenPosition>())
            tween->to = {0.0f, fK * kPrizeChipStep, 0.0f};
        if (auto* sprite = chip->GetComponent<engine::ui::Sprite>()) {
            sprite->depth = static_cast<int>(k) + kPrizeChipDepth;
            sprite->SetSpriteName("Chip_" + chip->name());
        }
        chip->SetActive(true);
        if (auto* tween = chip->GetComponent<engine::ui::TweenPosition>()) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
        if (auto* tween = chip->GetComponent<engine::ui::TweenAlpha>()) {
            tween->ResetToBeginning();
            tween->PlayForward();
        }
        PlaySound(eSound::CHIP_DROP);
        // Ten chips take about a second to drop, so with the hold of 1.2 the flight starts about
        // 2.2 seconds after the first one.
        co_await engine::Seconds{kChipDropGap};
    }
    co_await engine::Seconds{kChipStackHold};

    PlaySound(eSound::CHIP_FLY);
    // Stays 0 when there is no position tween, and the landing then follows without a flight.
    double fFlight = 0;
    if (auto* tween = m_UserPrize.twPos.Get()) {
        // The path is the one SetPrizeFlightTarget measured, from the resting place to just left
        // of the counter.
        tween->ResetToBeginning();
        tween->PlayForward();
        fFlight = tween->duration;
    }
    if (auto* tween = m_UserPrize.twScale.Get()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    co_await engine::Seconds{fFlight};

    PlaySound(eSound::CHIP_STATCK);
    SetActive(m_UserPrize.objRoot, false);
    // Cleared before the two calls below, which both look at it: UpdateAsset would leave the chip
    // counter alone and PumpResults would take nothing from the queue.
    m_bChipInPlaying = false;
    // The record already holds the newest balance (this result's, or a later bet answer's).
    UpdateAsset();
    PumpResults();
}

// --- big wins ---

void LobbyManager::OnJackpotList(const pktJackpotList& pkt) {
    // The list is copied into the delayed call and shown three seconds later, by which time the
    // presentation is nearly over. Leaving the table in between drops it.
    const int nRoomSeq = m_nRoomSeq;
    CoroutineUtils::DelaySecondsRoutine(WeakCall(this,
                                                 [nRoomSeq, pkt](LobbyManager* self) {
                                                     if (self->m_nRoomSeq == nRoomSeq)
                                                         self->ShowJackpotList(pkt);
                                                 }),
                                        kJackpotDelay);
}

std::vector<pktJackpot> LobbyManager::SortJackpots(std::vector<pktJackpot> rows) {
    // Highest prize first; equal prizes keep the order in which the server sent them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const pktJackpot& a, const pktJackpot& b) { return a.nPrizeChip > b.nPrizeChip; });
    return rows;
}

void LobbyManager::ShowJackpotList(const pktJackpotList& pkt) {
    const std::optional<pktRoomInfo> room = CurrentRoom();
    if (!room) {
        engine::LogWarning("# BroadJackpotList : no table is chosen, the big wins are not shown");
        return;
    }
    DataManager& data = Data();
    const std::int64_t nMaxChip = room->nMaxChip;
    // Sorted first because the row's index decides its threshold below.
    const std::vector<pktJackpot> rows = SortJackpots(pkt.pJackpots);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const pktJackpot& row = rows[i];
        const std::string szName = engine::ui::EscapeMarkup(row.szName);
        // With a largest chip of 1000 the first three rows need 10000 for the pop-up and the rest
        // 100000. Rows below that go to the notice board as one line.
        const std::int64_t nThreshold = nMaxChip * (i < kJackpotLowRows ? 10 : 100);
        if (row.nPrizeChip < nThreshold) {
            if (NoticePanel* board = m_NoticePanel.Get())
                board->AddBoard(fmt::format("[{0}] : {1}", szName, NumberText::N0(row.nPrizeChip)));
        } else {
            AddJackpot(row);
        }

        // Compared with the raw name; the escaped one would no longer match a nickname that
        // contains brackets.
        const bool bMine = row.szName == data.USER_NICKNAME;
        std::string szLine = fmt::format(
            "[{0}][{1}][-] [{2}]{3}[-] : [{4}]{5}[-] chip - {6}", bMine ? "FFFFFF" : "BBBBBB",
            LocalClockText(world().clock()), bMine ? "0EFF00" : "FFFFFF", szName,
            DecimalDigits(row.nPrizeChip) > DecimalDigits(nMaxChip) ? "FFE000" : "FFFFFF",
            NumberText::N0(row.nPrizeChip), TableManager::instance()->GetTbBlockExp(row.nBlockNo));
        // The event block number is read when the list is shown, so it is that of the latest dice
        // message. The first test keeps 0, no event, from matching.
        if (m_nEventBlockNo > 0 && row.nBlockNo == m_nEventBlockNo) szLine += " [FF00FF]Double[-]";
        if (ChatWindow* chat = m_ChatWindow.Get())
            if (engine::ui::TextList* list = chat->tlAll.Get()) list->Add(szLine);

        data.CheckJackpotRank(row.nPrizeChip);
    }
}

void LobbyManager::AddJackpot(const pktJackpot& row) {
    engine::Log(fmt::format("> AddJackpot : {0} {1}", row.szName, row.nPrizeChip));
    // The cast gives null when the slot is empty or holds another kind of panel, and the row then
    // goes to the queue.
    if (auto* popup = dynamic_cast<TableJackpotPopup*>(m_JackpotPanel.Get())) {
        popup->AddJackpot(row);
        return;
    }
    // Without the pop-up the rows are kept here.
    m_queueJackpotPopup.push_back(row);
    // Drops the oldest rows, so the queue cannot grow without bound while the pop-up is absent.
    while (m_queueJackpotPopup.size() > kMaxJackpotRows)
        m_queueJackpotPopup.pop_front();
}
