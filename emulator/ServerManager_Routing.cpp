// ServerManager: reading a request (Parse), the twelve routes, and the session commands.
#include <cmath>

#include <fmt/format.h>

#include "emulator/EmulRequest.h"
#include "emulator/EmulWire.h"
#include "emulator/ServerManager.h"
#include "platform/core/Log.h"
#include "wire/Redact.h"

// Turns a handler with its own request type into a plain function of one common signature, so that
// a single table can hold them all. Reading the record may throw; Parse catches that.
template <class C, void (ServerManager::*Handler)(const typename C::Request&)>
void ServerManager::Route(ServerManager& self, const wire::Json& envelope) {
    (self.*Handler)(ReadEmulRequestRecord<typename C::Request>(envelope));
}

// Key, record type and handler argument all derive from the same C, so a handler that takes
// another command's record does not compile.
template <class C, void (ServerManager::*Handler)(const typename C::Request&)>
std::pair<const std::string, ServerManager::RouteFn> ServerManager::Entry() {
    static_assert(IsSentKind(C::kind), "the client never sends this command");
    return {std::string(C::name), &Route<C, Handler>};
}

// Built on the first call and shared from then on. The transparent comparator lets a lookup use
// any type that compares with a string.
const std::map<std::string, ServerManager::RouteFn, std::less<>>& ServerManager::Routes() {
    // The twelve commands the emulator answers; each takes the catalogue's request record.
    static const std::map<std::string, RouteFn, std::less<>> routes{
        Entry<cmd::USER_CHAT, &ServerManager::OnPacket_UserChat>(),
        Entry<cmd::BETTING_BLOCK, &ServerManager::OnPacket_Betting>(),
        Entry<cmd::RANKER_LIST, &ServerManager::OnPacket_RankList>(),
        Entry<cmd::ROOM_DATA, &ServerManager::OnPacket_RoomInfo>(),
        Entry<cmd::GOTO_ROOM, &ServerManager::OnPacket_GotoRoom>(),
        Entry<cmd::LOTTO_BUY, &ServerManager::OnPacket_LottoBuyUser>(),
        Entry<cmd::GIFT_LIST, &ServerManager::OnPacket_GiftList>(),
        Entry<cmd::LEAVE_ROOM, &ServerManager::OnPacket_LeaveRoom>(),
        Entry<cmd::TODAY_INFO, &ServerManager::OnPacket_TodayInfo>(),
        Entry<cmd::LOGIN_TOKEN, &ServerManager::OnPacket_Login_Token>(),
        Entry<cmd::GIFT_RECEIVE, &ServerManager::OnPacket_GiftReceive>(),
        Entry<cmd::LOTTO_HISTORY, &ServerManager::OnPacket_LottoHistory>(),
    };
    return routes;
}

// Text that cannot be read and a command without a route both leave the route null and end in the
// same warning. The text goes through Redact before it is logged.
void ServerManager::Parse(const std::string& text) {
    RouteFn route = nullptr;
    std::optional<EmulRequest> request = ReadEmulRequest(text);
    if (request) {
        auto it = Routes().find(request->cmd);
        if (it != Routes().end()) route = it->second;
    }
    if (!route) {
        engine::LogWarning(fmt::format("$ Parse Error : {}", Redact(text)));
        return;
    }
    // The block spans the whole handler and not just the reading of the record. If a handler
    // throws halfway, what it has changed or sent by then stands.
    try {
        route(*this, request->envelope);
    } catch (const std::exception& e) {
        // A request whose record cannot be read is left unanswered, like an unknown one.
        engine::LogWarning(fmt::format("$ Parse Error : {}\n{}", Redact(text), e.what()));
    }
}

// --- session commands ---

void ServerManager::OnPacket_Login_Token(const pktLoginTokenReq&) {
    // Has to come first: the user is looked up and used below without a null check, so Connect
    // must have made it findable.
    Connect(szSID);
    cUser* me = FindUser(szSID);
    pktLoginAck ack;
    ack.szNickname = me->szNickname;
    ack.pAsset = me->myAsset();
    ack.pRooms.push_back(pktRoomInfo{});
    // The paper list holds the tickets of several owners; only the numbers of this player are
    // sent.
    std::vector<std::string> tickets;
    for (const cLottoPaper& paper : m_LottoPaperList)
        if (paper.szNickname == szSID) tickets.push_back(paper.szLottoNumber);
    ack.szLottosList = std::move(tickets);
    ack.pRankLives = EmptyRankLives();
    Reply(PacketCmd::LOGIN_TOKEN, ack);
}

// Sends no reply.
void ServerManager::OnPacket_LeaveRoom(const pktLeaveRoom&) {
    Disconnect(szSID);
}

void ServerManager::OnPacket_RoomInfo(const pktRoomDataReq&) {
    pktRoomDataAck ack;
    for (int i = 0; i < 2; ++i) {
        pktRoom room;
        room.pInfo = pktRoomInfo{};
        ack.pRooms.push_back(std::move(room));
    }
    Reply(PacketCmd::ROOM_DATA, ack);
}

// Gives a player who may arrive in the middle of a round the state of the table: phase, time left,
// stakes, gifts and both contests.
void ServerManager::OnPacket_GotoRoom(const pktGotoRoomReq&) {
    // Entering a table seats the player, so the table's broadcasts reach it again after a change
    // of tables (which sends "LeaveRoom" first). The player's stakes and ticket count come back as
    // the live server sends them: a re-entry (the connect switch, a table change) rebuilds the
    // player's bets from myBet and drops the tickets the login listed when nMyLottoCnt differs.
    Connect(szSID);
    cUser* me = FindUser(szSID);
    pktGotoRoomAck ack;
    ack.eStatus = m_eStatus;
    // Negative once the betting time is over by a second or more: 2.5 seconds past it gives -2.
    ack.nSecondToBet = EmulWire::Int(static_cast<std::int64_t>(std::trunc(m_dtBettingStart - Now())));
    // These totals stay until the next round starts, while the players' own stakes are removed at
    // settlement. During the dice show the reply can therefore list table bets and none of the
    // player's.
    for (const auto& [block, stake] : m_mapBlockBet)
        ack.TotalBet.push_back(pktBlockBet{block, EmulWire::Int(stake)});
    // Null when the player has no entry this round. Withdrawn stakes, kept as 0, are left out,
    // whereas the table totals above may include zeros.
    if (const auto* mine = m_mapUserBet.find(szSID))
        for (const auto& [block, stake] : *mine)
            if (stake > 0) ack.myBet.push_back(pktBlockBet{block, EmulWire::Int(stake)});
    ack.nGiftNewCnt = GiftNewCount();
    ack.pRankerInfo = GetRankerInfo();
    ack.pLottoInfo = GetLottoInfo();
    ack.nMyLottoCnt = me->nLottoCnt;
    Reply(PacketCmd::GOTO_ROOM, ack);
}

void ServerManager::OnPacket_TodayInfo(const pktTodayInfoReq&) {
    Reply(PacketCmd::TODAY_INFO, pktTodayInfoAck{});
}

// The request record itself is broadcast unchanged, and no separate reply is sent.
void ServerManager::OnPacket_UserChat(const pktUserChat& req) {
    Broadcast(PacketCmd::BROAD_USER_CHAT, req);
}
