// The friends window on the table scene: opened from its table button with recorded friend-list
// answers (the emulator does not answer them), the status forms, the tabs, confirming a receiver,
// the checks before a sending, the sending and its log, names shown literally, the invite link.
#include <gtest/gtest.h>

#include <set>

#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "panels/friends/FriendPanel.h"
#include "panels/friends/FriendSlot.h"
#include "panels/friends/SendChipSlot.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Markup.h"
#include "tests/panels/PanelFixture.h"

using panel_testing::PanelWorld;
using namespace std::chrono;

namespace {

// 2024-05-10 12:00:00 UTC, the panel world's clock.
const system_clock::time_point kNow = sys_days{year{2024} / May / 10} + hours{12};

// Measured against kNow, the three friends cover an empty logout, one 90 minutes old and one 70
// days old. An eType of 2 brings the mentor mark, and the second name holds a colour tag that must
// not take effect.
constexpr const char* kFriends =
    R"({"Cmd":"FriendList","szError":"","Data":{"nInviteCnt":3,"nRewardChip":1500,"pFriends":[
  {"szName":"Mira","szLastLogout":"","eType":2},
  {"szName":"[ff0000]Eve","szLastLogout":"2024-05-10 10:30:00","eType":1},
  {"szName":"Tomas","szLastLogout":"2024-03-01 08:00:00","eType":1}]}})";

class FriendPanelTest : public ::testing::Test {
protected:
    // Opens the window through its table button, so each test begins with the first friend-list
    // request sent and answered and its three rows drawn. The extra frame comes before anything is
    // read from the rows.
    void SetUp() override {
        ASSERT_NE(env.Load(), nullptr);
        ASSERT_TRUE(env.Seat());
        DataManager::instance()->USER_NICKNAME = "User_1";
        env.Click("Bottom/Friend");
        panel = dynamic_cast<FriendPanel*>(env.lobby->m_FriendPanel.Get());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->IsOpen());
        env.Feed(kFriends);
        env.env.tw.Frames(1);
    }

    // Reads the rows the grid currently lays out. Rows kept hidden for a later list are children
    // of the grid as well but do not appear here, so this can be shorter than children().
    std::vector<FriendSlot*> FriendRows() {
        std::vector<FriendSlot*> rows;
        for (engine::GameObject* row : panel->gridFriend->GetChildList())
            rows.push_back(row->GetComponent<FriendSlot>());
        return rows;
    }
    std::vector<SendChipSlot*> LogRows() {
        std::vector<SendChipSlot*> rows;
        for (engine::GameObject* row : panel->gridSendChip->GetChildList())
            rows.push_back(row->GetComponent<SendChipSlot>());
        return rows;
    }
    void Tap(const std::string& path) { env.Click("FriendPanel/Window/" + path); }
    // Types into an input as the keyboard does: a tap for the focus, then the text.
    void Type(const std::string& input, const std::string& text) {
        Tap("Views/Send/" + input);
        engine::ui::UISystem::Of(env.env.tw.world).InjectText(text);
        env.env.tw.Frames(1);
    }
    // Replaces the whole text, whereas Type adds to what the input already holds.
    void SetAmount(const std::string& text) { panel->inputChipAmount->SetValue(text); }
    // Tests the object's own flag, not that of its parents, so it can be true for something inside
    // a hidden view. A handle without an object counts as not shown.
    bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object.Get() && object.Get()->activeSelf();
    }

    MsgBox& box() { return *MsgBox::Layer(); }
    // An empty string means that no dialog is up: both the message layer and its box tab must be
    // active before the text counts. Bar reads the status bar in the same way.
    std::string Dialog() {
        return box().IsActiveMsg() && box().objTab[MsgBox::TAB_BOX]->activeSelf()
                   ? box().m_Box.labelMsgText->text()
                   : std::string();
    }
    std::string Bar() {
        return box().IsActiveMsg() && box().objTab[MsgBox::TAB_BAR]->activeSelf()
                   ? box().m_Bar.labelText->text()
                   : std::string();
    }
    // Calls the dialog's handlers directly, then runs a frame so that what follows from the choice
    // can take place before the test goes on.
    void Answer(bool yes) {
        yes ? box().OnClickOk() : box().OnClickCancel();
        env.env.tw.Frames(1);
    }

    PanelWorld env{kNow};
    FriendPanel* panel = nullptr;
};

} // namespace

