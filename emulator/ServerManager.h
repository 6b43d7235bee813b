#pragma once
// ServerManager: the emulated game server. A component on an object of the table scene that
// answers the table's requests in-process, with the same envelopes and records the live server
// sends, and runs the server's timed cycle itself.
//
// How it is reached: while the emulated mode is on (IS_EMUL_SERVER of Global) the link's WebParser
// hands every outgoing request text to Parse instead of the socket. Parse answers twelve commands
// at once, inside the sending call, through the parser's reading path; any other command is
// logged and left unanswered. Broadcasts reach the table only while the local player "User_1" is
// connected; pushes ("UserResult", "GiftNew") always.
//
// What it runs, frame by frame on the game clock: betting rounds with three dice, payouts,
// jackpots and the player's settlement; lotto draws with bot tickets and carry-over; ranker
// shows with their prize shares and the balancing of profit, fund and pool; mailbox gifts for
// prizes and for lost chips. Randomness comes from the world's seedable generator, so a seeded
// run repeats exactly.
//
// The sources are split by concern: ServerManager.cpp (set-up, users, replies and delivery,
// readout, connect switch), ServerManager_Routing.cpp (Parse and the session commands),
// ServerManager_Round.cpp (phase machine, bets, dice, settlement, lost chips),
// ServerManager_Lotto.cpp, ServerManager_Ranker.cpp and ServerManager_Gift.cpp.
//
// Amounts are 64-bit inside and range-checked (saturated) into the 32-bit fields of the wire.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/EmulRules.h"
#include "foundation/OrderedMap.h"
#include "link/Commands.h"
#include "link/WebParser.h"
#include "link/ReturnCode.h"
#include "link/WebPackets.h"
#include "platform/core/Component.h"

class ServerManager : public engine::Component {
public:
    // A readout line of the operator panel. The emulator writes it and never reads it back; the
    // scene binds it to a widget, tests read the text.
    class cLabel {
    public:
        void SetText(std::string text);
        const std::string& text() const { return m_text; }
        std::function<void(const std::string&)> onText;

    private:
        std::string m_text;
    };

    // A stored user: balances and this round's stake.
    class cUser {
    public:
        cUser(std::string id, std::int64_t chip, std::int64_t mine) : szNickname(std::move(id)), nChip(chip), nMine(mine) {}
        std::string szNickname;
        std::int64_t nChip = 0; // the balances of myAsset
        std::int64_t nMine = 0;
        std::int64_t nTotalBetChip = 0; // stake on all blocks this round
        std::int64_t nLostChip = 0;     // net loss since the last lost-chip gift; negative after wins
        int nLottoCnt = 0;              // tickets in the current draw
        int nTotalBetCnt = 0;
        std::int64_t GetUsableChip() const { return nChip - nTotalBetChip; }
        pktAsset myAsset() const;
    };

    class cLottoUI {
    public:
        cLabel labelRound, labelWinNumbers, labelTotalPrize, labelWins, labelCount;
    };
    class cRankerUI {
    public:
        cLabel labelRound, labelTotalPrize, labelProfit, labelFund, labelLimit;
    };

    class cLotto {
    public:
        int nRound = 1;
        int nTransferCnt = 0;
        std::int64_t nPriceMine = 30;
        int nSellPaper = 0;
        std::int64_t nTotalPrize = 0;
        std::string szWinners;
    };
    using cLottoPaper = EmulRules::LottoTicket;
    using cLottoWin = EmulRules::LottoWin;

    class cRank {
    public:
        int nRound = 1;
        std::int64_t nProfitServer = 0;
        std::int64_t nTotalPrize = 1000;
        std::int64_t nProfitFund = 0;
    };

    class tblGift {
    public:
        std::string szNickname;
        pktGift pGift;
        std::int64_t nAmount = 0; // the full amount; pGift carries it range-checked
    };

    // --- settings ---
    int RANKER_PRIZE_MIN = 1000;
    int RANKER_PRIZE_MAX = 10000;
    float REWARD_PERCENT_RANKER = 20.0f;
    float REWARD_PERCENT_LOSTCHIP = 5.0f;
    int LOTTO_PRICE_MINE_MIN = 30;
    // The scene may override these three.
    int DURATION_SEC_BETTING = 10;
    int CYCLE_MIN_LOTTO = 1;
    int CYCLE_MIN_RANKER = 3;
    int INIT_CHIP = 10000;
    int INIT_MILEAGE = 20;
    static constexpr const char* szSID = "User_1";
    int TIME_DICE_SHOW = 7;
    float RATIO_MINE_TO_CHIP = 1.0f;
    int TIME_LOTTO_SHOW = 25;
    int LIMIT_STAGE_COUNT = 100;
    int TIME_RANKER_SHOW = 15;
    std::array<int, 10> RANKER_PRIZEs{30, 20, 14, 10, 7, 6, 5, 4, 3, 1};
    float RATIO_RATE = 0.6f;
    std::int64_t RANKER_REWARD_MIN = 0; // computed at construction: 5000 and 50000
    std::int64_t RANKER_REWARD_MAX = 0;
    std::array<int, 4> GIFT_TIME{2, 2, 1, 3};
    static constexpr std::array<int, 4> LOTTO_WIN_NUMBERS{3, 1, 4, 2};
    static constexpr const char* DICE_RAND = "300,3,18,7";

