#pragma once
// WebSocketManager: the client's one link to the game server. A persistent singleton that owns
// the message reader WebParser (and through it the socket). The shell asks it for a connection
// (CommonManager::Connect -> ConnectServer); as soon as the socket is open it runs the login
// chain (a Telegram token, then a guest, QR or token login); it keeps the callbacks that wait for
// replies, reports a lost connection to the shell and ends the program on a kick-out or a refused
// region. It also holds a sender and a handler per command of the catalogue.
//
// One socket at a time. A new connection closes the previous socket, whose late events are no
// longer heard; several ConnectServer calls within one frame open one socket, for the last of
// them. An attempt that has not opened within kOpenTimeoutSeconds of real time is closed and
// handled as a lost connection, so the shell's reconnect loop takes over.
//
// Waiting callbacks. A sender queues its caller's callback before it emits (the emulator answers
// inside Emit), in the store the command catalogue names for it (m_mapCallback for the
// bool-answered requests, m_mapKept for the record and text queries). The server answers a
// command's requests in the order they were sent, so each answer goes to the oldest callback
// waiting for its command, even when its handler fails (the callback then hears a failure). A
// callback hears a failure too when kAnswerTimeoutSeconds of game time pass without its answer
// (its late answer is then dropped) and at every connect, which empties both stores. A request
// that did not go out waits only for its time-out or the next connect. A handler that finds no
// callback waiting fails inside the parser's per-message guard and is logged.
//
// Calls into the table scene go through its seams (foundation/TableHooks.h), which the table's
// components register while they live; the QR login through the shell's m_QrPanel; pushes and
// broadcasts for the feature panels through the panels' seams (foundation/PanelHooks.h).
//
// The sources, by concern: WebSocketManager.cpp (creation, connection, the login chain, kick-out
// and refused region), WebSocketManager_Login.cpp (the login commands' senders and handlers),
// WebSocketManager_Table.cpp (the table messages) and one file per feature
// (WebSocketManager_Lotto, _Ranks, _Mate, _Social, _Items, _Exchange, _Admin), each registering its
// handler set in SetSocketOn.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CommonManager.h"
#include "foundation/MonoSingleton.h"
#include "foundation/TableHooks.h"
#include "link/Commands.h"
#include "link/WaitingCallbacks.h"
#include "link/WebPackets.h"
#include "link/WebParser.h"
#include "platform/net/WebSocket.h"

class WebSocketManager : public MonoSingleton<WebSocketManager>, public ShellLink {
public:
    using BoolCallback = std::function<void(bool)>;
    using StringCallback = std::function<void(const std::string&)>;
    // A slot callback for a record reply: no value when the reply carried no record.
    template <class T> using RecordCallback = std::function<void(const std::optional<T>&)>;

    static constexpr double kOpenTimeoutSeconds = 15.0;
    // Game time a waiting callback waits for its answer before it hears a failure.
    static constexpr double kAnswerTimeoutSeconds = 30.0;

    WebParser m_Parser;

    // The login chain of the current connection has succeeded.
    bool IS_READY = false;
    // Set by the table scene when it starts; the link does not read it.
    bool IS_READY_LOBBY = false;
    // Who started the current connection (CommonManager's connect-from codes).
    int CONNECT_FROM = 0;
    // The QR login id of the last "GetQid" answer; the poll sends it back.
    std::string m_szQid;

    // --- the stores of waiting callbacks, one per callback life of the catalogue ---
    // The bool-answered requests (the game's map by command text).
    WaitingCallbacks<CallbackLife::Connection> m_mapCallback;
    // The queries answered with a record or a text (the game's single slots and "SendChip").
    WaitingCallbacks<CallbackLife::Kept> m_mapKept;

    // Queues the callback for the next answer of its command not yet taken by an earlier request.
    template <class C> void Wait(typename C::Callback callback) {
        const double deadline = AnswerDeadline();
        if constexpr (C::life == CallbackLife::Connection)
            m_mapCallback.Store<C>(std::move(callback), deadline);
        else
            m_mapKept.Store<C>(std::move(callback), deadline);
    }
    // Inside the handler of an answer of C: the callback of the request the answer belongs to,
    // which the handler then calls once. Throws HandlerFailure when no callback waits for it (none
    // was queued, or it timed out).
    template <class C> typename C::Callback Waiting() {
        Answer& answer = CurrentAnswer(C::name);
        const auto* callback =
            answer.waiter ? std::any_cast<typename C::Callback>(&answer.waiter->callback) : nullptr;
        if (answer.waiter && answer.waiter->timedOut)
            throw HandlerFailure("the request of this \"" + std::string(C::name) +
                                 "\" answer timed out; the answer is dropped");
        if (!callback || !*callback)
            throw HandlerFailure("no callback is waiting for \"" + std::string(C::name) + "\"");
        answer.taken = true;
        return *callback;
    }
    // Takes the oldest bool callback waiting for a command (a test standing in for the answer).
    BoolCallback MapCallback(std::string_view cmd);

