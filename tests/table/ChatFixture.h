#pragma once
// A seated table for the chat and room-list tests: the program's table scene with its emulator,
// every request recorded on its way out. The emulator answers what it knows; the room list is
// answered here with a recorded server answer read by the parser (the emulator's carries no road
// maps), and an item use by handing the server's verdict to the callback its sender stored (the
// emulator has no items).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Json.h"
#include "table/ChatWindow.h"
#include "table/RoomPanel.h"
#include "tests/table/TableFixture.h"

namespace chat_testing {

struct SentRequest {
    std::string cmd;
    nlohmann::ordered_json data;
};

// One room row of a recorded "RoomInfo" answer.
struct RoomRow {
    std::string szName;
    int nUser = 1;
    int nMaxUser = 10;
    std::string szTriple;
    std::string szSum;
};

inline std::string RoomInfoAnswer(const std::vector<RoomRow>& rows) {
    nlohmann::ordered_json rooms = nlohmann::ordered_json::array();
    for (const RoomRow& row : rows)
        rooms.push_back({{"pInfo",
                          {{"eType", 1},
                           {"szName", row.szName},
                           {"nUser", row.nUser},
                           {"nMaxUser", row.nMaxUser},
                           {"nChipList", {1, 10, 100}}}},
                         {"szTriple", row.szTriple},
                         {"szSum", row.szSum}});
    return nlohmann::ordered_json{{"Cmd", "RoomInfo"}, {"Data", {{"pRooms", rooms}}}, {"szError", ""}}.dump();
}

inline std::string BroadChat(int eType, const std::string& name, const std::string& msg) {
    return nlohmann::ordered_json{
        {"Cmd", "BroadChat"}, {"Data", {{"eType", eType}, {"szName", name}, {"szMsg", msg}}}, {"szError", ""}}
        .dump();
}

class ChatTable {
public:
    ChatTable() {
        lobby = env.Load();
        if (!lobby || !env.Connect()) return;
        seated = true;
        chat = lobby->m_ChatWindow.Get();
        ServerManager* server = env.server;
        link().m_Parser.SetEmulator([this, server](const std::string& text) {
            const auto envelope = nlohmann::ordered_json::parse(text);
            SentRequest sent{envelope.value("Cmd", std::string()),
                             envelope.value("Data", nlohmann::ordered_json())};
            sent_.push_back(sent);
            if (sent.cmd == "ItemUse") {
                // The server's verdict reaches the callback the sender stored.
                link().MapCallback("ItemUse")(itemUseGranted);
                return;
            }
            if (sent.cmd == "RoomInfo" && roomAnswer) {
                Receive(*roomAnswer);
                return;
            }
            server->Parse(text);
        });
    }

    WebSocketManager& link() { return *WebSocketManager::instance(); }
    // A server text, read by the parser as if it had come over the socket.
    void Receive(const std::string& text) { link().m_Parser.EmulMessageReceived(text); }

    // The requests of one command sent since the last Clear, in order.
    std::vector<SentRequest> Sent(const std::string& cmd) const {
        std::vector<SentRequest> out;
        for (const SentRequest& r : sent_)
            if (r.cmd == cmd) out.push_back(r);
        return out;
    }
    void Clear() { sent_.clear(); }

    // Room rows as the table's own list (the login gives one room; the chat reads the list).
    void SetRooms(int count) {
        std::vector<pktRoom> rooms(static_cast<std::size_t>(count));
        for (pktRoom& room : rooms)
            room.pInfo.emplace();
        env.data().SetRoomData(rooms);
    }

    // Types into the chat's input and presses Return, as the keyboard would.
    void Type(const std::string& text) {
        engine::ui::InputField* input = chat->inputChat_N.Get();
        ASSERT_NE(input, nullptr);
        input->Select();
        input->OnTextInput(text);
        input->OnKey(engine::ui::Key::Return);
    }

    table_testing::TableWorld env;
    LobbyManager* lobby = nullptr;
    ChatWindow* chat = nullptr;
    bool seated = false;
    bool itemUseGranted = true;
    std::optional<std::string> roomAnswer;

private:
    std::vector<SentRequest> sent_;
};

} // namespace chat_testing
