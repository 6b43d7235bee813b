// The table senders: the exact request texts, the order of leaving, and the requests refused
// before they would misname the table.
#include <functional>
#include <optional>

#include "link/ReturnCode.h"
#include "tests/link/table/TableLinkFixture.h"

namespace table_link_testing {
namespace {

class TableSenders : public TableLinkTest {};

TEST_F(TableSenders, WriteTheirRequestsExactly) {
    data().SetRoomInfo({Room("Table A"), Room("Table B"), Room("Table C", RoomType::Min_10_100_1000)});
    // ROOM_ID is a zero-based index into the room list, so 2 stands for Table C. The chat cases
    // rest on it as well: eType is the index times ten plus the kind, so kind 1 gives 2 * 10 + 1 =
    // 21 and kind 0 gives 20.
    global().ROOM_ID = 2;
    data().USER_NICKNAME = "Ann";

    struct Case {
        const char* what;
        std::function<void(WebSocketManager&)> send;
        const char* text;
    };
    const Case cases[] = {
        {"room list with both road maps", [](WebSocketManager& l) { l.Request_RoomData([](const auto&) {}); },
         R"({"Cmd":"RoomInfo","Data":{"bTriple":true,"bSum":true}})"},
        {"room entry names the table at ROOM_ID",
         [](WebSocketManager& l) { l.Request_GotoRoom([](const auto&, int) {}); },
         R"({"Cmd":"GotoRoom","Data":{"nPacketVer":13,"szName":"Table C"}})"},
        {"today's record", [](WebSocketManager& l) { l.Request_TodayInfo([](bool) {}); },
         R"({"Cmd":"TodayInfo","Data":{}})"},
        {"leaving", [](WebSocketManager& l) { l.Send_LeaveRoom(true); }, R"({"Cmd":"LeaveRoom","Data":{}})"},
        {"a bet never sends its third argument",
         [](WebSocketManager& l) { l.Request_BettingBlock(23, 100, 77); },
         R"({"Cmd":"BlockBet","Data":{"nBlockNo":23,"nBetChip":100}})"},
        {"a withdrawal", [](WebSocketManager& l) { l.Request_BettingBlock(23, -1); },
         R"({"Cmd":"BlockBet","Data":{"nBlockNo":23,"nBetChip":-1}})"},
        {"chat kind 1 at table index 2", [](WebSocketManager& l) { l.Send_UserChat("7", 1); },
         R"({"Cmd":"Chat","Data":{"eType":21,"szName":"Ann","szMsg":"7"}})"},
        {"chat text keeps its markup characters",
         [](WebSocketManager& l) { l.Send_UserChat("a \"b\" [c]", 0); },
         R"({"Cmd":"Chat","Data":{"eType":20,"szName":"Ann","szMsg":"a \"b\" [c]"}})"},
        {"bettor counts", [](WebSocketManager& l) { l.Request_BlockCountList([](const auto&) {}); },
         R"({"Cmd":"BlockCountList","Data":{}})"},
        {"lucky shot with the own nickname", [](WebSocketManager& l) { l.Send_LuckyShot(); },
         R"({"Cmd":"LuckyShot","Data":{"szName":"Ann"}})"},
        {"dice trace", [](WebSocketManager& l) { l.Send_TraceClient("Dice (3→5) r300 h18 [3]", 1); },
         R"({"Cmd":"TraceClient","Data":{"nType":1,"szMsg":"Dice (3→5) r300 h18 [3]"}})"},
    };
    for (const Case& c : cases) {
        // Requests pile up on the one socket across the cases, so each case is judged by a growth
        // of exactly one. The assertion has to stop the test, because back() would otherwise be
        // the text of an earlier case.
        const std::size_t before = Sent().size();
        c.send(*link);
        ASSERT_EQ(Sent().size(), before + 1) << c.what;
        EXPECT_EQ(Sent().back(), c.text) << c.what;
    }
}

TEST_F(TableSenders, LeavingClearsTheTableBeforeTellingTheServer) {
    // The table has to be persistent: the scene changes to Login further down, and the table's
    // call count is still read after that.
    auto* table = AddTable(true);
    // Starts at a count that no send here reaches, so a callback that never ran cannot pass for
    // the expected 0.
    std::size_t sentWhenCleared = 99;
    table->onCall = [&](const auto& call) {
        if (call.name == "LeaveRoom") sentWhenCleared = Sent().size();
    };
    link->Send_LeaveRoom(true);
    ASSERT_EQ(table->Count("LeaveRoom"), 1);
    EXPECT_EQ(table->Last("LeaveRoom").arg, true);
    EXPECT_EQ(sentWhenCleared, 0u);
    EXPECT_EQ(Sent().size(), 1u);

    // Outside the table scene only the server hears of it.
    tw.world.LoadSceneNow("Login");
    link->Send_LeaveRoom(false);
    EXPECT_EQ(table->Count("LeaveRoom"), 1);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(TableSenders, RefuseRequestsThatWouldNameNoTable) {
    // Room entry before any room list, and with an index beyond it: the caller hears a failure.
    std::vector<int> results;
    auto onEntry = [&](const std::optional<pktGotoRoomAck>& room, int result) {
        EXPECT_FALSE(room);
        results.push_back(result);
    };
    link->Request_GotoRoom(onEntry);
    data().SetRoomInfo({Room("Table A")});
    // The list holds one table, so index 0 is its last valid one and 3 lies beyond it.
    global().ROOM_ID = 3;
    link->Request_GotoRoom(onEntry);
    EXPECT_EQ(results, (std::vector<int>{0, 0}));
    EXPECT_EQ(log.Count("# GotoRoom not sent"), 2);

    // Chat whose eType would name another table: a two-digit kind, or no table index.
    global().ROOM_ID = 0;
    // With eType built as index * 10 + kind, kind 10 at table 0 would come out as 10, which is
    // kind 0 of table 1. Kind -1 would give -1, and index -1 with kind 0 would give -10, neither
    // of which belongs to a table.
    link->Send_UserChat("x", 10);
    link->Send_UserChat("x", -1);
    global().ROOM_ID = -1;
    link->Send_UserChat("x", 0);
    EXPECT_EQ(log.Count("# Chat not sent"), 3);
    // Covers the two refused room entries as well as the three chats, since the socket has been
    // open from the start.
    EXPECT_TRUE(Sent().empty());
}

} // namespace
} // namespace table_link_testing
