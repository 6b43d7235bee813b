#pragma once
// LobbyManager: the controller of the table scene "Lobby". It exists only in that scene (reached
// with Find(), never conjured) and owns every object of the table: the blocks, the top bar, the
// corners, the round's timer and prize stack, the chat window and the panels. It is one component
// told in several files by concern:
//   LobbyManager.cpp        creation, start, the seams it registers, the panel stack's frame point
//   LobbyManager_Hub.cpp    entering and leaving tables, chip units and auto bet, the top bar,
//                           day time, the notice line, today's info, the ranker live label, the
//                           back key
//   LobbyManager_Round.cpp  the round: phases, countdown, dice presentation, results
//   LobbyManager_Bets.cpp   the bet acknowledgement and broadcast routed to the blocks
//   LobbyManager_Buttons.cpp the panel buttons, the shows' announcements and ends, the lucky
//                           bag, the bettor counts, the operator entry
//
// It serves the link and the shell through the seams of foundation/TableHooks.h (TableHub,
// TableRound, TableBets, TableShows), registered when it is created; they die with it.
//
// Delayed table actions capture m_nRoomSeq (raised each time the player leaves a table) and do
// nothing once it has changed; the controller's own routines stop when the player leaves.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/GameObjectPool.h"
#include "foundation/MonoSingleton.h"
#include "foundation/OrderedMap.h"
#include "foundation/PlayerPrefsManager.h"
#include "foundation/TableHooks.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Tween.h"
#include "table/PanelStack.h"
#include "table/TablePanel.h"
#include "wire/packets/RoomPackets.h"
#include "wire/packets/RoundPackets.h"
#include "wire/packets/WireEnums.h"

class Block;
class ChatWindow;
class DealerControl;
class DicePanel;
class DigitalPrize;
class NoticePanel;
class ServerManager;

