#pragma once
// The command catalogue: every command of the link, declared once in LINK_COMMANDS.
//
// Each row is (PacketCmd constant, command text, kind, request record, reply record); NoRecord
// stands for "none" and AnyRecord for a reply whose "Data" is not read. From the one list come:
// - PacketCmd, the command texts by constant;
// - the tag types cmd::<constant> (name, kind, Request, Reply), with which WebParser::Send and
//   WebParser::Handle check at compile time that a sender passes the command's request record and
//   a handler takes its reply record;
// - CommandCatalogue(), the rows as data, and ForEachCommand, which visits every tag type (the
//   emulator's routes and the completeness tests walk them).
//
// Kinds: Request (the client sends it, the server answers under the same "Cmd"), SendOnly (sent,
// no reply handled), Push (the server sends it to one player unasked), Broadcast (to a table or to
// all; its text begins with "Broad") and NotUsed (the name exists, nothing sends or handles it).
#include <span>
#include <string_view>

#include "link/Envelope.h"
#include "link/WebPackets.h"

enum class CommandKind { Request, SendOnly, Push, Broadcast, NotUsed };

// Commands the client registers a handler for, and commands it sends.
constexpr bool IsHandledKind(CommandKind kind) {
    return kind == CommandKind::Request || kind == CommandKind::Push || kind == CommandKind::Broadcast;
}
constexpr bool IsSentKind(CommandKind kind) {
    return kind == CommandKind::Request || kind == CommandKind::SendOnly;
}