    // --- connection ---
    // Where sockets come from: the program passes its network service's factory, tests a fake
    // or a loopback one. Without one, no socket is made (a log line says so).
    void SetSocketFactory(engine::net::WebSocketFactory factory);
    void ConnectServer(int connectFrom) override;
    void Close() override;
    void AdminDisconnect() { Close(); }
    bool IS_CONNECT() const override { return m_Parser.IS_CONNECT(); }
    // Raised at every connect attempt: a request sent under an earlier number is never answered.
    std::uint64_t ConnectSeq() const { return m_nConnectSeq; }
    int ConnectFrom() const override { return CONNECT_FROM; }
    bool IsLinkReady() const override { return IS_READY; }
    // Registers the message handlers on the parser (after every socket creation, and by the table
    // scene in emulated mode).
    void SetSocketOn();

    // --- login chain ---
    // "AdminLogin" on a direct start of the table scene (LOBBY_START), "LoginToken" otherwise.
    void Login_Token();

    // --- senders of the login commands ---
    void Request_TokenTelegram(BoolCallback callback);
    void Request_TokenEmail(const std::string& szEmail, BoolCallback callback);
    void Request_GuestIn(BoolCallback callback);
    void Request_Login_Token(BoolCallback callback);
    void Request_AdminLogin(BoolCallback callback);
    void Request_GetQid(StringCallback callback);
    void Request_QrPolling(BoolCallback callback);

    void Awake() override;
    void Update() override;

private:
    // Connection.
    void OpenSocket(std::uint64_t attempt);
    void OnSocketOpen();
    void OnSocketClosed(engine::net::WebSocketState state);
    void Authentication_Telegram();
    void Authentication_Ostrela();
    // A login answered with success: ready, and the shell completes the login.
    void OnLoginReady();
    BoolCallback LoginReadyCallback();
    void NotSeviceArea();

    // Handlers of the login commands.
    void SetSocketOn_Login();
    void OnAck_GetTokenTelegram(const pAck<pktGetTokenWithTelegramAck>& ack);
    void OnAck_GetTokenEmail(const pAck<pktGetTokenWithEmailAck>& ack);
    void OnAck_GuestIn(const pAck<pktGuestInAck>& ack);
    void OnAck_Login(std::string_view cmd, const pAck<pktLoginAck>& ack);
    void OnAck_GetQid(const pAck<pktGetQidAck>& ack);
    void OnAck_QrPolling(const pAck<pktQrPollingAck>& ack);
    void OnPacket_KickOut(const pAck<pktKickOut>& ack);

    // The answers being handled, innermost last (an answer's callback may send a request that the
    // emulator answers at once): the command and the waiter taken for it.
    struct Answer {
        std::string_view name;
        std::optional<Waiter> waiter;
        bool taken = false;
    };
    Answer& CurrentAnswer(std::string_view name);
    double AnswerDeadline() const;
    void BeginAnswer(std::string_view cmd);
    void EndAnswer(std::string_view cmd, bool failed);
    void OnNotSent(std::string_view cmd);
    // Every waiting callback hears a failure, and both stores are emptied.
    void FailAllWaiting();
    void ExpireWaiting();
    std::vector<Answer> m_answers;

    // The current attempt: its number (ConnectServer raises it), whether it waits to open and
    // until when, and whether its end has been handled.
    std::uint64_t m_nConnectSeq = 0;
    bool m_bAwaitingOpen = false;
    double m_fOpenDeadline = 0;
    bool m_bCloseHandled = true;

    // ==== table messages (WebSocketManager_Table.cpp) ====
public:
    using RoomListCallback = std::function<void(const std::vector<pktRoom>&)>;
    using GotoRoomCallback = std::function<void(const std::optional<pktGotoRoomAck>&, int result)>;

