/*
 * Keeps a scripted table in memory: the constructor registers request handlers that share the
 * phase, the countdown and the players with OpenBetting and Throw, which the test calls to move
 * the round. A stake leaves the player's chips when the bet is taken, so a loss needs no later
 * step and Throw only adds prizes. Stakes outlive the throw and go at the next OpenBetting.
 * Handlers hold `this`, so the object must outlive the requests that the server dispatches.
 */
#include "tests/support/TableServer.h"

#include <fmt/format.h>

#include "emulator/EmulWire.h"
#include "emulator/ServerManager.h"
#include "wire/Record.h"
#include "wire/packets/RoomPackets.h"
#include "wire/packets/RoundPackets.h"

namespace testing_support {

namespace {

using Json = nlohmann::ordered_json;
using Replies = std::vector<Json>;

// Amounts are kept in 64 bits but sent as int, so they must stay within int's range to reach the
// client unchanged.
int Int(std::int64_t value) {
    return static_cast<int>(value);
}

} // namespace

TableServer::TableServer(GameServer& server) : m_server(server) {
    server.On("GotoRoom", [this](const GameServer::Request& request) {
        Player& player = PlayerOf(request.connection);
        pktGotoRoomAck ack;
        ack.eStatus = m_status;
        ack.nSecondToBet = m_secondsToBet;
        for (const auto& [block, stake] : player.stakes)
            if (stake > 0) ack.myBet.push_back({block, Int(stake)});
        return Replies{GameServer::Envelope(request.cmd, wire::ToJson(ack))};
    });
    server.On("TodayInfo", [](const GameServer::Request& request) {
        pktTodayInfoAck ack;
        ack.szDate = "2026-12-27";
        return Replies{GameServer::Envelope(request.cmd, wire::ToJson(ack))};
    });
    server.On("BlockBet", [this](const GameServer::Request& request) {
        Player& player = PlayerOf(request.connection);
        const auto bet = wire::FromJson<pktBettingReq>(request.data);
        // The phase is tested before the amount, and both before any chips move, so a refused bet
        // leaves chips and stakes as they were.
        if (!BettingOpen())
            return Replies{GameServer::Envelope(request.cmd, nullptr, "Invalid_Betting_Time")};
        // Zero and negative amounts get this refusal too; a bet of exactly the chips held passes.
        if (bet.nBetChip <= 0 || bet.nBetChip > player.chips)
            return Replies{GameServer::Envelope(request.cmd, nullptr, "Not_Enough_Chip")};
        player.chips -= bet.nBetChip;
        // A first bet on a block starts from 0. From 25000 chips, bets of 100 and 200 on block 11
        // leave a stake of 300 and 24700 chips.
        std::int64_t& stake = player.stakes[bet.nBlockNo];
        stake += bet.nBetChip;
        std::int64_t total = 0;
        for (const auto& [block, amount] : player.stakes)
            total += amount;
        pktBettingAck ack;
        ack.nBlockNo = bet.nBlockNo;
        ack.nMyBlockBet = Int(stake);
        ack.nMyTotalBet = Int(total);
        ack.nMyChip = Int(player.chips);
        pktBroadBlockBet broad;
        broad.szBet =
            fmt::format("{0},{1},{2},{3},{4},{5}", nickname, bet.nBlockNo, bet.nBetChip, stake, total, 1);
        m_server.Push(GameServer::Envelope("BroadBlockBet", wire::ToJson(broad)));
        return Replies{GameServer::Envelope(request.cmd, wire::ToJson(ack))};
    });
}

TableServer::Player& TableServer::PlayerOf(int connection) {
    auto [it, added] = m_players.try_emplace(connection);
    // `chips` is read only at a connection's first request here, so a test must set it before
    // then.
    if (added) it->second.chips = chips;
    return it->second;
}

void TableServer::OpenBetting(int seconds) {
    m_status = PlayStatusType::S_Bet_Prolog;
    m_secondsToBet = seconds;
    // Only stakes are cleared; chips and the last prize carry over.
    for (auto& [connection, player] : m_players)
        player.stakes.clear();
    pktBroadPlayBet bet;
    bet.nSecondToBet = seconds;
    m_server.Push(GameServer::Envelope("BroadTimeBet", wire::ToJson(bet)));
}

void TableServer::Throw(const DiceFaces& faces) {
    m_status = PlayStatusType::S_Result;
    m_secondsToBet = 0;
    m_winners = EmulRules::CalcAnswerList(faces, EmulBlockSource::Load());
    pktBroadPlayDice dice;
    dice.nDices = {faces[0], faces[1], faces[2]};
    dice.blocks = m_winners;
    dice.szDiceRand = ServerManager::DICE_RAND;
    m_server.Push(GameServer::Envelope("BroadTimeDice", wire::ToJson(dice)));
    const std::vector<EmulBlockRow> rows = EmulBlockSource::Load();
    // A known player without a winning stake still gets a result, with prize 0.
    for (auto& [connection, player] : m_players) {
        std::int64_t prize = 0;
        for (const auto& [block, stake] : player.stakes)
            for (int winner : m_winners)
                if (winner == block && stake > 0)
                    for (const EmulBlockRow& row : rows)
                        if (row.nNo == block) prize += stake * row.nWinTimes;
        player.chips += prize;
        player.lastPrize = prize;
        pktUserResult result;
        result.nPrizeChip = Int(prize);
        result.nMyChip = Int(player.chips);
        m_server.Push(GameServer::Envelope("UserResult", wire::ToJson(result)), connection);
    }
}

// Looks up without creating a player; an unknown connection reports the starting chips.
std::int64_t TableServer::ChipsOf(int connection) const {
    auto it = m_players.find(connection);
    return it == m_players.end() ? chips : it->second.chips;
}

std::int64_t TableServer::StakeOf(int connection, int blockNo) const {
    auto it = m_players.find(connection);
    if (it == m_players.end()) return 0;
    auto stake = it->second.stakes.find(blockNo);
    return stake == it->second.stakes.end() ? 0 : stake->second;
}

std::int64_t TableServer::LastPrizeOf(int connection) const {
    auto it = m_players.find(connection);
    return it == m_players.end() ? 0 : it->second.lastPrize;
}

} // namespace testing_support
