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
//
// It serves the link and the shell through the seams of foundation/TableHooks.h (TableHub,
// TableRound, TableBets), registered when it is created; they die with it.
//
// Delayed table actions capture m_nRoomSeq (raised each time the player leaves a table) and do
// nothing once it has changed; the controller's own routines stop when the player leaves.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/GameObjectPool.h"
#include "foundation/MonoSingleton.h"
#include "foundation/OrderedMap.h"
#include "foundation/TableHooks.h"
#include "link/packets/RoomPackets.h"
#include "link/packets/RoundPackets.h"
#include "link/packets/WireEnums.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Tween.h"
#include "table/PanelStack.h"
#include "table/TablePanel.h"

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
                     public TableBets {
public:
    using GameObjectRef = engine::Handle<engine::GameObject>;
    using LabelRef = engine::Handle<engine::ui::Label>;
    using SpriteRef = engine::Handle<engine::ui::Sprite>;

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
    void UpdateInform();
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

private:
    void DirectStart();
    void BindScene();
    void BuildBlockMap();
    void TodayInfo();
    void ShowWait(const char* text);
    void ShowPushMarks();
};
