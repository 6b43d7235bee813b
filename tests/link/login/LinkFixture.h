#pragma once
// Stand-ins of the upper layers the server link calls, for the link's tests: the QR hand-off
// panel (it asks for the login code, then polls every 0.5 s with one poll in flight and logs in
// on a token, as the panel does) and the table scene's controller.
#include <string>
#include <vector>

#include "foundation/Global.h"
#include "link/WebSocketManager.h"
#include "tests/foundation/shell/ShellFixture.h"

namespace link_testing {

class PollingQrPanel : public engine::Component, public ShellQrPanel {
public:
    engine::GameObject* UiRoot() override { return root.Get(); }
    void Login() override {
        WebSocketManager::instance()->Request_GetQid([this](const std::string&) {
            polling = true;
            m_nextPoll = 0;
            if (root) root->SetActive(true);
        });
    }
    void OnClickClose() override {
        ++closes;
        polling = false;
        if (root) root->SetActive(false);
    }
    void Update() override {
        if (!polling) return;
        m_nextPoll -= world().clock().deltaTime();
        if (m_nextPoll > 0) return;
        m_nextPoll = 0.5;
        if (m_inFlight) return;
        m_inFlight = true;
        WebSocketManager::instance()->Request_QrPolling([this](bool ok) {
            m_inFlight = false;
            if (!ok) return;
            polling = false;
            if (root) root->SetActive(false);
            WebSocketManager::instance()->Login_Token();
        });
    }

    engine::Handle<engine::GameObject> root;
    bool polling = false;
    int closes = 0;

private:
    double m_nextPoll = 0;
    bool m_inFlight = false;
};

// The table scene's controller as both the shell and the link reach it.
class TableStandIn : public shell_testing::RecordingShellTable, public TableChat {
public:
    void AddSystemMsg(const std::string& text) override { chat.push_back(text); }
    void AddChat(const pktUserChat&) override {}
    void UpdateRankerLive() override { ++rankerLiveUpdates; }
    void Awake() override {
        RecordingShellTable::Awake();
        RegisterShellHook<TableChat>(this);
    }

    std::vector<std::string> chat;
    int rankerLiveUpdates = 0;
};

// A QR panel on the shell, its root hidden.
inline PollingQrPanel* AddQrPanel(shell_testing::ShellWorld& env) {
    auto* panel = env.AddPersistent<PollingQrPanel>("QrEncodePanel");
    engine::GameObject* root = env.tw.world.CreateObject("UiRoot", &panel->gameObject());
    root->SetActive(false);
    panel->root = root;
    env.shell->m_QrPanel = panel;
    return panel;
}

// True when no captured log line contains the text.
inline bool NeverLogged(const testing_support::LogCapture& log, const std::string& text) {
    return !text.empty() && !log.Contains(text);
}

} // namespace link_testing
