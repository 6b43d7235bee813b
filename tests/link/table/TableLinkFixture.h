#pragma once
// Worlds for the table messages of the server link: the scenes with a memory preference store,
// and, for the link's own tests, the message layer and the link with one open fake socket.
// Requests are read back from the socket; server messages go in through the socket's message
// event, so they take the parser's whole reading path.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "link/WebSocketManager.h"
#include "platform/device/LaunchLink.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/res/Resources.h"
#include "tests/support/FakeSocket.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingTable.h"
#include "tests/support/TestWorld.h"

namespace table_link_testing {

// A table named for the room list, as a login answer would bring it.
inline pktRoomInfo Room(const std::string& name, RoomType type = RoomType::Min_1_10_100) {
    pktRoomInfo info;
    info.eType = type;
    info.szName = name;
    return info;
}

// One server message: {"Cmd":cmd,"Data":data}, the data given as JSON text.
inline std::string Msg(std::string_view cmd, std::string_view data) {
    return "{\"Cmd\":\"" + std::string(cmd) + "\",\"Data\":" + std::string(data) + "}";
}

// The scenes "Login" and "Lobby" (the current one) on the virtual clock, a memory preference
// store and the log kept off stderr.
class TableWorldTest : public ::testing::Test {
protected:
    TableWorldTest() : m_prefsScope(m_prefs) {
        engine::LaunchLink::Set("");
        tw.world.RegisterScene("Login", [](engine::World&) {});
        tw.world.RegisterScene("Lobby", [](engine::World&) {});
        tw.world.LoadSceneNow("Lobby");
    }
    ~TableWorldTest() override { engine::LaunchLink::Reset(); }

    // The recording table; a persistent one outlives a change of scene.
    testing_support::RecordingTable* AddTable(bool persistent = false) {
        engine::GameObject* object = tw.world.CreateObject("LobbyManager");
        if (persistent) tw.world.DontDestroyOnLoad(object);
        return object->AddComponent<testing_support::RecordingTable>();
    }

    DataManager& data() { return *DataManager::instance(); }
    Global& global() { return *Global::instance(); }

private:
    engine::PrefsStore m_prefs;
    engine::CurrentPrefsScope m_prefsScope;

protected:
    testing_support::LogCapture log;
    testing_support::TestWorld tw;
};

// The link with the message layer and one open fake socket.
class TableLinkTest : public TableWorldTest {
protected:
    TableLinkTest() {
        MsgBox::RegisterTemplate();
        engine::Resources::Instance().Instantiate(MsgBox::kTemplateName);
        link = WebSocketManager::instance();
        // The connection's own events (the login chain) are not what these tests are about.
        link->m_Parser.SetConnectionEvents({});
        link->SetSocketFactory(m_sockets.Factory());
        link->m_Parser.Open("ws://127.0.0.1/api/ws");
        link->SetSocketOn();
        link->m_Parser.Connect();
        m_sockets.Last()->RaiseOpen();
    }

    void Feed(const std::string& text) { m_sockets.Last()->RaiseMessage(text); }
    const std::vector<std::string>& Sent() const { return m_sockets.Last()->Sent(); }

    bool StatusShown(const std::string& text) const {
        const MsgBox* box = MsgBox::Find();
        return box && box->IsActiveMsg() && box->objTab[MsgBox::TAB_BAR]->activeSelf() &&
               box->m_Bar.labelText->text() == text;
    }

    testing_support::FakeSocketFactory m_sockets;
    WebSocketManager* link = nullptr;
};

} // namespace table_link_testing
