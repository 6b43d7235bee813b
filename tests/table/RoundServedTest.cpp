// The round as the server serves it: whole rounds against the scene's emulator (a bet tapped on a
// block, the result, the chip-in, the history), and, on the loopback game server, results that
// come late: after the next round's bet start, and two at once.
#include <gtest/gtest.h>

#include <string>

#include "emulator/EmulWire.h"
#include "emulator/ServerManager.h"
#include "link/WebSocketManager.h"
#include "platform/net/NetService.h"
#include "table/ChatWindow.h"
#include "tests/support/GameServer.h"
#include "tests/support/LoginServer.h"
#include "tests/table/RoundFixture.h"

namespace {

using round_testing::RoundTest;
using testing_support::GameServer;
using Json = nlohmann::ordered_json;

std::string LastBetLine(LobbyManager& lobby) {
    auto* list = lobby.m_ChatWindow ? lobby.m_ChatWindow->tlBet.Get() : nullptr;
    return list && !list->lines().empty() ? list->lines().back() : std::string();
}

class RoundEmulated : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        if (HasFatalFailure()) return;
        // The fixture's stand-in room goes: the emulator's login brings the real list.
        t.data().m_pRoomList.clear();
        ASSERT_TRUE(t.Connect());
    }
};

TEST_F(RoundEmulated, ATappedBetPlaysThroughToTheChipsTheEmulatorHolds) {
    ServerManager& server = *t.server;
    // Two rounds (a lotto show may come between them): bet 100 on the small block in each, and
    // follow every result to its landing.
    for (int round = 0; round < 2; ++round) {
        const int presentations = tray->throwCount();
        ASSERT_TRUE(t.tw.RunUntil([&] { return lobby->m_eStatus == PlayStatusType::S_Bet_User; }, 120));
        lobby->m_nBetChipUnit = 100;
        Block* small = lobby->FindBlock(11);
        ASSERT_NE(small, nullptr);
        small->OnClickPlus();
        ASSERT_TRUE(t.tw.RunUntil([&] { return t.data().MY_BET_CHIP == 100; }, 2));
        EXPECT_EQ(dealer->Last("Bet").szName, "Bet");

        const int results = dealer->Count("PlayAni");
        ASSERT_TRUE(t.tw.RunUntil([&] { return dealer->Count("PlayAni") > results; }, 20));
        EXPECT_EQ(tray->throwCount(), presentations + 1);
        EXPECT_EQ(HistoryRows(), std::min(round + 1, 9));
        ASSERT_TRUE(t.tw.RunUntil([&] { return !lobby->m_bChipInPlaying; }, 10));
        // The client's chips are the emulator's once the result is applied.
        const std::int64_t held = server.FindUser(ServerManager::szSID)->nChip;
        EXPECT_EQ(t.data().pAsset.nChip, held);
        ASSERT_TRUE(lobby->m_Top.labelMyChip);
        EXPECT_EQ(lobby->m_Top.labelMyChip->text(), EmulWire::N0(held));
        const bool won = std::find(server.AnswerBlockList().begin(), server.AnswerBlockList().end(), 11) !=
                         server.AnswerBlockList().end();
        EXPECT_EQ(dealer->Last("PlayAni").szArg, won ? "Result_D" : "Result_L");
        EXPECT_NE(LastBetLine(*lobby).find(" ( 100 -> "), std::string::npos) << LastBetLine(*lobby);
    }
}

