// The event boards: opened from the table's button on the remembered tab, fed with recorded
// server answers; the tabbed panel's stored tab, next-frame switch, keys and saving on close; the
// own row, the time left and the masking by role; answers of an earlier tab or opening dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/PlayerPrefsManager.h"
#include "panels/events/EventRanksPanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISystem.h"
#include "tests/panels/PanelFixture.h"

using panel_testing::PanelWorld;

namespace {

// Relative to the table's root, as env.Object and env.Click take their paths. The widget lookups
// below need the full path and put "UI Root/Table/" in front.
constexpr const char* kPanel = "EventRanksPanel/Window/";

// 2024-03-01 12:00 UTC is the test world's now; the board closes 2 days 5 hours 10 minutes later.
std::string Answer(const std::string& cmd, bool bHide, const std::string& szDate = "2024-03-03 17:10:00",
                   bool withMine = true) {
    // Without an own row the pMyRank key is left out altogether, not sent as null. The fragment
    // carries its own trailing comma, so the JSON stays valid either way.
    std::string mine = withMine ? R"("pMyRank":{"nRank":4,"szName":"Me","nPoint":98765,"nPrize":0},)" : "";
    return R"({"Cmd":")" + cmd + R"(","Data":{"szDate":")" + szDate + R"(","bHide":)" +
           (bHide ? "true" : "false") + "," + mine +
           R"("pRanks":[{"nRank":1,"szName":"[ff0000]Ann","nPoint":1234567,"nPrize":5000},)"
           R"({"nRank":2,"szName":"Me","nPoint":10,"nPrize":300},)"
           R"({"nRank":0,"szName":"Bo","nPoint":7,"nPrize":0}]}})";
}

// Each test starts seated at a loaded table as the ordinary, signed-in player "Me", with the event
// window still closed. "Me" is also the name in the second ranked row of Answer, which is how the
// own-name colour can be checked.
class EventBoards : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(env.Load(), nullptr);
        ASSERT_TRUE(env.Seat());
        DataManager& data = env.env.data();
        data.USER_NICKNAME = "Me";
        data.IS_GUEST = false;
        data.eUSER_TYPE = UserType::USER_NORMAL;
        // This pointer belongs to the table just loaded. A test that calls env.Load() again has to
        // fetch the panel anew before using it.
        panel = env.Object("EventRanksPanel")->GetComponent<EventRanksPanel>();
        ASSERT_NE(panel, nullptr);
    }

    // Runs frames after the click because the tab's toggle is switched on the frame after the
    // opening, not during it. A test that looks at the state in between must click the button
    // itself.
    void Open() {
        env.Click("Bottom/Weekly");
        env.env.tw.Frames(2);
    }
    engine::ui::Label* Label(const std::string& path) const {
        return env.env.Widget<engine::ui::Label>(std::string("UI Root/Table/") + kPanel + path);
    }
    // A missing label yields a text with its path, so a comparison fails with a readable message
    // instead of a null dereference.
    std::string Text(const std::string& path) const {
        engine::ui::Label* label = Label(path);
        return label ? label->text() : "<no label " + path + ">";
    }
    // Looks at the whole parent chain, so a widget inside a hidden view counts as inactive. A path
    // that leads to no object gives false too.
    bool Active(const std::string& path) const {
        engine::GameObject* object = env.Object(kPanel + path);
        return object && object->activeInHierarchy();
    }
    bool ToggleOn(int tab) const {
        auto* toggle = env.env.Widget<engine::ui::Toggle>("UI Root/Table/" + std::string(kPanel) +
                                                          "Tabs/Tab_" + std::to_string(tab));
        return toggle && toggle->value();
    }

    PanelWorld env;
    EventRanksPanel* panel = nullptr;
};

} // namespace

