#pragma once
// The table side of the game server, scripted on a GameServer for whole-program tests: "GotoRoom"
// answered with the table's phase, "TodayInfo", bets ("BlockBet") taken while betting is open
// (acknowledged to the bettor and broadcast to everyone), and rounds that the test drives:
// OpenBetting broadcasts "BroadTimeBet", Throw broadcasts "BroadTimeDice" with the winning blocks
// of the faces (the emulator's rule over the client's block table) and pushes "UserResult" with
// each connection's prize.
//
// One player per connection; chips start at `chips` and follow the bets and prizes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "emulator/EmulRules.h"
#include "tests/support/GameServer.h"
#include "wire/packets/WireEnums.h"

namespace testing_support {

class TableServer {
public:
    explicit TableServer(GameServer& server);
    TableServer(const TableServer&) = delete;
    TableServer& operator=(const TableServer&) = delete;

    // The chips a connection starts with (the login reply's asset should match).
    std::int64_t chips = 25000;
    // The name the bet broadcasts give the bettor.
    std::string nickname = "Mira";

    // Opens betting for `seconds` (what a table entry is told too) and broadcasts it.
    void OpenBetting(int seconds);
    // Closes betting, broadcasts the throw and pushes each connection's result.
    void Throw(const DiceFaces& faces);

    bool BettingOpen() const { return m_status == PlayStatusType::S_Bet_Prolog; }
    // Chips a connection holds now; its stake on a block in this round.
    std::int64_t ChipsOf(int connection) const;
    std::int64_t StakeOf(int connection, int blockNo) const;
    // The winning blocks of the last throw.
    const std::vector<int>& LastWinners() const { return m_winners; }
    // The prize each connection got for the last throw.
    std::int64_t LastPrizeOf(int connection) const;

private:
    struct Player {
        std::int64_t chips = 0;
        std::map<int, std::int64_t> stakes;
        std::int64_t lastPrize = 0;
    };
    Player& PlayerOf(int connection);

    GameServer& m_server;
    PlayStatusType m_status = PlayStatusType::S_Result;
    int m_secondsToBet = 0;
    std::map<int, Player> m_players;
    std::vector<int> m_winners;
};

} // namespace testing_support
