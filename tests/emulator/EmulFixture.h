#pragma once
// Shared pieces of the emulator tests: a block table of every kind, and a world with the emulator on an
// object of the table scene, attached to a real WebParser in emulated mode. Requests go out
// through WebParser::Emit as real JSON; every answer is kept as the text the emulator wrote and
// also read back through the parser's reading path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/EmulRules.h"
#include "emulator/ServerManager.h"
#include "foundation/Global.h"
#include "link/WebParser.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace emul_test {

// A block table with a row of every kind the rules know (the emulator under test reads the
// shipped table itself).
inline std::vector<EmulBlockRow> EveryKindTable() {
    return {
        {11, 2, 10}, {12, 2, 11}, {13, 2, 0},  {14, 2, 0},  {15, 2, 0},  {16, 31, 0}, {17, 8, 0},
        {21, 61, 4}, {22, 31, 5}, {23, 18, 6}, {24, 13, 7}, {25, 9, 8},  {26, 7, 9},  {27, 7, 10},
        {28, 7, 11}, {29, 7, 12}, {30, 9, 13}, {31, 13, 14}, {32, 18, 15}, {33, 31, 16}, {34, 61, 17},
        {41, 11, 1}, {42, 11, 2}, {43, 11, 3}, {44, 11, 4}, {45, 11, 5}, {46, 11, 6}, {51, 181, 1},
        {52, 181, 2}, {53, 181, 3}, {54, 181, 4}, {55, 181, 5}, {56, 181, 6},
    };
}

// One message the emulator sent.
struct Heard {
    bool broadcast = false;
    std::string text;
    wire::Json envelope;
    std::string Cmd() const { return envelope.value("Cmd", std::string()); }
};

// A world with the emulator, its parser and what it said; a test may build several in turn.
class EmulRig {
public:
    EmulRig() : m_prefsScope(m_prefs) {}

    // Builds the emulator; `configure` runs before its first enable (settings the scene overrides).
    void Start(const std::function<void(ServerManager&)>& configure = {}, std::uint64_t seed = 7) {
        tw.world.random().Seed(seed);
        Global::instance()->IS_EMUL_SERVER = true;
        parser.SetEmulatorSwitch([] { return true; });
        parser.SetSceneName([] { return std::string("Lobby"); });
        engine::GameObject* object = tw.world.CreateObject("EmulServer");
        object->SetActive(false);
        sm = object->AddComponent<ServerManager>();
        if (configure) configure(*sm);
        sm->AttachTo(parser);
        sm->SetPeer({[this](const std::string& text) { Hear(false, text); },
                     [this](const std::string& text) { Hear(true, text); }});
        object->SetActive(true);
    }

    template <class T>
    void Send(std::string_view cmd, const T& record) {
        parser.Emit(cmd, record);
    }
    void Login() { Send(PacketCmd::LOGIN_TOKEN, pktLoginTokenReq{}); }

    std::vector<Heard> Of(std::string_view cmd) const {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.Cmd() == cmd) out.push_back(h);
        return out;
    }
    int Count(std::string_view cmd) const { return static_cast<int>(Of(cmd).size()); }
    const Heard& Last(std::string_view cmd) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->Cmd() == cmd) return *it;
        throw std::runtime_error("nothing heard for " + std::string(cmd));
    }
    template <class T>
    T Data(std::string_view cmd) const {
        return wire::FromJson<T>(Last(cmd).envelope.at("Data"), "Data");
    }
    std::string Error(std::string_view cmd) const { return Last(cmd).envelope.value("szError", std::string()); }

    // Runs frames until the emulator is in the phase (at most `seconds` of game time).
    bool RunUntilPhase(PlayStatusType phase, double seconds = 120) {
        return tw.RunUntil([&] { return sm->eStatus() == phase; }, seconds);
    }

    // The exact texts, in order.
    std::vector<std::string> Transcript() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) out.push_back(h.text);
        return out;
    }

    testing_support::LogCapture log;
    testing_support::TestWorld tw;
    WebParser parser;
    ServerManager* sm = nullptr;
    std::vector<Heard> heard;

private:
    void Hear(bool broadcast, const std::string& text) {
        heard.push_back({broadcast, text, wire::Json::parse(text)});
        if (broadcast)
            parser.EmulMessageReceived(text);
        else
            parser.OnMessageReceived(text);
    }

    engine::PrefsStore m_prefs;
    engine::CurrentPrefsScope m_prefsScope;
};

class EmulatorTest : public ::testing::Test, public EmulRig {};

} // namespace emul_test
