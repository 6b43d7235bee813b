// The table messages: room list and entry, today's record, leaving, bets and their broadcast, the
// round broadcasts, the player's result and assets, chat, jackpots, the daily mission, bettor
// counts, the gift counter, the lucky bag, the lotto and ranker announcements and the dice
// diagnostic. The handlers write what a message carries into the player data record and hand the
// rest to the table scene through its seams (foundation/TableHooks.h).
#include <optional>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/TableHooks.h"
#include "link/ReturnCode.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Markup.h"

namespace {

constexpr int kStatusBarSeconds = 3;
constexpr int kChatKinds = 10;
constexpr std::size_t kDiceCount = 3;
constexpr int kFaceMin = 1;
constexpr int kFaceMax = 6;

// Hands a message's record to the part of the table that shows it, while the table scene runs
// and that part is registered; otherwise the message goes no further than the player data record.
template <class I, class T>
void ShowOnTable(std::string_view cmd, const T& record, void (I::*show)(const T&)) {
    if (I* table = FindTableHook<I>(cmd)) (table->*show)(record);
}

// One "BroadBlockBet" text: the bettor's name, then block, added chips, block total, table total
// and bettor count. The name may itself hold commas, so the numbers are the last five parts and
// the name is everything before them.
pktBroadBetting SplitBroadBet(std::string_view szBet) {
    std::size_t cut = szBet.size();
    for (int i = 0; i < 5 && cut != std::string_view::npos; ++i)
        cut = cut == 0 ? std::string_view::npos : szBet.rfind(',', cut - 1);
    // Fewer than six parts: the record's own reader refuses the text.
    if (cut == std::string_view::npos) return pktBroadBetting::FromText(szBet);
    pktBroadBetting bet = pktBroadBetting::FromText(szBet.substr(cut));
    bet.szName = std::string(szBet.substr(0, cut));
    return bet;
}

// The dice presentation indexes its three dice and their faces by these values: the first three
// faces are the throw, a longer list's others are not read.
void CheckDiceFaces(const std::vector<int>& faces) {
    if (faces.size() < kDiceCount)
        throw HandlerFailure(fmt::format("nDices holds {0} faces, not {1}", faces.size(), kDiceCount));
    for (std::size_t i = 0; i < kDiceCount; ++i)
        if (faces[i] < kFaceMin || faces[i] > kFaceMax)
            throw HandlerFailure(fmt::format("nDices holds the face {0}", faces[i]));
}

// The chat window reads the sender's table out of the room list.
void CheckChatTable(const pktUserChat& chat) {
    const std::size_t rooms = DataManager::instance()->m_pRoomList.size();
    if (chat.eType < 0 || static_cast<std::size_t>(chat.eType / kChatKinds) >= rooms)
        throw HandlerFailure(fmt::format("eType {0} names no table of {1}", chat.eType, rooms));
}

} // namespace

void WebSocketManager::SetSocketOn_Table() {
    m_Parser.Handle<cmd::ROOM_DATA>([this](const auto& ack) { OnAck_RoomData(ack); });
    m_Parser.Handle<cmd::GOTO_ROOM>([this](const auto& ack) { OnAck_GotoRoom(ack); });
    m_Parser.Handle<cmd::TODAY_INFO>([this](const auto& ack) { OnAck_TodayInfo(ack); });
    m_Parser.Handle<cmd::BETTING_BLOCK>([this](const auto& ack) { OnAck_BettingBlock(ack); });
    m_Parser.Handle<cmd::BROAD_BLOCK_BET>([this](const auto& ack) { OnBroad_BlockBet(ack); });
    m_Parser.Handle<cmd::BROAD_TIME_BET>([this](const auto& ack) { OnBroad_Time_Bet(ack); });
    m_Parser.Handle<cmd::BROAD_TIME_DICE>([this](const auto& ack) { OnBroad_Time_Dice(ack); });
    m_Parser.Handle<cmd::USER_RESULT>([this](const auto& ack) { OnPacket_UserResult(ack); });
    m_Parser.Handle<cmd::USER_ASSET>([this](const auto& ack) { OnPacket_UserAsset(ack); });
    m_Parser.Handle<cmd::BROAD_USER_CHAT>([this](const auto& ack) { OnBroad_UserChat(ack); });
    m_Parser.Handle<cmd::BROAD_JACKPOTLIST>([this](const auto& ack) { OnBroad_JackpotList(ack); });
    m_Parser.Handle<cmd::MISSION_DAILY>([this](const auto& ack) { OnPacket_MissionDaily(ack); });
    m_Parser.Handle<cmd::BLOCK_COUNT_LIST>([this](const auto& ack) { OnAck_BlockCounttList(ack); });
    m_Parser.Handle<cmd::GIFT_NEW>([this](const auto& ack) { OnPacket_GiftNew(ack); });
    m_Parser.Handle<cmd::LUCKY_ANNOUNCE_B>([this](const auto& ack) { OnBroad_LuckyAnnounce(ack); });
    m_Parser.Handle<cmd::LUCKY_RESULT_B>([this](const auto& ack) { OnBroad_LuckyResult(ack); });
    m_Parser.Handle<cmd::LOTTO_ANNOUNCE_B>([this](const auto& ack) { OnBroad_LottoAnnounce(ack); });
    m_Parser.Handle<cmd::RANKER_ANNOUNCE_B>([this](const auto& ack) { OnBroad_RankerAnnounce(ack); });
    m_Parser.Handle<cmd::LOTTO_BUY_BROAD>([this](const auto& ack) { OnBroad_LottoBuy(ack); });
}

