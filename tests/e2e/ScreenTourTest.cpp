// The screen tour: seeded plays of the program that reach each screen a player can reach, looked
// at as the player sees them (ScreenTour::Look: a screenshot and the lint of the frame), with what
// each state must show. The player acts only with the pointer and the keys, at the places the
// laid-out scene gives; where the emulator answers nothing, the answers a server would send come
// in as recorded messages through the link's reading path, as the panel plays do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "link/WebSocketManager.h"
#include "panels/jackpot/JackpotPanel.h"
#include "platform/ui/UISystem.h"
#include "table/Dealer.h"
#include "table/DealerControl.h"
#include "table/LobbyManager.h"
#include "table/LottoBall.h"
#include "table/RankShower_List.h"
#include "table/Ranker_Slot.h"
#include "table/ShowPanel.h"
#include "tests/e2e/ScreenTour.h"
#include "tests/e2e/TableSession.h"
#include "tests/support/ProgramSession.h"
#include "tests/support/WidgetCentre.h"

namespace e2e {
namespace {

// Every play runs under ctest; tests/e2e/screen-tour runs them all into one folder and lists what
// the lint finds.

using engine::ui::ScreenCheck;

// A tap needs its chip's flight and the answer before the countdown closes.
constexpr double kLastTapLeft = 1.8;

void ServerSends(const std::string& text) {
    WebSocketManager::instance()->m_Parser.OnMessageReceived(text);
}

bool BettingOpen(TableSession& s, double left = kLastTapLeft + 3) {
    LobbyManager* lobby = s.lobby();
    return lobby && lobby->m_eStatus == PlayStatusType::S_Bet_User && lobby->DT_BET_DEADLINE - s.Now() > left;
}

const pktRoomInfo& Room() {
    const DataManager& data = *DataManager::instance();
    return *data.m_pRoomList.at(static_cast<std::size_t>(Global::instance()->ROOM_ID)).pInfo;
}

// Picks the chip unit by its toggle, then taps the block's plus `taps` times while betting is open.
void Stake(TableSession& s, int unit, int nBlockNo, int taps) {
    s.Tap(s.CentreOf(fmt::format("Bottom/ChipUnits/{}", unit)));
    ASSERT_EQ(s.lobby()->m_nBetChipUnit, unit);
    for (int i = 0; i < taps && BettingOpen(s, kLastTapLeft); ++i)
        s.Tap(s.CentreOf(fmt::format("Board/Blocks/Block_{}/Plus", nBlockNo)));
}

float DealerSeen(const ScreenCheck& check) {
    DealerControl* control = DealerControl::Find();
    Dealer* dealer = control ? control->m_Dealer() : nullptr;
    return dealer && dealer->Body() ? ScreenTour::SeenAny(check, *dealer->Body()) : 0.0f;
}

// The player's round: betting, stakes on several blocks, the throw, a won result with its chip-in,
// and the big-win pop-up of a stake large enough on the x7 blocks.
TEST(ScreenTour, TheRoundFromTheBetsToTheBigWin) {
    TableSession s(21);
    ScreenTour tour(s.world());
    ASSERT_TRUE(s.RunUntil([&] { return BettingOpen(s); }, 30));
    LobbyManager& lobby = *s.lobby();
    s.Frames(30);
    EXPECT_GT(DealerSeen(tour.Look("10-betting")), 0.5f) << "the dealer during betting";

    // Small and big between them win unless a triple comes; a sum and a single beside them.
    const int unit = Room().nChipList.front();
    Stake(s, unit, 11, 3);
    Stake(s, unit, 12, 2);
    Stake(s, unit, 41, 1);
    Stake(s, unit, 24, 1);
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_queueSentBet.empty(); }, 3));
    s.Frames(40);
    {
        ScreenCheck check = tour.Look("11-stacks");
        for (int no : {11, 12, 24, 41}) {
            engine::GameObject* stake = s.Object(fmt::format("Board/Blocks/Block_{}/MyBet", no));
            ASSERT_NE(stake, nullptr) << no;
            EXPECT_GT(ScreenTour::SeenAny(check, *stake), 0.5f) << "the own stake on block " << no;
        }
    }

    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus == PlayStatusType::S_Result; }, 30));
    s.Frames(45);
    EXPECT_GT(DealerSeen(tour.Look("12-mid-throw")), 0.5f) << "the dealer while the dice fly";

    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_bChipInPlaying; }, 15)) << "a won result flies its chips in";
    s.Frames(20);
    EXPECT_GT(DealerSeen(tour.Look("13-result-chip-in")), 0.5f) << "the dealer at the result";

    // Ten times the largest chip at x7 on odd and even: one of them wins within a few rounds.
    auto* popup = dynamic_cast<JackpotPanel*>(lobby.m_JackpotPanel.Get());
    ASSERT_NE(popup, nullptr);
    const int nMaxChip = Room().nMaxChip;
    const int taps = 10 / 7 + 1;
    bool shown = false;
    for (int round = 0; round < 6 && !shown; ++round) {
        ASSERT_TRUE(s.RunUntil([&] { return BettingOpen(s); }, 60));
        Stake(s, nMaxChip, 13, taps);
        Stake(s, nMaxChip, 14, taps);
        ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus != PlayStatusType::S_Bet_User; }, 60));
        shown = s.RunUntil([&] { return popup->IsOpen(); }, 12);
    }
    ASSERT_TRUE(shown) << "odd or even wins in one of six rounds";
    s.Frames(40);
    tour.Look("14-jackpot-pop-up");
}