    // --- readout ---
    cLabel labelStatus, labelTotalBet, labelLostChip;
    cLottoUI m_LottoUI;
    cRankerUI m_RankerUI;

    ServerManager();

    // Where the answers go: replies and pushes to the parser's OnMessageReceived, broadcasts to
    // its EmulMessageReceived. AttachTo also makes the parser hand its requests to Parse (while
    // its emulator switch is on) and is what the table scene calls; a test may set a peer instead.
    struct Peer {
        std::function<void(const std::string&)> reply;
        std::function<void(const std::string&)> broadcast;
    };
    void SetPeer(Peer peer) { m_peer = std::move(peer); }
    void AttachTo(WebParser& parser);
    // The usual wiring: the parser of WebSocketManager, and its token login for the switch.
    void AttachToLink();
    // The connect switch's way in: the link's token login (WebSocketManager::Request_Login_Token),
    // which calls `done` when its answer arrives, and the table scene's room entry
    // (LobbyManager::GotoRoom), run after it whatever the login answered.
    using TokenLogin = std::function<void(std::function<void()> done)>;
    void SetTokenLogin(TokenLogin login) { m_tokenLogin = std::move(login); }
    void SetRoomEntry(std::function<void()> enterRoom) { m_enterRoom = std::move(enterRoom); }
    // The block rows the rules walk, in file order. Filled from TableManager when first needed
    // unless set here.
    void SetBlockTable(std::vector<EmulBlockRow> rows);
    const std::vector<EmulBlockRow>& BlockTable();

    // --- entry points ---
    void Parse(const std::string& text);
    void OnClickConnect(bool value);
    void OnPacket_AdminPlay(const pktAdminStopReq& req) { m_bStopCmd = req.bStop; }
    void SendPacket_GiftNew();

    // --- envelopes ---
    template <class T>
    static std::string Packing(std::string_view cmd, const T& record) {
        wire::Json envelope = wire::Json::object();
        envelope["Cmd"] = cmd;
        envelope["Data"] = wire::ToJson(record);
        envelope["szError"] = "";
        return wire::Dump(envelope);
    }
    static std::string ErrorPacking(std::string_view cmd, int code);
    void BroadPacket(std::string_view action, const std::string& text);

    // --- state, read by the operator panel and by tests ---
    PlayStatusType eStatus() const { return m_eStatus; }
    bool IsConnected(const std::string& id) const { return m_mapUser.count(id) != 0; }
    cUser* FindUser(const std::string& id);
    const std::vector<int>& AnswerBlockList() const { return m_AnswerBlockList; }
    const DiceFaces& Dices() const { return m_nDices; }
    const cLotto& Lotto() const { return m_Lotto; }
    cLotto& LottoState() { return m_Lotto; }
    const std::vector<pktLotto_Result>& LottoRounds() const { return m_LottoRoundList; }
    const std::vector<cLottoPaper>& LottoPapers() const { return m_LottoPaperList; }
    cRank& RankerState() { return m_Ranker; }
    const std::vector<pktRanker>& RankList() const { return m_RankList; }
    const std::map<int, tblGift>& Gifts() const { return m_mapGift; }
    const std::map<int, std::int64_t>& BlockBets() const { return m_mapBlockBet; }
    double TotalBet() const { return m_fTotalBet; }
    double NextLottoTime() const { return m_dtLotto; }
    double NextRankerTime() const { return m_dtRanker; }
    double BettingDeadline() const { return m_dtBettingStart; }