TEST_F(EventBoards, OpensFromTheTableButtonAndShowsTheAnswer) {
    Open();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(Active("Views/Daily"));
    EXPECT_FALSE(Active("Views/Weekly"));
    EXPECT_TRUE(ToggleOn(1));
    ASSERT_EQ(env.Sent("DailyJackpotRank"), 1);
    const wire::Json& req = *env.LastSent("DailyJackpotRank");
    EXPECT_EQ(req.at("Data").at("nCount"), 20);
    EXPECT_EQ(req.at("Data").at("bAdminReverse"), false);

    // The closing time is 2 days, 5 hours and 10 minutes away. The date label keeps the two
    // largest units, so the minutes are dropped.
    env.Feed(Answer("DailyJackpotRank", true));
    env.env.tw.Frames(1);
    EXPECT_EQ(Text("Views/Daily/Date"), "[FF0BDC]2D 5H[-]");
    // Rows in answer order, named by rank; other players' points masked, names shown literally.
    EXPECT_EQ(Text("Views/Daily/List/Grid/1/Score"), "1,xxx,xxx");
    // The label's text is markup source, so a name with a colour tag must be stored in an escaped
    // form. Text equal to the raw name would be read as a tag and colour the row.
    EXPECT_NE(Text("Views/Daily/List/Grid/1/Name"), "[ff0000]Ann");
    EXPECT_EQ(Text("Views/Daily/List/Grid/1/Prize"), "5,000");
    // Masking keeps the first digit and the commas and turns the other digits into x: 1234567
    // becomes 1,xxx,xxx, 10 becomes 1x, and 7 has nothing left to hide. The player's own entry in
    // the list is masked like the others; the separate own row below is not.
    EXPECT_EQ(Text("Views/Daily/List/Grid/2/Score"), "1x");
    EXPECT_EQ(Label("Views/Daily/List/Grid/2/Name")->color.r, 0.0f) << "the player's own name in cyan";
    EXPECT_EQ(Label("Views/Daily/List/Grid/1/Name")->color.r, 1.0f);
    // A rank of 0 is drawn as a dash, while the row object is still named "0".
    EXPECT_EQ(Text("Views/Daily/List/Grid/0/Rank"), "-");
    EXPECT_EQ(Text("Views/Daily/List/Grid/0/Score"), "7");
    // The own row is never masked.
    ASSERT_TRUE(Active("Views/Daily/Mine"));
    EXPECT_EQ(Text("Views/Daily/Mine/Score"), "98,765");
    EXPECT_EQ(Text("Views/Daily/Mine/Rank"), "4");

    // A new load destroys the rows; an answer without an own row leaves it as it was.
    env.Click(std::string(kPanel) + "Tabs/Tab_2");
    EXPECT_TRUE(Active("Views/Weekly"));
    EXPECT_FALSE(Active("Views/Daily"));
    ASSERT_EQ(env.Sent("WeeklyMineRank"), 1);
    // This answer differs from the first in three ways: it has no own row, its points are not
    // hidden, and it closes in 3 hours, 20 minutes and 30 seconds, which is shown as 3H 20M. With
    // less than a day left, the two units shown are hours and minutes.
    env.Feed(Answer("WeeklyMineRank", false, "2024-03-01 15:20:30", false));
    env.env.tw.Frames(1);
    EXPECT_EQ(Text("Views/Weekly/Date"), "[FF0BDC]3H 20M[-]");
    EXPECT_EQ(Text("Views/Weekly/List/Grid/1/Score"), "1,234,567");
    EXPECT_EQ(Text("Views/Weekly/Mine/Score"), "0") << "the own row kept the template's values";
}

