#pragma once
// What the end-to-end test watches while the player plays: the server's books (the emulator's
// public state, read only) against what the table shows, after every frame and after every bet
// answer, and a transcript of the session that a second run with the same seed must repeat.
//
// The observer hears the link's messages by registering its own handlers beside the table's
// (the parser runs every handler of a command in registration order, so these run after the
// table has applied the message). A fault is reported once per kind, with the first detail, so a
// broken invariant does not flood the output for every frame of ten minutes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/TableSession.h"

namespace e2e {

class TableObserver {
public:
    explicit TableObserver(TableSession& session);

    // Registers the message handlers; call once the player is seated.
    void Listen();
    // The per-frame checks (TableSession::onFrame).
    void CheckFrame();

    // Off while the player is away from the table (between the leave and the next room answer).
    bool seated = false;

    // Every "BlockBet" answer (success or refusal); a refused tap sends nothing, so it adds none.
    int answers = 0;
    int refusals = 0;
    std::string lastRefusal;
    int betStarts = 0;
    int diceRounds = 0;
    int resultsReceived = 0;
    int resultsApplied = 0;
    std::vector<std::string> transcript;
    // The last confirmed own bet of each block (what auto bet repeats), and its value at the last
    // bet start. Leaving the table forgets it; the room answer brings back the stakes it lists.
    std::map<int, std::int64_t> confirmed, confirmedAtBetStart;
    // At each bet start: the objects shown, all objects and components outside the pools, and
    // whether a prize stack from the last round is still flying (it is shown meanwhile).
    struct RoundCount {
        int round;
        std::size_t active;
        std::size_t unpooled;
        bool chipIn;
    };
    std::vector<RoundCount> counts;

    // Faults by kind: the first detail and how often it happened.
    struct Fault {
        std::string first;
        int times = 0;
    };
    std::map<std::string, Fault> faults;
    void Report(const std::string& kind, const std::string& detail);

    // The client's chips against the emulator's usable chips of the local player.
    void CheckChips(const char* when);
    // Every block's stake and stack, and the table total while betting, against the books.
    void CheckBoard();
    // Pools and lists whose size must stay bounded.
    void CheckBounds();

    std::int64_t BookStake(int blockNo) const;

private:
    TableSession& m_session;
};

} // namespace e2e
