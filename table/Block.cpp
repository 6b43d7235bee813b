/*
 * Keeps a block's amounts and its picture in step while bets travel to the server and back. A tap
 * raises the requested amount m_nBetting at once, then coSendBet waits, flies a chip and hands the
 * bet to LobbyManager; confirmed amounts come in through SetMyBet and table totals through
 * UpdateBlockBet, which stacks or removes pooled chips. Room, round and bet sequence numbers taken
 * before the first wait decide whether a delayed send still goes out. A losing stack goes through
 * Clean, which slides and fades it, and BetClear ends that state before the chips are used again.
 * Awake has to come first, as it binds the children, builds the pool and reads the block number
 * from the object's name.
 */
#include "table/Block.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "foundation/CommonManager.h"
#include "foundation/CoroutineUtils.h"
#include "foundation/DataManager.h"
#include "foundation/NumberText.h"
#include "foundation/SoundManager.h"
#include "foundation/TableManager.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UISystem.h"
#include "table/ChipSplit.h"
#include "table/EffectManager.h"
#include "table/LobbyManager.h"

using engine::GameObject;
using engine::ui::WorldToLocal;

namespace {

constexpr double kStatusBarSeconds = 3;
// Block numbers of the pair faces and the triple faces; their pictures show two or three dice.
constexpr int kPairFirst = 41, kPairLast = 49;
constexpr int kTripleFirst = 51, kTripleLast = 59;

// The room the player sits at, or null before the room list has arrived.
const pktRoomInfo* CurrentRoom() {
    try {
        // An out_of_range from this lookup counts as having no room, so callers test for null and
        // need no handler of their own.
        const pktRoom& room = DataManager::instance()->pROOM();
        return room.pInfo ? &*room.pInfo : nullptr;
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

// Without a room the limit falls back to 1, so ChipSplit still receives a usable value.
int MaxChipLen() {
    const pktRoomInfo* room = CurrentRoom();
    return room ? room->nMaxChipLen() : 1;
}

// The text after the first '_' of an object name as a number ("Block_23" -> 23).
std::optional<int> NumberAfterUnderscore(const std::string& name) {
    const std::size_t cut = name.find('_');
    if (cut == std::string::npos) return std::nullopt;
    const std::size_t end = name.find('_', cut + 1);
    // A second underscore ends the number, so "Block_23_x" also gives 23. Without one, end is npos
    // and serves as the length, which takes the rest of the name.
    const std::string_view part =
        std::string_view(name).substr(cut + 1, end == std::string::npos ? end : end - cut - 1);
    int value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be a number: "Block_2a" stops before the end and "Block_" has nothing to
    // parse, so both give no value rather than a partial one.
    if (ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
    return value;
}

// A server amount carried as a double: truncated, and kept inside what the stack can count.
std::int64_t TruncatedAmount(double amount) {
    constexpr double kLimit = 1e15;
    // NaN and infinity become 0, and the clamp comes before the cast because converting a double
    // outside the int64 range is undefined. For example, 12.9 gives 12 and 4e18 gives
    // 1000000000000000.
    if (!std::isfinite(amount)) return 0;
    return static_cast<std::int64_t>(std::clamp(std::trunc(amount), -kLimit, kLimit));
}

// A reference that is already set wins over the lookup by path; a path that isn't found gives an
// empty handle, so users of these fields test them first.
template <class T> engine::Handle<T> Bind(engine::Handle<T> current, GameObject& root, const char* path) {
    if (current) return current;
    GameObject* found = root.Find(path);
    return found ? engine::Handle<T>(found->GetComponent<T>()) : engine::Handle<T>();
}

engine::Handle<GameObject> BindObject(engine::Handle<GameObject> current, GameObject& root,
                                      const char* path) {
    if (current) return current;
    return engine::Handle<GameObject>(root.Find(path));
}

} // namespace

// --- creation ---

engine::ComponentKind Block::Kind() {
    engine::ComponentKind kind = engine::ComponentKind::Of<Block>("Block").Field("pfChip", &Block::pfChip);
    // The setter runs long after this loop has ended, so i is captured by value; each of "pcEdge0"
    // to "pcEdge3" keeps its own corner index.
    for (std::size_t i = 0; i < 4; ++i)
        kind.Set<Block, glm::vec2>(fmt::format("pcEdge{0}", i),
                                   [i](Block& b, const glm::vec2& v) { b.pcEdge[i] = v; });
    return kind;
}

void Block::Awake() {
    GameObject& root = gameObject();
    // The block's own panel keeps its chips' depths (which grow with the stack) among its own
    // widgets; it draws in the layer of the panel the block stands in.
    if (auto* panel = root.GetComponent<engine::ui::Panel>())
        for (GameObject* up = root.parent(); up; up = up->parent())
            if (auto* outer = up->GetComponent<engine::ui::Panel>()) {
                // Only the nearest ancestor with a panel counts; the break keeps panels further up
                // from overwriting its depth.
                panel->depth = outer->depth;
                break;
            }
    objBetRoot = BindObject(objBetRoot, root, "MyBet");
    sprBetRoot = Bind(sprBetRoot, root, "MyBet/Pile");
    labelMyBet = Bind(labelMyBet, root, "MyBet/Amount");
    objAnswer = BindObject(objAnswer, root, "Answer");
    objWin = BindObject(objWin, root, "Win");
    sprShadow = Bind(sprShadow, root, "Stack/Shadow");
    twPosChip = Bind(twPosChip, root, "Stack");
    transCenter = BindObject(transCenter, root, "Center");
    gridBlockChip = Bind(gridBlockChip, root, "Stack/Chips");
    labelCount = Bind(labelCount, root, "Count");
    labelName = Bind(labelName, root, "Name");
    labelTimes = Bind(labelTimes, root, "Times");
    labelBlockBet = Bind(labelBlockBet, root, "Total");
    btnPlus = Bind(btnPlus, root, "Plus");

    // The callbacks below hold a handle instead of this and look the block up at each call, so an
    // event arriving after the block is gone does nothing.
    engine::Handle<Block> self(this);
    if (btnPlus)
        btnPlus->onClick.Add([self] {
            if (Block* b = self.Get()) b->OnClickPlus();
        });
    if (objBetRoot) {
        if (auto* trigger = objBetRoot->GetComponent<engine::ui::EventTrigger>()) {
            trigger->onPress.Add([self](const engine::ui::PointerEvent& e) {
                if (Block* b = self.Get()) b->OnPressDown(e.position);
            });
            trigger->onRelease.Add([self](const engine::ui::PointerEvent& e) {
                if (Block* b = self.Get()) b->OnPressUp(e.position);
            });
            // The pile lies over the plus button: a tap on it (no drag) still bets.
            trigger->onClick.Add([self](const engine::ui::PointerEvent& e) {
                Block* b = self.Get();
                // This is the counterpart of the test in OnPressUp: a movement of exactly 70 units
                // still bets, anything longer withdraws, so one gesture doesn't do both.
                if (b && glm::length(e.position - e.pressPosition) <= kDragWithdraw) b->OnClickPlus();
            });
        }
    }

    GameObject* grid = gridBlockChip ? &gridBlockChip->gameObject() : &root;
    m_poolChip = std::make_unique<GameObjectPool>(pfChip, kPoolChips, grid);

    // A name without a number leaves m_nBlockNo at 0, and that is then the number used for table
    // lookups and sent with bets.
    if (std::optional<int> no = NumberAfterUnderscore(root.name()))
        m_nBlockNo = *no;
    else
        engine::LogWarning(fmt::format("# Block : no block number in the name \"{0}\"", root.name()));

    RefreshMyBet();
    // Read before any fade touches the sprite, because SetStackAlpha multiplies by this value;
    // reading it during a sweep would make the shadow permanently fainter.
    if (sprShadow) m_fShadowAlpha = sprShadow->alpha();
    // The pile's resting place, which Update adds the drag offset to and which OnPressUp and
    // ClearForEntry restore.
    if (objBetRoot) m_vMyChipOrigin = objBetRoot->transform.localPosition;
    m_vBlockChipOrigin = -WorldToLocal(glm::vec3(0.0f), grid);
    Answer(false);

    if (engine::ui::TweenPosition* tween = twPosChip.Get()) {
        tween->from = tween->gameObject().transform.localPosition;
        // Equal ends mean "not aimed yet". Start tests for exactly this and tries again if no
        // dealer position was found here.
        tween->to = tween->from;
        AimSweepAtDealer();
    }
    RefreshShadow();
    RefreshTotal();
}

void Block::AimSweepAtDealer() {
    engine::ui::TweenPosition* tween = twPosChip.Get();
    LobbyManager* lobby = LobbyManager::Find();
    GameObject* dealer = lobby ? lobby->transDelaerDummy.Get() : nullptr;
    // The target is converted into the space of the tween's parent, since the tween moves a
    // localPosition, which is relative to that parent.
    if (tween && dealer) tween->to = WorldToLocal(dealer->WorldPosition(), tween->gameObject().parent());
}

void Block::Start() {
    // The controller may bind its scene references after this block's creation step.
    if (twPosChip && twPosChip->to == twPosChip->from) AimSweepAtDealer();
    // The block table is loaded by the scene's one-time load, which may run after this block's
    // creation step; the captions wait for the first frame.
    TableManager& tables = *TableManager::instance();
    if (labelName) labelName->SetText(tables.GetTbBlockExp(m_nBlockNo));
    if (labelTimes) labelTimes->SetText(fmt::format("x{0}", tables.GetTbBlockTimes(m_nBlockNo)));
    const bool pair = m_nBlockNo >= kPairFirst && m_nBlockNo <= kPairLast;
    const bool triple = m_nBlockNo >= kTripleFirst && m_nBlockNo <= kTripleLast;
    // Block 42, a pair, shows dice 0 and 1, hides die 2 and shifts "Face" to x = 22; block 52, a
    // triple, shows all three with "Face" at 0. Other blocks keep their template picture.
    if (pair || triple) {
        const int face = tables.GetTbBlockValue(m_nBlockNo);
        for (int i = 0; i < 3; ++i) {
            GameObject* die = gameObject().Find(fmt::format("Face/Dice_{0}", i));
            if (!die) continue;
            die->SetActive(triple || i < 2);
            if (auto* sprite = die->GetComponent<engine::ui::Sprite>())
                sprite->SetSpriteName(fmt::format("Dice_{0}", face));
        }
        // Two dice stand centred where three would.
        if (GameObject* face2 = gameObject().Find("Face"))
            face2->transform.localPosition.x = pair ? 22.0f : 0.0f;
    }
}

// --- per frame ---

void Block::Update() {
    if (m_bDragging && objBetRoot) {
        engine::ui::UISystem* ui = engine::ui::UISystem::Find(world());
        // Without a UI system the pointer counts as not having moved, so the pile stays at its
        // origin.
        const glm::vec2 pointer = ui ? ui->pointerPosition() : glm::vec2(m_vPosDown);
        const glm::vec2 moved = pointer - glm::vec2(m_vPosDown);
        objBetRoot->transform.localPosition = m_vMyChipOrigin + glm::vec3(moved, 0.0f);
        // The pile fades as the drag nears the withdrawal distance: 35 units give alpha 0.5, and
        // from 63 units on the floor of 0.1 keeps it visible.
        if (sprBetRoot)
            sprBetRoot->SetAlpha(std::max(1.0f - glm::length(moved) / kDragWithdraw, kDragMinAlpha));
    }
    if (objAnswer && objAnswer->activeSelf()) {
        // A finished edge hands over to the next: its end corner becomes the new start, and the
        // modulo leads from corner 3 back to 0. The initial factor of 1.2 makes the first frame
        // load an edge before anything is interpolated.
        if (m_fEdgeFactor > 1.0f) {
            m_vEdgeFrom = pcEdge[static_cast<std::size_t>(m_nEdgeIndex)];
            m_nEdgeIndex = (m_nEdgeIndex + 1) % static_cast<int>(pcEdge.size());
            m_vEdgeTo = pcEdge[static_cast<std::size_t>(m_nEdgeIndex)];
            m_fEdgeFactor = 0.0f;
        }
        // Scaled by frame time, so the pace doesn't depend on the frame rate: at 60 frames a
        // second the factor grows by about 0.083 and an edge takes about 12 frames.
        m_fEdgeFactor += static_cast<float>(world().clock().deltaTime()) * kEdgeSpeed;
        const glm::vec2 at = m_vEdgeFrom * (1.0f - m_fEdgeFactor) + m_vEdgeTo * m_fEdgeFactor;
        objAnswer->transform.localPosition = glm::vec3(at, 0.0f);
    }
    FadeSwept();
}

// --- the drag to withdraw ---

void Block::OnPressDown(glm::vec2 pointer) {
    LobbyManager* lobby = LobbyManager::Find();
    // A second press during a drag is ignored, so it can't move the starting point the drag is
    // measured from.
    if (m_bDragging || !lobby || lobby->m_eStatus != PlayStatusType::S_Bet_User) return;
    m_vPosDown = glm::vec3(pointer, 0.0f);
    m_bDragging = true;
}

void Block::OnPressUp(glm::vec2 pointer) {
    if (!m_bDragging) return;
    m_bDragging = false;
    // Once pressed in time, a long enough drag withdraws even if betting has closed meanwhile.
    if (glm::length(pointer - glm::vec2(m_vPosDown)) > kDragWithdraw) SendBetInit();
    // The pile returns to its place whether or not a withdrawal was sent; it is hidden later, when
    // the confirmed amount changes.
    if (objBetRoot) objBetRoot->transform.localPosition = m_vMyChipOrigin;
    if (sprBetRoot) sprBetRoot->SetAlpha(1.0f);
}

// --- betting ---

void Block::OnClickPlus() {
    LobbyManager* lobby = LobbyManager::Find();
    if (!lobby) return;
    DataManager& data = *DataManager::instance();
    const std::int64_t unit = lobby->m_nBetChipUnit;
    if (data.IS_GUEST || lobby->m_eStatus != PlayStatusType::S_Bet_User || unit <= 0) return;
    if (data.pAsset.nChip < unit) return;
    const pktRoomInfo* room = CurrentRoom();
    if (!room) return;
    // The limit is tested against the requested amount, which grows here before the server
    // answers, so quick taps add up. With a limit of 1000 and a unit of 100, a tap at 900 is
    // accepted and the next one shows the status bar.
    if (m_nBetting + unit <= room->nMaxBet) {
        m_nBetting += unit;
        StartCoroutine(coSendBet(unit, 0));
    } else {
        CommonManager::StatusBar(fmt::format("Limit {0}", room->nMaxBet), kStatusBarSeconds);
    }
}

engine::Routine Block::coSendBet(std::int64_t nAmount, double fDelay) {
    // The coroutine keeps a handle because the controller may go away during any of the waits
    // below; due looks it up afresh each time.
    engine::Handle<LobbyManager> lobby(LobbyManager::Find());
    if (!lobby) co_return;
    const int roomSeq = lobby->m_nRoomSeq;
    const int betSeq = lobby->m_nBetStartSeq;
    const int roundSeq = lobby->m_nRoundSeq;
    // A negative amount means withdrawal: it skips the chip flight and isn't counted in
    // m_nInFlight.
    const bool bet = nAmount > 0;
    // A bet is due at the table and in the round it was made for, until that round's dice have
    // come: the countdown's last second is the client's own, and the server still takes bets then.
    // A withdrawal goes out whatever the phase (the server decides).
    auto due = [&] {
        LobbyManager* l = lobby.Get();
        return l && l->m_nRoomSeq == roomSeq && l->m_nBetStartSeq == betSeq &&
               (!bet || l->m_nRoundSeq == roundSeq);
    };
    auto drop = [&] {
        engine::Log(fmt::format("> Bet dropped : block {0}, {1}", m_nBlockNo, nAmount));
        if (!bet) return;
        // The amount leaves m_nInFlight first, because OnBetRefused adds up what is still in
        // flight and would otherwise count the dropped bet again. If the table or the bet sequence
        // has changed, the requested amount belongs to a newer state and is left alone.
        m_nInFlight = std::max<std::int64_t>(m_nInFlight - nAmount, 0);
        if (LobbyManager* l = lobby.Get(); l && l->m_nRoomSeq == roomSeq && l->m_nBetStartSeq == betSeq)
            OnBetRefused(l->PendingBetOn(m_nBlockNo));
    };
    if (bet) m_nInFlight += nAmount;

    if (fDelay > 0)
        co_await engine::Seconds{fDelay};
    else
        co_await engine::NextFrame{};

    if (bet) {
        if (!due()) {
            drop();
            co_return;
        }
        // Computed after the delay, so the chip aims at the stack's height as it is now, including
        // chips that arrived while this bet waited.
        const glm::vec3 landing = LandingPos();
        EffectManager* effects = EffectManager::Find();
        GameObject* seat = lobby->transMyDummy.Get();
        if (effects && seat) {
            const GameObject* cloneRoot = effects->transCloneRoot.Get();
            // Both ends of the flight are expressed in the clone root's space, which is where the
            // effect chip moves.
            const glm::vec3 from = effects->PlaceIn(*seat, cloneRoot);
            const glm::vec3 to = WorldToLocal(landing, cloneRoot);
            co_await effects->coBetting(from, to, static_cast<double>(nAmount));
            // The flight takes time in which the round may move on, so the bet is checked again
            // before anything is sent.
            if (!due()) {
                drop();
                // The chip has landed on the block: it goes back to the seat, so a bet that is not
                // sent does not vanish without a sign.
                if (EffectManager* back = EffectManager::Find())
                    co_await back->coBetting(to, from, static_cast<double>(nAmount));
                co_return;
            }
        } else {
            // Without a flight to show, the bet still waits for a similar moment before it is
            // sent.
            co_await engine::Seconds{kFlightSeconds};
        }
    }
    if (!due()) {
        drop();
        co_return;
    }
    // The amount stops being in flight just before it is handed to the controller, whose pending
    // amount covers it from then on; keeping it in both would make OnBetRefused count it twice. No
    // wait lies between the last due check and this use of lobby, so the handle is still valid.
    if (bet) m_nInFlight = std::max<std::int64_t>(m_nInFlight - nAmount, 0);
    lobby->SendBlockBet(m_nBlockNo, nAmount);
}

glm::vec3 Block::LandingPos() const {
    // Above the stack's top chip, in world units.
    const GameObject* grid = gridBlockChip ? &gridBlockChip->gameObject() : &gameObject();
    // With 3 chips and a cell height of 4 the point lies at local y = 12, where the next chip
    // would be laid. The w of 1 below makes the matrix apply its translation too.
    const glm::vec3 top(0.0f, CellHeight() * static_cast<float>(m_nChipCnt), 0.0f);
    return glm::vec3(engine::ui::WorldMatrix(*grid) * glm::vec4(top, 1.0f));
}

bool Block::StageBetInit(bool bAuto, float fDelay) {
    // Sends of the last round still waiting are void now.
    StopAllCoroutines();
    // A stopped coroutine never reaches its own subtraction, so the counter is zeroed by hand; a
    // leftover would inflate later results of OnBetRefused.
    m_nInFlight = 0;
    BetClear();
    m_nEdgeIndex = 0;
    Answer(false);
    if (objBetRoot) objBetRoot->SetActive(false);
    if (engine::ui::TweenPosition* tween = twPosChip.Get()) {
        // A sweep still sliding would carry the new round's chips to the dealer.
        tween->SetEnabled(false);
        tween->PlayForward();
        // PlayForward sets the tween running again, as Clean relies on, so it has to be disabled a
        // second time before the reset.
        tween->SetEnabled(false);
        tween->ResetToBeginning();
    }

    LobbyManager* lobby = LobbyManager::Find();
    const std::int64_t unit = lobby ? lobby->m_nBetChipUnit : 0;
    if (!bAuto || m_nAutoBet <= 0) {
        m_nBetting = 0;
    } else if (DataManager::instance()->pAsset.nChip >= unit) {
        StartCoroutine(coSendBet(m_nAutoBet, fDelay));
        // The repeated amount counts as requested at once, so taps during the delay are measured
        // against the room limit with it included.
        m_nBetting = m_nAutoBet;
    }
    // Only the confirmed bet is forgotten here; m_nAutoBet survives, so the next round can repeat
    // it.
    m_nMyBet = 0;
    RefreshMyBet();
    return bAuto && m_nAutoBet > 0;
}

void Block::SendBetInit() {
    m_nBetting = 0;
    // Nothing is sent without a confirmed bet. The -1 stands for the whole bet, not for an amount
    // to subtract.
    if (m_nMyBet > 0) StartCoroutine(coSendBet(-1, 0));
}

void Block::CleanNow(bool bSend) {
    // Saved first because ClearForEntry zeroes m_nMyBet, and the withdrawal below depends on
    // whether there was a bet.
    const std::int64_t myBet = m_nMyBet;
    ClearForEntry();
    m_nAutoBet = 0;
    LobbyManager* lobby = LobbyManager::Find();
    // In S_Result the stakes are already being settled: leaving keeps them.
    const bool settling = lobby && lobby->m_eStatus == PlayStatusType::S_Result;
    if (myBet > 0 && bSend && !settling) {
        if (lobby)
            lobby->SendBlockBet(m_nBlockNo, -1);
        else
            WebSocketManager::instance()->Request_BettingBlock(m_nBlockNo, -1);
    }
}

void Block::ClearForEntry() {
    StopAllCoroutines();
    m_nInFlight = 0;
    BetClear();
    m_nBetting = 0;
    m_nMyBet = 0;
    m_bDragging = false;
    if (objBetRoot) objBetRoot->transform.localPosition = m_vMyChipOrigin;
    if (sprBetRoot) sprBetRoot->SetAlpha(1.0f);
    Answer(false);
    RefreshMyBet();
}

void Block::SetMyBet(double fBet) {
    m_nMyBet = TruncatedAmount(fBet);
    // The confirmed amount is also what the next round repeats, so a confirmed 0 turns the repeat
    // off for this block.
    m_nAutoBet = m_nMyBet;
    RefreshMyBet();
}

void Block::OnBetRefused(std::int64_t nPending) {
    // For example, 300 confirmed, 100 in flight and 200 unanswered give 600. A negative pending
    // amount, such as a withdrawal's, counts as 0.
    m_nBetting = m_nMyBet + m_nInFlight + std::max<std::int64_t>(nPending, 0);
}

// --- the stack ---

void Block::UpdateBlockBet(std::int64_t nBlockBet, double fAddBet, const std::string& szName) {
    // An unchanged total ends here, so a repeated broadcast neither stacks chips twice nor plays
    // the sound.
    if (nBlockBet == m_nBlockBet) return;
    m_nBlockBet = nBlockBet;
    RefreshTotal();
    const std::int64_t added = TruncatedAmount(fAddBet);
    if (added > 0) {
        StackChipsOf(added, szName, true);
        return;
    }
    if (nBlockBet <= 0) {
        BetClear();
        return;
    }
    // A bettor has withdrawn: their chips go, the rest close up from the bottom.
    int k = 0;
    bool matched = false;
    // StackChips returns a sorted copy, so hiding chips here doesn't disturb the walk. With owners
    // A, B, A, C from the bottom, A's withdrawal leaves B at place 0 and C at place 1, and the
    // count becomes 2.
    for (GameObject* chip : StackChips()) {
        const StackChip* info = chip->GetComponent<StackChip>();
        if (info && info->m_szOwner == szName) {
            chip->SetActive(false);
            matched = true;
            continue;
        }
        LayChip(*chip, k++, kRelayStep);
    }
    m_nChipCnt = k;
    if (!matched) {
        // None of the stack is theirs (it was rebuilt from a total): rebuild it from the new one.
        if (m_poolChip) m_poolChip->ClearAllInstance();
        // Zeroed before the rebuild, because StackChipsOf takes both its free room and its first
        // place from this count.
        m_nChipCnt = 0;
        StackChipsOf(nBlockBet, "", false);
        return;
    }
    RefreshShadow();
}

void Block::StackChipsOf(std::int64_t nAmount, const std::string& szName, bool bSound) {
    if (bSound && m_nBlockBet >= 1) PlayStackSound();
    // With 50 chips stacked, 2 places are left and ChipSplit is asked for at most 2 chips. A full
    // stack adds none, but the sound above has already played.
    const int room = kMaxStackChips - m_nChipCnt;
    if (room > 0 && m_poolChip) {
        for (std::int64_t value : ChipSplit::Chips(nAmount, MaxChipLen(), static_cast<std::size_t>(room))) {
            GameObject* chip = m_poolChip->GetNextObject();
            if (!chip) break;
            chip->SetName(fmt::format("Chip_{0}_{1}", value, szName));
            // Pool objects are reused, so the component is added only once, while value, owner and
            // picture are overwritten on each use; otherwise a chip would still carry its last
            // bettor's name.
            StackChip* info = chip->GetComponent<StackChip>();
            if (!info) info = chip->AddComponent<StackChip>();
            info->m_nValue = value;
            info->m_szOwner = szName;
            if (auto* sprite = chip->GetComponent<engine::ui::Sprite>())
                sprite->SetSpriteName(fmt::format("Chip_{0}", value));
            LayChip(*chip, m_nChipCnt, CellHeight());
            ++m_nChipCnt;
        }
    }
    RefreshShadow();
}

void Block::LayChip(GameObject& chip, int k, float step) {
    if (StackChip* info = chip.GetComponent<StackChip>()) info->m_nSlot = k;
    if (auto* sprite = chip.GetComponent<engine::ui::Sprite>())
        sprite->depth = static_cast<int>(CellHeight() * static_cast<float>(k)) + 10;
    chip.transform.localPosition = glm::vec3(k % 2 == 1 ? -1.0f : 1.0f, step * static_cast<float>(k), 0.0f);
}

std::vector<GameObject*> Block::StackChips() const {
    std::vector<GameObject*> chips;
    if (!m_poolChip) return chips;
    for (GameObject* chip : m_poolChip->GetItemEnumerator())
        if (chip->activeSelf()) chips.push_back(chip);
    // Pool clones are reused out of order: the stack's order is the place each chip was laid at.
    auto slot = [](GameObject* chip) {
        const StackChip* info = chip->GetComponent<StackChip>();
        return info ? info->m_nSlot : 0;
    };
    std::stable_sort(chips.begin(), chips.end(),
                     [&](GameObject* a, GameObject* b) { return slot(a) < slot(b); });
    return chips;
}

void Block::BetClear() {
    // A swept stack has been faded to nothing; ending the sweep gives the pooled chips, the shadow
    // and the total their alpha back, or the next round's chips would be laid unseen.
    EndSweep();
    if (m_poolChip) m_poolChip->ClearAllInstance();
    // Zeroed before RefreshTotal, which then empties the label. m_nMyBet isn't touched here;
    // StageBetInit and ClearForEntry reset it themselves.
    m_nBlockBet = 0;
    m_nChipCnt = 0;
    if (sprShadow) sprShadow->gameObject().SetActive(false);
    if (objBetRoot) objBetRoot->SetActive(false);
    RefreshTotal();
}

void Block::PlayStackSound() {
    // One time for the whole table, kept by the controller.
    if (LobbyManager* lobby = LobbyManager::Find()) {
        const auto now = world().clock().LocalNow();
        std::optional<engine::Clock::TimePoint>& last = lobby->m_dtBlockSound;
        // The comparison with the last time guards against the local clock being set back: without
        // it the difference would be negative and the sound would stay silent until the clock
        // caught up.
        if (last && now >= *last && now - *last <= std::chrono::milliseconds(kSoundGapMs)) return;
        last = now;
    }
    SoundManager::instance()->PlayEffect(eSound::CHIP_STATCK);
}

float Block::CellHeight() const {
    return gridBlockChip ? gridBlockChip->cellHeight : 4.0f;
}

// --- sweep, marker, labels ---

void Block::Clean() {
    // A block showing the win marker keeps its chips, so Answer must have been called before the
    // sweep starts.
    if (objAnswer && objAnswer->activeSelf()) return;
    engine::ui::TweenPosition* tween = twPosChip.Get();
    if (!tween) return;
    tween->PlayForward();
    m_bSwept = true;
    // No real alpha equals -1, so the first FadeSwept applies its value whatever was applied
    // before.
    m_fSweptAlpha = -1.0f;
    m_bSweepReturned = false;
    // The reset runs even after the player has left the table: it only puts the stack back, unseen.
    engine::Handle<engine::ui::TweenPosition> handle(tween);
    engine::Handle<Block> self(this);
    CoroutineUtils::DelaySecondsRoutine(
        [handle, self] {
            if (engine::ui::TweenPosition* t = handle.Get()) {
                t->SetEnabled(false);
                t->ResetToBeginning();
            }
            // A new round may have ended the sweep within these 1.5 seconds, and then its chips
            // must not be hidden. Otherwise the fade is applied right here, so the stack isn't
            // seen back at its place for a frame.
            if (Block* b = self.Get(); b && b->m_bSwept) {
                b->m_bSweepReturned = true;
                b->FadeSwept();
            }
        },
        kSweepResetSeconds);
}

void Block::FadeSwept() {
    if (!m_bSwept) return;
    float alpha = 0.0f;
    if (!m_bSweepReturned) {
        LobbyManager* lobby = LobbyManager::Find();
        engine::ui::TweenAlpha* fade = lobby ? lobby->twBlockClean.Get() : nullptr;
        alpha = fade ? fade->value() : 1.0f;
    }
    const std::size_t chips = m_poolChip ? m_poolChip->size() : 0;
    // The pool size is compared as well because a chip added during the sweep hasn't received the
    // current alpha yet.
    if (alpha == m_fSweptAlpha && chips == m_nSweptChips) return;
    m_fSweptAlpha = alpha;
    m_nSweptChips = chips;
    SetStackAlpha(alpha);
}

void Block::EndSweep() {
    if (!m_bSwept) return;
    m_bSwept = m_bSweepReturned = false;
    m_fSweptAlpha = -1.0f;
    SetStackAlpha(1.0f);
}

void Block::SetStackAlpha(float fAlpha) {
    if (m_poolChip)
        for (GameObject* chip : m_poolChip->GetItemEnumerator())
            if (auto* sprite = chip->GetComponent<engine::ui::Sprite>()) sprite->SetAlpha(fAlpha);
    // The shadow keeps its proportion: a template alpha of 0.4 at half fade gives 0.2, while chips
    // and total take the fade value itself.
    if (sprShadow) sprShadow->SetAlpha(m_fShadowAlpha * fAlpha);
    if (labelBlockBet) labelBlockBet->SetAlpha(fAlpha);
}

void Block::Answer(bool bShow) {
    if (GameObject* win = objWin.Get()) win->SetActive(bShow);
    if (!objAnswer) return;
    // Any value above 1 makes Update load the next edge before moving the marker. It is set only
    // when the marker was hidden, so a repeated Answer(true) doesn't make it jump.
    if (bShow && !objAnswer->activeSelf()) m_fEdgeFactor = 1.2f;
    objAnswer->SetActive(bShow);
}

void Block::ShowCount(int nCount) {
    if (!labelCount) return;
    labelCount->SetText(fmt::format("{0}", nCount));
    labelCount->gameObject().SetActive(true);
}

glm::vec3 Block::GetCenterPos() const {
    const GameObject* center = transCenter.Get();
    return center ? center->WorldPosition() : gameObject().WorldPosition();
}

void Block::RefreshMyBet() {
    if (objBetRoot) objBetRoot->SetActive(m_nMyBet > 0);
    if (labelMyBet) labelMyBet->SetText(fmt::format("{0}", m_nMyBet));
    // The total depends on the own bet as well, so it is refreshed whenever that changes.
    RefreshTotal();
}

void Block::RefreshShadow() {
    if (!sprShadow) return;
    sprShadow->gameObject().SetActive(m_nBlockBet > 0);
    // The shadow grows with the stack: 10 chips give 5 * 10 + 52 = 102.
    sprShadow->height = kShadowPerChip * static_cast<float>(m_nChipCnt) + kShadowBase;
}

void Block::RefreshTotal() {
    if (!labelBlockBet) return;
    // A stake that is the player's alone is told once, by the own bet pile.
    const bool told = m_nBlockBet > 0 && m_nBlockBet != m_nMyBet;
    // With 500 on the block, all of it the player's, the label is empty; once others raise it to
    // 800, it shows the full 800, own bet included.
    labelBlockBet->SetText(told ? NumberText::N0(m_nBlockBet) : std::string());
}