TEST_F(EventBoards, MaskingFollowsTheViewersRoleAndTheEventsEnd) {
    // The masking expected while the event still runs and the answer asks for hiding. USER_ADMIN
    // is the case that tells the boards apart: the daily points stay masked for it and the monthly
    // ones do not.
    struct Case {
        UserType type;
        bool dailyMasked, monthlyMasked;
    };
    Open();
    // The opening's own answer; each tab below has its own.
    env.Feed(Answer("DailyJackpotRank", true));
    for (const Case c :
         {Case{UserType::USER_NORMAL, true, true}, Case{UserType::USER_ADMIN, true, false},
          Case{UserType::USER_ADMIN_USER, false, false}, Case{UserType::USER_ADMIN_SUPER, false, false}}) {
        // The role is set before the tabs are clicked, so the load and the answer of both boards
        // run under the same role.
        env.env.data().eUSER_TYPE = c.type;
        panel->OnClickCategoryTab("Tab_1");
        env.Feed(Answer("DailyJackpotRank", true));
        panel->OnClickCategoryTab("Tab_3");
        env.Feed(Answer("MonthlyMentorRank", true));
        env.env.tw.Frames(1);
        const int type = static_cast<int>(c.type);
        EXPECT_EQ(Text("Views/Daily/List/Grid/1/Score"), c.dailyMasked ? "1,xxx,xxx" : "1,234,567") << type;
        EXPECT_EQ(Text("Views/Monthly/List/Grid/1/Point"), c.monthlyMasked ? "1,xxx,xxx" : "1,234,567")
            << type;
    }

    // Once the event has closed the points are plain whatever the answer says.
    env.env.data().eUSER_TYPE = UserType::USER_NORMAL;
    // The closing time equals the test world's now, so this is the boundary: no time left already
    // counts as closed. The answer still asks for hiding and the viewer is an ordinary player, so
    // the plain points can come from the closing alone.
    panel->OnClickCategoryTab("Tab_1");
    env.Feed(Answer("DailyJackpotRank", true, "2024-03-01 12:00:00"));
    env.env.tw.Frames(1);
    EXPECT_EQ(Text("Views/Daily/Date"), "Result");
    EXPECT_EQ(Text("Views/Daily/List/Grid/1/Score"), "1,234,567");
}

TEST_F(EventBoards, AnswersOfAnEarlierTabOrOpeningAreDropped) {
    Open();
    // The opening's daily request is still unanswered when the tab changes, which makes the answer
    // fed next a late one.
    env.Click(std::string(kPanel) + "Tabs/Tab_2");
    // The daily answer arrives after the player moved on: the daily board stays empty.
    env.Feed(Answer("DailyJackpotRank", false));
    env.env.tw.Frames(1);
    EXPECT_EQ(env.Object(std::string(kPanel) + "Views/Daily/List/Grid/1"), nullptr);

    // The weekly answer comes after the window was closed.
    env.Click(std::string(kPanel) + "Close");
    env.Feed(Answer("WeeklyMineRank", false));
    env.env.tw.Frames(1);
    EXPECT_EQ(env.Object(std::string(kPanel) + "Views/Weekly/List/Grid/1"), nullptr);

    // The window reopens on tab 2 and asks for the weekly board again. The late weekly answer
    // above was already paired with the request made before the closing, so the one fed here
    // belongs to this opening.
    Open();
    env.Feed(Answer("WeeklyMineRank", false));
    env.env.tw.Frames(1);
    EXPECT_NE(env.Object(std::string(kPanel) + "Views/Weekly/List/Grid/1"), nullptr)
        << "the reopened tab's answer";
}