TEST(FriendStatus, FollowsTheTimeSinceTheLogoutAcrossTheHourDayAndMonthBoundaries) {
    // Whole units are rounded down and a month is 30 days, so 90 minutes read 1h and 61 days read
    // 2mo. A very short text counts as online, a longer one that is no date as offline, and a
    // logout in the future is held at 0h instead of going negative.
    struct Case {
        const char* logout;
        const char* want;
    } cases[] = {
        {"", "Online"},
        {"2024", "Online"}, // 4 characters
        {"not a date", "Offline"},
        {"2024-05-10 11:59:30", "0h ago"},  // under an hour
        {"2024-05-10 10:30:00", "1h ago"},  // 90 minutes
        {"2024-05-09 12:00:01", "23h ago"}, // a second under a day
        {"2024-05-09 12:00:00", "1d ago"},  // exactly a day
        {"2024-04-11 12:00:00", "29d ago"},
        {"2024-04-10 12:00:00", "1mo ago"}, // 30 days
        {"2024-03-10 12:00:00", "2mo ago"}, // 61 days
        {"2024-05-10 15:00:00", "0h ago"},  // in the future
    };
    for (const Case& c : cases)
        EXPECT_EQ(FriendSlot::Status(c.logout, kNow), c.want) << c.logout;
}

TEST(FriendChipAmount, IsAPositiveThirtyTwoBitWholeNumber) {
    // 2147483648 is one more than a signed 32-bit number can hold, so it must be refused and not
    // wrap to a negative amount. Spaces around a number are accepted, as " 250 " shows below, but
    // spaces alone are not, and neither is a plus sign.
    for (const char* bad : {"", " ", "abc", "0", "-5", "2147483648", "12abc", "1.5", "+5"})
        EXPECT_EQ(FriendPanel::ChipAmount(bad), std::nullopt) << '"' << bad << '"';
    EXPECT_EQ(FriendPanel::ChipAmount("2147483647"), 2147483647);
    EXPECT_EQ(FriendPanel::ChipAmount(" 250 "), 250);
}

TEST_F(FriendPanelTest, OpeningAsksForTheFriendsAndDrawsThemWithTheRewardAndTheMentor) {
    EXPECT_EQ(env.Sent("FriendList"), 1);
    EXPECT_EQ(panel->labelRewardChip->text(), "+1,500");
    const std::vector<FriendSlot*> rows = FriendRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->labelNo->text(), "1");
    EXPECT_EQ(rows[0]->labelStatus->text(), "Online");
    EXPECT_TRUE(Shown(rows[0]->objMentorMark));
    EXPECT_FALSE(Shown(rows[1]->objMentorMark));
    EXPECT_EQ(rows[1]->labelStatus->text(), "1h ago");
    // From 1 March to 10 May is 70 days, which makes two whole months of 30 days.
    EXPECT_EQ(rows[2]->labelStatus->text(), "2mo ago");
    // Markup in a name is shown as typed.
    EXPECT_EQ(engine::ui::StripMarkup(rows[1]->labelName->text()), "[ff0000]Eve");
}

