// The table's panel buttons, pressed as a player does (pointer clicks at their laid-out places):
// the common guard and each button's own refusal, the push marks, the hidden operator entry on
// the virtual clock, the bettor counts, and the show announcements and ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "foundation/AutoFadeManager.h"
#include "foundation/CommonManager.h"
#include "foundation/PlayerPrefsManager.h"
#include "platform/core/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widget.h"
#include "table/Block.h"
#include "table/ChatWindow.h"
#include "tests/table/TableFixture.h"

namespace {

using table_testing::TableWorld;

// Adjacent raw strings join into one JSON text, so each piece must carry its own commas and quotes
// over to the next. The announcement, show and lotto-end tests all feed this text.
constexpr const char* kLottoAnnounce =
    R"({"Cmd":"BroadLottoAnnounce","Data":{"nSecShowTime":25,"nBallSet":1,)"
    R"("pResult":{"nRound":4,"szDate":"2026-12-27 10:00:00","nTotalPrize":9000,"nPrize_1":6000,"nWinCnt_1":1,)"
    R"("nPrize_2":1000,"nWinCnt_2":3,"szWinNumber":"3,1,4,2","nSellPaperCnt":40,"nBuyUserCnt":6},)"
    R"("pNextInfo":{"nTotalPrize":2500,"nSecToOpen":60,"szWinners":"Kim,Lee","nWinPrize":6000,"nRound":5,)"
    R"("nPriceChip":40,"nPriceMine":40,"nTransferCnt":0}}})";

// One table of the program's scene, with the emulator of the scene.
class Table {
public:
    // Loads the scene without connecting. Tests that need no login use the table as it is from
    // here; those that send requests call Seat first.
    Table() {
        lobby = env.Load();
        link = WebSocketManager::instance();
    }

    // Seats the player and records the requests the table sends from then on.
    bool Seat() {
        // Connecting comes before the recorder is set, so the requests of the login itself are not
        // in cmds.
        if (!env.Connect()) return false;
        ServerManager* server = env.server;
        // The recorder takes the emulator's place on the link, notes the command and passes the
        // text on, so the emulator still answers. It captures `this`, so the table must stay where
        // it was built while the link can call it.
        link->m_Parser.SetEmulator([this, server](const std::string& text) {
            // A request without "Cmd" is recorded under an empty name instead of failing the
            // lookup.
            cmds.push_back(engine::ParseJson<wire::Json>(text).value("Cmd", std::string()));
            server->Parse(text);
        });
        return true;
    }
    // The count runs from Seat on, as cmds is not cleared; a test that wants the requests of one
    // step has to compare totals.
    int Sent(const std::string& cmd) const {
        return static_cast<int>(std::count(cmds.begin(), cmds.end(), cmd));
    }

    engine::GameObject* Object(const std::string& path) const { return env.Object("UI Root/Table/" + path); }

    // A click at the centre of the widget at `path`, then the frame that applies its panel change.
    void Click(const std::string& path) {
        engine::GameObject* object = Object(path);
        auto* widget = object ? object->GetComponent<engine::ui::Widget>() : nullptr;
        // ASSERT leaves just this function. With a missing widget the failure is recorded, no
        // click is made, and the calling test goes on to its next statement.
        ASSERT_NE(widget, nullptr) << path;
        glm::vec2 corners[4];
        widget->CanvasCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre: (100, 40) and
        // (180, 80) give (140, 60).
        engine::ui::UISystem::Of(env.tw.world).InjectClick((corners[0] + corners[2]) * 0.5f);
        env.tw.Frames(1);
    }

    // Goes straight to the parser and past the recorder, so a fed text does not add itself to what
    // Sent counts.
    void Feed(const std::string& text) { link->m_Parser.OnMessageReceived(text); }