// Loads repeated while an answer is pending: every answer reaches its own request, and only the
// latest load's answer draws, so the board shows its rows once.
TEST(EventBoardsReload, ABoardLoadedAgainBeforeItsAnswerDrawsItsRowsOnce) {
    const std::string tab1 = std::string(kPanel) + "Tabs/Tab_1", tab2 = std::string(kPanel) + "Tabs/Tab_2";
    // Each case lists one answer for each load, the opening's included. For example, the opening
    // followed by tab 2 and tab 1 makes three loads, so three answers in that order.
    const struct {
        const char* what;
        bool super;
        std::vector<std::string> clicks; // after the opening
        bool reopen;
        std::vector<std::string> answers;
    } kCases[] = {
        {"tab 1, tab 2, tab 1",
         false,
         {tab2, tab1},
         false,
         {"DailyJackpotRank", "WeeklyMineRank", "DailyJackpotRank"}},
        {"closed and opened again", false, {}, true, {"DailyJackpotRank", "DailyJackpotRank"}},
        {"the order button twice",
         true,
         {std::string(kPanel) + "Views/Daily/Order", std::string(kPanel) + "Views/Daily/Order"},
         false,
         {"DailyJackpotRank", "DailyJackpotRank", "DailyJackpotRank"}},
    };
    // A fresh world for each case keeps pending requests, rows and the remembered tab of one case
    // out of the next.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        PanelWorld w;
        ASSERT_NE(w.Load(), nullptr);
        ASSERT_TRUE(w.Seat());
        // The order button is shown to super operators, so the case that clicks it needs that role
        // before the window opens.
        w.env.data().eUSER_TYPE = c.super ? UserType::USER_ADMIN_SUPER : UserType::USER_NORMAL;
        w.Click("Bottom/Weekly");
        w.env.tw.Frames(2);
        for (const std::string& path : c.clicks)
            w.Click(path);
        if (c.reopen) {
            w.Click(std::string(kPanel) + "Close");
            w.Click("Bottom/Weekly");
            w.env.tw.Frames(2);
        }
        for (const std::string& cmd : c.answers)
            w.Feed(Answer(cmd, false));
        w.env.tw.Frames(1);
        int rows = 0;
        // Answer carries three ranks, so one drawing leaves three active rows. If each daily
        // answer drew, the order button case would end with nine.
        for (engine::GameObject* row : w.Object(std::string(kPanel) + "Views/Daily/List/Grid")->children())
            rows += row->activeSelf() ? 1 : 0;
        EXPECT_EQ(rows, 3);
    }
}

// TAB_EVENT() reads the stored tab and TAB_EVENT(n) writes it. The stored value is separate from
// m_nSel, which the panel keeps while it lives, so a window closed without storing still reopens
// on its last tab.
TEST_F(EventBoards, TheTabIsStoredByTheCloseButtonOnlyAndReadBackClamped) {
    Open();
    env.Click(std::string(kPanel) + "Tabs/Tab_3");
    ASSERT_EQ(panel->m_nSel, 3);
    // Closed by the table (a show starts): nothing is stored.
    env.lobby->ClosePanels();
    env.env.tw.Frames(1);
    ASSERT_FALSE(panel->IsOpen());
    EXPECT_EQ(PlayerPrefsManager::TAB_EVENT(), 1);

    Open();
    EXPECT_TRUE(ToggleOn(3)) << "the tab it was left on";
    // The back key closes the window without storing the tab.
    EXPECT_TRUE(env.lobby->DoEscape());
    env.env.tw.Frames(1);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(PlayerPrefsManager::TAB_EVENT(), 1);

    Open();
    env.Click(std::string(kPanel) + "Close");
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(PlayerPrefsManager::TAB_EVENT(), 3);

    // A stored tab beyond the tabs opens the last one on the next load of the table.
    PlayerPrefsManager::TAB_EVENT(7);
    // The table is loaded afresh because the living panel would go on using its own m_nSel instead
    // of the stored tab. The stored 7 is then clamped to 3, the last tab.
    env.Load();
    panel = env.Object("EventRanksPanel")->GetComponent<EventRanksPanel>();
    Open();
    EXPECT_EQ(panel->m_nSel, 3);
    EXPECT_TRUE(Active("Views/Monthly"));
    EXPECT_TRUE(ToggleOn(3));
}