    void Request_RoomData(RoomListCallback callback);
    // The room at ROOM_ID; the callback gets ReturnCode::OK with the answer, 0 on any failure.
    void Request_GotoRoom(GotoRoomCallback callback);
    void Request_TodayInfo(BoolCallback callback);
    void Send_LeaveRoom(bool bClean);
    // A positive amount adds to the block, -1 withdraws the stake on it; nSid is not sent.
    void Request_BettingBlock(int nBlockNo, int nAddBetChip, int nSid = 0);
    // nType is the chat kind (0 to 9); the message carries ROOM_ID x 10 + nType.
    void Send_UserChat(const std::string& szMsg, int nType);
    void Request_BlockCountList(RecordCallback<pktBlockCountListAck> callback);
    void Send_LuckyShot();
    void Send_TraceClient(const std::string& szMsg, int nType);

private:
    void SetSocketOn_Table();
    void OnAck_RoomData(const pAck<pktRoomDataAck>& ack);
    void OnAck_GotoRoom(const pAck<pktGotoRoomAck>& ack);
    void OnAck_TodayInfo(const pAck<pktTodayInfoAck>& ack);
    void OnAck_BettingBlock(const pAck<pktBettingAck>& ack);
    void OnBroad_BlockBet(const pAck<pktBroadBlockBet>& ack);
    void OnBroad_Time_Bet(const pAck<pktBroadPlayBet>& ack);
    void OnBroad_Time_Dice(const pAck<pktBroadPlayDice>& ack);
    void OnPacket_UserResult(const pAck<pktUserResult>& ack);
    void OnPacket_UserAsset(const pAck<pktAsset>& ack);
    void OnBroad_UserChat(const pAck<pktUserChat>& ack);
    void OnBroad_JackpotList(const pAck<pktJackpotList>& ack);
    void OnPacket_MissionDaily(const pAck<pktMissionDaily>& ack);
    void OnAck_BlockCounttList(const pAck<pktBlockCountListAck>& ack);
    void OnPacket_GiftNew(const pAck<pktGift_New>& ack);
    void OnBroad_LuckyAnnounce(const pAck<pktLucky_BroadAnnounce>& ack);
    void OnBroad_LuckyResult(const pAck<pktLucky_BroadResult>& ack);
    void OnBroad_LottoAnnounce(const pAck<pktLotto_BroadAnnounce>& ack);
    void OnBroad_RankerAnnounce(const pAck<pktRanker_BroadAnnounce>& ack);
    void OnBroad_LottoBuy(const pAck<pktLotto_BroadBuy>& ack);
    // ==== end of the table messages ====

    // ==== feature messages (WebSocketManager_<Feature>.cpp) ====
    // The senders the panels, the mentor dialog, the chat window and the table call. Each stores
    // its callback before it emits; an amount that does not fit the wire's 32-bit field is not
    // sent (logged) and its callback gets a failure at once.
public:
    using RateCallback = std::function<void(double rate)>;

    // Lotto (WebSocketManager_Lotto.cpp).
    void Request_LottoBuy(const std::string& szLottoNumber, bool bBuyUnitChip, int nPrice,
                          BoolCallback callback);
    void Send_LottoHistoryReq(RecordCallback<pktLotto_HistoryAck> callback);
    void Request_LottoBuyerList(RecordCallback<pktLottoBuyerListAck> callback);

    // Ranker and ranking boards (WebSocketManager_Ranks.cpp).
    void Request_RankerList(RecordCallback<pktRankerAck> callback);
    void Request_RankerReset(int eType, BoolCallback callback);
    void Request_ProfitRankList(int nCount, bool bReverse, RecordCallback<pktProfitRankAck> callback);
    void Request_JackpotRankList(PeriodType eType, RecordCallback<pktJackpotRankAck> callback);
    void Request_LottoRankList(int nFromRank, int nCount, int nType,
                               RecordCallback<std::vector<pktLottoRank>> callback);
    void Request_DailyJackpotRank(bool bReverse, int nCount, RecordCallback<pktDailyJackpotAck> callback);
    void Request_WeeklyMineRank(bool bReverse, int nCount, RecordCallback<pktWeeklyMineAck> callback);
    void Request_MonthlyMentorRank(bool bReverse, int nCount, RecordCallback<pktMonthlyMentorAck> callback);
    void Request_AdminUserRank(int eType, int nFromRank, bool bReverse, bool bLive,
                               RecordCallback<pktAdminAssetRankAck> callback);

    // Mate bets (WebSocketManager_Mate.cpp).
    void Request_MateInfo(RecordCallback<pktMate_InfoAck> callback);
    void Send_MateBetReq(int nCount, std::int64_t nBetChip, BoolCallback callback);
    void Request_MateHistoryReq(RecordCallback<pktMate_HistoryAck> callback);

    // Mentor, mailbox, friends and chip sending (WebSocketManager_Social.cpp).
    void Request_MentorSet(const std::string& szMentorName, BoolCallback callback);
    void Request_GiftList(int nFromSn, BoolCallback callback);
    void Request_GiftReceive(int nSn, BoolCallback callback);
    void Request_FriendList(RecordCallback<pktFriendListAck> callback);
    void Request_SearchUser(const std::string& szName, BoolCallback callback);
    // The callback gets the error text: empty on success.
    void Request_SendChip(const std::string& szName, std::int64_t nChip, StringCallback callback);
    void Request_SendChipLog(BoolCallback callback);

