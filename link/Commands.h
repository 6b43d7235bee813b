#pragma once
// The command catalogue: every command of the link, declared once in LINK_COMMANDS.
//
// Each row is (PacketCmd constant, command text, kind, request record, reply record, callback
// life, callback arguments); NoRecord stands for "none" and AnyRecord for a reply whose "Data" is
// not read. From the one list come:
// - PacketCmd, the command texts by constant;
// - the tag types cmd::<constant> (name, kind, Request, Reply, life, Callback), with which
//   WebParser::Send and WebParser::Handle check at compile time that a sender passes the command's
//   request record and a handler takes its reply record, and with which the stores of waiting
//   callbacks (link/WaitingCallbacks.h) check that a callback fits its command;
// - CommandCatalogue(), the rows as data, and ForEachCommand, which visits every tag type (the
//   emulator's routes and the completeness tests walk them).
//
// Kinds: Request (the client sends it, the server answers under the same "Cmd"), SendOnly (sent,
// no reply handled), Push (the server sends it to one player unasked), Broadcast (to a table or to
// all; its text begins with "Broad") and NotUsed (the name exists, nothing sends or handles it).
//
// Callback life: where a request keeps the callback that waits for its answer. Connection: the
// store emptied at every connect (the login chain's and the bool-answered requests). Kept: the
// store whose entry stays until the next request of the same command replaces it (the queries
// answered with a record or a text). None: the command has no waiting callback (the bet, the
// send-only commands, pushes and broadcasts). The last column is the callback's argument list.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "link/Envelope.h"
#include "link/WebPackets.h"

enum class CommandKind { Request, SendOnly, Push, Broadcast, NotUsed };
enum class CallbackLife { None, Connection, Kept };

// Commands the client registers a handler for, and commands it sends.
constexpr bool IsHandledKind(CommandKind kind) {
    return kind == CommandKind::Request || kind == CommandKind::Push || kind == CommandKind::Broadcast;
}
constexpr bool IsSentKind(CommandKind kind) {
    return kind == CommandKind::Request || kind == CommandKind::SendOnly;
}

