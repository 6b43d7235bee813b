#pragma once
// A world for the shell's tests: a memory preference store, the scenes "Login" and "Lobby", the
// message layer made from its template and the shell on its persistent object with a disconnected
// overlay, plus recorders for the interfaces the shell calls upwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CommonManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "foundation/Settings.h"
#include "foundation/TableHooks.h"
#include "platform/device/LaunchLink.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/res/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace shell_testing {

// The table scene's controller: records what the shell asks of it.
class RecordingShellTable : public engine::Component, public TableHub {
public:
    bool DoEscape() override {
        calls.push_back("DoEscape");
        return panelOpen;
    }
    void GotoRoom() override { calls.push_back("GotoRoom " + std::to_string(Global::instance()->ROOM_ID)); }
    void RoomInOut(bool out, bool clean) override {
        calls.push_back(std::string(out ? "out" : "in") + (clean ? " clean" : "") + " " +
                        std::to_string(Global::instance()->ROOM_ID));
    }
    void LeaveRoom(bool) override {}
    void UpdateAsset() override {}
    void UpdateGiftNew(bool) override {}
    void OnMissionDaily(const pktMissionDaily&) override {}
    void UpdateRankerLive() override {}
    void Awake() override { RegisterShellHook<TableHub>(this); }

    bool panelOpen = false;
    std::vector<std::string> calls;
};

class RecordingLoginScene : public engine::Component, public ShellLoginScene {
public:
    void LoginOk() override { ++loginOks; }
    void Awake() override { RegisterShellHook<ShellLoginScene>(this); }
    int loginOks = 0;
};

class RecordingGate : public engine::Component, public ShellVersionGate {
public:
    void RecheckRemoteVersion() override { ++rechecks; }
    void Awake() override { RegisterShellHook<ShellVersionGate>(this); }
    int rechecks = 0;
};

class ShellWorld {
public:
    explicit ShellWorld(double frameSeconds = 1.0 / 60.0) : m_scope(store), tw(frameSeconds) {
        Settings::Current().Clear();
        engine::LaunchLink::Set("");
        engine::World& world = tw.world;
        world.RegisterScene("Login", [](engine::World&) {});
        world.RegisterScene("Lobby", [](engine::World&) {});
        world.LoadSceneNow("Login");

        MsgBox::RegisterTemplate();
        engine::Resources::Instance().Instantiate(MsgBox::kTemplateName);
        box = MsgBox::Find();

        engine::GameObject* basic = world.CreateObject("BasicManager");
        world.DontDestroyOnLoad(basic);
        overlay = world.CreateObject("Disconnect", basic);
        shell = basic->AddComponent<CommonManager>();
        shell->objDisconnect = overlay;
    }
    ~ShellWorld() {
        Global::LOBBY_START = false;
        Settings::Current().Clear();
        engine::LaunchLink::Reset();
    }

    // A persistent object carrying a component (a recorder of an upper layer).
    template <class T>
    T* AddPersistent(const std::string& name) {
        engine::GameObject* object = tw.world.CreateObject(name);
        tw.world.DontDestroyOnLoad(object);
        return object->AddComponent<T>();
    }

    // Loads a scene at once, as the end of a frame would.
    void EnterScene(const std::string& name) { tw.world.LoadSceneNow(name); }

    double Now() const { return tw.world.clock().realtimeSinceStartup(); }
    Global& global() { return *Global::instance(); }

    bool DialogShown() const { return box->IsActiveMsg() && box->objTab[MsgBox::TAB_BOX]->activeSelf(); }
    std::string DialogText() const { return DialogShown() ? box->m_Box.labelMsgText->text() : std::string(); }
    bool StatusShown(const std::string& text) const {
        return box->IsActiveMsg() && box->objTab[MsgBox::TAB_BAR]->activeSelf() && box->m_Bar.labelText->text() == text;
    }

    engine::PrefsStore store;

private:
    engine::CurrentPrefsScope m_scope;

public:
    testing_support::LogCapture log;
    testing_support::TestWorld tw;
    MsgBox* box = nullptr;
    CommonManager* shell = nullptr;
    engine::GameObject* overlay = nullptr;
};

} // namespace shell_testing