std::vector<LottoBall*> DrawnBalls(const ShowPanel& show) {
    std::vector<LottoBall*> out;
    if (auto* grid = show.m_Lotto.gridWinBall.Get())
        for (engine::GameObject* child : grid->GetChildList())
            if (auto* ball = child->GetComponent<LottoBall>()) out.push_back(ball);
    return out;
}

// The emulator's lotto draw (mid-draw and at its result) and its ranker show with its rows.
TEST(ScreenTour, TheLottoDrawAndTheRankerShow) {
    TableSession s(23);
    ScreenTour tour(s.world());
    ASSERT_TRUE(s.RunUntil([&] { return BettingOpen(s, 0); }, 30));
    LobbyManager& lobby = *s.lobby();
    ShowPanel* show = ShowPanel::Find();
    ASSERT_NE(show, nullptr);

    ASSERT_TRUE(s.RunUntil([&] { return show->IsLottoShown() && DrawnBalls(*show).size() == 2; }, 120));
    s.Frames(20);
    auto ballsSeen = [&](const ScreenCheck& check) {
        for (LottoBall* ball : DrawnBalls(*show))
            EXPECT_GT(ScreenTour::SeenAny(check, ball->gameObject()), 0.5f)
                << "drawn ball " << ball->BALL_NUMBER;
    };
    {
        ScreenCheck check = tour.Look("20-lotto-mid-draw");
        ballsSeen(check);
        EXPECT_GT(DealerSeen(check), 0.5f) << "the dealer during the lotto show";
    }
    ASSERT_TRUE(s.RunUntil([&] { return DrawnBalls(*show).size() == 4; }, 15));
    s.Frames(60);
    {
        ScreenCheck check = tour.Look("21-lotto-result");
        ballsSeen(check);
        EXPECT_GT(DealerSeen(check), 0.5f) << "the dealer at the lotto result";
    }

    ASSERT_TRUE(s.RunUntil([&] { return show->IsRankingShown(); }, 240));
    s.Frames(60);
    {
        ScreenCheck check = tour.Look("22-ranker-show");
        int rows = 0;
        for (const auto& list : show->m_Ranking.ranklist) {
            ASSERT_TRUE(list);
            for (Ranker_Slot* slot : list->grid->gameObject().GetComponentsInChildren<Ranker_Slot>()) {
                ++rows;
                EXPECT_GT(ScreenTour::SeenAny(check, slot->gameObject()), 0.5f)
                    << engine::ui::ScenePath(slot->gameObject());
            }
        }
        EXPECT_GT(rows, 0);
        EXPECT_GT(DealerSeen(check), 0.5f) << "the dealer during the ranker show";
    }
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus == PlayStatusType::S_Bet_User; }, 60));
}

struct PanelVisit {
    const char* state;
    const char* button;
    PanelSlot LobbyManager::*slot;
    // What a server would answer the opening (empty: the emulator answers, or nothing is asked).
    std::string answer;
    const char* close;
};