TEST_F(FriendPanelTest, TabNumbersAreClampedAndTheTabStaysForTheNextOpening) {
    // Tab numbers start at 1 and the view and toggle arrays at 0, so tab 2 is objViews[1]. The
    // number is taken from the button's name and held between 1 and 2: 5 becomes 2, while 0 and -3
    // become 1.
    panel->OnClickCategoryTab("Tab_5");
    EXPECT_EQ(panel->m_nSel, 2);
    EXPECT_TRUE(Shown(panel->objViews[1]));
    EXPECT_FALSE(Shown(panel->objViews[0]));
    panel->OnClickCategoryTab("Tab_0");
    EXPECT_EQ(panel->m_nSel, 1);
    panel->OnClickCategoryTab("Tab_-3");
    EXPECT_EQ(panel->m_nSel, 1);

    Tap("Tabs/Tab_2");
    EXPECT_EQ(panel->m_nSel, 2);
    // The back key closes the window like its close button.
    EXPECT_TRUE(env.lobby->DoEscape());
    env.env.tw.Frames(1);
    EXPECT_FALSE(panel->IsOpen());
    env.Click("Bottom/Friend");
    env.env.tw.Frames(1);
    EXPECT_EQ(panel->m_nSel, 2);
    EXPECT_TRUE(panel->tgButtons[1]->value());
}

TEST_F(FriendPanelTest, AFriendRowConfirmsTheReceiverAndAnEditTakesTheConfirmationBack) {
    // One tap on a row does three things: it switches to the sending tab, fills in the name and
    // confirms it, which brings up the send button.
    env.Click("FriendPanel/Window/Views/Friends/List/Grid/Mira/Bg");
    env.env.tw.Frames(1);
    EXPECT_EQ(panel->m_nSel, 2);
    EXPECT_TRUE(panel->tgButtons[1]->value());
    EXPECT_EQ(panel->inputFriendName->value(), "Mira");
    EXPECT_TRUE(panel->IsReceiverConfirmed());
    EXPECT_TRUE(Shown(panel->objSendChipBtn));

    // The typed letter is added to the name already there. Confirmation belongs to the exact name,
    // so the changed one must lose it, or chips could go to a receiver nobody checked.
    Type("Name", "x");
    EXPECT_EQ(panel->inputFriendName->value(), "Mirax");
    EXPECT_FALSE(panel->IsReceiverConfirmed());
    EXPECT_FALSE(Shown(panel->objSendChipBtn));
}

// The rows are kept from one list to the next: the next opening's shorter list shows two of them
// again for its friends, and a row's button confirms the friend the row shows now.
TEST_F(FriendPanelTest, ANewListShowsTheRowsAgainAndARowConfirmsTheFriendItShowsNow) {
    // Instance ids tell whether a row is the same object as before, which its name cannot, since a
    // row is named after the friend it shows.
    std::set<engine::InstanceId> made;
    for (FriendSlot* row : FriendRows())
        made.insert(row->gameObject().GetInstanceID());
    ASSERT_EQ(made.size(), 3u);
    ASSERT_TRUE(env.lobby->DoEscape());
    env.env.tw.Frames(1);
    env.Click("Bottom/Friend");
    env.Feed(R"({"Cmd":"FriendList","szError":"","Data":{"nInviteCnt":0,"nRewardChip":0,"pFriends":[
  {"szName":"Ada","szLastLogout":"","eType":1},{"szName":"Bo","szLastLogout":"","eType":2}]}})");
    env.env.tw.Frames(1);
    const std::vector<FriendSlot*> rows = FriendRows();
    ASSERT_EQ(rows.size(), 2u);
    for (FriendSlot* row : rows)
        EXPECT_TRUE(made.count(row->gameObject().GetInstanceID())) << row->gameObject().name() << " is new";
    // The third row is still in the grid but hidden, ready for a longer list, so the grid has
    // three children while two rows are laid out.
    EXPECT_EQ(panel->gridFriend->gameObject().children().size(), 3u);
    EXPECT_EQ(rows[1]->labelNo->text(), "2");
    // In the first list the mark was on the first row, and now it is on the second. A row shown
    // again therefore has to have its mark set both ways, on and off, or the previous friend's
    // mark would remain.
    EXPECT_TRUE(rows[1]->objMentorMark->activeSelf());
    EXPECT_FALSE(rows[0]->objMentorMark->activeSelf());

    // The path uses the new friend's name, so the row must have been renamed, and its button must
    // confirm Bo and not the friend it was first made for.
    env.Click("FriendPanel/Window/Views/Friends/List/Grid/Bo/Bg");
    EXPECT_EQ(panel->m_nSel, 2);
    EXPECT_EQ(panel->inputFriendName->value(), "Bo");
    EXPECT_TRUE(panel->IsReceiverConfirmed());
}