TEST_F(EventBoards, TheNextFrameSwitchBelongsToItsOpening) {
    // Stored before the load, so that the new panel opens on a tab other than the first and the
    // pending switch can be told from the initial state.
    PlayerPrefsManager::TAB_EVENT(2);
    env.Load();
    panel = env.Object("EventRanksPanel")->GetComponent<EventRanksPanel>();
    // Clicks directly instead of calling Open(), whose two frames would carry out the very switch
    // that has to be seen pending.
    env.Click("Bottom/Weekly");
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(Active("Views/Weekly")) << "the view is shown at once";
    EXPECT_FALSE(ToggleOn(2)) << "the toggle follows on the next frame";
    // Closed before that frame: the switch is dropped.
    panel->Close();
    env.env.tw.Frames(2);
    EXPECT_FALSE(ToggleOn(2));
    Open();
    EXPECT_TRUE(ToggleOn(2));
    EXPECT_FALSE(ToggleOn(1));
}

TEST_F(EventBoards, ArrowKeysMoveBetweenTabs) {
    Open();
    const int before = env.Sent("WeeklyMineRank");
    engine::ui::UISystem::Of(env.env.tw.world).InjectKey(engine::ui::Key::Right);
    env.env.tw.Frames(1);
    EXPECT_EQ(panel->m_nSel, 2);
    EXPECT_TRUE(ToggleOn(2));
    EXPECT_EQ(env.Sent("WeeklyMineRank"), before + 1);
    // From tab 2 the first press reaches tab 1 and the second has to stop there, not wrap round to
    // tab 3.
    engine::ui::UISystem::Of(env.env.tw.world).InjectKey(engine::ui::Key::Left);
    engine::ui::UISystem::Of(env.env.tw.world).InjectKey(engine::ui::Key::Left);
    env.env.tw.Frames(2);
    EXPECT_EQ(panel->m_nSel, 1) << "no tab before the first";
}

TEST_F(EventBoards, OnlySuperOperatorsReverseTheOrder) {
    Open();
    EXPECT_FALSE(Active("Views/Daily/Order"));
    // The handler is called directly because the button is hidden from this player. The role must
    // be checked in the handler too, so the count stays at the opening's one request.
    panel->OnClickDailyJackpotAdmin();
    EXPECT_EQ(env.Sent("DailyJackpotRank"), 1) << "a player's click does nothing";

    env.Click(std::string(kPanel) + "Close");
    env.env.data().eUSER_TYPE = UserType::USER_ADMIN_SUPER;
    Open();
    ASSERT_TRUE(Active("Views/Daily/Order"));
    env.Click(std::string(kPanel) + "Views/Daily/Order");
    // Requests are counted over the whole test: the first opening, the second opening and the
    // click make three.
    ASSERT_EQ(env.Sent("DailyJackpotRank"), 3);
    EXPECT_EQ(env.LastSent("DailyJackpotRank")->at("Data").at("bAdminReverse"), true);
}

TEST_F(EventBoards, AGuestSeesNoOwnRowAndAnUnansweredBoardStaysEmpty) {
    env.env.data().IS_GUEST = true;
    Open();
    EXPECT_TRUE(panel->IsOpen());
    // Half a minute of patience is not the point here; a run of frames with no answer simply must
    // not draw any row.
    env.env.tw.Frames(30);
    EXPECT_TRUE(env.Object(std::string(kPanel) + "Views/Daily/List/Grid")->children().empty());
    // The answer does carry an own row, so it is the guest flag that keeps it hidden, while the
    // ranked rows are drawn as usual.
    env.Feed(Answer("DailyJackpotRank", false));
    env.env.tw.Frames(1);
    EXPECT_FALSE(Active("Views/Daily/Mine"));
    EXPECT_NE(env.Object(std::string(kPanel) + "Views/Daily/List/Grid/2"), nullptr);
}

TEST_F(EventBoards, AnUnreadableClosingTimeLeavesTheEventRunning) {
    Open();
    // A date that cannot be read gives an empty label and is not taken as an event that has ended,
    // which would have shown the points plainly.
    env.Feed(Answer("DailyJackpotRank", true, "soon"));
    env.env.tw.Frames(1);
    EXPECT_EQ(Text("Views/Daily/Date"), "");
    EXPECT_EQ(Text("Views/Daily/List/Grid/1/Score"), "1,xxx,xxx") << "the server's hiding still holds";
}