// clang-format off
#define LINK_COMMANDS(X) \
    X(GET_TOKEN_TELEGRAM,  "GetTokenTelegram",     Request,   pktGetTokenWithTelegramReq, pktGetTokenWithTelegramAck) \
    X(GET_TOKEN_EMAIL,     "GetTokenEmail",        Request,   pktGetTokenWithEmailReq,    pktGetTokenWithEmailAck) \
    X(GUEST_IN,            "GuestIn",              Request,   pktGuestInReq,              pktGuestInAck) \
    X(LOGIN_TOKEN,         "LoginToken",           Request,   pktLoginTokenReq,           pktLoginAck) \
    X(ADMIN_LOGIN,         "AdminLogin",           Request,   pktLoginTokenReq,           pktLoginAck) \
    X(GUEST2LOGIN,         "Guest2Login",          NotUsed,   NoRecord,                   NoRecord) \
    X(GET_QID_LOGIN,       "GetQid",               Request,   pktGetQidReq,               pktGetQidAck) \
    X(POLLING_QR_LOGIN,    "QrPolling",            Request,   pktQrPollingReq,            pktQrPollingAck) \
    X(KICKOUT,             "KickOut",              Push,      NoRecord,                   pktKickOut) \
    X(ROOM_DATA,           "RoomInfo",             Request,   pktRoomDataReq,             pktRoomDataAck) \
    X(GOTO_ROOM,           "GotoRoom",             Request,   pktGotoRoomReq,             pktGotoRoomAck) \
    X(TODAY_INFO,          "TodayInfo",            Request,   pktTodayInfoReq,            pktTodayInfoAck) \
    X(LEAVE_ROOM,          "LeaveRoom",            SendOnly,  pktLeaveRoom,               NoRecord) \
    X(USER_ASSET,          "UserAsset",            Push,      NoRecord,                   pktAsset) \
    X(BROAD_TIME_BET,      "BroadTimeBet",         Broadcast, NoRecord,                   pktBroadPlayBet) \
    X(BROAD_TIME_DICE,     "BroadTimeDice",        Broadcast, NoRecord,                   pktBroadPlayDice) \
    X(BETTING_BLOCK,       "BlockBet",             Request,   pktBettingReq,              pktBettingAck) \
    X(BROAD_BLOCK_BET,     "BroadBlockBet",        Broadcast, NoRecord,                   pktBroadBlockBet) \
    X(USER_RESULT,         "UserResult",           Push,      NoRecord,                   pktUserResult) \
    X(USER_CHAT,           "Chat",                 SendOnly,  pktUserChat,                NoRecord) \
    X(BROAD_USER_CHAT,     "BroadChat",            Broadcast, NoRecord,                   pktUserChat) \
    X(BROAD_JACKPOTLIST,   "BroadJackpotList",     Broadcast, NoRecord,                   pktJackpotList) \
    X(BROAD_NOTICE,        "BroadNotice",          NotUsed,   NoRecord,                   pktPack<pktNotice>) \
    X(MISSION_DAILY,       "MissionDaily",         Push,      NoRecord,                   pktMissionDaily) \
    X(BLOCK_COUNT_LIST,    "BlockCountList",       Request,   pktBlockCountListReq,       pktBlockCountListAck) \
    X(GIFT_NEW,            "GiftNew",              Push,      NoRecord,                   pktGift_New) \
    X(LUCKY_ANNOUNCE_B,    "BroadLuckyAnnounce",   Broadcast, NoRecord,                   pktLucky_BroadAnnounce) \
    X(LUCKY_SHOT,          "LuckyShot",            SendOnly,  pktLucky_Shot,              NoRecord) \
    X(LUCKY_RESULT_B,      "BroadLuckyResult",     Broadcast, NoRecord,                   pktLucky_BroadResult) \
    X(TRACE_CLIENT,        "TraceClient",          SendOnly,  pktTraceClient,             NoRecord) \
    X(RANKER_ANNOUNCE_B,   "BroadRankerAnnounce",  Broadcast, NoRecord,                   pktRanker_BroadAnnounce) \
    X(LOTTO_ANNOUNCE_B,    "BroadLottoAnnounce",   Broadcast, NoRecord,                   pktLotto_BroadAnnounce) \
    X(LOTTO_BUY_BROAD,     "BroadLottoBuy",        Broadcast, NoRecord,                   pktLotto_BroadBuy) \
    X(RANKER_RESET,        "RankerReset",          Request,   pktRankerResetReq,          pktPack<pktRankerResetAck>) \
    X(LOTTO_BUY,           "LottoBuy",             Request,   pktLotto_BuyReq,            pktLotto_BuyAck) \
    X(LOTTO_RESULT,        "LottoResult",          NotUsed,   NoRecord,                   NoRecord) \
    X(LOTTO_HISTORY,       "LottoHistory",         Request,   pktLotto_HistoryReq,        pktLotto_HistoryAck) \
    X(LOTTO_BUYER_LIST,    "LottoBuyerList",       Request,   pktLottoBuyerListReq,       pktLottoBuyerListAck) \
    X(RANKER_LIST,         "RankList",             Request,   pktRankerReq,               pktRankerAck) \
    X(PROFIT_RANK_LIST,    "ProfitRankList",       Request,   pktProfitRankReq,           pktProfitRankAck) \
    X(JACKPOT_RANK_LIST,   "JackpotRankList",      Request,   pktJackpotRankReq,          pktJackpotRankAck) \
    X(LOTTO_RANK_LIST,     "LottoRankList",        Request,   pktLottoRankReq,            pktLottoRankAck) \
    X(DAILY_JACKPOT_RANK,  "DailyJackpotRank",     Request,   pktDailyJackpotReq,         pktDailyJackpotAck) \
    X(WEEKLY_MINE_RANK,    "WeeklyMineRank",       Request,   pktWeeklyMineReq,           pktWeeklyMineAck) \
    X(MONTHLY_MENTOR_RANK, "MonthlyMentorRank",    Request,   pktMonthlyMentorReq,        pktMonthlyMentorAck) \
    X(ADMIN_USER_RANK,     "AdminUserRank",        Request,   pktAdminAssetRankReq,       pktAdminAssetRankAck) \
    X(MATE_INFO,           "MateInfo",             Request,   pktMate_InfoReq,            pktMate_InfoAck) \
    X(MATE_BET,            "MateBet",              Request,   pktMate_BuyReq,             pktMate_BetAck) \
    X(MATE_BET_BROAD,      "BroadMateBet",         Broadcast, NoRecord,                   pktMate_BroadBet) \
    X(MATE_HISTORY,        "MateHistory",          Request,   pktMate_HistoryReq,         pktMate_HistoryAck) \
    X(MENTOR_SET,          "MentorSet",            Request,   pktMentorSetReq,            AnyRecord) \
    X(GIFT_LIST,           "GiftList",             Request,   pktGift_ListReq,            pktGift_ListAck) \
    X(GIFT_RECEIVE,        "GiftReceive",          Request,   pktGift_ReceiveReq,         pktGift_ReceiveAck) \
    X(FRIEND_LIST,         "FriendList",           Request,   pktFriendListReq,           pktFriendListAck) \
    X(SEARCH_USER,         "SearchUser",           Request,   pktSearchUserReq,           AnyRecord) \
    X(SEND_CHIP,           "SendChip",             Request,   pktSendChipReq,             pktSendChipAck) \
    X(SEND_CHIP_LOG,       "SendChipLog",          Request,   pktSendChipLogReq,          pktSendChipLogAck) \
    X(ITEM_BUY,            "ItemBuy",              Request,   pktItemBuyReq,              pktItemBuyAck) \
    X(ITEM_USE,            "ItemUse",              Request,   pktItemUseReq,              pktItem) \
    X(CHIPBOX_UNPACK,      "ChipboxUnpack",        Request,   pktItemUseReq,              pktChipboxUnpackAck) \
    X(ITEM_NFT_INVEN,      "UserNftItemList",      Request,   pktReq,                     pktItemNft) \
    X(NFT_MINT_GET_QR,     "ItemMintQrStart",      Request,   pktNft_MintReq,             pktNft_MintAck) \
    X(NFT_MINT_FINISHED,   "ItemMintQrFinish",     Push,      NoRecord,                   pktNft_MintFinished) \
    X(NFT_REDEEM_GET_QR,   "ItemBurnQrStart",      Request,   pktNft_RedeemReq,           pktNft_RedeemAck) \
    X(NFT_REDEEM_FINISHED, "ItemBurnQrFinish",     Push,      NoRecord,                   pktNft_RedeemFinished) \
    X(ORVI_BALANCE,        "OrviBalance",          Request,   pktOrviBalanceReq,          pktOrviBalanceAck) \
    X(CHARGECHIP_QR,       "ChargeChipQr",         Request,   pktBuyChipStartReq,         pktBuyChipStartAck) \
    X(CHARGECHIP_FINISH,   "ChargeChipFinish",     Push,      NoRecord,                   pktBuyChipFinish) \
    X(EXCHANGE_RATE,       "GetAmountOut",         Request,   pktExchangeRateReq,         pktExchangeRateAck) \
    X(TON_TRADE_TOKEN,     "BuyPointWithTonToken", Request,   pktTonTokenReq,             pktTonTokenAck) \
    X(ADMIN_GET_POINT,     "GetPoint",             Request,   pktAdminGetPointReq,        pktAdminGetPointAck) \
    X(ADMIN_CHEAT,         "AdminCheat",           Request,   pktAdminCheatReq,           pktAdminCheat2Ack)