// Every panel the table's buttons open, each looked at open, its close button taking the tap.
TEST(ScreenTour, EveryPanelOpenedFromItsButton) {
    TableSession s(31);
    ScreenTour tour(s.world());
    ASSERT_TRUE(s.RunUntil([&] { return BettingOpen(s, 0); }, 30));
    LobbyManager& lobby = *s.lobby();
    DataManager& data = *DataManager::instance();
    data.SetShopItem(std::vector<int>{51, 52, 53, 61, 71, 73, 81, 82});

    const std::vector<PanelVisit> visits = {
        {"30-panel-lotto", "Corners/Lotto/Hit", &LobbyManager::m_LottoPanel, "", "LottoPanel/Window/Close"},
        {"31-panel-ranker", "Corners/Ranker/Hit", &LobbyManager::m_RankerPanel, "",
         "RankerPanel/Window/Close"},
        {"32-panel-mailbox", "Top/Right/Gift/Hit", &LobbyManager::m_GiftPanel, "", "GiftPanel/Window/Close"},
        {"33-panel-charge", "Top/Left/Chip/Hit", &LobbyManager::m_ChargeChipPanel,
         R"({"Cmd":"OrviBalance","szError":"","Data":{"fOrvi":1250.5,"fExRate":10,"nMyChip":10000}})",
         "ChargeChipPanel/Window/Close"},
        {"34-panel-more", "Bottom/More", &LobbyManager::m_MorePanel, "", "MorePanel/Window/Close"},
        {"35-room-list", "Bottom/Room", &LobbyManager::m_RoomPanel, "", "RoomPanel/Window/Close"},
        {"36-panel-ranks", "Bottom/Ranks", &LobbyManager::m_RanksPanel,
         R"({"Cmd":"ProfitRankList","Data":{"pMyRank":{"szName":"User_1","nRank":0,"nStageCnt":312,"nProfit":-4200},)"
         R"("pRanks":[{"szName":"Marguerite","nRank":1,"nStageCnt":18211,"nProfit":982100},)"
         R"({"szName":"Ito","nRank":2,"nStageCnt":4410,"nProfit":551000}]}})",
         "RanksPanel/Window/Close"},
        {"37-panel-weekly", "Bottom/Weekly", &LobbyManager::m_EventRanksPanel, "",
         "EventRanksPanel/Window/Close"},
        {"38-panel-items", "Bottom/Items", &LobbyManager::m_ItemPanel, "", "ItemPanel/Window/Close"},
        {"39-panel-mate", "Bottom/Mate", &LobbyManager::m_MatePanel,
         R"({"Cmd":"MateInfo","Data":{"pYesterday":{"nPrize":5000,"nBlockNo":23,"nCount":4,"nMyCount":2,"nMyBet":100,"nUserCnt":9},)"
         R"("szWinner":"Kim","nWinnerCount":4,"nWinnerBet":1200,"nRound":33,)"
         R"("pToday":{"nPrize":7000,"nBlockNo":31,"nCount":1,"nMyCount":3,"nMyBet":50,"nUserCnt":12},)"
         R"("pTomorrow":{"nPrize":2500,"nBlockNo":13,"nCount":0,"nMyCount":0,"nMyBet":0,"nUserCnt":1234}}})",
         "MatePanel/Window/Close"},
        {"40-panel-friends", "Bottom/Friend", &LobbyManager::m_FriendPanel,
         R"({"Cmd":"FriendList","szError":"","Data":{"nInviteCnt":4,"nRewardChip":2500,"pFriends":[)"
         R"({"szName":"Mira","szLastLogout":"","eType":2},{"szName":"Tomas","szLastLogout":"2020-01-01 00:00:00","eType":1}]}})",
         "FriendPanel/Window/Close"},
    };
    for (const PanelVisit& v : visits) {
        SCOPED_TRACE(v.state);
        // The buttons are refused during a show and its announcement; the tour waits for betting.
        ASSERT_TRUE(s.RunUntil([&] { return BettingOpen(s, 2) && !ShowPanel::Find()->IsOpen(); }, 120));
        PanelSlot& slot = lobby.*v.slot;
        s.Tap(s.CentreOf(v.button));
        s.Frames(10);
        // A panel may wait for its answer to show itself.
        if (!v.answer.empty()) ServerSends(v.answer);
        ASSERT_TRUE(s.RunUntil([&] { return slot.IsOpen(); }, 1)) << v.button;
        s.Frames(40);
        ScreenCheck check = tour.Look(v.state);
        engine::GameObject* close = s.Object(v.close);
        ASSERT_NE(close, nullptr) << v.close;
        EXPECT_TRUE(check.TakesItsTap(*close)) << "the close button of " << v.state << " takes the tap";
        s.Tap(s.CentreOf(v.close));
        EXPECT_TRUE(s.RunUntil([&] { return !slot.IsOpen(); }, 1)) << "closed by its button";
        s.Frames(30);
    }
}