TEST_F(FriendPanelTest, TheSearchRefusesTheOwnNameAndConfirmsWhatTheServerFinds) {
    Tap("Tabs/Tab_2");
    // The name is still empty here. This and the own name are refused on the spot, before a
    // request goes out.
    Tap("Views/Send/SearchBtn");
    EXPECT_EQ(Bar(), "Invalid friend name.");
    panel->inputFriendName->SetValue("User_1");
    Tap("Views/Send/SearchBtn");
    EXPECT_EQ(Bar(), "Invalid friend name.");
    EXPECT_EQ(env.Sent("SearchUser"), 0);

    // Cleared first because Type adds to the text; otherwise the search would be for
    // "User_1Tomas".
    panel->inputFriendName->SetValue("");
    Type("Name", "Tomas");
    Tap("Views/Send/SearchBtn");
    ASSERT_EQ(env.Sent("SearchUser"), 1);
    EXPECT_EQ(env.LastSent("SearchUser")->at("Data"), (wire::Json{{"szName", "Tomas"}}));
    // Success is judged by the empty szError; Data is null in both the found and the refused
    // answer.
    env.Feed(R"({"Cmd":"SearchUser","Data":null,"szError":""})");
    EXPECT_TRUE(panel->IsReceiverConfirmed());

    panel->inputFriendName->SetValue("Nobody");
    Tap("Views/Send/SearchBtn");
    env.Feed(R"({"Cmd":"SearchUser","Data":null,"szError":"No such user"})");
    EXPECT_FALSE(panel->IsReceiverConfirmed());
    EXPECT_EQ(Bar(), "No such user");
}

TEST_F(FriendPanelTest, TheAmountIsCheckedFirstThenTheNameThenTheDialogAsks) {
    Tap("Tabs/Tab_2");
    // Confirms the receiver directly, without a search, so that what the cases below run into is
    // the amount and the name.
    panel->ValidUserOk(true, "[ff0000]Eve");
    struct Case {
        const char* amount;
        const char* name;
        const char* bar;
    } cases[] = {
        {"", "", FriendPanel::kBadAmount},
        {"abc", "[ff0000]Eve", FriendPanel::kBadAmount},
        {"0", "[ff0000]Eve", FriendPanel::kBadAmount},
        {"-5", "[ff0000]Eve", FriendPanel::kBadAmount},
        {"2147483648", "[ff0000]Eve", FriendPanel::kBadAmount},
        {"100", "", "Please enter a friend's name."},
        {"100", "User_1", "Invalid friend name."},
    };
    // The first case has both an empty amount and an empty name and expects the amount's message,
    // which fixes the order of the checks. None of the cases may reach the dialog.
    for (const Case& c : cases) {
        SetAmount(c.amount);
        panel->inputFriendName->SetValue(c.name);
        panel->OnClickSendChip();
        EXPECT_EQ(Bar(), c.bar) << c.amount << " / " << c.name;
        EXPECT_EQ(Dialog(), "") << c.amount << " / " << c.name;
    }
    EXPECT_EQ(env.Sent("SendChip"), 0);

    // The largest amount accepted, one below the value refused in the table above.
    SetAmount("2147483647");
    panel->inputFriendName->SetValue("[ff0000]Eve");
    Tap("Views/Send/SendBtn");
    // The opening bracket of the name is escaped as "[[]", so the dialog shows the tag as text
    // instead of colouring the rest of the question.
    EXPECT_EQ(Dialog(), "Are you sure you want to send chips to [[]ff0000]Eve?");
    Answer(false);
    EXPECT_EQ(env.Sent("SendChip"), 0);
}