// clang-format on

// The command texts.
struct PacketCmd {
#define LINK_COMMAND_TEXT(Constant, Text, Kind, Req, Rep) static constexpr std::string_view Constant = Text;
    LINK_COMMANDS(LINK_COMMAND_TEXT)
#undef LINK_COMMAND_TEXT
    // A second name for the operator command, with the same text.
    static constexpr std::string_view ADMIN_CHEAT2 = ADMIN_CHEAT;
};

namespace cmd {
#define LINK_COMMAND_TAG(Constant, Text, Kind, Req, Rep)                                                     \
    struct Constant {                                                                                        \
        static constexpr std::string_view name = Text;                                                       \
        static constexpr CommandKind kind = CommandKind::Kind;                                               \
        using Request = Req;                                                                                 \
        using Reply = Rep;                                                                                   \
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
};

// The catalogue rows in declaration order, one per command text.
std::span<const CommandInfo> CommandCatalogue();
// The row of a command text, or nullptr.
const CommandInfo* FindCommand(std::string_view name);

// Calls visitor.template operator()<cmd::X>() for every command, in catalogue order.
template <class Visitor> void ForEachCommand(Visitor&& visitor) {
#define LINK_COMMAND_VISIT(Constant, Text, Kind, Req, Rep) visitor.template operator()<cmd::Constant>();
    LINK_COMMANDS(LINK_COMMAND_VISIT)
#undef LINK_COMMAND_VISIT
}
