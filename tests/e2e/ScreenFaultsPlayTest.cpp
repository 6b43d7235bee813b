// What a player sees at the program's own table, in the cases a player found wrong: the dealer
// through a show and after it, the ranker show's rows, a losing stack after the sweep, the back key
// over the chat's picker and shout board, and the emulator's panel at a table reached from the
// login scene. Each asserts on what is drawn where (the screen check's share seen of a widget,
// the laid-out rectangles, the widget a tap reaches), not on the state behind it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emulator/ServerManager.h"
#include "foundation/CommonManager.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenCheck.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widget.h"
#include "table/Block.h"
#include "table/ChatWindow.h"
#include "table/Dealer.h"
#include "table/DealerControl.h"
#include "table/LobbyManager.h"
#include "table/RankShower_List.h"
#include "table/Ranker_Slot.h"
#include "table/ShowPanel.h"
#include "tests/e2e/TableSession.h"
#include "tests/support/ProgramSession.h"

namespace e2e {
namespace {

struct Box {
    glm::vec2 lo{0.0f}, hi{0.0f};
    bool Overlaps(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
    // Inside the 1080 x 1920 canvas, which the window shows whole.
    bool OnScreen() const { return lo.x >= -540 && hi.x <= 540 && lo.y >= -960 && hi.y <= 960; }
};

Box BoxOf(const engine::ui::Widget& widget) {
    glm::vec2 c[4];
    widget.CanvasCorners(c);
    Box b{c[0], c[0]};
    for (const glm::vec2& p : c) {
        b.lo = glm::min(b.lo, p);
        b.hi = glm::max(b.hi, p);
    }
    return b;
}

Box BoxOf(const engine::GameObject* object) {
    const auto* widget = object ? object->GetComponent<engine::ui::Widget>() : nullptr;
    EXPECT_NE(widget, nullptr);
    return widget ? BoxOf(*widget) : Box{};
}

// The share of an object's widget a player sees in the frame drawn now.
float SeenNow(engine::World& world, const engine::GameObject& object) {
    return engine::ui::ScreenCheck::Capture(*engine::ui::UISystem::Find(world)).Seen(object);
}

// The working dealer's figure, as drawn (its own head and hair cover part of it).
const engine::GameObject* DealerFigure() {
    DealerControl* control = DealerControl::Find();
    Dealer* dealer = control ? control->m_Dealer() : nullptr;
    return dealer && dealer->Body() ? dealer->Body()->Find("Pose") : nullptr;
}

TEST(ScreenFaultsPlay, TheDealerStaysInViewThroughTheShowsAndIsBackBehindTheTrayAfterThem) {
    TableSession s(1);
    ASSERT_TRUE(
        s.RunUntil([&] { return DealerFigure() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
    const Box home = BoxOf(DealerFigure());
    ASSERT_TRUE(home.OnScreen());
    ShowPanel* show = ShowPanel::Find();
    ASSERT_NE(show, nullptr);
    const engine::GameObject* dim = show->gameObject().Find("Panel/Dim");
    ASSERT_NE(dim, nullptr);

    ASSERT_TRUE(s.RunUntil([&] { return show->IsLottoShown(); }, 30));
    s.Frames(30);
    ASSERT_TRUE(DealerFigure()->activeInHierarchy());
    EXPECT_GT(SeenNow(s.world(), *DealerFigure()), 0.5f) << "the dealer is hidden during the show";
    EXPECT_FALSE(BoxOf(DealerFigure()).Overlaps(BoxOf(dim))) << "the dealer stands under the show's dim";

    // 60 s into the start the lotto show is over: the dealer is at its place behind the tray.
    s.RunUntil([&] { return s.Now() >= 60; }, 60);
    ASSERT_FALSE(show->IsOpen());
    ASSERT_NE(DealerFigure(), nullptr);
    EXPECT_TRUE(DealerFigure()->activeInHierarchy());
    EXPECT_GT(SeenNow(s.world(), *DealerFigure()), 0.5f) << "the dealer is gone after the show";
    const Box after = BoxOf(DealerFigure());
    EXPECT_EQ(after.lo, home.lo);
    EXPECT_EQ(after.hi, home.hi);
}

TEST(ScreenFaultsPlay, TheRankerShowsRowsAreSeenAndClearOfTheWinMark) {
    TableSession s(23);
    ASSERT_TRUE(s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus != PlayStatusType::T_Ready; }, 30));
    ShowPanel* show = ShowPanel::Find();
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(s.RunUntil([&] { return show->IsRankingShown(); }, 240));
    s.Frames(2);
    const engine::GameObject* mark = show->objMyWin.Get();
    ASSERT_NE(mark, nullptr);
    // The win mark, where this show places it, whether or not the player won.
    const Box burst = BoxOf(mark);
    const auto check = engine::ui::ScreenCheck::Capture(*engine::ui::UISystem::Find(s.world()));
    int rows = 0;
    for (const auto& list : show->m_Ranking.ranklist) {
        ASSERT_TRUE(list);
        for (Ranker_Slot* slot : list->grid->gameObject().GetComponentsInChildren<Ranker_Slot>()) {
            for (auto* label : slot->gameObject().GetComponentsInChildren<engine::ui::Label>()) {
                if (label->text().empty()) continue;
                ++rows;
                EXPECT_GT(check.Seen(*label), 0.9f) << "\"" << label->text() << "\" is not seen";
                EXPECT_FALSE(BoxOf(*label).Overlaps(burst))
                    << "the win mark covers \"" << label->text() << "\"";
            }
        }
    }
    EXPECT_GE(rows, 10) << "five rows per list, each with its texts";
}

TEST(ScreenFaultsPlay, ALosingStackAndItsTotalAreGoneAfterTheSweepUntilTheNextRound) {
    TableSession s(5);
    ASSERT_TRUE(s.RunUntil(
        [&] {
            return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User &&
                   s.lobby()->DT_BET_DEADLINE - s.Now() > 5;
        },
        60));
    LobbyManager& lobby = *s.lobby();
    // Small and big: at most one of them wins.
    for (const char* path : {"Board/Blocks/Block_11/Plus", "Board/Blocks/Block_12/Plus"})
        s.Tap(s.CentreOf(path));
    ASSERT_TRUE(s.RunUntil(
        [&] { return lobby.m_mapBlock.at(11)->m_nBlockBet > 0 && lobby.m_mapBlock.at(12)->m_nBlockBet > 0; },
        3));
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus == PlayStatusType::S_Result; }, 20));
    Block* loser = nullptr;
    ASSERT_TRUE(s.RunUntil(
        [&] {
            for (int no : {11, 12})
                if (Block* b = lobby.m_mapBlock.at(no);
                    b->objAnswer && !b->objAnswer->activeSelf() && b->twPosChip->enabled())
                    loser = b;
            return loser != nullptr;
        },
        10))
        << "no sweep";
    s.Frames(120);
    ASSERT_EQ(lobby.m_eStatus, PlayStatusType::S_Result);
    // Its chips, the shadow under them and the table's total on it are drawn with no alpha left.
    float seen = 0;
    for (engine::GameObject* chip : loser->StackChips())
        if (chip->activeInHierarchy())
            seen = std::max(seen, chip->GetComponent<engine::ui::Sprite>()->alpha());
    if (!loser->labelBlockBet->text().empty()) seen = std::max(seen, loser->labelBlockBet->alpha());
    if (loser->sprShadow->gameObject().activeInHierarchy()) seen = std::max(seen, loser->sprShadow->alpha());
    EXPECT_EQ(seen, 0.0f) << "block " << loser->m_nBlockNo << " shows its swept stack";
}

TEST(ScreenFaultsPlay, TheBackKeyClosesTheEmoticonPickerAndTheShoutBoardBeforeItCountsToQuit) {
    TableSession s(7);
    ASSERT_TRUE(
        s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
    ChatWindow& chat = *s.lobby()->m_ChatWindow.Get();
    engine::ui::UISystem& ui = *engine::ui::UISystem::Find(s.world());
    auto back = [&] {
        ui.InjectKey(engine::ui::Key::Escape);
        s.Frames(2);
    };

    s.Tap(s.CentreOf("Bottom/Chat/EmoticonBtn"));
    ASSERT_TRUE(chat.objEmoticonPanel->activeSelf());
    back();
    EXPECT_FALSE(chat.objEmoticonPanel->activeSelf());

    s.Tap(s.CentreOf("Bottom/Chat/Tabs/Tab_Item"));
    s.Tap(s.CentreOf("Bottom/Chat/Pages/Item/Shout"));
    ASSERT_TRUE(chat.m_Shout.objBoard->activeSelf());
    ui.InjectText("hi all");
    s.Frame();
    back();
    EXPECT_FALSE(chat.m_Shout.objBoard->activeSelf());
    EXPECT_EQ(chat.m_Shout.InputShout_U->value(), "");
    EXPECT_EQ(s.log().Count(CommonManager::BACK_KEY_TOAST), 0);

    // With nothing open, the back key counts towards quitting as before.
    back();
    EXPECT_EQ(s.log().Count(CommonManager::BACK_KEY_TOAST), 1);
}

TEST(ScreenFaultsPlay, ATableReachedFromTheLoginSceneShowsNoEmulatorButtons) {
    testing_support::ProgramSessionOptions options;
    options.scene = "Login";
    options.emulator = true; // as the program starts without --no-emulator
    testing_support::ProgramSession s(options);
    s.Frame();
    s.Tap("Login/Buttons/Guest");
    ASSERT_TRUE(s.RunUntil(
        [&] {
            LobbyManager* lobby = LobbyManager::Find();
            return s.Scene() == "Lobby" && lobby && lobby->m_eStatus != PlayStatusType::T_Ready;
        },
        10));
    EXPECT_FALSE(Global::instance()->IS_EMUL_SERVER);
    engine::ui::UISystem& ui = *engine::ui::UISystem::Find(s.world());
    for (const char* path : {"Table/EmulServer/Panel/Connect", "Table/EmulServer/Panel/Fold"}) {
        const engine::GameObject* button = s.Object(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_FALSE(button->activeInHierarchy()) << path;
        const Box box = BoxOf(button);
        engine::ui::Widget* hit = ui.HitTest((box.lo + box.hi) * 0.5f);
        const bool reaches = hit && (&hit->gameObject() == button || hit->gameObject().parent() == button);
        EXPECT_FALSE(reaches) << path << " takes the tap";
    }
}

} // namespace
} // namespace e2e
