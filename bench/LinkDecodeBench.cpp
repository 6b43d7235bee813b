// The cost of the link's record layer on the two messages that arrive most often at a table: each
// bet ("BroadBlockBet") and each throw ("BroadTimeDice"), read by the program's own handlers with
// a table seated in the table scene: the whole reading path (WebParser::OnMessageReceived: JSON
// parse, envelope checks, handler lookup, ReadAck into the reply record) and the manager's own
// step (the bet text split, the check of the three faces) up to the table, which here only sums
// what it is given. The bare parse of the same text with the JSON library runs in the same
// iteration, just before, so that both see the same state of the machine; the counters give each
// one's time per message and their ratio (goal: 1.5 or less).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "foundation/CommonManager.h"
#include "foundation/TableHooks.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"

namespace {

const std::string kBroadBlockBet = R"({"Cmd":"BroadBlockBet","Data":{"szBet":"Ann,23,100,300,1200,4"}})";
const std::string kBroadTimeDice =
    R"({"Cmd":"BroadTimeDice","Data":{"nDices":[3,1,4],"blocks":[11,13,28],"nTotalBet":1200,)"
    R"("nBetUserCnt":4,"nEventBlockNo":28,"szDiceRand":"300,3,18,7"}})";

// The seated table's side: it takes the records the link hands it and keeps a sum of them, so
// that nothing on the way can be left out.
class SummingTable : public engine::Component, public TableRound, public TableBets {
public:
    void Awake() override {
        RegisterShellHook<TableRound>(this);
        RegisterShellHook<TableBets>(this);
    }
    void OnBroadBetting(const pktBroadBetting& bet) override {
        seen += static_cast<std::size_t>(bet.nTotalBet) + bet.szName.size();
    }
    void OnChangeState_Dice(const pktBroadPlayDice& dice) override {
        seen += dice.blocks.size() + dice.szDiceRand.size() + static_cast<std::size_t>(dice.nDices[0]);
    }
    std::size_t seen = 0;
};

// The table scene with the link's handlers registered (as in an emulated start, no socket) and
// the table seated.
struct SeatedTable {
    engine::PrefsStore prefs;
    engine::CurrentPrefsScope prefsScope{prefs};
    engine::World world;
    WebSocketManager* link = nullptr;
    SummingTable* table = nullptr;

    SeatedTable() {
        world.MakeCurrent();
        world.RegisterScene("Lobby", [](engine::World&) {});
        world.LoadSceneNow("Lobby");
        link = WebSocketManager::instance();
        link->SetSocketOn();
        table = world.CreateObject("LobbyManager")->AddComponent<SummingTable>();
    }
};

void BM_ReadingPathAgainstBareParse(benchmark::State& state, const std::string& text) {
    engine::SetLogToStderr(false);
    SeatedTable seated;
    if (!CommonManager::IS_LOBBY_SCENE()) state.SkipWithError("not in the table scene");
    using Clock = std::chrono::steady_clock;
    Clock::duration bare{}, reading{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            // Freed inside the timing, as the reading path frees its own document.
            wire::Json j = wire::Json::parse(text);
            benchmark::DoNotOptimize(j);
        }
        const auto t1 = Clock::now();
        seated.link->m_Parser.OnMessageReceived(text);
        benchmark::DoNotOptimize(seated.table->seen);
        const auto t2 = Clock::now();
        bare += t1 - t0;
        reading += t2 - t1;
    }
    if (seated.table->seen == 0) state.SkipWithError("the table never got its record");
    const double n = double(state.iterations());
    const double bareNs = std::chrono::duration<double, std::nano>(bare).count() / n;
    const double readingNs = std::chrono::duration<double, std::nano>(reading).count() / n;
    state.counters["bare_ns"] = bareNs;
    state.counters["reading_ns"] = readingNs;
    state.counters["reading_per_bare"] = bareNs > 0 ? readingNs / bareNs : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    engine::SetLogToStderr(true);
}

BENCHMARK_CAPTURE(BM_ReadingPathAgainstBareParse, BroadBlockBet, kBroadBlockBet);
BENCHMARK_CAPTURE(BM_ReadingPathAgainstBareParse, BroadTimeDice, kBroadTimeDice);

} // namespace

BENCHMARK_MAIN();
