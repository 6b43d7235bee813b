// One frame of the busy table, headless: the program's table scene "Lobby" from its description,
// started as the program starts it (the emulator switched on and the player seated), with every
// table component the scene holds, and ten other bettors whose bets reach the table as
// "BroadBlockBet" texts through the link's reading path (the emulator's only bettor is the
// player). Frames run on the virtual clock through whole rounds (betting, the throw, the result,
// the sweep), so the stacks grow, fly and are cleared as at a real table. Each frame's wall time,
// the reading of that frame's bet texts included, is taken on its own; the figure that matters is
// the 99.9th percentile as a share of the 16.7 ms frame (goal: 2 % or less; "p999_vs_goal_ratio"
// is that share over the goal).
//
// Arg draw: 0 is the headless program's frame (nothing drawn); 1 also lays out and submits the
// drawing to the null renderer, as a windowed frame does apart from the pixel filling.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench/FrameStats.h"
#include "bench/TableWorld.h"
#include "link/WebSocketManager.h"
#include "table/LobbyManager.h"

namespace {

constexpr int kBettors = 10;
// Each bettor bets every this many frames while betting is open, the bettors staggered.
constexpr int kBetEveryFrames = 15;
// Ten minutes of table time: enough rounds for the 99.9th percentile to rest on many frames.
constexpr int kFrames = 10 * 60 * 60;

// The board's block numbers when the scene places none (yet): the bets still go through the link
// and the controller's routing.
const std::vector<int> kBoardNumbers = {11, 13, 15, 16, 17, 14, 12, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                        31, 32, 33, 34, 41, 42, 43, 44, 45, 46, 51, 52, 53, 54, 55, 56};
const int kAmounts[] = {100, 1000, 500, 10000, 2500, 100, 5000, 1000};

// The other bettors of the table, as the server reports them: each bet names the bettor, the
// block, the amount added, the block's and the table's new totals and the number of bettors.
class Bettors {
public:
    explicit Bettors(WebSocketManager& link) : m_link(link) {}

    void NewRound(std::vector<int> blocks) {
        m_blocks = blocks.empty() ? kBoardNumbers : std::move(blocks);
        m_blockTotals.clear();
        m_tableTotal = 0;
    }

    // The bets due in this frame, read by the link as if they had just arrived.
    int Feed(long frame) {
        int fed = 0;
        for (int bettor = 0; bettor < kBettors; ++bettor) {
            if ((frame + bettor * 3) % kBetEveryFrames != 0) continue;
            const long turn = frame / kBetEveryFrames;
            const int block =
                m_blocks[static_cast<std::size_t>((turn * 7 + bettor * 5) % long(m_blocks.size()))];
            const int amount = kAmounts[(turn + bettor) % long(std::size(kAmounts))];
            const long long blockTotal = m_blockTotals[block] += amount;
            m_tableTotal += amount;
            m_link.m_Parser.OnMessageReceived(fmt::format(
                R"({{"Cmd":"BroadBlockBet","Data":{{"szBet":"Bettor_{0},{1},{2},{3},{4},{5}"}}}})",
                bettor + 1, block, amount, blockTotal, m_tableTotal, kBettors + 1));
            ++fed;
        }
        return fed;
    }

private:
    WebSocketManager& m_link;
    std::vector<int> m_blocks = kBoardNumbers;
    std::map<int, long long> m_blockTotals;
    long long m_tableTotal = 0;
};

// The table as the program opens it directly, with the player seated (when the scene seats
// within 10 s; a table that is not seated is measured all the same, and says so).
struct BusyTable {
    bench::TableWorld table;
    LobbyManager* lobby = nullptr;
    bool seated = false;

    explicit BusyTable(bool draw) : table(draw) {
        seated = table.Seat();
        lobby = LobbyManager::Find();
    }

    // Bets are broadcast while the table's betting is open; with no table, they come all the time.
    bool BettingOpen() const { return !lobby || lobby->m_eStatus == PlayStatusType::S_Bet_User; }
    int BetStartSeq() const { return lobby ? lobby->m_nBetStartSeq : 0; }

    std::vector<int> Blocks() const {
        std::vector<int> numbers;
        if (lobby)
            for (const auto& [no, block] : lobby->m_mapBlock)
                numbers.push_back(no);
        return numbers;
    }
};

void BM_BusyTableFrame(benchmark::State& state) {
    const bench::QuietLog quiet("TABLE_BENCH_LOG");
    BusyTable table(state.range(0) != 0);
    if (!table.table.loaded) {
        state.SkipWithError("the table scene did not load");
        return;
    }
    Bettors bettors(*WebSocketManager::instance());
    int betStart = table.BetStartSeq();
    bettors.NewRound(table.Blocks());
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    long frame = 0, fed = 0, rounds = 0, bettingFrames = 0;
    std::size_t mostBlocks = 0;
    for (auto _ : state) {
        frameMs.push_back(bench::TimedMs([&] {
            if (table.BetStartSeq() != betStart) {
                betStart = table.BetStartSeq();
                bettors.NewRound(table.Blocks());
                ++rounds;
            }
            if (table.BettingOpen()) {
                fed += bettors.Feed(frame);
                ++bettingFrames;
            }
            table.table.Frame();
        }));
        ++frame;
        if (table.lobby) mostBlocks = std::max(mostBlocks, table.lobby->m_mapBlock.size());
    }
    bench::ReportFrameTimesVsGoal(state, frameMs);
    state.counters["rounds"] = double(rounds);
    state.counters["bets_fed"] = double(fed);
    state.counters["betting_frames"] = double(bettingFrames);
    state.counters["blocks"] = double(mostBlocks);
    state.counters["seated"] = table.seated ? 1 : 0;
    state.counters["objects"] = double(table.table.world.ObjectCount());
}
BENCHMARK(BM_BusyTableFrame)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
