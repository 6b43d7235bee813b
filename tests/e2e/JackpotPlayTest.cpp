// The big-win pop-up, the lucky bag and the mate window at the program's own table, as a player
// meets them. The player stakes enough on the two x7 blocks (odd and even) for the emulator's
// big-win rule (ten times the table's largest chip on a block paying x6 or more) and sees the
// pop-up announce the win. The emulator sends no lucky-bag round and answers no mate command, so
// those arrive as recorded server messages through the link's reading path; the player taps the
// bag and the mate button where the laid-out scene shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "link/WebSocketManager.h"
#include "panels/jackpot/JackpotPanel.h"
#include "panels/jackpot/LuckyBag.h"
#include "panels/kit/RowText.h"
#include "panels/mate/MatePanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"
#include "table/Block.h"
#include "table/LobbyManager.h"
#include "tests/e2e/TableSession.h"

namespace e2e {
namespace {

// Taps are taken while the countdown shows: it closes at 1 s left, and a tap takes two frames.
constexpr double kLastTapLeft = 1.0 + 3.0 / 60.0;

std::string Shot(TableSession& s, const char* name) {
    const std::string file = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(s.Screenshot(file));
    std::cout << "[ screenshot ] " << file << "\n";
    return file;
}

std::string LabelText(TableSession& s, const std::string& path) {
    engine::GameObject* object = s.Object(path);
    auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
    return label ? label->text() : "<none>";
}

void Feed(const std::string& text) {
    WebSocketManager::instance()->m_Parser.OnMessageReceived(text);
}

// The table the player sits at.
const pktRoomInfo& Room() {
    const DataManager& data = *DataManager::instance();
    return *data.m_pRoomList.at(static_cast<std::size_t>(Global::instance()->ROOM_ID)).pInfo;
}

bool BettingOpen(TableSession& s) {
    LobbyManager& lobby = *s.lobby();
    return lobby.m_eStatus == PlayStatusType::S_Bet_User &&
           lobby.DT_BET_DEADLINE - s.Now() > kLastTapLeft + 3;
}

// Taps the chip unit and then a block's plus until the stake is on it (or the countdown is late).
void Stake(TableSession& s, int nBlockNo, std::int64_t nAmount) {
    LobbyManager& lobby = *s.lobby();
    const int unit = Room().nMaxChip;
    s.Tap(s.CentreOf(fmt::format("Bottom/ChipUnits/{}", unit)));
    ASSERT_EQ(lobby.m_nBetChipUnit, unit);
    const std::string plus = fmt::format("Board/Blocks/Block_{}/Plus", nBlockNo);
    for (std::int64_t staked = 0; staked < nAmount && lobby.DT_BET_DEADLINE - s.Now() > kLastTapLeft;
         staked += unit)
        s.Tap(s.CentreOf(plus));
}

TEST(JackpotPlay, AStakeBigEnoughOnAnX7BlockWinsAndThePopUpAnnouncesTheBigWin) {
    TableSession s(21);
    ASSERT_TRUE(s.RunUntil([&] { return s.lobby() && BettingOpen(s); }, 30));
    LobbyManager& lobby = *s.lobby();
    auto* popup = dynamic_cast<JackpotPanel*>(lobby.m_JackpotPanel.Get());
    ASSERT_NE(popup, nullptr);

    // Ten times the largest chip, at x7: two units over the line on each of odd and even.
    const std::int64_t nMaxChip = Room().nMaxChip;
    const std::int64_t stake = (10 * nMaxChip / 7 / nMaxChip + 1) * nMaxChip;
    ASSERT_GE(stake * 7, 10 * nMaxChip);
    bool shown = false;
    for (int round = 0; round < 6 && !shown; ++round) {
        ASSERT_TRUE(s.RunUntil([&] { return BettingOpen(s); }, 60));
        const std::int64_t chips = DataManager::instance()->pAsset.nChip;
        ASSERT_GE(chips, 2 * stake) << "the player can afford the stakes";
        Stake(s, 13, stake);
        Stake(s, 14, stake);
        ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus != PlayStatusType::S_Bet_User; }, 60));
        // The result, the dice presentation and the big-win list come within the round's end.
        shown = s.RunUntil([&] { return popup->IsOpen(); }, 12);
    }
    ASSERT_TRUE(shown) << "odd or even wins in one of six rounds";
    EXPECT_EQ(LabelText(s, "JackpotPanel/Root/Scale/Jack/Name"), DataManager::instance()->USER_NICKNAME);
    EXPECT_EQ(LabelText(s, "JackpotPanel/Root/Scale/Jack/Prize"), RowText::N0(stake * 7));
    const std::string block = LabelText(s, "JackpotPanel/Root/Scale/Jack/Block");
    EXPECT_TRUE(block == "Odd" || block == "Even") << block;
    EXPECT_TRUE(s.Object("JackpotPanel/Root/Scale/BigEffect")->activeInHierarchy());
    s.Frames(20);
    Shot(s, "tolvane-e2e-jackpot.png");
}