    // Item shop, inventory and NFTs (WebSocketManager_Items.cpp).
    void Request_ItemBuy(int nItemNo, int nCount, BoolCallback callback);
    void Request_ItemUse(int nItemNo, BoolCallback callback);
    void Request_ChiboxUnpack(int nItemNo, BoolCallback callback);
    void Request_NftInven(BoolCallback callback);
    void Request_Nft_Mint(const pktItem& item, RecordCallback<pktNft_MintAck> callback);
    // The callback gets the token id as decimal text.
    void Request_Nft_Redeem(const pktItem& item, StringCallback callback);

    // Companion token, chip charge and the TON exchange (WebSocketManager_Exchange.cpp).
    void Request_OrviBalance(RecordCallback<pktOrviBalanceAck> callback);
    // The amounts go as decimal texts with '.' whatever the locale; the callback gets the trade id.
    void Request_BuyChip_QR(double fAmountIn, double fAmountOut, StringCallback callback);
    // The same request with the amounts as the exact decimal texts the QR payload carries too.
    void Request_BuyChip_QR(const std::string& szAmountIn, const std::string& szAmountOut,
                            StringCallback callback);
    void Request_ExchangeRate(RateCallback callback);
    void Request_TonTradeToken(double fAmountIn, double fAmountOut, RecordCallback<pktTonTokenAck> callback);

    // Operator commands (WebSocketManager_Admin.cpp).
    void SendPacket_AdminGetPoint(BoolCallback callback);
    void Request_AdminCheat(const std::string& szCheat, BoolCallback callback);

private:
    // Registers a forwarding handler: the reply's record (no value when it has none) goes to the
    // waiting callback, whatever the success.
    template <class C> void Forward() {
        m_Parser.Handle<C>([this](const pAck<typename C::Reply>& ack) { Waiting<C>()(ack.Data); });
    }

    // The server's failure text in the 3-second status bar, never read as colour markup.
    static void ShowFailure(std::string_view error);
    // The top bar's chips from the player data record, while a table is up.
    static void RefreshAsset(std::string_view cmd);

    void SetSocketOn_Lotto();
    void OnAck_LottoBuy(const pAck<pktLotto_BuyAck>& ack);

    void SetSocketOn_Ranks();
    void OnAck_RankerReset(const pAck<pktPack<pktRankerResetAck>>& ack);
    void OnAck_LottoRankList(const pAck<pktLottoRankAck>& ack);

    void SetSocketOn_Mate();
    void OnAck_MateBet(const pAck<pktMate_BetAck>& ack);
    void OnBroad_MateBet(const pAck<pktMate_BroadBet>& ack);

    void SetSocketOn_Social();
    void OnAck_MentorSet(const pAck<AnyRecord>& ack);
    void OnAck_SearchUser(const pAck<AnyRecord>& ack);
    void OnAck_GiftList(const pAck<pktGift_ListAck>& ack);
    void OnAck_GiftReceive(const pAck<pktGift_ReceiveAck>& ack);
    void OnAck_FriendList(const pAck<pktFriendListAck>& ack);
    void OnAck_SendChip(const pAck<pktSendChipAck>& ack);
    void OnAck_SendChipLog(const pAck<pktSendChipLogAck>& ack);

    void SetSocketOn_Items();
    void OnAck_ItemBuy(const pAck<pktItemBuyAck>& ack);
    void OnAck_ItemUse(const pAck<pktItem>& ack);
    void OnAck_ChipboxUnpack(const pAck<pktChipboxUnpackAck>& ack);
    void OnAck_NftInven(const pAck<pktItemNft>& ack);
    void OnAck_Nft_Mint(const pAck<pktNft_MintAck>& ack);
    void OnPacket_NftMint_Finish(const pAck<pktNft_MintFinished>& ack);
    void OnAck_Nft_Redeem(const pAck<pktNft_RedeemAck>& ack);
    void OnPacket_NftRedeem_Finish(const pAck<pktNft_RedeemFinished>& ack);

    void SetSocketOn_Exchange();
    void OnAck_OrviBalance(const pAck<pktOrviBalanceAck>& ack);
    void OnAck_BuyChipQR(const pAck<pktBuyChipStartAck>& ack);
    void OnPacket_BuyChipFinish(const pAck<pktBuyChipFinish>& ack);
    void OnAck_ExchangeRate(const pAck<pktExchangeRateAck>& ack);
    void OnAck_TonTradeToken(const pAck<pktTonTokenAck>& ack);

    void SetSocketOn_Admin();
    void OnAck_AdminGetPoint(const pAck<pktAdminGetPointAck>& ack);
    void OnAck_AdminCheat(const pAck<pktAdminCheat2Ack>& ack);

    // ==== end of the feature messages ====
};
