#pragma once
// LinkTable: what the server link asks of the table scene. The table's controller implements it
// and registers itself while the scene "Lobby" lives (RegisterShellHook<LinkTable>); the link's
// table handlers find it with FindShellHook<LinkTable>. Outside the table scene, or while no
// controller is registered, a handler keeps its writes to the player data record and skips the
// call into the table with a log line, so a message that arrives at the wrong moment changes
// nothing on screen.
//
// The operations carry the names of the table's own methods and are grouped by the part of the
// table that serves them. Every call runs on the main thread, inside the parser's per-message
// guard: an exception thrown here is logged with the message and ends that message only.
//
// What the link has checked before a call: "BroadTimeDice" carries exactly three faces from 1 to
// 6, and a "BroadChat" names a table of the room list (eType / 10). Block numbers are the
// server's, unchecked: the table looks each one up and skips those it lacks. Names and texts of
// other players arrive as they were typed; a label that reads colour markup escapes them.
#include "link/packets/LottoPackets.h"
#include "link/packets/RankerPackets.h"
#include "link/packets/RoundPackets.h"

class LinkTable {
public:
    virtual ~LinkTable() = default;

    // --- the round ---
    // "BroadTimeBet": the betting phase starts.
    virtual void OnChangeState_Bet(const pktBroadPlayBet& pkt) = 0;
    // "BroadTimeDice": the faces, the winning blocks and the throw.
    virtual void OnChangeState_Dice(const pktBroadPlayDice& pkt) = 0;
    // "UserResult": the player's settlement (the link has set bRevival_Profit already).
    virtual void OnUserResult(const pktUserResult& pkt) = 0;
    // "BroadJackpotList": the round's big wins.
    virtual void OnJackpotList(const pktJackpotList& pkt) = 0;

    // --- bets and the blocks ---
    // A successful "BlockBet" answer (bSuccess is always true; refusals go to the status bar).
    virtual void OnAckBettingBlock(const pktBettingAck& pkt, bool bSuccess) = 0;
    // "BroadBlockBet", its text split into the record.
    virtual void OnBroadBetting(const pktBroadBetting& pkt) = 0;

    // --- the scene hub ---
    // Leaving a table, run by Send_LeaveRoom before it tells the server; bClean withdraws the
    // player's stakes.
    virtual void LeaveRoom(bool bClean) = 0;
    // "UserAsset": the top bar from the player data record (the link has stored the balances).
    virtual void UpdateAsset() = 0;
    // "MissionDaily": kept for the next showing of the mission gauge.
    virtual void OnMissionDaily(const pktMissionDaily& pkt) = 0;

    // --- the chat window ---
    // "BroadChat": one chat message of any table.
    virtual void AddChat(const pktUserChat& pkt) = 0;

    // --- shows, the lotto counter and the lucky bag ---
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
