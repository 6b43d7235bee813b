#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "link/Commands.h"
#include "link/WebParser.h"
#include "tests/support/LogCapture.h"

namespace {

using wire::Json;

std::set<std::string> NamesOfKind(CommandKind kind) {
    std::set<std::string> names;
    for (const CommandInfo& row : CommandCatalogue())
        if (row.kind == kind) names.emplace(row.name);
    return names;
}

// Gives every listed field of a record a value of its own, so that a field lost on the way out or
// in shows up as a difference.
struct Filler {
    int next = 1;

    void operator()(int& v) { v = next++; }
    void operator()(bool& v) { v = true; }
    void operator()(double& v) { v = next++ + 0.25; }
    void operator()(std::string& v) { v = "s" + std::to_string(next++); }
    void operator()(Json& v) { v = next++; }
    void operator()(wire::UtcTime& v) { v = wire::UtcTime{std::chrono::seconds{86461LL * next++}}; }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(E& v) { v = static_cast<E>(next++); }
    template <class T> void operator()(std::optional<T>& v) {
        v.emplace();
        (*this)(*v);
    }
    template <class T> void operator()(std::vector<T>& v) {
        v.assign(2, T{});
        for (T& x : v)
            (*this)(x);
    }
    template <wire::WireRecord T> void operator()(T& record) {
        std::apply([&](const auto&... members) { (Member(record, members), ...); }, T::RecordFields());
    }
    template <class O, class T> void Member(O& record, const wire::Field<O, T>& field) {
        (*this)(record.*field.member);
    }
    template <class O, class T> void Member(O&, const wire::Computed<O, T>&) {}
};

Json UpperKeys(const Json& j) {
    if (j.is_array()) {
        Json out = Json::array();
        for (const Json& v : j)
            out.push_back(UpperKeys(v));
        return out;
    }
    if (!j.is_object()) return j;
    Json out = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string key = it.key();
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
        out[key] = UpperKeys(it.value());
    }
    return out;
}

template <class T> void ExpectRoundTrip() {
    if constexpr (!std::is_same_v<T, NoRecord> && !std::is_same_v<T, AnyRecord>) {
        SCOPED_TRACE(wire::RecordName<T>());
        T filled{};
        Filler{}(filled);
        const Json written = wire::ToJson(filled);
        EXPECT_EQ(wire::ToJson(wire::FromJson<T>(written)), written);
        EXPECT_EQ(wire::ToJson(wire::FromJson<T>(UpperKeys(written))), written);
    }
}

} // namespace

TEST(Catalogue, NamesKindsAndCounts) {
    auto rows = CommandCatalogue();
    EXPECT_EQ(rows.size(), 72u);
    std::set<std::string_view> names, constants;
    for (const CommandInfo& row : rows) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(constants.insert(row.constant).second) << row.constant;
        EXPECT_EQ(FindCommand(row.name), &row);
        // Broadcasts, and only they (or an unused name), begin with "Broad".
        bool broad = row.name.substr(0, 5) == "Broad";
        EXPECT_TRUE(row.kind != CommandKind::Broadcast || broad) << row.name;
        EXPECT_TRUE(!broad || row.kind == CommandKind::Broadcast || row.kind == CommandKind::NotUsed)
            << row.name;
        // What travels each way follows from the kind.
        EXPECT_EQ(row.request != "NoRecord", IsSentKind(row.kind)) << row.name;
        EXPECT_TRUE(!IsHandledKind(row.kind) || row.reply != "NoRecord") << row.name;
    }
    EXPECT_EQ(NamesOfKind(CommandKind::SendOnly),
              (std::set<std::string>{"LeaveRoom", "Chat", "LuckyShot", "TraceClient"}));
    EXPECT_EQ(NamesOfKind(CommandKind::NotUsed),
              (std::set<std::string>{"Guest2Login", "BroadNotice", "LottoResult"}));
    EXPECT_EQ(NamesOfKind(CommandKind::Request).size() + NamesOfKind(CommandKind::Push).size() +
                  NamesOfKind(CommandKind::Broadcast).size(),
              65u);
    EXPECT_EQ(FindCommand("Nope"), nullptr);

    EXPECT_EQ(PacketCmd::ADMIN_CHEAT2, "AdminCheat");
    EXPECT_EQ(PacketCmd::ADMIN_CHEAT, "AdminCheat");
    EXPECT_EQ(PacketCmd::BROAD_TIME_DICE, "BroadTimeDice");
    const CommandInfo* chipQr = FindCommand("ChargeChipQr");
    ASSERT_NE(chipQr, nullptr);
    EXPECT_EQ(chipQr->reply, "pktBuyChipStartAck");
    EXPECT_EQ(FindCommand("RankerReset")->reply, "pktPack<pktRankerResetAck>");
}

TEST(Catalogue, TagTypesMatchTheRows) {
    std::size_t index = 0;
    auto rows = CommandCatalogue();
    ForEachCommand([&]<class C>() {
        ASSERT_LT(index, rows.size());
        EXPECT_EQ(C::name, rows[index].name);
        EXPECT_EQ(C::kind, rows[index].kind);
        ++index;
    });
    EXPECT_EQ(index, rows.size());
}

TEST(Catalogue, EveryHandledCommandRegistersOnce) {
    testing_support::LogCapture log;
    WebParser parser;
    ForEachCommand([&]<class C>() {
        if constexpr (IsHandledKind(C::kind)) parser.Handle<C>([](const pAck<typename C::Reply>&) {});
    });
    auto registered = parser.RegisteredCommands();
    std::set<std::string> expected;
    for (const CommandInfo& row : CommandCatalogue())
        if (IsHandledKind(row.kind)) expected.emplace(row.name);
    EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()), expected);
    EXPECT_EQ(registered.size(), 65u);
    EXPECT_FALSE(log.Contains("#Parser On Error"));
}

TEST(Catalogue, EveryRecordSurvivesARoundTrip) {
    ForEachCommand([]<class C>() {
        ExpectRoundTrip<typename C::Request>();
        ExpectRoundTrip<typename C::Reply>();
    });
    // Records that no command carries directly.
    ExpectRoundTrip<pktBroadBetting>();
    ExpectRoundTrip<pktMentorRank>();
    ExpectRoundTrip<pktAdminStopReq>();
    ExpectRoundTrip<pktPack<>>();
    ExpectRoundTrip<pktReq2>();
}