// --- senders ---

void WebSocketManager::Request_RoomData(RoomListCallback callback) {
    Wait<cmd::ROOM_DATA>(std::move(callback));
    pktRoomDataReq req;
    req.bTriple = true;
    req.bSum = true;
    m_Parser.Send<cmd::ROOM_DATA>(req);
}

void WebSocketManager::Request_GotoRoom(GotoRoomCallback callback) {
    pktGotoRoomReq req;
    req.nPacketVer = Global::instance()->PACKET_VER;
    try {
        req.szName = DataManager::instance()->pROOM().pInfo.value().szName;
    } catch (const std::exception& e) {
        // No room list yet, or a table index beyond it: the entry fails as a refused one would.
        engine::LogWarning(fmt::format("# GotoRoom not sent : {0}", e.what()));
        if (callback) callback(std::nullopt, 0);
        return;
    }
    Wait<cmd::GOTO_ROOM>(std::move(callback));
    m_Parser.Send<cmd::GOTO_ROOM>(req);
}

void WebSocketManager::Request_TodayInfo(BoolCallback callback) {
    Wait<cmd::TODAY_INFO>(std::move(callback));
    m_Parser.Send<cmd::TODAY_INFO>({});
}

void WebSocketManager::Send_LeaveRoom(bool bClean) {
    if (TableHub* table = FindTableHook<TableHub>(PacketCmd::LEAVE_ROOM)) table->LeaveRoom(bClean);
    m_Parser.Send<cmd::LEAVE_ROOM>({});
}

void WebSocketManager::Request_BettingBlock(int nBlockNo, int nAddBetChip, int /*nSid*/) {
    pktBettingReq req;
    req.nBlockNo = nBlockNo;
    req.nBetChip = nAddBetChip;
    m_Parser.Send<cmd::BETTING_BLOCK>(req);
}

void WebSocketManager::Send_UserChat(const std::string& szMsg, int nType) {
    const int table = Global::instance()->ROOM_ID;
    // A kind of two digits or a table index below 0 would make the message name another table.
    if (nType < 0 || nType >= kChatKinds || table < 0) {
        engine::LogWarning(fmt::format("# Chat not sent : kind {0} at table {1}", nType, table));
        return;
    }
    pktUserChat req;
    req.eType = table * kChatKinds + nType;
    req.szName = DataManager::instance()->USER_NICKNAME;
    req.szMsg = szMsg;
    m_Parser.Send<cmd::USER_CHAT>(req);
}

void WebSocketManager::Request_BlockCountList(RecordCallback<pktBlockCountListAck> callback) {
    Wait<cmd::BLOCK_COUNT_LIST>(std::move(callback));
    m_Parser.Send<cmd::BLOCK_COUNT_LIST>({});
}

void WebSocketManager::Send_LuckyShot() {
    pktLucky_Shot req;
    req.szName = DataManager::instance()->USER_NICKNAME;
    m_Parser.Send<cmd::LUCKY_SHOT>(req);
}

void WebSocketManager::Send_TraceClient(const std::string& szMsg, int nType) {
    pktTraceClient req;
    req.nType = nType;
    req.szMsg = szMsg;
    m_Parser.Send<cmd::TRACE_CLIENT>(req);
}

// --- room list, room entry, today's record ---

void WebSocketManager::OnAck_RoomData(const pAck<pktRoomDataAck>& ack) {
    Waiting<cmd::ROOM_DATA>()(ack.Record().pRooms);
}

void WebSocketManager::OnAck_GotoRoom(const pAck<pktGotoRoomAck>& ack) {
    auto onEntry = Waiting<cmd::GOTO_ROOM>();
    // A success without the table's record cannot be laid out: it fails like a refusal.
    if (ack.bSuccess && !ack.Data) engine::LogWarning("# GotoRoom : the answer has no \"Data\"");
    if (!ack.bSuccess || !ack.Data) {
        onEntry(ack.Data, 0);
        return;
    }
    const pktGotoRoomAck& room = *ack.Data;
    DataManager& data = *DataManager::instance();
    data.SetRankerInfo(room.pRankerInfo);
    data.SetLottoInfo(room.pLottoInfo);
    data.nGiftNewCnt = room.nGiftNewCnt;
    onEntry(ack.Data, ReturnCode::OK);
}

void WebSocketManager::OnAck_TodayInfo(const pAck<pktTodayInfoAck>& ack) {
    if (ack.Data) DataManager::instance()->pTodayInfo = *ack.Data;
    Waiting<cmd::TODAY_INFO>()(ack.bSuccess);
}

// --- bets ---