TEST_F(FriendPanelTest, ASendingGoesToTheConfirmedNameAndASuccessReloadsTheFriends) {
    env.Click("FriendPanel/Window/Views/Friends/List/Grid/Tomas/Bg");
    SetAmount("250");
    Tap("Views/Send/SendBtn");
    Answer(true);
    ASSERT_EQ(env.Sent("SendChip"), 1);
    // The amount goes out as the number 250, not as the text held by the input.
    EXPECT_EQ(env.LastSent("SendChip")->at("Data"), (wire::Json{{"szName", "Tomas"}, {"nChip", 250}}));

    // A refusal shows the server's text.
    env.Feed(R"({"Cmd":"SendChip","Data":null,"szError":"Insufficient Chip"})");
    EXPECT_EQ(Bar(), "Insufficient Chip");
    // Counted just before the second attempt, so that the difference afterwards is the reload
    // caused by the success and nothing earlier.
    const int listsBefore = env.Sent("FriendList");

    // Nothing is entered again, so the refusal must have left the name, the amount and the
    // confirmation in place.
    Tap("Views/Send/SendBtn");
    Answer(true);
    env.Feed(R"({"Cmd":"SendChip","Data":{"nMyChip":9750},"szError":""})");
    EXPECT_EQ(Bar(), "The chip was sent successfully");
    // The new balance is the one the server reports in nMyChip, not a subtraction made on the
    // client.
    EXPECT_EQ(DataManager::instance()->pAsset.nChip, 9750);
    EXPECT_EQ(env.Sent("FriendList"), listsBefore + 1);
}

TEST_F(FriendPanelTest, TheSendTabDrawsTheLogAndALogNameConfirmsThatReceiver) {
    Tap("Tabs/Tab_2");
    // Switching to the sending tab is what requests the log; opening the window asked for the
    // friends alone.
    ASSERT_EQ(env.Sent("SendChipLog"), 1);
    EXPECT_EQ(env.LastSent("SendChipLog")->at("Data"), (wire::Json{{"nCount", 20}}));
    env.Feed(R"({"Cmd":"SendChipLog","szError":"","Data":{"pLogs":[
      {"szName":"Tomas","szDate":"2024-05-09 23:15:00","nChip":1200},
      {"szName":"[b]Eve","szDate":"garbled","nChip":5}]}})");
    env.env.tw.Frames(1);
    const std::vector<SendChipSlot*> rows = LogRows();
    // The second entry's date cannot be read, yet its row must still be drawn with its name.
    ASSERT_EQ(rows.size(), 2u);
    // The log shows month, day, hour and minute; the year and the seconds are left out.
    EXPECT_EQ(rows[0]->labelDate->text(), "05-09 23:15");
    EXPECT_EQ(rows[0]->labelChip->text(), "[A5FF92]1,200[805037]  Send[-]");
    EXPECT_EQ(engine::ui::StripMarkup(rows[1]->labelName->text()), "[b]Eve");

    env.Click("FriendPanel/Window/Views/Send/List/Grid/Tomas/NameBtn");
    EXPECT_EQ(panel->inputFriendName->value(), "Tomas");
    EXPECT_TRUE(panel->IsReceiverConfirmed());
}

TEST_F(FriendPanelTest, TheInvitePopUpCopiesTheLinkOrSaysItIsNotReady) {
    // Without a referral code the pop-up still opens, but with an empty link and a message in
    // place of the copying.
    DataManager::instance()->REFERRAL_CODE.reset();
    Tap("InviteBtn");
    EXPECT_TRUE(Shown(panel->objInviteRoot));
    EXPECT_EQ(Bar(), "Invite link is not ready yet.");
    EXPECT_EQ(panel->labelUrl->text(), "");

    DataManager::instance()->REFERRAL_CODE = "abc";
    // Called while the pop-up is still open, so the link has to be built anew on each call instead
    // of keeping the empty one from before.
    panel->OnClickInvite();
    EXPECT_EQ(Bar(), "Invite link copied!");
    EXPECT_NE(panel->labelUrl->text().find("abc"), std::string::npos);
    Tap("Invite/Close");
    EXPECT_FALSE(Shown(panel->objInviteRoot));
}