// clang-format off
#define LINK_COMMANDS(X) \
    X(GET_TOKEN_TELEGRAM,  "GetTokenTelegram",     Request,   pktGetTokenWithTelegramReq, pktGetTokenWithTelegramAck,  Connection, (bool)) \
    X(GET_TOKEN_EMAIL,     "GetTokenEmail",        Request,   pktGetTokenWithEmailReq,    pktGetTokenWithEmailAck,     Connection, (bool)) \
    X(GUEST_IN,            "GuestIn",              Request,   pktGuestInReq,              pktGuestInAck,               Connection, (bool)) \
    X(LOGIN_TOKEN,         "LoginToken",           Request,   pktLoginTokenReq,           pktLoginAck,                 Connection, (bool)) \
    X(ADMIN_LOGIN,         "AdminLogin",           Request,   pktLoginTokenReq,           pktLoginAck,                 Connection, (bool)) \
    X(GUEST2LOGIN,         "Guest2Login",          NotUsed,   NoRecord,                   NoRecord,                    None,       ()) \
    X(GET_QID_LOGIN,       "GetQid",               Request,   pktGetQidReq,               pktGetQidAck,                Kept,       (const std::string&)) \
    X(POLLING_QR_LOGIN,    "QrPolling",            Request,   pktQrPollingReq,            pktQrPollingAck,             Connection, (bool)) \
    X(KICKOUT,             "KickOut",              Push,      NoRecord,                   pktKickOut,                  None,       ()) \
    X(ROOM_DATA,           "RoomInfo",             Request,   pktRoomDataReq,             pktRoomDataAck,              Kept,       (const std::vector<pktRoom>&)) \
    X(GOTO_ROOM,           "GotoRoom",             Request,   pktGotoRoomReq,             pktGotoRoomAck,              Kept,       (const std::optional<pktGotoRoomAck>&, int)) \
    X(TODAY_INFO,          "TodayInfo",            Request,   pktTodayInfoReq,            pktTodayInfoAck,             Connection, (bool)) \
    X(LEAVE_ROOM,          "LeaveRoom",            SendOnly,  pktLeaveRoom,               NoRecord,                    None,       ()) \
    X(USER_ASSET,          "UserAsset",            Push,      NoRecord,                   pktAsset,                    None,       ()) \
    X(BROAD_TIME_BET,      "BroadTimeBet",         Broadcast, NoRecord,                   pktBroadPlayBet,             None,       ()) \
    X(BROAD_TIME_DICE,     "BroadTimeDice",        Broadcast, NoRecord,                   pktBroadPlayDice,            None,       ()) \
    X(BETTING_BLOCK,       "BlockBet",             Request,   pktBettingReq,              pktBettingAck,               None,       ()) \
    X(BROAD_BLOCK_BET,     "BroadBlockBet",        Broadcast, NoRecord,                   pktBroadBlockBet,            None,       ()) \
    X(USER_RESULT,         "UserResult",           Push,      NoRecord,                   pktUserResult,               None,       ()) \
    X(USER_CHAT,           "Chat",                 SendOnly,  pktUserChat,                NoRecord,                    None,       ()) \
    X(BROAD_USER_CHAT,     "BroadChat",            Broadcast, NoRecord,                   pktUserChat,                 None,       ()) \
    X(BROAD_JACKPOTLIST,   "BroadJackpotList",     Broadcast, NoRecord,                   pktJackpotList,              None,       ()) \
    X(BROAD_NOTICE,        "BroadNotice",          NotUsed,   NoRecord,                   pktPack<pktNotice>,          None,       ()) \
    X(MISSION_DAILY,       "MissionDaily",         Push,      NoRecord,                   pktMissionDaily,             None,       ()) \
    X(BLOCK_COUNT_LIST,    "BlockCountList",       Request,   pktBlockCountListReq,       pktBlockCountListAck,        Kept,       (const std::optional<pktBlockCountListAck>&)) \
    X(GIFT_NEW,            "GiftNew",              Push,      NoRecord,                   pktGift_New,                 None,       ()) \
    X(LUCKY_ANNOUNCE_B,    "BroadLuckyAnnounce",   Broadcast, NoRecord,                   pktLucky_BroadAnnounce,      None,       ()) \
    X(LUCKY_SHOT,          "LuckyShot",            SendOnly,  pktLucky_Shot,              NoRecord,                    None,       ()) \
    X(LUCKY_RESULT_B,      "BroadLuckyResult",     Broadcast, NoRecord,                   pktLucky_BroadResult,        None,       ()) \
    X(TRACE_CLIENT,        "TraceClient",          SendOnly,  pktTraceClient,             NoRecord,                    None,       ()) \
    X(RANKER_ANNOUNCE_B,   "BroadRankerAnnounce",  Broadcast, NoRecord,                   pktRanker_BroadAnnounce,     None,       ()) \
    X(LOTTO_ANNOUNCE_B,    "BroadLottoAnnounce",   Broadcast, NoRecord,                   pktLotto_BroadAnnounce,      None,       ()) \
    X(LOTTO_BUY_BROAD,     "BroadLottoBuy",        Broadcast, NoRecord,                   pktLotto_BroadBuy,           None,       ()) \
    X(RANKER_RESET,        "RankerReset",          Request,   pktRankerResetReq,          pktPack<pktRankerResetAck>,  Connection, (bool)) \
    X(LOTTO_BUY,           "LottoBuy",             Request,   pktLotto_BuyReq,            pktLotto_BuyAck,             Connection, (bool)) \
    X(LOTTO_RESULT,        "LottoResult",          NotUsed,   NoRecord,                   NoRecord,                    None,       ()) \
    X(LOTTO_HISTORY,       "LottoHistory",         Request,   pktLotto_HistoryReq,        pktLotto_HistoryAck,         Kept,       (const std::optional<pktLotto_HistoryAck>&)) \
    X(LOTTO_BUYER_LIST,    "LottoBuyerList",       Request,   pktLottoBuyerListReq,       pktLottoBuyerListAck,        Kept,       (const std::optional<pktLottoBuyerListAck>&)) \
    X(RANKER_LIST,         "RankList",             Request,   pktRankerReq,               pktRankerAck,                Kept,       (const std::optional<pktRankerAck>&)) \
    X(PROFIT_RANK_LIST,    "ProfitRankList",       Request,   pktProfitRankReq,           pktProfitRankAck,            Kept,       (const std::optional<pktProfitRankAck>&)) \
    X(JACKPOT_RANK_LIST,   "JackpotRankList",      Request,   pktJackpotRankReq,          pktJackpotRankAck,           Kept,       (const std::optional<pktJackpotRankAck>&)) \
    X(LOTTO_RANK_LIST,     "LottoRankList",        Request,   pktLottoRankReq,            pktLottoRankAck,             Kept,       (const std::optional<std::vector<pktLottoRank>>&)) \
    X(DAILY_JACKPOT_RANK,  "DailyJackpotRank",     Request,   pktDailyJackpotReq,         pktDailyJackpotAck,          Kept,       (const std::optional<pktDailyJackpotAck>&)) \
    X(WEEKLY_MINE_RANK,    "WeeklyMineRank",       Request,   pktWeeklyMineReq,           pktWeeklyMineAck,            Kept,       (const std::optional<pktWeeklyMineAck>&)) \
    X(MONTHLY_MENTOR_RANK, "MonthlyMentorRank",    Request,   pktMonthlyMentorReq,        pktMonthlyMentorAck,         Kept,       (const std::optional<pktMonthlyMentorAck>&)) \
    X(ADMIN_USER_RANK,     "AdminUserRank",        Request,   pktAdminAssetRankReq,       pktAdminAssetRankAck,        Kept,       (const std::optional<pktAdminAssetRankAck>&)) \
    X(MATE_INFO,           "MateInfo",             Request,   pktMate_InfoReq,            pktMate_InfoAck,             Kept,       (const std::optional<pktMate_InfoAck>&)) \
    X(MATE_BET,            "MateBet",              Request,   pktMate_BuyReq,             pktMate_BetAck,              Connection, (bool)) \
    X(MATE_BET_BROAD,      "BroadMateBet",         Broadcast, NoRecord,                   pktMate_BroadBet,            None,       ()) \
    X(MATE_HISTORY,        "MateHistory",          Request,   pktMate_HistoryReq,         pktMate_HistoryAck,          Kept,       (const std::optional<pktMate_HistoryAck>&)) \
    X(MENTOR_SET,          "MentorSet",            Request,   pktMentorSetReq,            AnyRecord,                   Connection, (bool)) \
    X(GIFT_LIST,           "GiftList",             Request,   pktGift_ListReq,            pktGift_ListAck,             Connection, (bool)) \
    X(GIFT_RECEIVE,        "GiftReceive",          Request,   pktGift_ReceiveReq,         pktGift_ReceiveAck,          Connection, (bool)) \
    X(FRIEND_LIST,         "FriendList",           Request,   pktFriendListReq,           pktFriendListAck,            Kept,       (const std::optional<pktFriendListAck>&)) \
    X(SEARCH_USER,         "SearchUser",           Request,   pktSearchUserReq,           AnyRecord,                   Connection, (bool)) \
    X(SEND_CHIP,           "SendChip",             Request,   pktSendChipReq,             pktSendChipAck,              Kept,       (const std::string&)) \
    X(SEND_CHIP_LOG,       "SendChipLog",          Request,   pktSendChipLogReq,          pktSendChipLogAck,           Connection, (bool)) \
    X(ITEM_BUY,            "ItemBuy",              Request,   pktItemBuyReq,              pktItemBuyAck,               Connection, (bool)) \
    X(ITEM_USE,            "ItemUse",              Request,   pktItemUseReq,              pktItem,                     Connection, (bool)) \
    X(CHIPBOX_UNPACK,      "ChipboxUnpack",        Request,   pktItemUseReq,              pktChipboxUnpackAck,         Connection, (bool)) \
    X(ITEM_NFT_INVEN,      "UserNftItemList",      Request,   pktReq,                     pktItemNft,                  Connection, (bool)) \
    X(NFT_MINT_GET_QR,     "ItemMintQrStart",      Request,   pktNft_MintReq,             pktNft_MintAck,              Kept,       (const std::optional<pktNft_MintAck>&)) \
    X(NFT_MINT_FINISHED,   "ItemMintQrFinish",     Push,      NoRecord,                   pktNft_MintFinished,         None,       ()) \
    X(NFT_REDEEM_GET_QR,   "ItemBurnQrStart",      Request,   pktNft_RedeemReq,           pktNft_RedeemAck,            Kept,       (const std::string&)) \
    X(NFT_REDEEM_FINISHED, "ItemBurnQrFinish",     Push,      NoRecord,                   pktNft_RedeemFinished,       None,       ()) \
    X(ORVI_BALANCE,        "OrviBalance",          Request,   pktOrviBalanceReq,          pktOrviBalanceAck,           Kept,       (const std::optional<pktOrviBalanceAck>&)) \
    X(CHARGECHIP_QR,       "ChargeChipQr",         Request,   pktBuyChipStartReq,         pktBuyChipStartAck,          Kept,       (const std::string&)) \
    X(CHARGECHIP_FINISH,   "ChargeChipFinish",     Push,      NoRecord,                   pktBuyChipFinish,            None,       ()) \
    X(EXCHANGE_RATE,       "GetAmountOut",         Request,   pktExchangeRateReq,         pktExchangeRateAck,          Kept,       (double)) \
    X(TON_TRADE_TOKEN,     "BuyPointWithTonToken", Request,   pktTonTokenReq,             pktTonTokenAck,              Kept,       (const std::optional<pktTonTokenAck>&)) \
    X(ADMIN_GET_POINT,     "GetPoint",             Request,   pktAdminGetPointReq,        pktAdminGetPointAck,         Connection, (bool)) \
    X(ADMIN_CHEAT,         "AdminCheat",           Request,   pktAdminCheatReq,           pktAdminCheat2Ack,           Connection, (bool))