void WebSocketManager::OnAck_BettingBlock(const pAck<pktBettingAck>& ack) {
    if (!ack.bSuccess) {
        CommonManager::StatusBar(engine::ui::EscapeMarkup(ack.Error()), kStatusBarSeconds);
        // A refusal usually carries no record; the table matches it with its oldest bet.
        if (TableBets* table = FindTableHook<TableBets>(PacketCmd::BETTING_BLOCK))
            table->OnAckBettingBlock(ack.Data.value_or(pktBettingAck{}), false);
        return;
    }
    const pktBettingAck& bet = ack.Record();
    if (TableBets* table = FindTableHook<TableBets>(PacketCmd::BETTING_BLOCK))
        table->OnAckBettingBlock(bet, true);
}

void WebSocketManager::OnBroad_BlockBet(const pAck<pktBroadBlockBet>& ack) {
    const pktBroadBetting bet = SplitBroadBet(ack.Record().szBet);
    ShowOnTable(PacketCmd::BROAD_BLOCK_BET, bet, &TableBets::OnBroadBetting);
}

// --- the round ---

void WebSocketManager::OnBroad_Time_Bet(const pAck<pktBroadPlayBet>& ack) {
    ShowOnTable(PacketCmd::BROAD_TIME_BET, ack.Record(), &TableRound::OnChangeState_Bet);
}

void WebSocketManager::OnBroad_Time_Dice(const pAck<pktBroadPlayDice>& ack) {
    pktBroadPlayDice dice = ack.Record();
    CheckDiceFaces(dice.nDices);
    dice.nDices.resize(kDiceCount);
    ShowOnTable(PacketCmd::BROAD_TIME_DICE, dice, &TableRound::OnChangeState_Dice);
}

void WebSocketManager::OnPacket_UserResult(const pAck<pktUserResult>& ack) {
    const pktUserResult& result = ack.Record();
    DataManager::instance()->bRevival_Profit = result.nTotalProfit < 0;
    ShowOnTable(PacketCmd::USER_RESULT, result, &TableRound::OnUserResult);
}

void WebSocketManager::OnPacket_UserAsset(const pAck<pktAsset>& ack) {
    DataManager::instance()->pAsset = ack.Record();
    if (TableHub* table = FindTableHook<TableHub>(PacketCmd::USER_ASSET)) table->UpdateAsset();
}

void WebSocketManager::OnBroad_JackpotList(const pAck<pktJackpotList>& ack) {
    ShowOnTable(PacketCmd::BROAD_JACKPOTLIST, ack.Record(), &TableRound::OnJackpotList);
}

// --- chat, mission, bettor counts, gifts ---

void WebSocketManager::OnBroad_UserChat(const pAck<pktUserChat>& ack) {
    engine::Log("- OnBroad_UserChat");
    const pktUserChat& chat = ack.Record();
    CheckChatTable(chat);
    ShowOnTable(PacketCmd::BROAD_USER_CHAT, chat, &TableChat::AddChat);
}

void WebSocketManager::OnPacket_MissionDaily(const pAck<pktMissionDaily>& ack) {
    ShowOnTable(PacketCmd::MISSION_DAILY, ack.Record(), &TableHub::OnMissionDaily);
}

void WebSocketManager::OnAck_BlockCounttList(const pAck<pktBlockCountListAck>& ack) {
    Waiting<cmd::BLOCK_COUNT_LIST>()(ack.Data);
}

void WebSocketManager::OnPacket_GiftNew(const pAck<pktGift_New>& ack) {
    DataManager::instance()->UpdateGiftNew(ack.Record().nNewCnt);
}

// --- lucky bag, lotto and ranker ---

void WebSocketManager::OnBroad_LuckyAnnounce(const pAck<pktLucky_BroadAnnounce>& ack) {
    ShowOnTable(PacketCmd::LUCKY_ANNOUNCE_B, ack.Record(), &TableShows::OnLuckyAnnounce);
}

void WebSocketManager::OnBroad_LuckyResult(const pAck<pktLucky_BroadResult>& ack) {
    ShowOnTable(PacketCmd::LUCKY_RESULT_B, ack.Record(), &TableShows::OnLuckyReslut);
}

void WebSocketManager::OnBroad_LottoAnnounce(const pAck<pktLotto_BroadAnnounce>& ack) {
    const pktLotto_BroadAnnounce& draw = ack.Record();
    DataManager::instance()->SetLottoInfo(draw.pNextInfo);
    ShowOnTable(PacketCmd::LOTTO_ANNOUNCE_B, draw, &TableShows::OnLottoAnnounce);
}

void WebSocketManager::OnBroad_RankerAnnounce(const pAck<pktRanker_BroadAnnounce>& ack) {
    const pktRanker_BroadAnnounce& show = ack.Record();
    DataManager::instance()->SetRankerInfo(show.pInfo);
    ShowOnTable(PacketCmd::RANKER_ANNOUNCE_B, show, &TableShows::OnRankerAnnounce);
}

void WebSocketManager::OnBroad_LottoBuy(const pAck<pktLotto_BroadBuy>& ack) {
    ShowOnTable(PacketCmd::LOTTO_BUY_BROAD, ack.Record(), &TableShows::OnLottoBroadBuy);
}
