/*
 * Checks the table list from the server's answer down to the single road-map cell. The panel tests
 * put rows into the fixture's roomAnswer first and then open the panel, which asks for RoomInfo
 * and lays the rows out on cards; a chart is read back from the active cells of a card's pool.
 * Cards and cells are reused between answers, so the tests look for state left by an earlier
 * answer as much as for the right content. Moves are judged by the current room id and by the
 * messages sent after the tap. The cell test needs no panel and works on one instantiated dot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CommonManager.h"
#include "foundation/MsgBox.h"
#include "foundation/ServerList.h"
#include "platform/res/Resources.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "table/RoadMap.h"
#include "table/RoomDot.h"
#include "table/RoomSlot.h"
#include "tests/support/WidgetCentre.h"
#include "tests/table/ChatFixture.h"

namespace {

using chat_testing::ChatTable;
using chat_testing::RoomInfoAnswer;
using chat_testing::RoomRow;

// The cast result is dereferenced at once, so the lobby's room panel must be set and be a
// RoomPanel before this is called; the tests check that the fixture is seated first.
RoomPanel& PanelOf(ChatTable& t) {
    return *dynamic_cast<RoomPanel*>(t.lobby->m_RoomPanel.Get());
}

// The codes a card shows, in display order (column, row), read back from its cells.
std::vector<std::string> Numbers(const RoomSlot& card) {
    // Pooled cells that are switched off are skipped, because the pool keeps its full size
    // whatever the chart holds. An active cell with a blank label still counts and comes back as
    // an empty string.
    std::vector<std::string> out;
    for (engine::GameObject* cell : card.pool()->GetItemEnumerator())
        if (cell->activeSelf()) out.push_back(cell->GetComponent<RoomDot>()->labelNumber->text());
    return out;
}

TEST(RoomPanel, TheAnswerFillsOneCardPerTableWithTheChartOfTheToggle) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    ASSERT_TRUE(t.lobby->m_RoomPanel.IsSet());
    // The rows cover a drawable pair of charts, a full table with an empty first chart, and an
    // empty table whose first chart has a foreign character. The first text is the triple chart,
    // shown at the start; the second is the sum chart.
    t.roomAnswer = RoomInfoAnswer(
        {{"T1", 3, 10, "1,22,333", "4a,B"}, {"T2", 10, 10, "", "9"}, {"T3", 0, 10, "1,2x", ""}});
    t.lobby->OpenPanel(t.lobby->m_RoomPanel);
    t.env.tw.Frames(1);
    RoomPanel& panel = PanelOf(t);
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.m_bReady);
    ASSERT_EQ(t.Sent("RoomInfo").size(), 1u);
    EXPECT_TRUE(t.Sent("RoomInfo")[0].data.value("bTriple", false));
    EXPECT_TRUE(t.Sent("RoomInfo")[0].data.value("bSum", false));
    ASSERT_EQ(t.env.data().m_pRoomList.size(), 3u);
    ASSERT_EQ(panel.cards().size(), 3u);

    const RoomSlot& first = *panel.cards()[0].Get();
    const RoomSlot& full = *panel.cards()[1].Get();
    EXPECT_EQ(first.labelRoomNo->text(), "1");
    EXPECT_TRUE(first.objCurrent->activeSelf());
    EXPECT_FALSE(full.objCurrent->activeSelf());
    // The slider holds the share of seats taken: 3 of 10 gives 0.3.
    EXPECT_FLOAT_EQ(first.sliderUser->value(), 0.3f);
    EXPECT_FALSE(first.objFull->activeSelf());
    EXPECT_TRUE(full.objFull->activeSelf());
    EXPECT_FALSE(first.labelAdminUser->gameObject().activeSelf());
    // "1,22,333" is three runs of one, two and three cells, read column by column, which gives 1,
    // then 2 2, then 3 3 3.
    EXPECT_EQ(Numbers(first), (std::vector<std::string>{"1", "2", "2", "3", "3", "3"}));
    EXPECT_EQ(full.DotsShown(), 0);
    EXPECT_EQ(panel.cards()[2]->DotsShown(), 0) << "a chart with a foreign character draws nothing";

    // The sum chart, then back: the same cards and cells, no new objects.
    auto* sum = t.env.Widget<engine::ui::Toggle>("UI Root/Table/RoomPanel/Window/Sum_1");
    auto* triple = t.env.Widget<engine::ui::Toggle>("UI Root/Table/RoomPanel/Window/Triple_0");
    ASSERT_TRUE(sum && triple);
    sum->Set(true);
    // "4a,B" decodes to the codes 114, 11011 and 20112. The label is the last digit of each, so
    // the card reads 4, 1, 2, and the three cells the longer triple chart used beyond these must
    // be off.
    EXPECT_EQ(Numbers(first), (std::vector<std::string>{"4", "1", "2"}));
    EXPECT_EQ(full.DotsShown(), 1);
    // Opening again while the sum chart is chosen refills the cards from the same three rows, so a
    // refill that added cards or cells instead of reusing them would show in the counts below.
    t.lobby->m_RoomPanel->Open();
    triple->Set(true);
    EXPECT_EQ(panel.cards().size(), 3u);
    for (const auto& card : panel.cards())
        EXPECT_EQ(card->pool()->GetItemEnumerator().size(), static_cast<std::size_t>(RoomSlot::kPoolDots));

    // A shorter list hides the cards it no longer has.
    t.roomAnswer = RoomInfoAnswer({{"T1", 1, 10, "", ""}});
    t.lobby->m_RoomPanel->Open();
    EXPECT_TRUE(panel.cards()[0]->gameObject().activeSelf());
    EXPECT_FALSE(panel.cards()[1]->gameObject().activeSelf());
}

// A card with its road-map cells is heavy: a list of any length builds at most the cap of cards,
// and a cut is logged.
TEST(RoomPanel, AListOfAnyLengthBuildsAtMostTheCapOfCards) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    RoomPanel& panel = PanelOf(t);
    constexpr std::size_t kCap = ServerList::kMaxRows;
    // The sizes step up to the cap, one past it and far past it. The final 2 comes after a full
    // grid, so it also proves that the surplus cards are switched off again.
    for (const std::size_t tables : {std::size_t{3}, kCap, kCap + 1, std::size_t{100'000}, std::size_t{2}}) {
        SCOPED_TRACE(tables);
        // The log is emptied for each size; otherwise the cut logged for a long list would still
        // be found when the list of two is checked.
        t.env.log.Clear();
        t.roomAnswer = RoomInfoAnswer(std::vector<RoomRow>(tables, RoomRow{"T", 1, 10, "1,2", ""}));
        t.lobby->m_RoomPanel->Open();
        // The cap applies to the cards alone: the stored room list keeps every row of the answer.
        ASSERT_EQ(t.env.data().m_pRoomList.size(), tables);
        EXPECT_LE(panel.cards().size(), kCap);
        std::size_t active = 0;
        for (const auto& card : panel.cards())
            active += card && card->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(active, std::min(tables, kCap));
        EXPECT_EQ(t.env.log.Contains("the first 100 are shown"), tables > kCap);
    }
}

// The cases show how a code is read. The last digit is the label; a tens digit of 1 gives side
// borders, 2 a left and top corner, 3 top and bottom. 100 adds the bottom border. 1000 closes the
// run: at the top when it goes down (1013), at the right when it goes sideways (1033). 10000 makes
// the background blue and 20000 shows the double mark. So 20112 is a 2 with the double mark and
// borders L, R and B.
TEST(RoomDot, ACellShowsItsCodeByChartAndFilter) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    engine::GameObject* object = engine::Resources::Instance().Instantiate("RoomDot");
    ASSERT_NE(object, nullptr);
    RoomDot& dot = *object->GetComponent<RoomDot>();
    // The template colours are taken before the first InitSet, which repaints the dot. The
    // filtered case expects the template background back after other cases have coloured it.
    const engine::Color templateBg = dot.sprBg->color;
    const engine::Color templateNumber = dot.labelNumber->color;
    struct Case {
        int chart, code, filter;
        std::string number;
        bool bg;
        engine::Color bgColour;
        bool dbl;
        std::string borders; // of "LRTB"
    } cases[] = {
        {0, 1111, 0, "1", true, RoomDot::kBlackBg, false, "LRTB"}, // a closed run of one
        {0, 112, 0, "2", true, RoomDot::kBlackBg, false, "LRB"},
        {0, 13, 0, "3", true, RoomDot::kBlackBg, false, "LR"},
        {0, 1013, 0, "3", true, RoomDot::kBlackBg, false, "LRT"},
        {0, 33, 0, "3", true, RoomDot::kBlackBg, false, "TB"},
        {0, 1033, 0, "3", true, RoomDot::kBlackBg, false, "RTB"},
        {0, 21, 0, "1", true, RoomDot::kBlackBg, false, "LT"},
        {0, 100, 0, "", false, RoomDot::kBlackBg, false, "B"}, // an empty run
        {0, 11011, 0, "1", true, RoomDot::kBlueBg, false, "LRT"},
        {0, 20112, 0, "2", true, RoomDot::kBlackBg, true, "LRB"},
        {0, 20112, 3, "", true, templateBg, false, "LRB"}, // held back by the filter
        {0, 113, 3, "3", true, RoomDot::kBlackBg, false, "LRB"},
        {1, 114, 3, "4", true, RoomDot::kBlackBg, false, "LRB"}, // the sum chart is never filtered
        {1, 10017, 0, "7", true, RoomDot::kBlueBg, false, "LR"},
    };
    // One dot serves all the cases, so what a case leaves on must be undone by the next: 20112
    // shows the double mark, and the same code under filter 3 must hide it.
    for (const Case& c : cases) {
        t.env.data().ADMIN_TRIPLE_NO = c.filter;
        dot.InitSet(c.chart, c.code);
        const std::string what =
            std::to_string(c.chart) + "/" + std::to_string(c.code) + "/" + std::to_string(c.filter);
        EXPECT_EQ(dot.labelNumber->text(), c.number) << what;
        EXPECT_EQ(dot.sprBg->gameObject().activeSelf(), c.bg) << what;
        EXPECT_EQ(dot.sprBg->color, c.bgColour) << what;
        EXPECT_EQ(dot.objDouble->activeSelf(), c.dbl) << what;
        // The letters are appended in the order L, R, T, B, and the expected strings in the table
        // must keep that order to match.
        std::string borders;
        if (dot.objLeft->activeSelf()) borders += 'L';
        if (dot.objRight->activeSelf()) borders += 'R';
        if (dot.objTop->activeSelf()) borders += 'T';
        if (dot.objBottom->activeSelf()) borders += 'B';
        EXPECT_EQ(borders, c.borders) << what;
        // In the sum chart the number's colour depends on the last digit: 114 ends in 4 and takes
        // SUM_4_COLOR, 10017 ends in 7 and takes SUM_17_COLOR. The triple chart keeps the
        // template's colour.
        const engine::Color number =
            c.chart == 1 ? (c.code % 10 == 4 ? RoomDot::SUM_4_COLOR : RoomDot::SUM_17_COLOR) : templateNumber;
        EXPECT_EQ(dot.labelNumber->color, number) << what;
    }
}

TEST(RoomPanel, MovingToAnotherTable) {
    struct Case {
        const char* what;
        int target;
        double myBet;
        bool answerOk; // the answer to "Do you really want to move?", when it is asked
        bool moves;
    } cases[] = {
        {"a free table, nothing bet", 1, 0, false, true},
        {"the player's own table", 0, 0, false, false},
        {"a full table", 2, 0, false, false},
        {"with chips on the table, confirmed", 1, 5, true, true},
        {"with chips on the table, cancelled", 1, 5, false, false},
    };
    // A new fixture is built per case, since a successful move changes the room the next case
    // would start from.
    for (const Case& c : cases) {
        ChatTable t;
        ASSERT_TRUE(t.seated);
        t.roomAnswer = RoomInfoAnswer({{"T1", 1, 10, "", ""}, {"T2", 2, 10, "", ""}, {"T3", 10, 10, "", ""}});
        t.lobby->m_RoomPanel->Open();
        RoomPanel& panel = PanelOf(t);
        ASSERT_EQ(panel.cards().size(), 3u) << c.what;
        t.Clear();
        t.env.data().MY_BET_CHIP = c.myBet;
        panel.cards()[static_cast<std::size_t>(c.target)]->OnClickChangeRoom();
        MsgBox* box = MsgBox::Layer();
        // An open message box is not enough to count as asked; its text must be the move question,
        // so a different notice is not mistaken for it.
        const bool asked = box->IsActiveMsg() && box->m_Box.labelMsgText->text() == RoomSlot::kMoveQuestion;
        EXPECT_EQ(asked, c.myBet > 0 && c.target == 1) << c.what;
        if (asked) c.answerOk ? box->OnClickOk() : box->OnClickCancel();
        t.env.tw.RunFor(1.5);
        EXPECT_EQ(t.env.global().ROOM_ID, c.moves ? c.target : 0) << c.what;
        EXPECT_EQ(t.Sent("GotoRoom").size(), c.moves ? 1u : 0u) << c.what;
        if (c.moves) {
            EXPECT_EQ(t.Sent("LeaveRoom").size(), 1u) << c.what;
            EXPECT_FALSE(panel.IsOpen()) << "entering the table closes the list";
        }
    }
}

// The cards are kept from answer to answer: a shorter list hides the cards it has no table for, a
// longer one makes cards only past those it holds, and a card shown again moves to the table it
// shows now, once, when its move button is tapped.
TEST(RoomPanel, CardsAreKeptFromAnswerToAnswerAndMoveToTheTableTheyShowNow) {
    ChatTable t;
    ASSERT_TRUE(t.seated);
    RoomPanel& panel = PanelOf(t);
    const struct {
        std::size_t tables;
        std::size_t held; // the cards the grid holds after the answer
    } answers[] = {{3, 3}, {1, 3}, {5, 5}};
    std::vector<engine::InstanceId> made; // the card objects, in the order they were made
    for (const auto& a : answers) {
        SCOPED_TRACE(a.tables);
        std::vector<RoomRow> rows;
        // The names carry the size of the answer, so the second card goes from T3_2 to T5_2 and a
        // card still showing an older answer fails the name check.
        for (std::size_t i = 0; i < a.tables; ++i)
            rows.push_back({fmt::format("T{}_{}", a.tables, i + 1), 1, 10, "1,2", ""});
        t.roomAnswer = RoomInfoAnswer(rows);
        t.lobby->m_RoomPanel->Open();
        const std::vector<engine::GameObject*> cards = panel.gridRooms->gameObject().children();
        ASSERT_EQ(cards.size(), a.held);
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // A position seen for the first time records its id and passes the next check
            // trivially; a known position is compared with the id recorded then. With answers of
            // 3, 1 and 5 tables, the last one may add cards 3 and 4 but must keep 0 to 2.
            if (i == made.size()) made.push_back(cards[i]->GetInstanceID());
            EXPECT_EQ(cards[i]->GetInstanceID(), made[i]) << "card " << i << " was made again";
            EXPECT_EQ(cards[i]->activeSelf(), i < a.tables) << "card " << i;
            // Hidden cards are checked for being off and nothing more, as there is no row to
            // compare them with.
            if (i >= a.tables) continue;
            const RoomSlot& card = *cards[i]->GetComponent<RoomSlot>();
            EXPECT_EQ(cards[i]->name(), rows[i].szName);
            EXPECT_EQ(card.labelRoomNo->text(), std::to_string(i + 1));
            EXPECT_EQ(card.m_nRoomId, static_cast<int>(i));
        }
    }

    // The second card, hidden by the answer of one table and shown again: one tap, one move.
    t.Clear();
    engine::GameObject* move = panel.cards()[1]->gameObject().Find("Move");
    // The tap goes through the UI system rather than straight to the card's method, so a button
    // wired again when its card was reused would send its messages twice.
    engine::ui::UISystem::Of(t.env.tw.world).InjectClick(testing_support::WidgetCentre(move, "Move"));
    t.env.tw.RunFor(1.5);
    EXPECT_EQ(t.env.global().ROOM_ID, 1);
    EXPECT_EQ(t.Sent("LeaveRoom").size(), 1u);
    EXPECT_EQ(t.Sent("GotoRoom").size(), 1u);
}

} // namespace
