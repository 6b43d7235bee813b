#pragma once
// The table scene's seams: what the shell, the player data record and the server link ask of the
// table, one small interface per part of the table. Each is implemented by the component that
// owns that part (the controller LobbyManager for the round, the bets and the hub; the chat window
// for the chat; the shows' owner for the shows) and registered per world while it lives
// (RegisterShellHook); callers find it with FindTableHook, which never creates anything. Outside
// the table scene, or while no owner is registered, FindTableHook logs a line naming the caller
// and returns null, so a message that arrives at the wrong moment changes nothing on screen.
//
// Every call runs on the main thread. Calls from the link run inside the parser's per-message
// guard: an exception thrown here is logged with the message and ends that message only.
//
// What the link has checked before a call: "BroadTimeDice" carries exactly three faces from 1 to
// 6, and a "BroadChat" names a table of the room list (eType / 10). Block numbers are the
// server's, unchecked: the table looks each one up and skips those it lacks. Names and texts of
// other players arrive as they were typed; a label that reads colour markup escapes them.
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "platform/core/Log.h"
#include "wire/packets/LottoPackets.h"
#include "wire/packets/RankerPackets.h"
#include "wire/packets/RoundPackets.h"

// The round and the bets are built beside the hub in the same controller; until an operation is
// overridden, a call to it is logged and dropped.
inline void LogTableCallDropped(std::string_view operation) {
    engine::LogWarning(fmt::format("# {0} : not built into the table yet, dropped", operation));
}

// The round: the four round messages.
class TableRound {
public:
    virtual ~TableRound() = default;
    // "BroadTimeBet": the betting phase starts.
    virtual void OnChangeState_Bet(const pktBroadPlayBet&) { LogTableCallDropped("OnChangeState_Bet"); }
    // "BroadTimeDice": the faces, the winning blocks and the throw.
    virtual void OnChangeState_Dice(const pktBroadPlayDice&) { LogTableCallDropped("OnChangeState_Dice"); }
    // "UserResult": the player's settlement (the link has set bRevival_Profit already).
    virtual void OnUserResult(const pktUserResult&) { LogTableCallDropped("OnUserResult"); }
    // "BroadJackpotList": the round's big wins.
    virtual void OnJackpotList(const pktJackpotList&) { LogTableCallDropped("OnJackpotList"); }
};

// The bets and the blocks.
class TableBets {
public:
    virtual ~TableBets() = default;
    // A "BlockBet" answer; a refusal arrives with bSuccess false (the link has shown its text),
    // usually without a record.
    virtual void OnAckBettingBlock(const pktBettingAck&, bool) { LogTableCallDropped("OnAckBettingBlock"); }
    // "BroadBlockBet", its text split into the record.
    virtual void OnBroadBetting(const pktBroadBetting&) { LogTableCallDropped("OnBroadBetting"); }
};

// The scene hub: entering and leaving tables, the top bar, the back key.
class TableHub {
public:
    virtual ~TableHub() = default;
    // Closes the first open panel; false when none was open.
    virtual bool DoEscape() = 0;
    // Asks the server for the table at ROOM_ID and lays it out.
    virtual void GotoRoom() = 0;
    virtual void RoomInOut(bool out, bool clean) = 0;
    // Leaving a table, run by Send_LeaveRoom before it tells the server; bClean withdraws the
    // player's stakes.
    virtual void LeaveRoom(bool bClean) = 0;
    // The top bar's chips from the player data record.
    virtual void UpdateAsset() = 0;
    // The gift badge from the player data record; bNew restarts the icon's animation.
    virtual void UpdateGiftNew(bool bNew) = 0;
    // "MissionDaily": kept for the next showing of the mission gauge.
    virtual void OnMissionDaily(const pktMissionDaily& pkt) = 0;
    // The ranker live label from the player data record.
    virtual void UpdateRankerLive() = 0;
    // The notice line from REMOTE_INFORM of Global, which the version gate has just refreshed.
    virtual void UpdateInform() { LogTableCallDropped("UpdateInform"); }
    // A mailbox gift received ("GiftReceive"; the link has marked it and set the assets): the gift
    // badge, the assets and the mailbox row.
    virtual void OnGiftReceived(int /*nSn*/) { LogTableCallDropped("OnGiftReceived"); }
};

// The chat window.
class TableChat {
public:
    virtual ~TableChat() = default;
    // "BroadChat": one chat message of any table.
    virtual void AddChat(const pktUserChat& pkt) = 0;
    // A system line.
    virtual void AddSystemMsg(const std::string& text) = 0;
};

// The shows, the lotto counter and the lucky bag.
class TableShows {
public:
    virtual ~TableShows() = default;
    // "BroadLottoAnnounce" (the link has stored the next draw's brief).
    virtual void OnLottoAnnounce(const pktLotto_BroadAnnounce& pkt) = 0;
    // "BroadRankerAnnounce" (the link has stored the next show's brief).
    virtual void OnRankerAnnounce(const pktRanker_BroadAnnounce& pkt) = 0;
    // "BroadLottoBuy": a ticket sale; the pool and the lotto panel.
    virtual void OnLottoBroadBuy(const pktLotto_BroadBuy& pkt) = 0;
    // "BroadLuckyAnnounce": a lucky-bag round opens.
    virtual void OnLuckyAnnounce(const pktLucky_BroadAnnounce& pkt) = 0;
    // "BroadLuckyResult": the bag's winners.
    virtual void OnLuckyReslut(const pktLucky_BroadResult& pkt) = 0;
};

// The registered owner of the table part I while the scene "Lobby" runs; otherwise null, with a
// log line naming the caller (`what`: a command or an operation).
template <class I> I* FindTableHook(std::string_view what) {
    if (!CommonManager::IS_LOBBY_SCENE()) {
        engine::Log(fmt::format("> {0} : not in the table scene, skipped", what));
        return nullptr;
    }
    if (I* hook = FindShellHook<I>()) return hook;
    engine::Log(fmt::format("> {0} : no table is registered, skipped", what));
    return nullptr;
}