// clang-format on

// The command texts.
struct PacketCmd {
#define LINK_COMMAND_TEXT(Constant, Text, Kind, Req, Rep, Life, Args)                                        \
    static constexpr std::string_view Constant = Text;
    LINK_COMMANDS(LINK_COMMAND_TEXT)
#undef LINK_COMMAND_TEXT
    // A second name for the operator command, with the same text.
    static constexpr std::string_view ADMIN_CHEAT2 = ADMIN_CHEAT;
};

namespace cmd {
#define LINK_COMMAND_TAG(Constant, Text, Kind, Req, Rep, Life, Args)                                         \
    struct Constant {                                                                                        \
        static constexpr std::string_view name = Text;                                                       \
        static constexpr CommandKind kind = CommandKind::Kind;                                               \
        using Request = Req;                                                                                 \
        using Reply = Rep;                                                                                   \
        static constexpr CallbackLife life = CallbackLife::Life;                                             \
        using Callback = std::function<void Args>;                                                           \
    };
LINK_COMMANDS(LINK_COMMAND_TAG)
#undef LINK_COMMAND_TAG
} // namespace cmd

struct CommandInfo {
    std::string_view name;     // the command text
    std::string_view constant; // its PacketCmd constant
    CommandKind kind;
    std::string_view request; // record type names; "NoRecord" for none
    std::string_view reply;
    CallbackLife life; // where the waiting callback is kept
};

// The catalogue rows in declaration order, one per command text.
std::span<const CommandInfo> CommandCatalogue();
// The row of a command text, or nullptr.
const CommandInfo* FindCommand(std::string_view name);

// Calls visitor.template operator()<cmd::X>() for every command, in catalogue order.
template <class Visitor> void ForEachCommand(Visitor&& visitor) {
#define LINK_COMMAND_VISIT(Constant, Text, Kind, Req, Rep, Life, Args)                                       \
    visitor.template operator()<cmd::Constant>();
    LINK_COMMANDS(LINK_COMMAND_VISIT)
#undef LINK_COMMAND_VISIT
}