TEST(JackpotPlay, ALuckyBagRoundIsShotAtByTapAndItsWinnersPopUp) {
    TableSession s(22);
    ASSERT_TRUE(s.RunUntil([&] { return s.lobby() && BettingOpen(s); }, 30));
    LobbyManager& lobby = *s.lobby();
    auto* bag = dynamic_cast<LuckyBag*>(lobby.m_LuckyBag.Get());
    auto* popup = dynamic_cast<JackpotPanel*>(lobby.m_JackpotPanel.Get());
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(popup, nullptr);

    // A player with a stake this round may shoot.
    Stake(s, 11, Room().nMaxChip);
    ASSERT_TRUE(s.RunUntil([&] { return lobby.FindBlock(11)->m_nMyBet > 0; }, 3));
    Feed(R"({"Cmd":"BroadLuckyAnnounce","Data":{"nRound":5,"nPrizeMine":3000}})");
    s.Frames(30);
    ASSERT_TRUE(bag->IsOpen());
    EXPECT_TRUE(s.Object("LuckyBag/Widget/Bag/Enable")->activeInHierarchy());
    Shot(s, "tolvane-e2e-luckybag.png");

    s.Tap(s.CentreOf("LuckyBag/Widget/Bag"));
    EXPECT_TRUE(s.Object("LuckyBag/Widget/Shot")->activeInHierarchy()) << "the tap hit the drifting bag";
    EXPECT_FALSE(s.Object("LuckyBag/Widget/Bag")->activeInHierarchy());
    s.Frames(20);
    Shot(s, "tolvane-e2e-luckyshot.png");
    ASSERT_TRUE(s.RunUntil([&] { return !bag->IsOpen(); }, 2.5));

    Feed(R"({"Cmd":"BroadLuckyResult","Data":{"pUsers":[{"nRank":1,"szName":"Kim","nPrizeMine":1500},)"
         R"({"nRank":2,"szName":"Lee","nPrizeMine":900},{"nRank":3,"szName":"Park","nPrizeMine":600}]}})");
    ASSERT_TRUE(s.RunUntil([&] { return popup->IsOpen(); }, 1));
    EXPECT_TRUE(s.Object("JackpotPanel/Root/Scale/Lucky")->activeInHierarchy());
    EXPECT_EQ(LabelText(s, "JackpotPanel/Root/Scale/Lucky/Rows/Row_1/Name"), "Kim");
    EXPECT_EQ(LabelText(s, "JackpotPanel/Root/Scale/Lucky/Rows/Row_4/Name"), "");
    Shot(s, "tolvane-e2e-luckyresult.png");
}