// The chat with lines and its emoticon picker, the status bar of a refused tap, a message box
// and the curtain of a table change.
TEST(ScreenTour, ChatDialogsAndTheTableChange) {
    TableSession s(5);
    ScreenTour tour(s.world());
    ASSERT_TRUE(s.RunUntil([&] { return BettingOpen(s); }, 30));
    LobbyManager& lobby = *s.lobby();
    engine::ui::UISystem& ui = *engine::ui::UISystem::Find(s.world());

    for (const char* line : {"Good luck everyone", "Big or small?", "안녕 →"}) {
        s.Tap(s.CentreOf("Bottom/Chat/Input"));
        ui.InjectText(line);
        s.Frame();
        ui.InjectKey(engine::ui::Key::Return);
        s.Frames(10);
    }
    s.Frames(20);
    tour.Look("50-chat-lines");
    s.Tap(s.CentreOf("Bottom/Chat/EmoticonBtn"));
    s.Frames(20);
    tour.Look("51-emoticon-picker");
    s.Tap(s.CentreOf("Bottom/Chat/EmoticonBtn"));
    s.Frames(20);

    // Taps past the room's limit: the status bar says so.
    ASSERT_TRUE(s.RunUntil([&] { return BettingOpen(s, 5); }, 40));
    const int nMaxChip = Room().nMaxChip;
    s.Tap(s.CentreOf(fmt::format("Bottom/ChipUnits/{}", nMaxChip)));
    const std::string limit = fmt::format("Limit {0}", Room().nMaxBet);
    auto barShows = [&] {
        MsgBox* box = MsgBox::Find();
        engine::GameObject* bar = box ? box->objTab[MsgBox::TAB_BAR].Get() : nullptr;
        return bar && bar->activeInHierarchy() && box->m_Bar.labelText &&
               box->m_Bar.labelText->text() == limit;
    };
    for (int i = 0; i < 200 && !barShows() && BettingOpen(s, kLastTapLeft); ++i)
        s.Tap(s.CentreOf("Board/Blocks/Block_11/Plus"));
    ASSERT_TRUE(barShows()) << "the status bar says " << limit;
    tour.Look("52-status-bar");

    // Leaving a table with a stake on it asks first; the curtain then covers the change.
    ASSERT_TRUE(s.RunUntil([&] { return DataManager::instance()->MY_BET_CHIP > 0; }, 3));
    s.Tap(s.CentreOf("Bottom/Room"));
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_RoomPanel.IsOpen(); }, 1));
    s.Frames(20);
    s.Tap(s.CentreOf("RoomPanel/Window/List/Grid/Room_2/Move"));
    MsgBox* box = MsgBox::Layer();
    ASSERT_TRUE(box && box->IsActiveMsg());
    s.Frames(20);
    {
        ScreenCheck check = tour.Look("53-message-box");
        EXPECT_TRUE(check.TakesItsTap(*box->m_Box.objOkBtn.Get())) << "the dialog's OK takes the tap";
    }
    s.Tap(testing_support::WidgetCentre(box->m_Box.objOkBtn.Get(), "OK"));
    s.Frames(10);
    tour.Look("54-table-change-curtain");
    ASSERT_TRUE(
        s.RunUntil([&] { return Global::instance()->ROOM_ID == 1 && !lobby.m_RoomPanel.IsOpen(); }, 5));
    const int rounds = lobby.m_nRoundSeq;
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_nRoundSeq > rounds && BettingOpen(s, 2); }, 60));
    s.Frames(30);
    EXPECT_GT(DealerSeen(tour.Look("55-new-table")), 0.5f) << "the dealer at the new table";
}

// The login scene, as the program opens it against its server.
TEST(ScreenTour, TheLoginScene) {
    testing_support::ProgramSession p;
    ScreenTour tour(p.world());
    p.Frames(60);
    ScreenCheck check = tour.Look("00-login");
    for (const char* button : {"Login/Buttons/Login", "Login/Buttons/QR", "Login/Buttons/Guest"}) {
        engine::GameObject* object = p.Object(button);
        ASSERT_NE(object, nullptr) << button;
        EXPECT_TRUE(check.TakesItsTap(*object)) << button;
    }
}

} // namespace
} // namespace e2e
