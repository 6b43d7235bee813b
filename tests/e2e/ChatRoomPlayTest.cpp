// The chat and the room list in the program's own start, used as a player uses them: a tap on
// the chat's input, typed keys and Return, a tap on the emoticon button and on an emoticon; the
// room button, the sum chart toggle and a card's move button, and the confirmation dialog's OK
// button. The emulator answers everything but the room list, whose answer here is a recorded one
// with road maps (the emulator's has none).
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "emulator/ServerManager.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "link/WebSocketManager.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widget.h"
#include "table/ChatWindow.h"
#include "table/EmoticonBoard.h"
#include "table/LobbyManager.h"
#include "table/RoomPanel.h"
#include "table/RoomSlot.h"
#include "tests/e2e/TableSession.h"

namespace e2e {
namespace {

// Three tables with road maps on both charts, as a server sends them.
std::string RecordedRoomInfo() {
    const char* triples[] = {"1,22,333,4a,B", "1111111111111,222222222222", "6,,5,44"};
    const char* sums[] = {"4,17a,9,C", "5,6,", "4444,1"};
    nlohmann::ordered_json rooms = nlohmann::ordered_json::array();
    for (int i = 0; i < 3; ++i)
        rooms.push_back({{"pInfo",
                          {{"eType", i + 1},
                           {"szName", "T" + std::to_string(i + 1)},
                           {"nUser", i == 2 ? 10 : 2 + 3 * i},
                           {"nMaxUser", 10},
                           {"nChipList", {1, 10, 100}}}},
                         {"szTriple", triples[i]},
                         {"szSum", sums[i]}});
    return nlohmann::ordered_json{{"Cmd", "RoomInfo"}, {"Data", {{"pRooms", rooms}}}, {"szError", ""}}.dump();
}

// The canvas centre of any object's widget (the dialogs live outside the table's objects).
glm::vec2 CentreOfWidget(const engine::GameObject* object) {
    const auto* widget = object ? object->GetComponent<engine::ui::Widget>() : nullptr;
    EXPECT_NE(widget, nullptr);
    if (!widget) return {0, 0};
    glm::vec2 corners[4];
    widget->CanvasCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

bool HasLine(const engine::ui::TextList* list, const std::string& text) {
    if (!list) return false;
    for (const std::string& line : list->lines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(ChatRoomPlay, ChatGoesRoundTheEmulatorAndTheRoomListMovesThePlayerToAnotherTable) {
    TableSession s(5);
    ASSERT_TRUE(
        s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
    LobbyManager& lobby = *s.lobby();
    ChatWindow& chat = *lobby.m_ChatWindow.Get();
    engine::ui::UISystem& ui = *engine::ui::UISystem::Find(s.world());

    // The emulator stands in for the server; only the room list comes from a recording.
    ServerManager* server = s.server();
    const std::string roomInfo = RecordedRoomInfo();
    WebSocketManager::instance()->m_Parser.SetEmulator([server, roomInfo](const std::string& text) {
        if (nlohmann::ordered_json::parse(text).value("Cmd", std::string()) == "RoomInfo")
            WebSocketManager::instance()->m_Parser.EmulMessageReceived(roomInfo);
        else
            server->Parse(text);
    });

    // Text typed into the chat goes out and comes back from the emulator as the player's line.
    s.Tap(s.CentreOf("Bottom/Chat/Input"));
    ui.InjectText("Hello [ff0000]table[-] 안녕 →");
    s.Frame();
    ui.InjectKey(engine::ui::Key::Return);
    s.Frame();
    EXPECT_TRUE(HasLine(chat.tlChat.Get(), "> User_1 : Hello table 안녕 →"));
    EXPECT_TRUE(HasLine(chat.tlAll.Get(), "> User_1 : Hello table 안녕 →"));
    EXPECT_EQ(chat.inputChat_N->value(), "");
    s.Tap(s.CentreOf("Bottom/Chat/Tabs/Tab_Chat"));
    EXPECT_TRUE(s.Object("Bottom/Chat/Pages/Chat")->activeSelf());
    EXPECT_FALSE(s.Object("Bottom/Chat/Pages/All")->activeSelf());

    // A free emoticon: the picker, one tap, and it shows over the table with the player's name.
    s.Tap(s.CentreOf("Bottom/Chat/EmoticonBtn"));
    ASSERT_TRUE(chat.objEmoticonPanel->activeSelf());
    s.Tap(s.CentreOf("Bottom/Chat/Emoticons/Free/Emoticon_503"));
    EXPECT_FALSE(chat.objEmoticonPanel->activeSelf());
    s.Frames(2);
    EmoticonBoard* board = EmoticonBoard::Find();
    ASSERT_NE(board, nullptr);
    int shown = 0;
    for (engine::GameObject* icon : board->pool()->GetItemEnumerator())
        if (icon->activeSelf() &&
            icon->Find("Icon")->GetComponent<engine::ui::Sprite>()->spriteName() == "imoticon_03")
            ++shown;
    EXPECT_EQ(shown, 1);
    const std::string dir = std::filesystem::temp_directory_path().string();
    EXPECT_TRUE(s.Screenshot(dir + "/tolvane-e2e-chat.png"));
    std::cout << "[ screenshot ] " << dir << "/tolvane-e2e-chat.png\n";

    // The room list with the road maps of both charts.
    s.Tap(s.CentreOf("Bottom/Room"));
    auto* panel = dynamic_cast<RoomPanel*>(lobby.m_RoomPanel.Get());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsOpen());
    ASSERT_EQ(panel->cards().size(), 3u);
    EXPECT_EQ(panel->cards()[0]->DotsShown(), 9);
    EXPECT_EQ(panel->cards()[1]->DotsShown(), 13); // the card shows its last two grid columns
    s.Frames(2);
    EXPECT_TRUE(s.Screenshot(dir + "/tolvane-e2e-rooms.png"));
    std::cout << "[ screenshot ] " << dir << "/tolvane-e2e-rooms.png\n";
    s.Tap(s.CentreOf("RoomPanel/Window/Sum_1"));
    EXPECT_EQ(panel->cards()[0]->DotsShown(), 6);

    // The full table takes no one; the second table does, once the player confirms leaving a bet.
    s.Tap(s.CentreOf("RoomPanel/Window/List/Grid/T3/Move"));
    s.Frames(60);
    EXPECT_EQ(Global::instance()->ROOM_ID, 0);
    EXPECT_TRUE(panel->IsOpen());
    s.Tap(s.CentreOf("RoomPanel/Window/Close"));
    ASSERT_FALSE(panel->IsOpen());
    ASSERT_TRUE(s.RunUntil(
        [&] { return lobby.m_eStatus == PlayStatusType::S_Bet_User && lobby.DT_BET_DEADLINE - s.Now() > 5; },
        40));
    s.Tap(s.CentreOf("Board/Blocks/Block_11/Plus"));
    ASSERT_TRUE(s.RunUntil([&] { return DataManager::instance()->MY_BET_CHIP > 0; }, 2))
        << "the bet was not taken";
    s.Tap(s.CentreOf("Bottom/Room"));
    ASSERT_TRUE(panel->IsOpen());
    s.Tap(s.CentreOf("RoomPanel/Window/List/Grid/T2/Move"));
    MsgBox* box = MsgBox::Layer();
    ASSERT_TRUE(box && box->IsActiveMsg());
    EXPECT_EQ(box->m_Box.labelMsgText->text(), RoomSlot::kMoveQuestion);
    s.Tap(CentreOfWidget(box->m_Box.objOkBtn.Get()));
    ASSERT_TRUE(s.RunUntil([&] { return Global::instance()->ROOM_ID == 1 && !panel->IsOpen(); }, 3));
    EXPECT_TRUE(HasLine(chat.tlAll.Get(), "Sit at Table 2"));

    // The rounds go on at the new table, and its chat carries its own table index.
    const int rounds = lobby.m_nRoundSeq;
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_nRoundSeq > rounds; }, 60)) << "no round at the new table";
    s.Tap(s.CentreOf("Bottom/Chat/Input"));
    ui.InjectText("new table");
    ui.InjectKey(engine::ui::Key::Return);
    s.Frame();
    EXPECT_TRUE(HasLine(chat.tlChat.Get(), "> User_1 : new table"));
    EXPECT_FALSE(HasLine(chat.tlChat.Get(), "[BBBBBB]> User_1 : new table"));
}

} // namespace
} // namespace e2e