    // The tab's own flag is not enough: it can stay set while the whole box is hidden, so the box
    // must be active as well.
    bool InputShown() const {
        MsgBox* box = MsgBox::Find();
        return box && box->IsActiveMsg() && box->objTab[MsgBox::TAB_INPUT]->activeSelf();
    }
    bool StatusShown(const std::string& text) const {
        MsgBox* box = MsgBox::Find();
        return box && box->IsActiveMsg() && box->objTab[MsgBox::TAB_BAR]->activeSelf() &&
               box->m_Bar.labelText->text() == text;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    TableWorld env;
    LobbyManager* lobby = nullptr;
    WebSocketManager* link = nullptr;
    std::vector<std::string> cmds;
};

// gtest builds a new fixture for each TEST_F, so each starts from a newly loaded scene. Tests that
// need several tables declare them as locals in a plain TEST instead.
class Buttons : public ::testing::Test, public Table {};

// --- the guard matrix ---

enum Refusal : unsigned { kByShow = 1, kByOffline = 2, kByGuest = 4 };

struct TableState {
    const char* name;
    unsigned refusal; // the refusal this state stands for (0: nothing refuses)
    // Run on a table that is already seated, just before the click.
    std::function<void(Table&)> apply;
};

struct ButtonCase {
    const char* path;
    // Refusal bits added together; the button must do nothing in a state whose bit is among them,
    // and must act in the others.
    unsigned refusedBy;
    // What the button did, read after its click.
    std::function<bool(Table&)> acted;
};

// Takes a pointer to member because the rows are built before a lobby exists; the panel is looked
// up in the table passed at the check.
std::function<bool(Table&)> Opens(PanelSlot LobbyManager::*slot) {
    return [slot](Table& t) { return (t.lobby->*slot).IsOpen(); };
}

// Crosses 6 states with 14 buttons. A button that acts where it should be refused fails, and so
// does one that is refused where it should act.
TEST(ButtonGuard, EachButtonIsRefusedExactlyInTheStatesItsRuleNames) {
    const std::vector<TableState> states = {
        {"an open table", 0, [](Table&) {}},
        {"the lotto show", kByShow, [](Table& t) { t.lobby->m_eStatus = PlayStatusType::S_Lotto; }},
        {"the ranker show", kByShow, [](Table& t) { t.lobby->m_eStatus = PlayStatusType::S_Ranking; }},
        {"the disconnect overlay", kByOffline,
         [](Table&) { CommonManager::instance()->ShowDisConnected(true); }},
        {"no connection to a real server", kByOffline,
         [](Table&) { Global::instance()->IS_EMUL_SERVER = false; }},
        {"a guest", kByGuest, [](Table&) { DataManager::instance()->IS_GUEST = true; }},
    };
    // kByShow | kByOffline is 3, and with kByGuest 7. For a guest (4), Items gives 7 & 4 = 4 and
    // must be refused, while Room gives 3 & 4 = 0 and must open.
    const unsigned guarded = kByShow | kByOffline;
    const std::vector<ButtonCase> buttons = {
        {"Bottom/More", kByShow, Opens(&LobbyManager::m_MorePanel)},
        {"Corners/Lotto/Hit", guarded, Opens(&LobbyManager::m_LottoPanel)},
        {"Corners/Ranker/Hit", guarded, Opens(&LobbyManager::m_RankerPanel)},
        {"Bottom/Ranks", guarded, Opens(&LobbyManager::m_RanksPanel)},
        {"Bottom/Items", guarded | kByGuest, Opens(&LobbyManager::m_ItemPanel)},
        {"Bottom/Mate", guarded, Opens(&LobbyManager::m_MatePanel)},
        {"Bottom/Friend", guarded | kByGuest, Opens(&LobbyManager::m_FriendPanel)},
        {"Bottom/Room", guarded, Opens(&LobbyManager::m_RoomPanel)},
        {"Top/Right/Gift/Hit", guarded | kByGuest, Opens(&LobbyManager::m_GiftPanel)},
        {"Bottom/Weekly", guarded, Opens(&LobbyManager::m_EventRanksPanel)},
        {"Top/Left/Chip/Hit", guarded | kByGuest, Opens(&LobbyManager::m_ChargeChipPanel)},
        {"Bottom/AssetRank", guarded, [](Table& t) { return t.lobby->m_Admin.m_AssetRankPanel.IsOpen(); }},
        {"Bottom/DiceLog", 0, [](Table& t) { return !t.lobby->m_DiceLog.objLog->activeSelf(); }},
        // Asked in every state (without a socket the request is not sent, and waits for no answer).
        {"Bottom/BlockCount", 0,
         [](Table& t) {
             // Either trace proves the button asked: the request kept on the link, or the log line
             // for one that could not go out. The offline states leave the second.
             return t.link->m_mapKept.Has("BlockCountList") ||
                    t.env.log.Contains("# Request not sent [BlockCountList]");
         }},
    };
    for (const TableState& state : states) {
        for (const ButtonCase& button : buttons) {
            SCOPED_TRACE(fmt::format("{0} in {1}", button.path, state.name));
            // A new table for each pair, since an opened panel or a changed phase would otherwise
            // carry over into the next check.
            Table t;
            ASSERT_TRUE(t.Seat());
            // The operator button is only shown to operators; here it is shown to everyone.
            t.Object("Bottom/AssetRank")->SetActive(true);
            // Comes after Seat, because the login needs the emulator connection and sets the
            // player's own data, which would undo a state applied earlier.
            state.apply(t);
            t.Click(button.path);
            EXPECT_EQ(button.acted(t), (button.refusedBy & state.refusal) == 0);
        }
    }
}

TEST_F(Buttons, AGuestIsToldToLogInOnlyByTheItemAndGiftButtons) {
    ASSERT_TRUE(Seat());
    DataManager::instance()->IS_GUEST = true;
    for (const char* path : {"Bottom/Items", "Top/Right/Gift/Hit"}) {
        // Clears the bar first, so that the message of the previous button cannot answer for this
        // one.
        MsgBox::Find()->HideMsg();
        Click(path);
        EXPECT_TRUE(StatusShown(LobbyManager::kLoginToUse)) << path;
    }
    // These two refuse a guest as well, as the guard matrix shows, but without this message.
    for (const char* path : {"Bottom/Friend", "Top/Left/Chip/Hit"}) {
        MsgBox::Find()->HideMsg();
        Click(path);
        EXPECT_FALSE(StatusShown(LobbyManager::kLoginToUse)) << path;
    }
}

// --- push marks ---

TEST_F(Buttons, APushMarkIsStoredAndHiddenAtTheFirstUseOnly) {
    ASSERT_TRUE(Seat());
    struct Mark {
        const char* button;
        const char* mark;
        PushType type;
    };
    for (const Mark& m : {Mark{"Bottom/More", "Bottom/More/Push", PushType::More},
                          Mark{"Corners/Lotto/Hit", "Corners/Lotto/Push", PushType::Lotto},
                          Mark{"Corners/Ranker/Hit", "Corners/Ranker/Push", PushType::Ranker}}) {
        SCOPED_TRACE(m.button);
        // Must be visible beforehand, or the hidden mark after the click would prove nothing.
        ASSERT_TRUE(Object(m.mark)->activeSelf());
        Click(m.button);
        EXPECT_FALSE(Object(m.mark)->activeSelf());
        EXPECT_TRUE(PlayerPrefsManager::IsPushDisable(m.type));
    }
}

// Three clicks on one table build on each other: the guest's leaves the mark and its stored bit
// alone, the refused player's uses both up, and the last finds the bit already stored.
TEST_F(Buttons, TheExchangeMarkIsLeftAloneForAGuestAndUsedUpOnlyOnceForAPlayer) {
    ASSERT_TRUE(Seat());
    engine::GameObject* mark = Object("Top/Left/Chip/Exchange");
    mark->SetActive(true);
    DataManager::instance()->IS_GUEST = true;
    Click("Top/Left/Chip/Hit");
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_FALSE(PlayerPrefsManager::IsPushDisable(PushType::Exchange));
    EXPECT_FALSE(lobby->m_ChargeChipPanel.IsOpen());

    // A refused tap still uses the mark up: the mark step comes before the guard.
    DataManager::instance()->IS_GUEST = false;
    lobby->m_eStatus = PlayStatusType::S_Lotto;
    Click("Top/Left/Chip/Hit");
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_TRUE(PlayerPrefsManager::IsPushDisable(PushType::Exchange));
    EXPECT_FALSE(lobby->m_ChargeChipPanel.IsOpen());

    // With the bit stored, a mark shown again by an empty chip balance stays.
    mark->SetActive(true);
    // Back to a betting phase, so the show no longer refuses the click and the stored bit alone
    // decides about the mark.
    lobby->m_eStatus = PlayStatusType::S_Bet_User;
    Click("Top/Left/Chip/Hit");
    EXPECT_TRUE(mark->activeSelf());
}

// --- the operator entry ---

// A table whose player is an operator.
class OperatorTable : public Table {
public:
    // The login makes the player what the emulator says; the operator rights come after it.
    bool Seat() {
        // This Seat hides the base one and is not virtual: called through a Table&, the player
        // would be seated without the operator type.
        if (!Table::Seat()) return false;
        DataManager::instance()->eUSER_TYPE = static_cast<UserType>(1001);
        return true;
    }
    // Clicks on the hidden entry with the given pauses before each (the first without one).
    void ClickAfter(const std::vector<double>& pauses) {
        for (double pause : pauses) {
            // The pause runs on the virtual clock, and Click adds a frame after it, so two clicks
            // lie slightly further apart than the number given. The cases keep clear of exactly
            // one second for that reason.
            env.tw.RunFor(pause);
            Click("Top/Right/AdminEntry");
        }
    }
    // Sets the field and calls the OK handler directly, without a pointer click; the frame
    // afterwards lets the result take effect.
    void Type(const std::string& code) {
        MsgBox* box = MsgBox::Find();
        box->m_Input.inputStr->SetValue(code);
        box->OnClickOk_Input();
        env.tw.Frames(1);
    }
};

class OperatorEntry : public ::testing::Test, public OperatorTable {};

TEST(OperatorClicks, OnlyFourClicksEachWithinASecondOfTheLastOpenTheMaskedInput) {
    struct Case {
        const char* name;
        std::vector<double> pauses;
        bool opens;
    };
    // A pause of 1.2 s makes the click after it the first of a new run. With six pauses that run
    // is clicks 4 to 6, just three, so nothing opens; the seventh click makes it four.
    const std::vector<Case> cases = {
        {"four quick clicks", {0, 0.3, 0.3, 0.3}, true},
        {"four clicks 0.9 s apart", {0, 0.9, 0.9, 0.9}, true},
        {"three quick, the fourth 1.2 s later", {0, 0.2, 0.2, 1.2}, false},
        {"three quick, a pause, four quick", {0, 0.2, 0.2, 1.2, 0.2, 0.2}, false},
        {"three quick, a pause, four quick, all of them", {0, 0.2, 0.2, 1.2, 0.2, 0.2, 0.2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperatorTable t;
        ASSERT_TRUE(t.Seat());
        t.ClickAfter(c.pauses);
        EXPECT_EQ(t.InputShown(), c.opens);
        // The field type is checked where the input opened; in the other cases there is no shown
        // input to look at.
        if (t.InputShown()) {
            EXPECT_EQ(MsgBox::Find()->m_Input.inputStr->inputType, engine::ui::InputType::Password);
        }
    }
}

TEST_F(OperatorEntry, AFifthQuickClickOpensTheInputAgainAndOnlyTheSetCodeOpensThePanel) {
    ASSERT_TRUE(Seat());
    ClickAfter({0, 0.2, 0.2, 0.2});
    ASSERT_TRUE(InputShown());
    Type("1234");
    EXPECT_FALSE(InputShown());
    EXPECT_FALSE(lobby->m_Admin.m_AdminPanel.IsOpen());

    // One click is enough here: opening the input does not start the count over, and the quick run
    // goes on across the wrong code.
    ClickAfter({0.2});
    ASSERT_TRUE(InputShown());
    Type(LobbyManager::kAdminCodeDefault);
    EXPECT_TRUE(lobby->m_Admin.m_AdminPanel.IsOpen());
    // Neither the wrong code nor the right one reaches the log.
    EXPECT_FALSE(env.log.Contains("1234"));
    EXPECT_FALSE(env.log.Contains(LobbyManager::kAdminCodeDefault));
}

TEST(OperatorClicks, TheCodeComesFromTheSettingsAndPlayersWhoAreNotOperatorsNeverSeeTheInput) {
    {
        // The block ends this table before the next one is loaded, so the two scenes do not exist
        // side by side.
        OperatorTable t;
        Settings::Current().Set(LobbyManager::kAdminCodeSetting, "5150");
        ASSERT_TRUE(t.Seat());
        t.ClickAfter({0, 0.2, 0.2, 0.2});
        // With a code in the settings the built-in default must stop working; it is tried first,
        // while the panel is still closed.
        t.Type(LobbyManager::kAdminCodeDefault);
        EXPECT_FALSE(t.lobby->m_Admin.m_AdminPanel.IsOpen());
        t.ClickAfter({0.2});
        t.Type("5150");
        EXPECT_TRUE(t.lobby->m_Admin.m_AdminPanel.IsOpen());
    }
    Table player;
    ASSERT_TRUE(player.Seat());
    // Six clicks are two more than an operator needs, so the missing input is due to the player's
    // type and not to the count.
    for (int i = 0; i < 6; ++i)
        player.Click("Top/Right/AdminEntry");
    EXPECT_FALSE(player.InputShown());
}

// --- bettor counts ---

TEST_F(Buttons, TheBettorCountsShowOnTheirBlocksWithTheMateMarkerAndHideTogether) {
    ASSERT_TRUE(Seat());
    // Block 23 is on this table and also in the answer below, so it carries both a count and the
    // marker.
    DataManager::instance()->pTodayInfo.nMateBlockNo = 23;
    Click("Bottom/BlockCount");
    ASSERT_EQ(Sent("BlockCountList"), 1);
    Feed(
        R"({"Cmd":"BlockCountList","Data":{"pBlocks":[{"nBlockNo":23,"nCount":4},{"nBlockNo":99,"nCount":2},)"
        R"({"nBlockNo":11,"nCount":1}]}})");
    Block* b23 = lobby->FindBlock(23);
    Block* b11 = lobby->FindBlock(11);
    ASSERT_TRUE(b23 && b11);
    EXPECT_TRUE(b23->labelCount->gameObject().activeSelf());
    EXPECT_EQ(b23->labelCount->text(), "4");
    EXPECT_EQ(b11->labelCount->text(), "1");
    // Block 12 is not in the answer, so its label must stay hidden.
    EXPECT_FALSE(lobby->FindBlock(12)->labelCount->gameObject().activeSelf());
    ASSERT_TRUE(lobby->objMateBlock->activeSelf());
    // Just x and y are compared with the block's centre; the marker's depth is left free.
    const glm::vec3 marker = lobby->objMateBlock->WorldPosition();
    EXPECT_NEAR(marker.x, b23->GetCenterPos().x, 0.01f);
    EXPECT_NEAR(marker.y, b23->GetCenterPos().y, 0.01f);

    lobby->HideBlockCount();
    EXPECT_FALSE(lobby->objMateBlock->activeSelf());
    EXPECT_FALSE(b23->labelCount->gameObject().activeSelf());
}

TEST_F(Buttons, AMateBlockOfAnotherTableLeavesTheMarkerAsItWas) {
    ASSERT_TRUE(Seat());
    // No count is fed for 77 and the table has no such block to put the marker on, so it stays
    // hidden as it was loaded.
    DataManager::instance()->pTodayInfo.nMateBlockNo = 77;
    Click("Bottom/BlockCount");
    Feed(R"({"Cmd":"BlockCountList","Data":{"pBlocks":[{"nBlockNo":23,"nCount":4}]}})");
    EXPECT_FALSE(lobby->objMateBlock->activeSelf());
}

// --- the lotto counter ---

TEST_F(Buttons, TheLottoCounterFrameIsTheCornersOwnWidth) {
    // The two amounts are neighbours at the change from six digits to seven, so a limit that is
    // off by one in either direction shows.
    for (const auto& [amount, width] : {std::pair{999'999, LobbyManager::kLottoEdgeNarrow},
                                        std::pair{1'000'000, LobbyManager::kLottoEdgeWide}}) {
        lobby->UpdateAmount(amount);
        EXPECT_EQ(lobby->m_Lotto.sprEdge->width, width) << amount;
    }
}

// --- announcements and show ends ---

TEST(ShowAnnouncement, AnAnnouncementStartsItsShowAtTheFadeMiddleUnlessTheMiddleComesTenSecondsLate) {
    struct Case {
        const char* name;
        float before; // the darkening of a fade already running when the announcement arrives
        bool shows;
    };
    for (const Case& c : {Case{"no other fade", 0, true}, Case{"behind a short fade", 2.0f, true},
                          Case{"a middle 11 s late", 10.6f, false}}) {
        SCOPED_TRACE(c.name);
        Table t;
        ASSERT_NE(t.lobby, nullptr);
        // An open panel serves as a second sign: the show's start closes it, and a dropped show
        // leaves it open.
        t.lobby->OpenPanel(t.lobby->m_RoomPanel);
        // Set before the announcement is fed, so that the announcement's own fade has to wait
        // behind this one.
        if (c.before > 0)
            AutoFadeManager::instance()->SetFade(c.before, 0.1f, engine::Color{0, 0, 0, 1}, [] {});
        const PlayStatusType before = t.lobby->m_eStatus;
        t.Feed(kLottoAnnounce);
        // Covers the earlier fade (before + 0.1), the 0.5 s to the announcement's own middle and
        // 0.1 s to spare. For 2.0 that is 2.7 s; for 10.6 it is 11.3 s, with the middle at 11.2 s,
        // past the ten-second limit.
        t.env.tw.RunFor(c.before + 0.1 + 0.5 + 0.1);
        EXPECT_EQ(t.lobby->m_eStatus, c.shows ? PlayStatusType::S_Lotto : before);
        EXPECT_EQ(t.lobby->m_RoomPanel.IsOpen(), !c.shows);
    }
}

// The show panel covers the buttons while it runs; the handlers themselves keep their rules.
TEST_F(Buttons, AGuardedButtonIsRefusedFromTheShowStartOnWhileTheDiceHistoryStillWorks) {
    ASSERT_TRUE(Seat());
    Feed(kLottoAnnounce);
    env.tw.RunFor(0.6);
    ASSERT_EQ(lobby->m_eStatus, PlayStatusType::S_Lotto);
    // The handlers are called directly, since a click at these places would land on the show
    // panel.
    lobby->OnClickRoomPanel();
    lobby->OnClickMore();
    lobby->OnClickDiceLog();
    env.tw.Frames(1);
    EXPECT_FALSE(lobby->m_RoomPanel.IsOpen());
    EXPECT_FALSE(lobby->m_MorePanel.IsOpen());
    // Opposite in meaning to the two checks above: the history is shown at the start and the
    // button hides it, so inactive means the handler did its work.
    EXPECT_FALSE(lobby->m_DiceLog.objLog->activeSelf());
}

TEST_F(Buttons, TheLottoEndReportedTwiceClearsTheTicketsAndFadesOnce) {
    ASSERT_NE(lobby, nullptr);
    DataManager& data = *DataManager::instance();
    Feed(kLottoAnnounce);
    // The announcement's fade must be over by now. Were it still running, the end's fade would
    // queue behind it and waiting() below would not be 0.
    env.tw.RunFor(1.2);
    ASSERT_EQ(lobby->m_eStatus, PlayStatusType::S_Lotto);
    data.nLottosList.resize(3);
    data.LOTTO_INFO.nTotalPrize = 2500;

    lobby->OnLottoFinished();
    EXPECT_TRUE(data.nLottosList.empty());
    EXPECT_TRUE(AutoFadeManager::instance()->m_Fading());
    // The hard stop reports the same end: nothing more happens.
    data.nLottosList.resize(2);
    // The list was refilled with two tickets so that a second clearing would be noticed; an empty
    // list would look the same either way.
    lobby->OnLottoFinished();
    EXPECT_EQ(data.nLottosList.size(), 2u);
    EXPECT_EQ(AutoFadeManager::instance()->waiting(), 0u);
    env.tw.RunFor(1.2);
    EXPECT_FALSE(AutoFadeManager::instance()->m_Fading());
    // The phase waits for the next bet start.
    EXPECT_EQ(lobby->m_eStatus, PlayStatusType::S_Lotto);

    // The next lotto show's end is handled again.
    Feed(kLottoAnnounce);
    env.tw.RunFor(1.2);
    // The two tickets put back above are still there to be cleared, which shows that a new show
    // lets its end be handled again.
    lobby->OnLottoFinished();
    EXPECT_TRUE(data.nLottosList.empty());
}

TEST_F(Buttons, AnAnnouncementGivesACashPlayerTheAssetLineAtOnce) {
    ASSERT_NE(lobby, nullptr);
    DataManager::instance()->pAsset.nChip = 12345;
    DataManager::instance()->pAsset.nMine = 20;
    Feed(kLottoAnnounce);
    // Read without running the clock, so the line must come with the announcement itself and not
    // at the middle of its fade.
    const auto& lines = lobby->m_ChatWindow->tlAll->lines();
    ASSERT_FALSE(lines.empty());
    // The search starts at the bracket, so whatever stands before it in the line is not checked.
    // 12345 must appear grouped, as 12,345.
    EXPECT_NE(lines.back().find("] My Asset : 12,345 Chip, 20 Mine"), std::string::npos) << lines.back();
}

// --- lucky bag ---

TEST(LuckyBag, TheBagClosesSevenSecondsAfterItOpenedUnlessThePlayerLeftTheTableMeanwhile) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left the table" : "stayed");
        Table t;
        ASSERT_NE(t.lobby, nullptr);
        t.Feed(R"({"Cmd":"BroadLuckyAnnounce","Data":{"nRound":7,"nPrizeMine":300}})");
        EXPECT_TRUE(t.lobby->m_LuckyBag.IsOpen());
        // Raising the room sequence stands for a table change: the closing that was scheduled
        // under the old number must then do nothing.
        if (left) ++t.lobby->m_nRoomSeq;
        // 6.9 s and then 0.2 s more put one check on each side of the seven seconds.
        t.env.tw.RunFor(6.9);
        EXPECT_TRUE(t.lobby->m_LuckyBag.IsOpen());
        t.env.tw.RunFor(0.2);
        // For the player who left, the bag is expected to be still open, as the void timer no
        // longer closes it.
        EXPECT_EQ(t.lobby->m_LuckyBag.IsOpen(), left);
    }
}

TEST_F(Buttons, TheBagsResultClosesItAndOnlyACashPlayerWithAStakeHereMayTakePart) {
    ASSERT_TRUE(Seat());
    Feed(R"({"Cmd":"BroadLuckyAnnounce","Data":{"nRound":7,"nPrizeMine":300}})");
    Feed(R"({"Cmd":"BroadLuckyResult","Data":{"pUsers":[{"nRank":1,"szName":"Kim","nPrizeMine":300}]}})");
    // No time has passed since the bag opened, so the result closed it and not the seven-second
    // timer.
    EXPECT_FALSE(lobby->m_LuckyBag.IsOpen());

    EXPECT_FALSE(lobby->IsValidLuckyUser());
    // The stake is all that changes between the two checks around it, and the guest flag all that
    // changes after them, so each condition is tested by itself.
    lobby->FindBlock(23)->SetMyBet(10);
    EXPECT_TRUE(lobby->IsValidLuckyUser());
    DataManager::instance()->IS_GUEST = true;
    EXPECT_FALSE(lobby->IsValidLuckyUser());
}

} // namespace