TEST(JackpotPlay, TheMateButtonOpensTheMateWindowWithTheDaysAndTheMarkerOnTomorrowsBlock) {
    TableSession s(23);
    ASSERT_TRUE(s.RunUntil([&] { return s.lobby() && BettingOpen(s); }, 30));
    LobbyManager& lobby = *s.lobby();
    DataManager::instance()->pAsset.nMine = 40;
    // A device without a text keyboard: the window brings its number pad.
    Global::instance()->IS_CANT_INPUT = true;
    s.Tap(s.CentreOf("Bottom/Mate"));
    s.Frames(2);
    // No blank days before the server's answer: the answer opens the window.
    ASSERT_FALSE(lobby.m_MatePanel.IsOpen());
    Feed(
        R"({"Cmd":"MateInfo","Data":{"pYesterday":{"nPrize":5000,"nBlockNo":23,"nCount":4,"nMyCount":2,"nMyBet":100,"nUserCnt":9},)"
        R"("szWinner":"Kim","nWinnerCount":4,"nWinnerBet":1200,"nRound":33,)"
        R"("pToday":{"nPrize":7000,"nBlockNo":31,"nCount":1,"nMyCount":3,"nMyBet":50,"nUserCnt":12},)"
        R"("pTomorrow":{"nPrize":2500,"nBlockNo":13,"nCount":0,"nMyCount":0,"nMyBet":0,"nUserCnt":1234}}})");
    ASSERT_TRUE(lobby.m_MatePanel.IsOpen());
    ASSERT_TRUE(
        s.RunUntil([&] { return s.Object("MatePanel/Window/TomorrowPick")->activeInHierarchy(); }, 1.5));
    EXPECT_EQ(LabelText(s, "MatePanel/Window/Days/Tomorrow/Block"), "Odd");

    // The player taps the count on the pad and types the stake, then places the bet.
    ASSERT_TRUE(s.Object("MatePanel/Window/NumberPad")->activeInHierarchy());
    s.Tap(s.CentreOf("MatePanel/Window/Days/Tomorrow/Count"));
    s.Frame();
    s.Tap(s.CentreOf("MatePanel/Window/NumberPad/Num_3"));
    s.Tap(s.CentreOf("MatePanel/Window/Days/Tomorrow/Bet"));
    engine::ui::UISystem::Of(s.world()).InjectText("200");
    s.Frame();
    auto* mate = dynamic_cast<MatePanel*>(lobby.m_MatePanel.Get());
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(mate->m_Tomorrow.inputCount->value(), "3");
    EXPECT_EQ(mate->m_Tomorrow.inputBet->value(), "200");
    Shot(s, "tolvane-e2e-mate.png");
    s.Tap(s.CentreOf("MatePanel/Window/Days/Tomorrow/BetBtn"));
    Feed(R"({"Cmd":"MateBet","Data":{"pAsset":{"nChip":800,"nMine":40}}})");
    s.Frame();
    EXPECT_TRUE(s.Object("MatePanel/Window/Days/Tomorrow/Completed")->activeInHierarchy());

    EXPECT_FALSE(s.Object("MatePanel/Window/NumberPad")->activeInHierarchy())
        << "no more typing after the bet";

    // The history of the last settled days.
    s.Tap(s.CentreOf("MatePanel/Window/HistoryTab"));
    Feed(
        R"({"Cmd":"MateHistory","Data":{"pRounds":[)"
        R"({"nRound":32,"szDate":"2026-12-26 00:00:00","nPrize":5000,"nBlockNo":23,"nCount":4,"szWinner":"Kim","nWinnerCount":4,"nWinnerBet":1200,"nUserCnt":9},)"
        R"({"nRound":31,"szDate":"2026-12-25 00:00:00","nPrize":123456,"nBlockNo":52,"nCount":0,"szWinner":"","nWinnerCount":0,"nWinnerBet":0,"nUserCnt":3},)"
        R"({"nRound":30,"szDate":"2026-12-24 00:00:00","nPrize":8800,"nBlockNo":14,"nCount":51,"szWinner":"Lee","nWinnerCount":50,"nWinnerBet":300,"nUserCnt":17}]}})");
    s.Frames(2);
    EXPECT_EQ(s.Object("MatePanel/Window/History/List/Grid")->children().size(), 3u);
    Shot(s, "tolvane-e2e-mate-history.png");
    Global::instance()->IS_CANT_INPUT = false;

    s.Tap(s.CentreOf("MatePanel/Window/Close"));
    s.Frame();
    EXPECT_FALSE(lobby.m_MatePanel.IsOpen());
    EXPECT_FALSE(s.Object("MatePanel/Window/TomorrowPick")->activeInHierarchy());
}

} // namespace
} // namespace e2e