// The table scene with its link on a real socket to the loopback game server, which pushes the
// round's messages in the order a test chooses.
class RoundLate : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        if (HasFatalFailure()) return;
        t.global().IS_EMUL_SERVER = false;
        link = WebSocketManager::instance();
        link->SetSocketFactory(testing_support::LoopbackFactory(net, server));
        link->m_Parser.Open(server.Url());
        link->SetSocketOn();
        link->m_Parser.Connect();
        ASSERT_TRUE(testing_support::FramesUntil(
            t.tw, [&] { return link->IS_CONNECT() && server.OpenConnections() == 1; }, net));
    }

    // Pushes one message and runs frames until the table shows it has read it.
    template <class Done> void Push(const std::string& cmd, Json data, Done done) {
        server.Push(GameServer::Envelope(cmd, std::move(data)));
        ASSERT_TRUE(testing_support::FramesUntil(t.tw, done, net)) << cmd;
    }
    void PushBet() {
        const int seq = lobby->m_nBetStartSeq;
        Push("BroadTimeBet", Bet(), [&] { return lobby->m_nBetStartSeq > seq; });
    }
    void PushDice(std::vector<int> faces) {
        const int seq = lobby->m_nRoundSeq;
        Push("BroadTimeDice", Dice(std::move(faces)), [&] { return lobby->m_nRoundSeq > seq; });
    }
    // A result is shown at once or waits in the queue.
    void PushResult(int prize, int chips) {
        const int shown = dealer->Count("PlayAni");
        const std::size_t waiting = lobby->m_queuePendingResult.size();
        Push("UserResult", Result(prize, chips), [&] {
            return dealer->Count("PlayAni") > shown || lobby->m_queuePendingResult.size() > waiting;
        });
    }
    void RunFor(double seconds) {
        const double until = t.tw.world.clock().time() + seconds;
        testing_support::FramesUntil(
            t.tw, [&] { return t.tw.world.clock().time() >= until; }, net);
    }

    static Json Bet() { return Json{{"nSecondToBet", 3}, {"nUserCnt", 1}, {"nTotalUserCnt", 1}}; }
    static Json Dice(std::vector<int> faces) {
        return Json{
            {"nDices", faces}, {"blocks", Json::array()}, {"nTotalBet", 100}, {"szDiceRand", "0,1,1,1"}};
    }
    static Json Result(int prize, int chips) {
        return Json{{"nPrizeChip", prize}, {"nMyChip", chips}, {"nTotalProfit", 0}};
    }

    engine::net::NetService net;
    GameServer server{net.Context()};
    WebSocketManager* link = nullptr;
};

TEST_F(RoundLate, AResultAfterTheNextBetStartSettlesItsOwnRound) {
    PushBet();
    t.data().MY_BET_CHIP = 200;
    PushDice({1, 2, 6});
    RunFor(4.0);
    // The next round opens (no bet in it) before the result of the first one comes.
    PushBet();
    EXPECT_EQ(t.data().MY_BET_CHIP, 0);
    PushResult(400, 10200);
    EXPECT_EQ(dealer->Last("PlayAni").szArg, "Result_D");
    EXPECT_NE(LastBetLine(*lobby).find("(1, 2, 6) : 10,200 ( 200 -> 400 )"), std::string::npos)
        << LastBetLine(*lobby);
    EXPECT_EQ(t.data().pAsset.nChip, 10200);
    EXPECT_TRUE(lobby->m_bChipInPlaying);
}

TEST_F(RoundLate, TwoWaitingResultsAreAppliedOneAfterTheOtherEachWithItsChipIn) {
    PushBet();
    t.data().MY_BET_CHIP = 100;
    PushDice({3, 4, 5});
    PushResult(200, 10100);
    // The next round comes early and cuts the first presentation short, before its release.
    RunFor(1.0);
    PushBet();
    t.data().MY_BET_CHIP = 300;
    PushDice({6, 6, 1});
    PushResult(0, 9800);
    EXPECT_EQ(dealer->Count("PlayAni"), 0);
    EXPECT_EQ(lobby->m_queuePendingResult.size(), 2u);

    // The second round's release applies the first result with its own round's bet and dice...
    ASSERT_TRUE(testing_support::FramesUntil(
        t.tw, [&] { return dealer->Count("PlayAni") == 1; }, net));
    EXPECT_EQ(dealer->Last("PlayAni").szArg, "Result_D");
    EXPECT_NE(LastBetLine(*lobby).find("(3, 4, 5) : 10,100 ( 100 -> 200 )"), std::string::npos)
        << LastBetLine(*lobby);
    EXPECT_TRUE(lobby->m_bChipInPlaying);
    EXPECT_EQ(lobby->m_queuePendingResult.size(), 1u);
    // ...and the second once that chip-in has landed.
    ASSERT_TRUE(testing_support::FramesUntil(
        t.tw, [&] { return dealer->Count("PlayAni") == 2; }, net));
    EXPECT_FALSE(lobby->m_bChipInPlaying);
    EXPECT_EQ(dealer->Last("PlayAni").szArg, "Result_L");
    EXPECT_NE(LastBetLine(*lobby).find("(6, 6, 1) : 9,800 ( 300 -> 0 )"), std::string::npos)
        << LastBetLine(*lobby);
    EXPECT_EQ(t.data().pAsset.nChip, 9800);
}

} // namespace