class LobbyManager : public MonoSingleton<LobbyManager>,
                     public TableHub,
                     public TableRound,
                     public TableBets,
                     public TableShows {
public:
    using GameObjectRef = engine::Handle<engine::GameObject>;
    using LabelRef = engine::Handle<engine::ui::Label>;
    using SpriteRef = engine::Handle<engine::ui::Sprite>;
    // The dealers' shift change slides the top bar away and back.
    friend class DealerControl;

    // --- holders of scene references ---
    struct cTop {
        LabelRef labelNickname;
        LabelRef labelMyChip;
        LabelRef labelMine;
        LabelRef labelUserCnt;
        LabelRef labelGiftCnt;
        GameObjectRef objGiftIcon;
        GameObjectRef objLoginBtn; // guest login button
        engine::Handle<engine::ui::TweenPosition> twSlideLeft;
        engine::Handle<engine::ui::TweenPosition> twSlideRight;
    };
    struct cMission {
        GameObjectRef objRoot;
        SpriteRef sprGuage; // fill gauge
        GameObjectRef objComplete;
    };
    struct cBtnLimit {
        GameObjectRef objAdminAssetRank; // operator asset-rank button
    };
    struct cAdmin {
        PanelSlot m_AssetRankPanel{"AssetRankPanel"};
        PanelSlot m_AdminPanel{"AdminPanel"};
        engine::Handle<ServerManager> m_EmulServer; // the emulator object
    };
    struct cLotto {
        LabelRef labelMyPaper; // ticket count
        LabelRef labelRemainTime;
        engine::Handle<DigitalPrize> pPrize;
        GameObjectRef pWinner; // winners ticker (the shows complete it)
        SpriteRef sprEdge;
    };
    struct cRanker {
        LabelRef labelRemainTime;
        engine::Handle<DigitalPrize> pPrize;
        LabelRef labelLive; // ranker live label, with a scale tween (the pulse)
        engine::Handle<engine::ui::TweenScale> twLive;
        GameObjectRef objAutoResetMark;
    };
    struct cBetTimer {
        GameObjectRef objWait;           // waiting sign between rounds
        GameObjectRef objBetTime;        // the countdown
        std::vector<SpriteRef> sprTimes; // digit sprites, least significant digit first
    };
    struct cDouble {
        GameObjectRef objBlock; // marker on the event block
        GameObjectRef objNotice;
        GameObjectRef objFx;
    };
    struct cDiceLog {
        std::string pfDiceLog = "DiceLogRow"; // template of one history row
        engine::Handle<engine::ui::Grid> gridDiceLog;
        engine::Handle<engine::ui::Toggle> tgBtn; // history button
        GameObjectRef objLog;
    };
    struct cUserPrize {
        GameObjectRef objRoot; // the prize stack
        engine::Handle<engine::ui::TweenPosition> twPos;
        engine::Handle<engine::ui::TweenScale> twScale;
        std::string pfChip = "Chip"; // chip template
        engine::Handle<engine::ui::Grid> gridChip;
        LabelRef labelChip;                         // prize amount
        std::unique_ptr<GameObjectPool> m_poolChip; // 10 chips under gridChip, made at creation
    };
    // Marks on four buttons, shown until the player first uses the button.
    struct cPushMark {
        GameObjectRef objExchange;
        GameObjectRef objMore;
        GameObjectRef objLotto;
        GameObjectRef objRanking;
    };

    // Wait panel texts at a table entry.
    static constexpr const char* kWaitRanker = "Rewarding Ranker";
    static constexpr const char* kWaitLotto = "Drawing Lotto";
    static constexpr const char* kWaitResult = "Compensating for Bets";
    static constexpr const char* kRoomFail = "Please start again";

    // --- scene references (set in the scene; see table/LobbyManager.cpp for the paths) ---
    PanelSlot m_MorePanel{"MorePanel"};
    PanelSlot m_RoomPanel{"RoomPanel"};
    PanelSlot m_ChargeChipPanel{"ChargeChipPanel"};
    PanelSlot m_ShowPanel{"ShowPanel"};
    PanelSlot m_LottoPanel{"LottoPanel"};
    PanelSlot m_RankerPanel{"RankerPanel"};
    PanelSlot m_RanksPanel{"RanksPanel"};
    PanelSlot m_EventRanksPanel{"EventRanksPanel"};
    PanelSlot m_MatePanel{"MatePanel"};
    PanelSlot m_GiftPanel{"GiftPanel"};
    engine::Handle<NoticePanel> m_NoticePanel;
    PanelSlot m_JackpotPanel{"JackpotPanel"};
    PanelSlot m_EmoticonBoard{"EmoticonBoard"};
    PanelSlot m_ItemPanel{"ItemPanel"};
    PanelSlot m_ExchangeTonPanel{"ExchangeTonPanel"};
    PanelSlot m_FriendPanel{"FriendPanel"};
    GameObjectRef objWaitPanel;
    LabelRef labelWaitMsg;
    LabelRef labelMyBet;
    LabelRef labelTotalBet;
    LabelRef labelRoomNo;
    engine::Handle<engine::ui::TweenAlpha> twBlockClean; // alpha of the table's chips
    GameObjectRef transBlock;                            // parent of the blocks
    GameObjectRef transMyDummy;                          // the player's seat: flying bet chips start here
    GameObjectRef transDelaerDummy;                      // the dealer's place
    GameObjectRef objDropSpotLight;
    GameObjectRef objTableBg_Green;
    GameObjectRef objTableBg_Blue;
    engine::Handle<ChatWindow> m_ChatWindow;
    engine::Handle<DealerControl> m_DealerControl;
    engine::Handle<DicePanel> m_DicePanel;
    GameObjectRef objDiceRender;
    engine::Handle<engine::ui::Toggle> tgAutoBet;
    engine::Handle<engine::ui::Grid> gridChipUnit; // chip-unit toggles, each named by its value
    LabelRef labelInform;                          // notice line
    SpriteRef sprDayTime;
    GameObjectRef objDayTimeEffct4;
    GameObjectRef objMateBlock;
    PanelSlot m_LuckyBag{"LuckyBag"};
    GameObjectRef objEmotion2Effect;
    LabelRef labelShouterName;

    cTop m_Top;
    cMission m_Mision;
    cBtnLimit m_BtnLimit;
    cAdmin m_Admin;
    cLotto m_Lotto;
    cRanker m_Ranker;
    cBetTimer m_BetTimer;
    cDouble m_Double;
    cDiceLog m_DiceLog;
    cUserPrize m_UserPrize;
    cPushMark m_PushMark;

    // --- round state (the round's fields, declared once here) ---
    OrderedMap<int, Block*> m_mapBlock; // by block number, in the scene's order
    int m_nBetChipUnit = 1;
    PlayStatusType m_eStatus = PlayStatusType::T_Ready;
    std::array<int, 3> m_nDices{0, 0, 0};
    int m_nEventBlockNo = 0;
    // End of the betting countdown, in game-clock seconds (World clock().time()).
    double DT_BET_DEADLINE = 0;
    bool m_bShowPrize = false;
    int m_nMyChipSeq = 0;
    bool m_bChipInPlaying = false;
    int m_nRoomSeq = 0;
    // Raised at every "BroadTimeBet": a bet delayed into another round is dropped.
    int m_nBetStartSeq = 0;
    bool m_bBellAni = false;
    bool m_bDoubleChance = false;
    std::deque<int> m_queueBalance; // at most 30 small/big outcomes

    // --- hub state ---
    std::vector<engine::Handle<engine::ui::Toggle>> m_tgChipUnitList; // in the grid's order
    std::optional<pktMissionDaily> m_pktDailyMission;                 // not yet shown
    PanelStack m_PanelStack;

    // --- life cycle (LobbyManager.cpp) ---
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The chips in the player data record; the chip sequence moves on and the top bar follows.
    void SetMyChip(std::int64_t nChip);

    // --- the hub (LobbyManager_Hub.cpp) ---
    void GotoRoom() override;
    // The table set-up from a successful "GotoRoom" answer.
    void OnGotoRoom(const pktGotoRoomAck& ack);
    // The chip-unit toggles for a room's chip list.
    void SetChipUnits(const std::vector<int>& nChipList);
    void OnClickBetChipUnit(engine::GameObject& button);
    void OnToggleAutoBet();
    void RoomInOut(bool out, bool clean) override;
    void LeaveRoom(bool bClean) override;
    void UpdateAsset() override;
    void UpdateGiftNew(bool bNew) override;
    void OnGiftReceived(int nSn);
    void UpdateLottoInfo();
    void UpdateInform() override;
    void UpdateRankerLive() override;
    bool ResetRankerData(int kind);
    void JobRankerLive();
    void tryUpdateDailyMission();
    void OnMissionDaily(const pktMissionDaily& pkt) override;
    void SlideTop(bool open);
    void UpdateDayTime();
    bool DoEscape() override;
    void RefreshItems();
    // Opens or closes a panel at the stack's next frame point.
    void OpenPanel(PanelSlot& panel) { m_PanelStack.Push(&panel); }
    void ClosePanel(PanelSlot& panel) { m_PanelStack.Pop(&panel); }

    // The background of a local hour: 1 (7-8), 2 (9-16), 3 (17-19), 4 otherwise.
    static int DayTimeOf(int hour);
    // The first bracketed time of a notice, read as the server's (UTC+9) clock and rewritten to
    // the local clock `localOffsetSeconds` from UTC; other texts come back unchanged.
    static std::string RewriteNoticeTime(const std::string& notice, long localOffsetSeconds);

    // --- round ---
    // A round as it stood at its "BroadTimeDice": its result is applied with these values, even
    // when it arrives after the next round has begun.
    struct cRoundShot {
        int nRound = 0;    // the client's round counter
        int nRoomSeq = 0;  // the table visit it was played in
        double fMyBet = 0; // MY_BET_CHIP
        std::array<int, 3> nDices{0, 0, 0};
        int nEventBlockNo = 0;
        bool bEventHere = false;      // the event block is on this table
        std::int64_t nEventMyBet = 0; // the player's own bet on it
    };
    // A "UserResult" waiting for its round's presentation to show the winners.
    struct cPendingResult {
        pktUserResult pkt;
        cRoundShot shot;       // the round it settles
        int nMyChipSeq = 0;    // the chip sequence when it arrived
        bool bRevival = false; // bRevival_Profit as the link set it for this result
    };

    static constexpr std::size_t kBalanceQueue = 30;
    static constexpr std::size_t kDiceLogRows = 9;
    static constexpr std::size_t kMaxPrizeChips = 52;
    static constexpr int kPrizePoolChips = 10;
    static constexpr float kPrizeChipStep = 10.6f;
    static constexpr int kPrizeChipDepth = 10;
    // Results kept while they wait: a server that floods them must not grow the list for ever.
    static constexpr std::size_t kMaxPendingResults = 16;
    // What the jackpot pop-up stand-in keeps of the rows it was handed.
    static constexpr std::size_t kMaxJackpotRows = 16;
    // The item that lets the dealer turn with the small/big balance.
    static constexpr int kBalanceItemNo = 73;
    // The prize stack flies to this many units left of the top bar's chip counter.
    static constexpr float kPrizeTargetLeft = 60.0f;
    // The prize chip template and the round's objects below the scene's "RoundHud".
    static constexpr const char* kPrizeChipTemplate = "PrizeChip";

    // Raised at each "BroadTimeDice"; a result belongs to the round of the last one.
    int m_nRoundSeq = 0;
    // The highest round whose presentation has shown its winners (a release covers every
    // earlier round too, so a result of a round cut short by leaving is not stranded).
    int m_nReleasedRound = 0;
    cRoundShot m_RoundShot;
    std::deque<cPendingResult> m_queuePendingResult;
    // The rows handed to the jackpot pop-up while it is a stand-in, newest last.
    std::deque<pktJackpot> m_queueJackpotPopup;

    // TableRound.
    void OnChangeState_Bet(const pktBroadPlayBet& pkt) override;
    void OnChangeState_Dice(const pktBroadPlayDice& pkt) override;
    void OnUserResult(const pktUserResult& pkt) override;
    void OnJackpotList(const pktJackpotList& pkt) override;

    // The round's frame step: the bet countdown, the lotto and ranker corner labels, and the
    // results whose round has been released.
    void Update() override;
    // Finds the round's objects below the scene's "RoundHud" (the template RoundHud) and makes
    // the prize chip pool; for the creation step.
    void BindRoundHud(engine::GameObject& hud);
    // The prize stack's flight target beside the top bar's chip counter; for the start step.
    void SetPrizeFlightTarget();
    // A fresh table's round view: the double-chance objects hidden, the balance queue and the
    // double-chance flag cleared, the history rows gone, the tray and a prize stack left by a
    // table change put away; for the table set-up.
    void ResetRoundView();

    void ShowAnswer(const std::vector<int>& blocks);
    void UpdateDiceLog();
    // "mm:ss" of a time left (with the hours in front from one hour on); "Now" when it is not
    // positive.
    static std::string RemainTimeText(double fSeconds);
    // The countdown digits: sprite k shows digit k of n (least significant first), blank where
    // n has no more digits and everywhere when n is 0 or less.
    static void SetTimeDigits(const std::vector<SpriteRef>& sprites, int n);
    // The bet log line of a result, before the double-chance suffix.
    static std::string BetLogText(const std::string& szTime, const std::array<int, 3>& nDices,
                                  std::int64_t nMyChip, double fMyBet, std::int64_t nPrizeChip);
    // The big-win rows in the order they are shown: largest prize first, equal prizes as they came.
    static std::vector<pktJackpot> SortJackpots(std::vector<pktJackpot> rows);

private:
    void StepBetTimer();
    void StepRemainTimes();
    engine::Routine coPlayDice(pktBroadPlayDice pkt);
    engine::Routine coChipInPrize(double fPrizeChip, double fMyChip);
    void SweepTable();
    // Applies every waiting result whose round has been released, one chip-in at a time.
    void PumpResults();
    void ApplyResult(const cPendingResult& result);
    void ShowJackpotList(const pktJackpotList& pkt);
    void AddJackpot(const pktJackpot& row);
    engine::RoutineHandle m_coPlayDice;

public:
    // --- end round ---
    // (The round and the bets override their seam operations, TableRound and TableBets, in their
    // sections.)

    // --- bets ---
    // A bet sent and not yet answered. Answers come in the order of the requests, and a refusal
    // that carries no record is the answer to the oldest one.
    struct SentBet {
        int nBlockNo = 0;
        std::int64_t nAmount = 0; // -1: a withdrawal
        int nRoomSeq = 0;
        int nBetStartSeq = 0;
        double fSentAt = 0; // real time since start
    };
    // A server that never answers must not make the list grow without end, and an answer lost
    // with a dropped connection must not pair later refusals with the wrong bet.
    static constexpr std::size_t kMaxSentBets = 64;
    static constexpr double kSentBetSeconds = 15.0;
    std::deque<SentBet> m_queueSentBet;
    // When a block last played the stacking sound (one for all blocks of the table).
    std::optional<engine::Clock::TimePoint> m_dtBlockSound;

    // A "BlockBet" answer: the chips, the round total and the block's own bet; a refusal (a
    // failure, or a success with a negative nMyBlockBet) keeps the block's amounts.
    void OnAckBettingBlock(const pktBettingAck& pkt, bool bSuccess) override;
    // "BroadBlockBet": the named block's stack and the table total.
    void OnBroadBetting(const pktBroadBetting& pkt) override;
    void UpdateTotalBet(std::int64_t nTotalBet);
    // The clear-all button: every block withdraws its own bet (refused in S_Result).
    void OnClickAllBetClear();
    glm::vec3 GetBlockCenterPos(int nBlockNo) const;
    // The block of that number on this table, or null.
    Block* FindBlock(int nBlockNo) const;
    // Sends one bet of a block (-1 withdraws its whole stake) and keeps it until it is answered.
    void SendBlockBet(int nBlockNo, std::int64_t nAmount);
    // What this round's bets on a block that are still waiting for their answer add up to.
    std::int64_t PendingBetOn(int nBlockNo) const;
    // Forgets the bets that have waited too long for their answer.
    void DropStaleSentBets();
    // --- end bets ---

    // --- buttons ---
    // The panel buttons with their guard and push marks, closing the panels before a show, the
    // lotto and ranker announcements and show ends, the lucky bag, the dealer's emotion effect,
    // the bettor counts with the mate marker, and the hidden operator entry
    // (LobbyManager_Buttons.cpp).

    enum class ShowKind { Lotto, Ranking };

    // Announcements whose fade middle comes this late start no show.
    static constexpr double kAnnounceValidSeconds = 10.0;
    static constexpr float kAnnounceFadeSeconds = 0.5f;
    // The lucky bag closes by itself this long after it opened.
    static constexpr double kLuckyBagSeconds = 7.0;
    // Operator clicks count while each comes within this of the one before.
    static constexpr float kAdminClickSeconds = 1.0f;
    static constexpr int kAdminClickOpen = 4;
    static constexpr const char* kLoginToUse = "Log in and use it";
    static constexpr double kLoginToUseSeconds = 3.0;
    static constexpr const char* kAdminInputTitle = "운영자 비번";
    // The operator code is an installation setting (foundation/Settings.h), never logged.
    static constexpr const char* kAdminCodeSetting = "admin_code";
    static constexpr const char* kAdminCodeDefault = "7046";
    // The lotto counter's frame is wider for seven-digit amounts.
    static constexpr float kLottoEdgeNarrow = 209.0f;
    static constexpr float kLottoEdgeWide = 255.0f;
    static constexpr std::int64_t kLottoEdgeWideFrom = 1'000'000;

    // Tickets still to be bought automatically (the lotto panel writes it).
    int m_nLottoRegularBuy = 0;
    // The end of the current lotto show has been handled; cleared when a lotto show starts.
    bool m_bLottoFinishing = false;
    // When the last lotto or ranker announcement arrived, on the game clock (monotonic seconds).
    double m_dtAnnounce = 0;
    int m_nAdmin_ClickCnt = 0;
    float m_fAdmin_ClickTimer = 0;

    // TableShows.
    void OnLottoAnnounce(const pktLotto_BroadAnnounce& pkt) override;
    void OnRankerAnnounce(const pktRanker_BroadAnnounce& pkt) override;
    void OnLottoBroadBuy(const pktLotto_BroadBuy& pkt) override;
    void OnLuckyAnnounce(const pktLucky_BroadAnnounce& pkt) override;
    void OnLuckyReslut(const pktLucky_BroadResult& pkt) override;

    // The common refusal of the panel buttons: a show runs, the disconnect overlay is up, or the
    // connection is not open while the server is not emulated.
    bool InvalidButtonStatus() const;
    void OnClickLogin();
    void OnClickDiceLog();
    void OnClickMore();
    void OnClickLotto();
    void OnClickRankerPanel();
    void OnClickRanksPanel();
    void OnClickItemPanel();
    void OnClickMatePanel();
    void OnClickAdminAssetRankPanel();
    void OnClickChargeChip();
    void OnClickFriend();
    void OnClickRoomPanel();
    void OnClickGiftPanel();
    void OnClickWeeklyMinePanel();
    void OnClickBlockCount();
    void OnClickAdminPanel();

    // The lotto show's end (its last step and its hard stop both report it; handled once).
    void OnLottoFinished();
    void OnRankerShowFinished();
    // A cash player with an own stake on a block of this table.
    bool IsValidLuckyUser() const;
    // The dealer's second emotion: the screen effect, unless the lotto or ranker panel is open.
    void Emotion2Effect(bool bOn);
    // Asks the server for the bettors on each block and shows them with the mate marker.
    void ShowBlockCount();
    void HideBlockCount();
    // Closes every panel a show would cover.
    void ClosePanels();
    // The lotto counter and its frame.
    void UpdateAmount(std::int64_t nAmount);

    // The local time of day "HH:mm:ss" that starts the table's chat lines.
    static std::string ClockText(const engine::Clock& clock);

    // The operator entry's timer, lowered by the frame time (called from the frame step).
    void StepAdminClick(float dt);
    // The operator code typed into the entry's input: the operator panel opens on a match.
    void OnAdminCodeEntered(const std::string& szCode);

private:
    // A guest is told to log in first ("Log in and use it" in the status bar); true when refused.
    static bool RefuseGuest();
    // The push-mark step of one button.
    void PushMarkUsed(const GameObjectRef& mark, PushType type);
    // The fade around a show's start; the show starts at its middle when still in time.
    void FadeIntoShow(ShowKind kind, std::function<void()> start);
    // The lotto end's bookkeeping: day time, tickets, the counter, the lotto panel.
    void FinishLottoBooks();
    void AddMyAssetLine();
    void BindButtons();

public:
    // --- end buttons ---

    // --- chat ---
    // The shouter label below the controller (its parent is what shows).
    static constexpr const char* kShouterPath = "Upper/Shouter/Name";
    static constexpr double kShouterSeconds = 10.0;
    // A received item message: a shout or an emotion on the dealer with the sender on the shouter
    // label, or an emoticon of this table on the board (table/UseChatItem.cpp).
    void UseChatItem(const pktUserChat& pkt);
    // Entering a table: a shout or emotion of the visit before, whose end that visit's change
    // voided, is taken down (the shouter label and the working dealer's sign).
    void HideShouter();
    // Raised by each shout or emotion (the label) and by each shout (the sign): only the latest
    // one's end hides them.
    int m_nShouterSeq = 0;
    int m_nShoutSignSeq = 0;
    // --- end chat ---

private:
    void DirectStart();
    void BindScene();
    void BuildBlockMap();
    void TodayInfo();
    void ShowWait(const char* text);
    void ShowPushMarks();
};
