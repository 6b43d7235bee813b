// The event boards in the program's own start: the player taps the table's "Weekly" button, moves
// between the boards with the tab buttons and closes the window; the boards are filled from
// recorded server answers read through the link as the socket would hand them over, since the
// emulator does not answer them.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "foundation/DataManager.h"
#include "foundation/PlayerPrefsManager.h"
#include "link/WebSocketManager.h"
#include "panels/events/EventRanksPanel.h"
#include "platform/ui/Label.h"
#include "table/LobbyManager.h"
#include "tests/e2e/TableSession.h"

namespace e2e {
namespace {

// Twenty rows with the player among them; the event closes 1 day 3 hours after the session's
// start (the virtual clock starts at the real date, so the closing time is made from it).
std::string Board(const std::string& cmd, const std::string& me, const std::string& szDate, bool bHide) {
    std::string rows;
    const char* names[] = {"Nova", "[00ff00]Rex", "Mika", "Tolliver Grantham", "Juno"};
    for (int rank = 1; rank <= 20; ++rank) {
        const std::string name = rank == 6 ? me : names[(rank - 1) % 5];
        rows += (rank > 1 ? "," : "") + std::string(R"({"nRank":)") + std::to_string(rank) +
                R"(,"szName":")" + name + R"(","nPoint":)" + std::to_string(2'500'000 / rank) +
                R"(,"nPrize":)" + std::to_string(rank <= 10 ? 100'000 / rank : 0) + "}";
    }
    return R"({"Cmd":")" + cmd + R"(","Data":{"szDate":")" + szDate + R"(","bHide":)" +
           (bHide ? "true" : "false") + R"(,"pMyRank":{"nRank":6,"szName":")" + me +
           R"(","nPoint":416666,"nPrize":16666},"pRanks":[)" + rows + "]}}";
}

std::string UtcText(std::chrono::system_clock::time_point t) {
    const auto day = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{std::chrono::floor<std::chrono::seconds>(t - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                  static_cast<long>(time.seconds().count()));
    return text;
}

TEST(EventsPanelPlay, TheEventBoardsOpenFromTheTableButtonAndShowTheServersBoards) {
    TableSession s(21);
    ASSERT_TRUE(
        s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
    LobbyManager& lobby = *s.lobby();
    const std::string me = DataManager::instance()->USER_NICKNAME;
    const auto now = s.world().clock().UtcNow();
    const std::string closes = UtcText(now + std::chrono::hours{27} + std::chrono::minutes{1});

    s.Tap(s.CentreOf("Bottom/Weekly"));
    ASSERT_TRUE(lobby.m_EventRanksPanel.IsOpen());
    auto* panel = dynamic_cast<EventRanksPanel*>(lobby.m_EventRanksPanel.Get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_nSel, 1);

    WebSocketManager::instance()->m_Parser.OnMessageReceived(Board("DailyJackpotRank", me, closes, true));
    s.Frames(2);
    const std::string daily = "EventRanksPanel/Window/Views/Daily/";
    auto text = [&](const std::string& path) {
        engine::GameObject* object = s.Object(path);
        auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
        return label ? label->text() : std::string("<none>");
    };
    EXPECT_EQ(text(daily + "Date"), "[FF0BDC]1D 3H[-]");
    EXPECT_EQ(text(daily + "List/Grid/1/Score"), "2,xxx,xxx");
    EXPECT_EQ(text(daily + "Mine/Score"), "416,666");
    const std::string shots = std::filesystem::temp_directory_path().string();
    EXPECT_TRUE(s.Screenshot(shots + "/tolvane-e2e-events-daily.png"));
    std::cout << "[ screenshot ] " << shots << "/tolvane-e2e-events-daily.png\n";

    // The monthly board, its event over: the points are plain and the date says so.
    s.Tap(s.CentreOf("EventRanksPanel/Window/Tabs/Tab_3"));
    EXPECT_EQ(panel->m_nSel, 3);
    WebSocketManager::instance()->m_Parser.OnMessageReceived(
        Board("MonthlyMentorRank", me, UtcText(now - std::chrono::hours{1}), true));
    s.Frames(2);
    const std::string monthly = "EventRanksPanel/Window/Views/Monthly/";
    EXPECT_EQ(text(monthly + "Date"), "Result");
    EXPECT_EQ(text(monthly + "List/Grid/1/Point"), "2,500,000");
    EXPECT_TRUE(s.Screenshot(shots + "/tolvane-e2e-events-monthly.png"));
    std::cout << "[ screenshot ] " << shots << "/tolvane-e2e-events-monthly.png\n";

    // Closed by its button: the window goes and the board it was left on is remembered.
    s.Tap(s.CentreOf("EventRanksPanel/Window/Close"));
    EXPECT_FALSE(lobby.m_EventRanksPanel.IsOpen());
    EXPECT_EQ(PlayerPrefsManager::TAB_EVENT(), 3);
    s.Tap(s.CentreOf("Bottom/Weekly"));
    EXPECT_TRUE(lobby.m_EventRanksPanel.IsOpen());
    EXPECT_EQ(panel->m_nSel, 3);
}

} // namespace
} // namespace e2e
