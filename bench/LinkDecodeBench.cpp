// The cost of the link's record layer on the two messages that arrive most often at a table: each
// bet ("BroadBlockBet") and each throw ("BroadTimeDice"). ReadingPath runs the whole reading path
// (WebParser::OnMessageReceived with a handler for every handled command registered: JSON parse,
// envelope checks, handler lookup, ReadAck into the reply record and the handler, which splits
// the bet text as the manager does); BareParse only parses the same text with the JSON library.
// ReadingPath / BareParse of one message is the record layer's cost as a ratio.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "link/Commands.h"
#include "link/WebParser.h"
#include "platform/core/Log.h"

namespace {

const std::string kBroadBlockBet = R"({"Cmd":"BroadBlockBet","Data":{"szBet":"Ann,23,100,300,1200,4"}})";
const std::string kBroadTimeDice =
    R"({"Cmd":"BroadTimeDice","Data":{"nDices":[3,1,4],"blocks":[11,13,28],"nTotalBet":1200,)"
    R"("nBetUserCnt":4,"nEventBlockNo":28,"szDiceRand":"300,3,18,7"}})";

// A parser with every handled command registered; the two measured commands read their record.
struct Reader {
    WebParser parser;
    std::size_t seen = 0;

    Reader() {
        ForEachCommand([this]<class C>() {
            if constexpr (C::name == PacketCmd::BROAD_BLOCK_BET) {
                parser.Handle<C>([this](const pAck<pktBroadBlockBet>& ack) {
                    seen += static_cast<std::size_t>(pktBroadBetting::FromText(ack.Record().szBet).nTotalBet);
                });
            } else if constexpr (C::name == PacketCmd::BROAD_TIME_DICE) {
                parser.Handle<C>([this](const pAck<pktBroadPlayDice>& ack) {
                    seen += ack.Record().blocks.size() + ack.Record().szDiceRand.size();
                });
            } else if constexpr (IsHandledKind(C::kind)) {
                parser.Handle<C>([](const auto&) {});
            }
        });
    }
};

void ReadingPath(benchmark::State& state, const std::string& text) {
    engine::SetLogToStderr(false);
    Reader reader;
    for (auto _ : state) {
        reader.parser.OnMessageReceived(text);
        benchmark::DoNotOptimize(reader.seen);
    }
    if (reader.seen == 0) state.SkipWithError("the handler never read its record");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    engine::SetLogToStderr(true);
}

void BareParse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        wire::Json j = wire::Json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK_CAPTURE(BareParse, BroadBlockBet, kBroadBlockBet);
BENCHMARK_CAPTURE(ReadingPath, BroadBlockBet, kBroadBlockBet);
BENCHMARK_CAPTURE(BareParse, BroadTimeDice, kBroadTimeDice);
BENCHMARK_CAPTURE(ReadingPath, BroadTimeDice, kBroadTimeDice);

} // namespace

BENCHMARK_MAIN();
