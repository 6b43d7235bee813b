// The lotto window in the program's own start: the player opens it from the table's lotto
// corner, picks four numbers by tapping the balls, buys the ticket through the emulator and sees
// it on the table's ticket counter and in the window; after the emulator's draw the ticket is
// gone and the window's history tab lists the draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "foundation/DataManager.h"
#include "link/WebSocketManager.h"
#include "panels/lotto/LottoHistorySlot.h"
#include "panels/lotto/LottoPanel.h"
#include "table/LobbyManager.h"
#include "tests/e2e/TableSession.h"

namespace e2e {
namespace {

std::string LabelText(TableSession& s, const std::string& path) {
    engine::GameObject* object = s.Object(path);
    auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
    return label && object->activeInHierarchy() ? label->text() : "<hidden>";
}

void Shot(TableSession& s, const std::string& name) {
    const std::string file = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(s.Screenshot(file));
    std::cout << "[ screenshot ] " << file << "\n";
}

TEST(LottoPanelPlay, ATicketBoughtFromTheLottoCornerShowsOnTheTableUntilTheDraw) {
    TableSession s(23);
    ASSERT_TRUE(
        s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
    LobbyManager& lobby = *s.lobby();
    auto* panel = dynamic_cast<LottoPanel*>(lobby.m_LottoPanel.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(LabelText(s, "Top/Right/Ticket/Count"), "<hidden>");

    s.Tap(s.CentreOf("Corners/Lotto/Hit"));
    ASSERT_TRUE(panel->IsOpen());
    for (int n : {11, 3, 7, 14})
        s.Tap(s.CentreOf("LottoPanel/Window/Numbers/No_" + std::to_string(n)));
    ASSERT_TRUE(s.Object("LottoPanel/Window/Buy")->activeInHierarchy());
    s.Tap(s.CentreOf("LottoPanel/Window/Buy"));
    s.Frames(2);

    ASSERT_EQ(DataManager::instance()->nLottosList.size(), 1u);
    EXPECT_EQ(DataManager::instance()->nLottosList[0], (LottoPanel::Pick{3, 7, 11, 14}));
    EXPECT_EQ(LabelText(s, "Top/Right/Ticket/Count"), "1") << "the table's ticket counter";
    EXPECT_EQ(LabelText(s, "LottoPanel/Window/Tab_Tickets/Count"), "1 ea");
    Shot(s, "tolvane-e2e-lotto-ticket.png");

    // The buyers: the emulator does not answer the list, so a recorded answer of a server comes in.
    s.Tap(s.CentreOf("LottoPanel/Window/BuyerBtn"));
    ASSERT_TRUE(s.Object("LottoPanel/Window/Buyers")->activeInHierarchy());
    WebSocketManager::instance()->m_Parser.OnMessageReceived(
        R"({"Cmd":"LottoBuyerList","Data":{"pBuyers":[{"szName":"User_1","nCount":1},)"
        R"({"szName":"[ff0000]Marguerite Yourcenar","nCount":3},{"szName":"Ito","nCount":1}]}})");
    s.Frame();
    const auto& buyers =
        s.Object("LottoPanel/Window/Buyers/List/Content/Text")->GetComponent<engine::ui::TextList>()->lines();
    ASSERT_EQ(buyers.size(), 3u);
    EXPECT_EQ(buyers[1], "[[]ff0000]Mar... x ?");
    Shot(s, "tolvane-e2e-lotto-buyers.png");
    s.Tap(s.CentreOf("LottoPanel/Window/Buyers/Close"));
    EXPECT_FALSE(s.Object("LottoPanel/Window/Buyers")->activeInHierarchy());

    // The close button; the ticket stays on the table.
    s.Tap(s.CentreOf("LottoPanel/Window/Close"));
    s.Frame();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(LabelText(s, "Top/Right/Ticket/Count"), "1");

    // The draw takes the ticket; the history lists the draw.
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus == PlayStatusType::S_Lotto; }, 90));
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus == PlayStatusType::S_Bet_User; }, 60));
    EXPECT_EQ(LabelText(s, "Top/Right/Ticket/Count"), "<hidden>");
    EXPECT_TRUE(DataManager::instance()->nLottosList.empty());
    s.Tap(s.CentreOf("Corners/Lotto/Hit"));
    ASSERT_TRUE(panel->IsOpen());
    s.Tap(s.CentreOf("LottoPanel/Window/Tab_History"));
    s.Frames(2);
    int rows = 0;
    for (engine::GameObject* row : s.Object("LottoPanel/Window/History/List/Grid")->children())
        if (row->activeSelf() && row->GetComponent<LottoHistorySlot>()) ++rows;
    EXPECT_GE(rows, 1);
    Shot(s, "tolvane-e2e-lotto-history.png");
}

} // namespace
} // namespace e2e
