/*
 * Holds the command table to the code that must agree with it: lookup by name, the per-command
 * types, the manager's senders and handlers, and the JSON form of the records. The expected names
 * come from CommandCatalogue(), gathered into sets by NamesOfKind and NamesWhere, and are compared
 * with what was registered or sent. The manager tests work on singletons and divert outgoing
 * requests into a set. The record tests fill fields with Filler and compare the JSON before and
 * after a round trip. A new command therefore also needs its counts, name lists or sender entry
 * updated here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>
#include <string>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "link/Commands.h"
#include "link/WebParser.h"
#include "link/WebSocketManager.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using wire::Json;

// Names are copied into a set, so order does not matter and a repeated name would vanish;
// NamesKindsAndCounts checks uniqueness separately.
std::set<std::string> NamesOfKind(CommandKind kind) {
    std::set<std::string> names;
    for (const CommandInfo& row : CommandCatalogue())
        if (row.kind == kind) names.emplace(row.name);
    return names;
}

// Takes the predicate as a plain function pointer, so IsSentKind and IsHandledKind can be passed
// by name. The tests then follow the same rule as the code instead of keeping a list of their own.
std::set<std::string> NamesWhere(bool (*test)(CommandKind)) {
    std::set<std::string> names;
    for (const CommandInfo& row : CommandCatalogue())
        if (test(row.kind)) names.emplace(row.name);
    return names;
}

// Gives every listed field of a record a value of its own, so that a field lost on the way out or
// in shows up as a difference.
struct Filler {
    // Counts up across the whole record, nested records included, so two numeric fields that were
    // swapped also show up. Starting at 1 keeps the first value different from zero.
    int next = 1;

    void operator()(int& v) { v = next++; }
    void operator()(bool& v) { v = true; }
    // A quarter is exact in binary, so printing and parsing give the same number back, while a
    // field cut down to an integer would lose it.
    void operator()(double& v) { v = next++ + 0.25; }
    void operator()(std::string& v) { v = "s" + std::to_string(next++); }
    void operator()(Json& v) { v = next++; }
    // 86461 seconds are one day, one minute and one second, so day, minute and second all move
    // with the counter. With next at 1 the time is 00:01:01 on the day after the epoch.
    void operator()(wire::UtcTime& v) { v = wire::UtcTime{std::chrono::seconds{86461LL * next++}}; }
    // The constraint keeps records and other class types out of this overload. The number need not
    // match a named enumerator, because the round trip has to keep unknown values too.
    template <class E>
    requires std::is_enum_v<E>
    void operator()(E& v) { v = static_cast<E>(next++); }
    // The optional is given a value first and that value is then filled through the matching
    // overload. Left empty, it would not test the contained type at all.
    template <class T> void operator()(std::optional<T>& v) {
        v.emplace();
        (*this)(*v);
    }
    // Two elements with different values reveal a lost element or a changed order. The assignment
    // also discards default contents, such as the three zero dice of pktBroadPlayDice.
    template <class T> void operator()(std::vector<T>& v) {
        v.assign(2, T{});
        for (T& x : v)
            (*this)(x);
    }
    // RecordFields() yields a tuple of field descriptors; the fold over the comma operator visits
    // them in order. A member that is itself a record comes back to this overload, so nesting is
    // filled to its full depth.
    template <wire::WireRecord T> void operator()(T& record) {
        std::apply([&](const auto&... members) { (Member(record, members), ...); }, T::RecordFields());
    }
    template <class O, class T> void Member(O& record, const wire::Field<O, T>& field) {
        (*this)(record.*field.member);
    }
    // A computed field has no member to assign, so it is passed over here; its value still takes
    // part in the comparison of the written JSON.
    template <class O, class T> void Member(O&, const wire::Computed<O, T>&) {}
};

// Rebuilds the value with upper-case keys at every depth and leaves the values alone. For example
// {"pMate":{"nSn":1}} becomes {"PMATE":{"NSN":1}}. Keys that differ only in case would merge, the
// later one winning.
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
        // The parameter is unsigned char because std::toupper is undefined for negative values,
        // which a plain char can hold.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
        out[key] = UpperKeys(it.value());
    }
    return out;
}

// Compares JSON with JSON, so the records need no equality operator. The two placeholder types are
// skipped at compile time, which lets callers pass the Request and Reply of a command without
// checking them first.
template <class T> void ExpectRoundTrip() {
    if constexpr (!std::is_same_v<T, NoRecord> && !std::is_same_v<T, AnyRecord>) {
        SCOPED_TRACE(wire::RecordName<T>());
        T filled{};
        Filler{}(filled);
        const Json written = wire::ToJson(filled);
        EXPECT_EQ(wire::ToJson(wire::FromJson<T>(written)), written);
        // Reading must ignore the case of keys, while writing must return to the declared
        // spelling.
        EXPECT_EQ(wire::ToJson(wire::FromJson<T>(UpperKeys(written))), written);
    }
}

} // namespace

// The counts fit together: 4 send-only, 3 unused and 65 other commands make the 72 rows. Moving a
// row to another kind breaks at least one of these checks.
TEST(Catalogue, NamesKindsAndCounts) {
    auto rows = CommandCatalogue();
    EXPECT_EQ(rows.size(), 72u);
    std::set<std::string_view> names, constants;
    for (const CommandInfo& row : rows) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(constants.insert(row.constant).second) << row.constant;
        // Compares addresses, so the lookup must return the row inside the catalogue and not a
        // copy of it.
        EXPECT_EQ(FindCommand(row.name), &row);
        // Broadcasts, and only they (or an unused name), begin with "Broad".
        bool broad = row.name.substr(0, 5) == "Broad";
        EXPECT_TRUE(row.kind != CommandKind::Broadcast || broad) << row.name;
        EXPECT_TRUE(!broad || row.kind == CommandKind::Broadcast || row.kind == CommandKind::NotUsed)
            << row.name;
        // What travels each way follows from the kind.
        EXPECT_EQ(row.request != "NoRecord", IsSentKind(row.kind)) << row.name;
        // This holds one way only: a handled kind must name a reply, but a named reply does not
        // make the kind handled.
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

    // Two constants share one command name, whereas the catalogue may list that name just once.
    EXPECT_EQ(PacketCmd::ADMIN_CHEAT2, "AdminCheat");
    EXPECT_EQ(PacketCmd::ADMIN_CHEAT, "AdminCheat");
    EXPECT_EQ(PacketCmd::BROAD_TIME_DICE, "BroadTimeDice");
    const CommandInfo* chipQr = FindCommand("ChargeChipQr");
    ASSERT_NE(chipQr, nullptr);
    EXPECT_EQ(chipQr->reply, "pktBuyChipStartAck");
    // The reply is kept as the spelled type, template arguments included, and is compared as text.
    EXPECT_EQ(FindCommand("RankerReset")->reply, "pktPack<pktRankerResetAck>");
}

// The manager as the program makes it, on the virtual clock with a memory preference store; its
// requests are caught where the emulator would take them.
class CatalogueManager : public ::testing::Test {
protected:
    // The members are built before this body runs, so the preference scope and the test world are
    // in place when instance() is called. Switch and scene must both be set, since a request goes
    // to the emulator only when the switch is on and the scene fits.
    CatalogueManager() : m_prefsScope(m_prefs) {
        link = WebSocketManager::instance();
        link->m_Parser.SetEmulatorSwitch([] { return true; });
        link->m_Parser.SetSceneName([] { return std::string("Lobby"); });
        link->m_Parser.SetEmulator(
            [this](const std::string& text) { sent.insert(Json::parse(text).at("Cmd").get<std::string>()); });
    }

private:
    // Declared before the scope that refers to it, so it is built first and destroyed last.
    engine::PrefsStore m_prefs;
    engine::CurrentPrefsScope m_prefsScope;

protected:
    testing_support::LogCapture log;
    testing_support::TestWorld tw;
    WebSocketManager* link = nullptr;
    // Being a set, it grows only for a command not seen before; EverySentKindHasASender relies on
    // that.
    std::set<std::string> sent;
};

TEST_F(CatalogueManager, EveryHandledKindHasOneHandler) {
    // Registers the manager's handlers, so it has to come before the registered names are read.
    link->SetSocketOn();
    const std::vector<std::string> commands = link->m_Parser.RegisteredCommands();
    for (const std::string& command : commands)
        EXPECT_EQ(link->m_Parser.HandlerCount(command), 1u) << command;
    // The comparison finds missing and surplus commands alike. Double registration would be lost
    // in the set, which is why HandlerCount is checked separately above.
    EXPECT_EQ(std::set<std::string>(commands.begin(), commands.end()), NamesWhere(IsHandledKind));
}

TEST_F(CatalogueManager, EverySentKindHasASender) {
    // The room list and ROOM_ID live in singletons, not in the fixture, so they are set here
    // before the first sender runs.
    pktRoomInfo room;
    room.szName = "Table A";
    DataManager::instance()->SetRoomInfo({room});
    Global::instance()->ROOM_ID = 0;
    // There are 50 entries: 46 requests and the 4 send-only commands. A sent command added to the
    // catalogue without an entry here makes the last comparison fail.
    const std::function<void()> senders[] = {
        [&] { link->Request_TokenTelegram({}); },
        [&] { link->Request_TokenEmail("a@b.c", {}); },
        [&] { link->Request_GuestIn({}); },
        [&] { link->Request_Login_Token({}); },
        [&] { link->Request_AdminLogin({}); },
        [&] { link->Request_GetQid({}); },
        [&] { link->Request_QrPolling({}); },
        [&] { link->Request_RoomData({}); },
        [&] { link->Request_GotoRoom({}); },
        [&] { link->Request_TodayInfo({}); },
        [&] { link->Send_LeaveRoom(false); },
        [&] { link->Request_BettingBlock(1, 10); },
        [&] { link->Send_UserChat("hi", 0); },
        [&] { link->Request_BlockCountList({}); },
        [&] { link->Send_LuckyShot(); },
        [&] { link->Send_TraceClient("trace", 0); },
        [&] { link->Request_LottoBuy("1,2,3,4", true, 30, {}); },
        [&] { link->Send_LottoHistoryReq({}); },
        [&] { link->Request_LottoBuyerList({}); },
        [&] { link->Request_RankerList({}); },
        [&] { link->Request_RankerReset(1, {}); },
        [&] { link->Request_ProfitRankList(30, false, {}); },
        [&] { link->Request_JackpotRankList(PeriodType::Daily, {}); },
        [&] { link->Request_LottoRankList(0, 30, 0, {}); },
        [&] { link->Request_DailyJackpotRank(false, 30, {}); },
        [&] { link->Request_WeeklyMineRank(false, 30, {}); },
        [&] { link->Request_MonthlyMentorRank(false, 30, {}); },
        [&] { link->Request_AdminUserRank(1, 0, false, true, {}); },
        [&] { link->Request_MateInfo({}); },
        [&] { link->Send_MateBetReq(3, 100, {}); },
        [&] { link->Request_MateHistoryReq({}); },
        [&] { link->Request_MentorSet("mentor", {}); },
        [&] { link->Request_GiftList(0, {}); },
        [&] { link->Request_GiftReceive(5, {}); },
        [&] { link->Request_FriendList({}); },
        [&] { link->Request_SearchUser("someone", {}); },
        [&] { link->Request_SendChip("someone", 100, {}); },
        [&] { link->Request_SendChipLog({}); },
        [&] { link->Request_ItemBuy(3, 1, {}); },
        [&] { link->Request_ItemUse(3, {}); },
        [&] { link->Request_ChiboxUnpack(60, {}); },
        [&] { link->Request_NftInven({}); },
        [&] { link->Request_Nft_Mint(pktItem{}, {}); },
        [&] { link->Request_Nft_Redeem(pktItem{}, {}); },
        [&] { link->Request_OrviBalance({}); },
        [&] { link->Request_BuyChip_QR(1.5, 150, {}); },
        [&] { link->Request_ExchangeRate({}); },
        [&] { link->Request_TonTradeToken(1.5, 150, {}); },
        [&] { link->SendPacket_AdminGetPoint({}); },
        [&] { link->Request_AdminCheat("help", {}); },
    };
    for (const auto& send : senders) {
        const std::size_t before = sent.size();
        // The emulator callback runs inside this call, so the set is already up to date when it
        // returns.
        send();
        // Exactly one more name means the sender sent something and that no earlier entry had used
        // the same command.
        EXPECT_EQ(sent.size(), before + 1) << "each sender sends a command of its own";
    }
    EXPECT_EQ(sent, NamesWhere(IsSentKind));
}

// Where each request keeps its waiting callback: the bool-answered ones and the login chain in
// the store emptied at every connect, the record and text queries in the kept one, and nothing
// for the bet, the send-only commands, pushes and broadcasts.
TEST(Catalogue, EveryRequestNamesTheStoreOfItsCallback) {
    std::set<std::string> connection, kept;
    for (const CommandInfo& row : CommandCatalogue()) {
        if (row.life == CallbackLife::Connection) connection.emplace(row.name);
        if (row.life == CallbackLife::Kept) kept.emplace(row.name);
        // The bet is a request by kind but has no waiting callback, so it is excluded by name.
        const bool waits = row.kind == CommandKind::Request && row.name != "BlockBet";
        EXPECT_EQ(row.life != CallbackLife::None, waits) << row.name;
    }
    EXPECT_EQ(connection,
              (std::set<std::string>{
                  "GetTokenTelegram", "GetTokenEmail",   "GuestIn",    "LoginToken",  "AdminLogin",
                  "QrPolling",        "TodayInfo",       "LottoBuy",   "RankerReset", "MentorSet",
                  "GiftList",         "GiftReceive",     "MateBet",    "ItemBuy",     "ItemUse",
                  "ChipboxUnpack",    "UserNftItemList", "SearchUser", "SendChipLog", "AdminCheat",
                  "GetPoint",
              }));
    // 21 connection entries and these 24 give 45, which with the bet makes the 46 requests.
    EXPECT_EQ(kept.size(), 24u);
    EXPECT_TRUE(kept.contains("SendChip"));
}

// The types are visited in the order of the rows, so a type and its row are paired by position
// alone.
TEST(Catalogue, TagTypesMatchTheRows) {
    std::size_t index = 0;
    auto rows = CommandCatalogue();
    ForEachCommand([&]<class C>() {
        // Guards the indexing below. ASSERT leaves only the lambda, not the test, so a surplus
        // type fails here and the index stops growing.
        ASSERT_LT(index, rows.size());
        EXPECT_EQ(C::name, rows[index].name);
        EXPECT_EQ(C::kind, rows[index].kind);
        EXPECT_EQ(C::life, rows[index].life);
        ++index;
    });
    // Catches the opposite case, a row that has no type.
    EXPECT_EQ(index, rows.size());
}

TEST(Catalogue, EveryHandledCommandRegistersOnce) {
    testing_support::LogCapture log;
    WebParser parser;
    ForEachCommand([&]<class C>() {
        // The branch is decided at compile time, so Handle is not instantiated for kinds that are
        // never handled.
        if constexpr (IsHandledKind(C::kind)) parser.Handle<C>([](const pAck<typename C::Reply>&) {});
    });
    auto registered = parser.RegisteredCommands();
    std::set<std::string> expected;
    for (const CommandInfo& row : CommandCatalogue())
        if (IsHandledKind(row.kind)) expected.emplace(row.name);
    EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()), expected);
    EXPECT_EQ(registered.size(), 65u);
    // The parser logs this text when a name is registered a second time, so its absence shows that
    // no two types share a name.
    EXPECT_FALSE(log.Contains("#Parser On Error"));
}

TEST(Catalogue, EveryRecordSurvivesARoundTrip) {
    ForEachCommand([]<class C>() {
        ExpectRoundTrip<typename C::Request>();
        ExpectRoundTrip<typename C::Reply>();
    });
    // Records that no command carries directly.
    ExpectRoundTrip<pktBroadBetting>();
    // Records without a command type of their own must be listed by hand, or the loop above does
    // not reach them.
    ExpectRoundTrip<pktMentorRank>();
    ExpectRoundTrip<pktAdminStopReq>();
    ExpectRoundTrip<pktPack<>>();
    ExpectRoundTrip<pktReq2>();
}