    // --- steps (public so the table's operator tools and tests can drive them) ---
    bool UserBet(const std::string& id, int blockNo, std::int64_t amount);
    void ResultDice();
    void ResultDice(const DiceFaces& faces); // a throw with given faces
    void LottoAnnounce();
    void RankerAnnounce();
    void GiveUserLostChipGift();
    // Files a gift for the owner and, for the local player, pushes "GiftNew".
    void MakeSendNewGift(GiftType type, std::int64_t amount, const std::string& owner = szSID);
    void OnPacket_LottoBuy(const pktLotto_BuyReq& req, const std::string& buyer);
    void AddProfitForRanker(float amount);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Routing and sessions (ServerManager_Routing.cpp).
    void OnPacket_UserChat(const pktUserChat& req);
    void OnPacket_RoomInfo(const pktRoomDataReq& req);
    void OnPacket_GotoRoom(const pktGotoRoomReq& req);
    void OnPacket_LeaveRoom(const pktLeaveRoom& req);
    void OnPacket_TodayInfo(const pktTodayInfoReq& req);
    void OnPacket_Login_Token(const pktLoginTokenReq& req);
    using RouteFn = void (*)(ServerManager&, const wire::Json&);
    template <class C, void (ServerManager::*Handler)(const typename C::Request&)>
    static void Route(ServerManager& self, const wire::Json& envelope);
    template <class C, void (ServerManager::*Handler)(const typename C::Request&)>
    static std::pair<const std::string, RouteFn> Entry();
    static const std::map<std::string, RouteFn, std::less<>>& Routes();

    // Round (ServerManager_Round.cpp).
    void StepPhase(double dt);
    void StartRound();
    void OnPacket_Betting(const pktBettingReq& req);
    void UpdateTotalBet();
    void CalcAnswerList();
    void CalcUsersPrize();
    std::int64_t CalcUserPrize(const std::string& id, const std::map<int, std::int64_t>& stakes);
    void trySendJackpot(int blockNo, std::int64_t prize, const std::string& name);
    pktBroadBlockBet BlockBetBroad(const std::string& id, int blockNo, std::int64_t added) const;
    void SendBlockBetBroads();
    const EmulBlockRow* FindBlock(int blockNo);

    // Lotto (ServerManager_Lotto.cpp).
    void OnPacket_LottoHistory(const pktLotto_HistoryReq& req);
    void OnPacket_LottoBuyUser(const pktLotto_BuyReq& req) { OnPacket_LottoBuy(req, szSID); }
    void InitLotto();
    std::string GetLottoNumbers();
    void Emul_LottoBuys();
    void Emul_LottoBuy(const std::string& id);
    pktLotto_Brief GetLottoInfo() const;
    std::int64_t LottoPriceChip() const;

    // Ranker (ServerManager_Ranker.cpp).
    void OnPacket_RankList(const pktRankerReq& req);
    void Emul_Rank();
    void AddRanker(int rank, const std::string& name, int stageCnt);
    std::int64_t CalcNextPrize(std::int64_t paid);
    pktRanker_Brief GetRankerInfo() const;
    void UpdateRankerUI();
    void WriteProfit();

    // Gifts (ServerManager_Gift.cpp).
    void OnPacket_GiftList(const pktGift_ListReq& req);
    void OnPacket_GiftReceive(const pktGift_ReceiveReq& req);
    int GiftNewCount() const;

    // Delivery and helpers (ServerManager.cpp).
    void Reply(const std::string& text);
    template <class T>
    void Reply(std::string_view cmd, const T& record) {
        Reply(Packing(cmd, record));
    }
    template <class T>
    void Broadcast(std::string_view cmd, const T& record) {
        BroadPacket(cmd, Packing(cmd, record));
    }
    void Connect(const std::string& id);
    void Disconnect(const std::string& id);
    double Now() const;
    std::vector<pktRankLive> EmptyRankLives() const;
    void WriteLostChip();
    void Schedule(double seconds, std::function<void(ServerManager&)> action);

    // Round state.
    std::map<int, std::int64_t> m_mapBlockBet;
    OrderedMap<std::string, std::map<int, std::int64_t>> m_mapUserBet;
    PlayStatusType m_eStatus = PlayStatusType::Stop;
    float m_ActionTime = 0;
    double m_dtBettingStart = 0; // seconds on the game clock
    double m_dtLotto = 0;
    double m_dtRanker = 0;
    DiceFaces m_nDices{0, 0, 0};
    bool m_bStopCmd = false;
    std::vector<std::unique_ptr<cUser>> m_mapDbUser; // in stored order
    std::map<std::string, cUser*> m_mapUser;
    std::vector<int> m_AnswerBlockList;
    double m_fTotalBet = 0;
    // Bet broadcasts built and not yet sent, in the order of their bets (see OnPacket_Betting).
    std::vector<pktBroadBlockBet> m_pendingBetBroads;
    bool m_bSendingBetBroads = false;

    // Lotto state.
    cLotto m_Lotto;
    std::vector<cLottoPaper> m_LottoPaperList;
    std::vector<pktLotto_Result> m_LottoRoundList;

    // Ranker state.
    cRank m_Ranker;
    std::vector<pktRanker> m_RankList;

    // Gift state.
    std::map<int, tblGift> m_mapGift;
    int m_nGiftSn = 1;

    Peer m_peer;
    TokenLogin m_tokenLogin;
    std::function<void()> m_enterRoom;
    std::vector<EmulBlockRow> m_blocks;
    bool m_blocksLoaded = false;
    bool m_firstEnabled = false;
};
