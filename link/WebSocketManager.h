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
// Waiting callbacks. A sender stores its caller's callback before it emits (the emulator answers
// inside Emit), in one of three stores: m_mapCallback by command text (emptied at every connect),
// m_mapCbString ("SendChip") and one slot per query command whose answer is a record; the slots
// and the string map are never emptied. The last request of a command wins. A handler that finds
// no stored callback fails inside the parser's per-message guard and is logged.
//
// Calls into the table scene go through its seams (foundation/TableHooks.h), which the table's
// components register while they live; calls into the QR panel through the shell's m_QrPanel.
//
// The sources, by concern: WebSocketManager.cpp (creation, connection, the login chain, kick-out
// and refused region), WebSocketManager_Login.cpp (the login commands' senders and handlers),
// WebSocketManager_Callbacks.cpp (the callback stores). The table and feature messages add
// their own files and register their handler sets in SetSocketOn.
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

    // The commands whose callbacks are kept by command text and emptied at every connect.
    static constexpr std::string_view kMapCallbackCommands[] = {
        PacketCmd::GET_TOKEN_TELEGRAM, PacketCmd::GET_TOKEN_EMAIL, PacketCmd::GUEST_IN,
        PacketCmd::LOGIN_TOKEN,        PacketCmd::ADMIN_LOGIN,     PacketCmd::POLLING_QR_LOGIN,
        PacketCmd::TODAY_INFO,         PacketCmd::LOTTO_BUY,       PacketCmd::RANKER_RESET,
        PacketCmd::MENTOR_SET,         PacketCmd::GIFT_LIST,       PacketCmd::GIFT_RECEIVE,
        PacketCmd::MATE_BET,           PacketCmd::ITEM_BUY,        PacketCmd::ITEM_USE,
        PacketCmd::CHIPBOX_UNPACK,     PacketCmd::ITEM_NFT_INVEN,  PacketCmd::SEARCH_USER,
        PacketCmd::SEND_CHIP_LOG,      PacketCmd::ADMIN_CHEAT,     PacketCmd::ADMIN_GET_POINT,
    };

    WebParser m_Parser;

    // The login chain of the current connection has succeeded.
    bool IS_READY = false;
    // Set by the table scene when it starts; the link does not read it.
    bool IS_READY_LOBBY = false;
    // Who started the current connection (CommonManager's connect-from codes).
    int CONNECT_FROM = 0;
    // The QR login id of the last "GetQid" answer; the poll sends it back.
    std::string m_szQid;

    // --- the three stores of waiting callbacks ---
    std::map<std::string, BoolCallback, std::less<>> m_mapCallback;
    std::map<std::string, StringCallback, std::less<>> m_mapCbString;
    StringCallback m_cbBuyPointStart;                              // "ChargeChipQr": the trade id
    RecordCallback<pktOrviBalanceAck> m_cbBalance;                 // "OrviBalance"
    std::function<void(double rate)> m_cbExchangeRate;             // "GetAmountOut"
    RecordCallback<pktTonTokenAck> m_cbTonToken;                   // "BuyPointWithTonToken"
    StringCallback m_cbGetQid;                                     // "GetQid": the QR login id
    std::function<void(const std::vector<pktRoom>&)> m_cbRoomInfo; // "RoomInfo"
    std::function<void(const std::optional<pktGotoRoomAck>&, int result)> m_cbGotoRoom; // "GotoRoom"
    RecordCallback<pktLotto_HistoryAck> m_cbLottoHistory;                               // "LottoHistory"
    RecordCallback<pktRankerAck> m_cbRank;                                              // "RankList"
    RecordCallback<pktProfitRankAck> m_cbProfitRank;                                    // "ProfitRankList"
    RecordCallback<pktJackpotRankAck> m_cbJackpotRank;                                  // "JackpotRankList"
    RecordCallback<std::vector<pktLottoRank>> m_cbLottoRank;                            // "LottoRankList"
    RecordCallback<pktAdminAssetRankAck> m_cbAssetRank;                                 // "AdminUserRank"
    RecordCallback<pktDailyJackpotAck> m_cbDailyJackpot;                                // "DailyJackpotRank"
    RecordCallback<pktWeeklyMineAck> m_cbWeeklyMine;                                    // "WeeklyMineRank"
    RecordCallback<pktMonthlyMentorAck> m_cbMonthlyMentor;                              // "MonthlyMentorRank"
    RecordCallback<pktLottoBuyerListAck> m_cbLottoBuyerList;                            // "LottoBuyerList"
    RecordCallback<pktBlockCountListAck> m_cbBlockCountList;                            // "BlockCountList"
    RecordCallback<pktMate_InfoAck> m_cbMateInfo;                                       // "MateInfo"
    RecordCallback<pktMate_HistoryAck> m_cbMateHistory;                                 // "MateHistory"
    RecordCallback<pktNft_MintAck> m_cbGetQidMint;                                      // "ItemMintQrStart"
    StringCallback m_cbGetQidRedeem;                 // "ItemBurnQrStart": the token id
    RecordCallback<pktFriendListAck> m_cbFriendList; // "FriendList"

    // Stores the callback under the command text (the last request wins).
    void StoreCallback(std::string_view cmd, BoolCallback callback);
    // The callback stored under the command text; throws HandlerFailure when there is none.
    BoolCallback MapCallback(std::string_view cmd) const;
    void StoreStringCallback(std::string_view cmd, StringCallback callback);
    StringCallback StringCallbackOf(std::string_view cmd) const;

    // --- connection ---
    // Where sockets come from: the program passes its network service's factory, tests a fake
    // or a loopback one. Without one, no socket is made (a log line says so).
    void SetSocketFactory(engine::net::WebSocketFactory factory);
    void ConnectServer(int connectFrom) override;
    void Close() override;
    void AdminDisconnect() { Close(); }
    bool IS_CONNECT() const override { return m_Parser.IS_CONNECT(); }
    int ConnectFrom() const override { return CONNECT_FROM; }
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
    void Request_ExchangeRate(RateCallback callback);
    void Request_TonTradeToken(double fAmountIn, double fAmountOut, RecordCallback<pktTonTokenAck> callback);

    // Operator commands (WebSocketManager_Admin.cpp).
    void SendPacket_AdminGetPoint(BoolCallback callback);
    void Request_AdminCheat(const std::string& szCheat, BoolCallback callback);
    // ==== end of the feature messages ====
};
