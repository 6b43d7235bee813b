// The lotto ticket window on the table: opened from the lotto corner, numbers picked by taps,
// tickets bought through the emulator or answered with recorded server texts, the payment unit,
// the auto-buy, the buyers and the history of past draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "foundation/ServerList.h"
#include "panels/lotto/LottoHistorySlot.h"
#include "panels/lotto/LottoPanel.h"
#include "tests/panels/PanelFixture.h"

namespace {

using Pick = LottoPanel::Pick;

// Each test builds its own world, loaded and seated before the first line of the test runs. The
// constructor uses EXPECT because gtest's ASSERT macros return from the enclosing function and do
// not compile in a constructor, so after a failed load the test still carries on with whatever was
// set up.
class LottoWorld : public panel_testing::PanelWorld {
public:
    LottoWorld() {
        EXPECT_NE(Load(), nullptr);
        EXPECT_TRUE(Seat());
        env.tw.Frames(2);
        panel = dynamic_cast<LottoPanel*>(lobby->m_LottoPanel.Get());
        EXPECT_NE(panel, nullptr) << "the lotto panel is in the controller's slot";
    }

    // The ASSERT in here leaves only this method, not the calling test; a window that failed to
    // open therefore shows up again in the checks that follow.
    void Open() {
        Click("Corners/Lotto/Hit");
        env.tw.Frames(1);
        ASSERT_TRUE(panel->IsOpen());
    }
    void Tap(const std::string& path) { Click("LottoPanel/Window/" + path); }
    void TapNumbers(std::initializer_list<int> numbers) {
        for (int n : numbers)
            Tap("Numbers/No_" + std::to_string(n));
    }
    // Looks at the whole parent chain, so a widget inside a hidden tab or window counts as not
    // shown. A path that finds no object gives false as well, so a check for "not shown" says more
    // when the same path is also seen shown somewhere.
    bool Shown(const std::string& path) const {
        const engine::GameObject* o = Object("LottoPanel/Window/" + path);
        return o && o->activeInHierarchy();
    }
    // The marker text keeps a missing object or label apart from a label that is there but empty.
    std::string Text(const std::string& path) const {
        const engine::GameObject* o = Object("LottoPanel/Window/" + path);
        const auto* label = o ? o->GetComponent<engine::ui::Label>() : nullptr;
        return label ? label->text() : "<no label>";
    }
    std::vector<std::string> Lines(const std::string& path) const {
        const engine::GameObject* o = Object("LottoPanel/Window/" + path);
        const auto* list = o ? o->GetComponent<engine::ui::TextList>() : nullptr;
        return list ? std::vector<std::string>(list->lines().begin(), list->lines().end())
                    : std::vector<std::string>{};
    }
    // Returns an empty string unless the bar is on screen at this moment, so a test has to read a
    // message before it goes away.
    std::string StatusBar() const {
        MsgBox* box = MsgBox::Find();
        engine::GameObject* bar = box ? box->objTab[MsgBox::TAB_BAR].Get() : nullptr;
        if (!bar || !bar->activeInHierarchy() || !box->m_Bar.labelText) return "";
        return box->m_Bar.labelText->text();
    }
    // From now on requests are recorded but not answered, so answers come only from Feed.
    void Unanswered() {
        // This replaces the emulator's handler, and the new one must go on filling the sent list,
        // because Sent and LastSent read it. Call it after Open or any other step that still needs
        // the emulator's answers.
        link->m_Parser.SetEmulator(
            [this](const std::string& text) { sent.push_back(engine::ParseJson<wire::Json>(text)); });
    }
    DataManager& data() { return *DataManager::instance(); }
    // The balances are written straight into the shared data, so UpdateAsset has to follow for the
    // panel to see them. Each UpdateAsset also marks the payment unit anew, which the payment unit
    // test counts on.
    void Assets(int chips, int mine) {
        data().pAsset.nChip = chips;
        data().pAsset.nMine = mine;
        lobby->UpdateAsset();
    }
    // The emulator's cycle stops (no draws or shows close the window); its answers go on.
    void HoldTheCycle() { env.server->SetEnabled(false); }

    LottoPanel* panel = nullptr;
};

// Drops the order so picks can be compared as combinations. A repeated number collapses and leaves
// fewer than four entries, so such a pick cannot equal a set of four.
std::set<int> AsSet(const Pick& pick) {
    return {pick.begin(), pick.end()};
}

TEST(LottoPrice, UniqueModeFactorInSinglePrecisionRoundedHalfToEven) {
    struct Case {
        bool unique;
        std::size_t held;
        int base;
        std::int64_t price;
    };
    // Without unique mode the tickets held do not matter. With it, base 100 shows the factor: 2
    // with 0 or 450 held, 2.1 with 500, 3.1 with 1000. Bases 15 and 25 show the rounding: 3.1 x 15
    // is 46.5 and goes down to 46, while 3.1 x 25 is 77.5 and goes up to 78, both to the even
    // neighbour. Rounding halves up would give 47 for the first.
    for (const Case& c :
         {Case{false, 1000, 100, 100}, Case{true, 0, 100, 200}, Case{true, 450, 100, 200},
          Case{true, 500, 100, 210}, Case{true, 1000, 100, 310}, Case{true, 1000, 15, 46},
          Case{true, 1000, 25, 78}, Case{true, 500, 25, 52},
          // Past what 32 bits hold: the price is kept whole, not wrapped.
          Case{true, 0, 2'000'000'000, 4'000'000'000}, Case{true, 0, -2'000'000'000, -4'000'000'000}})
        EXPECT_EQ(LottoPanel::Price(LottoPanel::PriceFactor(c.unique, c.held), c.base), c.price)
            << "unique " << c.unique << ", held " << c.held << ", base " << c.base;
}

TEST(LottoTicket, TextIsFourDistinctNumbersAscendingOrNothing) {
    EXPECT_EQ(LottoPanel::TicketText({9, 2, 14, 5}), "2,5,9,14");
    // One bad ticket for each rule: too few numbers, too many, a repeated one, one below 1 and one
    // above 14.
    for (const std::vector<int>& bad :
         std::vector<std::vector<int>>{{1, 2, 3}, {1, 2, 3, 4, 5}, {1, 2, 2, 4}, {0, 2, 3, 4}, {1, 2, 3, 15}})
        EXPECT_EQ(LottoPanel::TicketText(bad), "") << bad.size() << " numbers from " << bad.front();
}

TEST(LottoPick, UniquePickAvoidsHeldSetsInAnyOrderAndReportsWhenNoneIsLeft) {
    LottoWorld w;
    // Every combination but {3, 7, 8, 12} is held, some in another order than ascending.
    std::vector<Pick> held;
    for (int a = 1; a <= 14; ++a)
        for (int b = a + 1; b <= 14; ++b)
            for (int c = b + 1; c <= 14; ++c)
                for (int d = c + 1; d <= 14; ++d)
                    if (Pick{a, b, c, d} != Pick{3, 7, 8, 12})
                        held.push_back(a % 2 ? Pick{d, c, b, a} : Pick{a, b, c, d});
    // Four numbers out of 14 make 1001 combinations, so leaving one out must give 1000. The check
    // guards the loops above: with a second combination free, the pick below would no longer have
    // a single right answer.
    ASSERT_EQ(held.size(), 1000u);
    // The pick is random, so it is asked for several times; one lucky result could hide a held set
    // that was not recognised. AsSet is needed because the order of the returned numbers is not
    // promised.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(AsSet(LottoPanel::GetUniqueNumbers(held)), (std::set<int>{3, 7, 8, 12}));

    held.push_back({12, 8, 7, 3});
    // Four zeros mean that no combination is left. Zero lies outside 1 to 14, so this result
    // cannot be mistaken for a ticket, and TicketText turns it into an empty string.
    EXPECT_EQ(LottoPanel::GetUniqueNumbers(held), (Pick{0, 0, 0, 0}));

    // With every combination held, a unique random buy says so and sends nothing.
    w.data().nLottosList = held;
    w.Open();
    w.Tap("Unique");
    w.Tap("RandomBuy");
    EXPECT_EQ(w.StatusBar(), LottoPanel::kNoUnique);
    EXPECT_EQ(w.Sent("LottoBuy"), 0);
}

// A server price that doubles past 32 bits in unique-number mode is never sent as a wrapped one.
TEST(LottoPanelBuy, APriceBeyondThirtyTwoBitsIsRefusedAndNothingIsSent) {
    LottoWorld w;
    w.Open();
    w.Unanswered();
    w.Feed(R"({"Cmd":"BroadLottoBuy","Data":{"nRound":3,"nPrize":9000,"nPriceChip":2000000000,)"
           R"("nPriceMine":2000000000,"nSellPaper":1,"nBuyUser":1,"nSumChipMine":1}})");
    // Unique mode doubles the price of 2,000,000,000, which still fits in 32 bits, to
    // 4,000,000,000, which does not. Wrapped to a signed 32-bit value it would be -294,967,296, a
    // price any balance could pay.
    w.Tap("Unique");
    EXPECT_EQ(w.panel->m_nPriceChip, 4'000'000'000);
    EXPECT_EQ(w.Text("Unit_2/Price"), "4000000000");
    // Both balances are as large as an int can be, so the refusal below can come only from the
    // price and not from a poor player.
    w.Assets(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    w.TapNumbers({1, 2, 3, 4});
    w.Tap("Buy");
    EXPECT_EQ(w.StatusBar(), LottoPanel::kNotEnough);
    EXPECT_EQ(w.Sent("LottoBuy"), 0);
}

TEST(LottoPanelBuy, PickedNumbersAreBoughtThroughTheEmulatorAndShowOnTheTable) {
    LottoWorld w;
    w.Open();
    EXPECT_FALSE(w.Shown("Buy"));
    w.TapNumbers({9, 2, 14, 5});
    EXPECT_TRUE(w.Shown("Buy"));
    w.TapNumbers({1});
    EXPECT_FALSE(w.Shown("Buy")) << "a fifth number hides the buy button";
    w.TapNumbers({1});
    EXPECT_TRUE(w.Shown("Buy")) << "back to four";
    // The list keeps the order of the taps, and taking the fifth number out leaves the other four
    // where they were. Sorting happens only when the ticket text is made, as the "2,5,9,14" below
    // shows.
    EXPECT_EQ(w.panel->m_SelNumberList, (std::vector<int>{9, 2, 14, 5}));

    // The emulator's player has 20 Mine against a price of 30, so chips pay.
    EXPECT_FALSE(w.Shown("Unit_1/Mark"));
    EXPECT_TRUE(w.Shown("Unit_2/Mark"));
    const int chips = w.data().pAsset.nChip;
    w.Tap("Buy");
    ASSERT_EQ(w.Sent("LottoBuy"), 1);
    const wire::Json& data = w.LastSent("LottoBuy")->at("Data");
    EXPECT_EQ(data.at("szLottoNumber"), "2,5,9,14");
    EXPECT_EQ(data.at("bByChip"), true);
    // The price the player was shown goes along with the request, in the unit that bByChip names.
    EXPECT_EQ(data.at("nPrice"), w.panel->m_nPriceChip);

    ASSERT_EQ(w.data().nLottosList.size(), 1u);
    EXPECT_LT(w.data().pAsset.nChip, chips);
    EXPECT_EQ(w.Text("Tab_Tickets/Count"), "1 ea");
    // Each number is padded to two digits and followed by a space, the last one too, so the
    // trailing space belongs to the expected text.
    EXPECT_EQ(w.Lines("Papers/List/Content/Text"), (std::vector<std::string>{"- 02 05 09 14 "}));
    EXPECT_TRUE(w.Shown("BuyerBtn")) << "a ticket holder sees the buyers";
    const engine::GameObject* count = w.Object("Top/Right/Ticket/Count");
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->activeInHierarchy());
    EXPECT_EQ(count->GetComponent<engine::ui::Label>()->text(), "1");

    // Return buys the picked numbers again, Backspace clears them, Escape closes the window.
    auto key = [&w](engine::ui::Key k) {
        engine::ui::UISystem::Of(w.env.tw.world).InjectKey(k);
        w.env.tw.Frames(2);
    };
    key(engine::ui::Key::Return);
    // The purchase did not clear the picks, so the same four numbers can be bought a second time
    // without new taps.
    EXPECT_EQ(w.Sent("LottoBuy"), 2);
    key(engine::ui::Key::Backspace);
    EXPECT_TRUE(w.panel->m_SelNumberList.empty());
    EXPECT_FALSE(w.Shown("Buy"));
    key(engine::ui::Key::Return);
    EXPECT_EQ(w.Sent("LottoBuy"), 2) << "nothing picked, nothing bought";
    key(engine::ui::Key::Escape);
    EXPECT_FALSE(w.panel->IsOpen());
}

TEST(LottoPanelBuy, AGuestSeesNoBuyButtonsAndNoBalances) {
    LottoWorld w;
    w.data().IS_GUEST = true;
    w.Open();
    EXPECT_FALSE(w.Shown("RandomBuy"));
    w.TapNumbers({1, 2, 3, 4});
    EXPECT_FALSE(w.Shown("Buy"));
    // The button is hidden from a guest, so the handler is called directly. This checks that the
    // handler refuses by itself and does not lean on the button being out of reach, since the
    // Return key can also start a purchase.
    w.panel->OnClickBuy();
    EXPECT_EQ(w.StatusBar(), LottoPanel::kNotEnough);
    EXPECT_EQ(w.Sent("LottoBuy"), 0);
}

TEST(LottoPanelBuy, OnePurchaseInFlightAndARefusalOnlyRefreshes) {
    LottoWorld w;
    w.Open();
    w.Unanswered();
    w.TapNumbers({1, 2, 3, 4});
    w.Tap("Buy");
    w.Tap("Buy");
    w.Tap("RandomBuy");
    // Taps and random buys share one guard. If each had its own, the random buy here would go out
    // as a second request while the first was still open.
    EXPECT_EQ(w.Sent("LottoBuy"), 1) << "a double tap, or a random buy, while the first waits";

    // The refusal carries an error and no Data. It must add no ticket, yet it still has to free
    // the guard, which the next tap proves.
    w.Feed(R"({"Cmd":"LottoBuy","szError":"Insufficient Chip"})");
    EXPECT_TRUE(w.data().nLottosList.empty());
    EXPECT_EQ(w.Text("Tab_Tickets/Count"), "0 ea");
    w.Tap("Buy");
    EXPECT_EQ(w.Sent("LottoBuy"), 2) << "the answer, even a refusal, lets the next purchase go";

    // A purchase whose answer never comes holds until the guard's time-out.
    w.env.tw.RunFor(InFlightGuard::kDefaultTimeoutSeconds + 0.5);
    w.Tap("Buy");
    EXPECT_EQ(w.Sent("LottoBuy"), 3);

    // An answer to it lands as the server's ticket.
    w.Feed(R"({"Cmd":"LottoBuy","Data":{"szLottoNumber":"1,2,3,4","pAsset":{"nChip":500,"nMine":0}}})");
    ASSERT_EQ(w.data().nLottosList.size(), 1u);
    EXPECT_EQ(w.Text("Balance/Chip"), "500");
}

TEST(LottoPanelBuy, PaymentUnitFallsBackToMineAndNeitherUnitSaysNotEnough) {
    LottoWorld w;
    w.Open();
    // Mine can pay, chips cannot. The seat's marking chose chips (20 Mine against 30), so this
    // marking shows neither and the next one Mine.
    w.Assets(w.panel->m_nPriceChip - 1, w.panel->m_nPriceMine);
    // Chips are one short of the price and Mine is exactly enough. The unit chosen earlier was
    // chips, so this marking only drops that choice, and it takes a further UpdateAsset to settle
    // on Mine.
    EXPECT_FALSE(w.Shown("Unit_1/Mark"));
    w.lobby->UpdateAsset();
    EXPECT_TRUE(w.Shown("Unit_1/Mark"));
    w.Tap("Unit_2");
    EXPECT_FALSE(w.Shown("Unit_1/Mark")) << "Chip chosen but not affordable: no mark";
    EXPECT_FALSE(w.Shown("Unit_2/Mark"));
    w.lobby->UpdateAsset();
    EXPECT_TRUE(w.Shown("Unit_1/Mark")) << "the next marking selects Mine again";

    w.Assets(0, 0);
    w.TapNumbers({1, 2, 3, 4});
    w.Tap("Buy");
    EXPECT_EQ(w.StatusBar(), LottoPanel::kNotEnough);
    EXPECT_EQ(w.Sent("LottoBuy"), 0);
}

TEST(LottoPanelAutoBuy, BuysEvery30SecondsWhileOpenUntilTheTargetIsHeld) {
    LottoWorld w;
    w.HoldTheCycle();
    w.data().nLottosList = {{1, 2, 3, 4}};
    w.Open();
    // One ticket is held already and the target becomes 3, so two automatic purchases are due. The
    // target counts tickets held, not purchases still to make.
    for (int i = 0; i < 3; ++i)
        w.Tap("AutoBuy/Increase");
    EXPECT_EQ(w.lobby->m_nLottoRegularBuy, 3);
    EXPECT_EQ(w.Text("AutoBuy/Count"), "3");
    EXPECT_TRUE(w.Shown("AutoBuy/Mark"));

    // The times stay clear of the 30 second steps, so the frames spent on taps do not matter:
    // nothing by 29 s, one purchase by 31 s, the second by 62 s. The 40 s after that cover another
    // full step, in which a purchase past the target would show.
    w.env.tw.RunFor(29.0);
    EXPECT_EQ(w.Sent("LottoBuy"), 0);
    w.env.tw.RunFor(2.0);
    EXPECT_EQ(w.Sent("LottoBuy"), 1);
    w.env.tw.RunFor(31.0);
    EXPECT_EQ(w.data().nLottosList.size(), 3u);
    EXPECT_FALSE(w.Shown("AutoBuy/Mark")) << "the target is held";
    w.env.tw.RunFor(40.0);
    EXPECT_EQ(w.Sent("LottoBuy"), 2);

    // Too few chips: each due purchase says so and sends nothing.
    w.Tap("AutoBuy/Increase");
    w.Assets(0, 0);
    w.env.tw.RunFor(31.0);
    EXPECT_EQ(w.StatusBar(), LottoPanel::kNotEnough);
    EXPECT_EQ(w.Sent("LottoBuy"), 2);

    // Nothing is bought while the window is closed.
    w.Assets(10000, 100);
    w.Tap("Close");
    // 61 s covers two purchase steps. The target is still one ticket away and the balances are
    // ample again, so only the closed window holds the purchases back.
    w.env.tw.RunFor(61.0);
    EXPECT_EQ(w.Sent("LottoBuy"), 2);
}

TEST(LottoPanelAutoBuy, TargetIsCappedAndAGuestSetsNone) {
    LottoWorld w;
    w.Open();
    // Five steps more than the cap allows, sent straight to the handler. The Decrease after it
    // must land on one below the cap, which shows that the surplus steps were dropped and not
    // stored up.
    for (int i = 0; i < LottoPanel::kAutoBuyMax + 5; ++i)
        w.panel->OnClickRegularBuy("Increase");
    EXPECT_EQ(w.lobby->m_nLottoRegularBuy, LottoPanel::kAutoBuyMax);
    w.Tap("AutoBuy/Decrease");
    EXPECT_EQ(w.lobby->m_nLottoRegularBuy, LottoPanel::kAutoBuyMax - 1);

    w.lobby->m_nLottoRegularBuy = 0;
    w.data().IS_GUEST = true;
    w.Tap("AutoBuy/Increase");
    EXPECT_EQ(w.lobby->m_nLottoRegularBuy, 0);
}

TEST(LottoPanelBuyers, CountsShowOnlyToEqualHoldersOrOperatorsAndNamesAreLiteral) {
    LottoWorld w;
    // Four tickets are held, which sets the limit for the counts below: a buyer with 4 is shown
    // with the number, a buyer with 5 only with a question mark.
    w.data().nLottosList = {{1, 2, 3, 4}, {1, 2, 3, 5}, {1, 2, 3, 6}, {1, 2, 3, 7}};
    w.Open();
    w.Unanswered();
    w.Tap("BuyerBtn");
    EXPECT_TRUE(w.Shown("Buyers"));
    EXPECT_EQ(w.Sent("LottoBuyerList"), 1);
    w.Feed(R"({"Cmd":"LottoBuyerList","Data":{"pBuyers":[{"szName":"[ff0000]Rosalind Franklin","nCount":5},)"
           R"({"szName":"Ada","nCount":4}]}})");
    const auto lines = w.Lines("Buyers/List/Content/Text");
    ASSERT_EQ(lines.size(), 2u);
    // Shortened to 11 characters, the markup shown literally; 5 tickets against 4 held.
    EXPECT_EQ(lines[0], "[[]ff0000]Ros... x ?");
    EXPECT_EQ(lines[1], "Ada x 4");

    // An answer without buyers empties the list and keeps the buyers held.
    w.Tap("BuyerBtn");
    // The button is a toggle. The first of the two taps closes the list, and only the second opens
    // it and sends a new request.
    w.Tap("BuyerBtn");
    ASSERT_EQ(w.Sent("LottoBuyerList"), 2);
    w.Feed(R"({"Cmd":"LottoBuyerList","Data":{"pBuyers":null}})");
    EXPECT_TRUE(w.Lines("Buyers/List/Content/Text").empty());
    EXPECT_EQ(w.panel->m_pBuyers.size(), 2u);
    // An empty array is the server's list: stored, so a purchase answer does not bring back the
    // buyers held before.
    w.Tap("BuyerBtn");
    w.Tap("BuyerBtn");
    ASSERT_EQ(w.Sent("LottoBuyerList"), 3);
    w.Feed(R"({"Cmd":"LottoBuyerList","Data":{"pBuyers":[]}})");
    EXPECT_TRUE(w.panel->m_pBuyers.empty());
    w.Assets(1000, 0);
    w.TapNumbers({1, 2, 3, 9});
    w.Tap("Buy");
    ASSERT_EQ(w.Sent("LottoBuy"), 1);
    // The answer to a purchase draws the buyers again from the stored list. Had the empty array
    // been ignored like the null before it, the two old names would come back here.
    w.Feed(R"({"Cmd":"LottoBuy","Data":{"szLottoNumber":"1,2,3,9","pAsset":{"nChip":900,"nMine":0}}})");
    EXPECT_TRUE(w.Lines("Buyers/List/Content/Text").empty());

    w.Tap("BuyerBtn");
    EXPECT_FALSE(w.Shown("Buyers")) << "the button closes an open list";
    w.data().eUSER_TYPE = UserType::USER_ADMIN;
    w.Tap("BuyerBtn");
    w.Feed(R"({"Cmd":"LottoBuyerList","Data":{"pBuyers":[{"szName":"Bo","nCount":5}]}})");
    EXPECT_EQ(w.Lines("Buyers/List/Content/Text"), (std::vector<std::string>{"Bo x 5"}));
}

TEST(LottoPanelHistory, RowsOfPastDrawsWithWinsAndAnAnswerOfAnEarlierOpeningDropped) {
    LottoWorld w;
    w.Open();
    w.Unanswered();
    w.Tap("Tab_History");
    EXPECT_TRUE(w.Shown("History"));
    EXPECT_FALSE(w.Shown("Papers"));
    ASSERT_EQ(w.Sent("LottoHistory"), 1);
    EXPECT_EQ(w.LastSent("LottoHistory")->at("Data").at("nCount"), 24);

    // The emulator's answers leave the won rounds null.
    w.Feed(
        R"({"Cmd":"LottoHistory","Data":{"pRounds":[)"
        R"({"nRound":1207,"szDate":"2026-03-14 09:05:00","nTotalPrize":1234567,"nWinCnt_1":1,"nWinCnt_2":3,"szWinNumber":"1,5,9,14"},)"
        R"({"nRound":1206,"szDate":"2026-03-14 09:04:00","nTotalPrize":50,"nWinCnt_1":0,"nWinCnt_2":3,"szWinNumber":"2,3,4,5"}],)"
        R"("nMyWinRounds":null}})");
    w.env.tw.Frames(1);
    engine::GameObject* grid = w.Object("LottoPanel/Window/History/List/Grid");
    ASSERT_NE(grid, nullptr);
    std::vector<LottoHistorySlot*> rows;
    // The grid may also hold inactive children, so only the active ones count as rows.
    for (engine::GameObject* row : grid->children())
        if (row->activeSelf()) rows.push_back(row->GetComponent<LottoHistorySlot>());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->gameObject().name(), "1207");
    // The label drops the thousands of the round, while the row object keeps the full number as
    // its name.
    EXPECT_EQ(rows[0]->labelRound->text(), "207");
    EXPECT_EQ(rows[0]->labelDate->text(), "3/14  09:05");
    EXPECT_EQ(rows[0]->labelPrize->text(), "1,234,567");
    // The first and second prize winners are joined as "1, 3". When nobody won the first prize, as
    // in the next row, the zero is left out and only the second count remains.
    EXPECT_EQ(rows[0]->labelWinCnt->text(), "1, 3");
    EXPECT_EQ(rows[0]->labelWinNumber->text(), "01 05 09 14 ");
    EXPECT_EQ(rows[1]->labelWinCnt->text(), "3");
    EXPECT_FALSE(rows[0]->objWin->activeSelf());

    // Closed and opened again with the history tab on: it asks again, and the won round is marked.
    auto activeRows = [grid] {
        std::vector<LottoHistorySlot*> out;
        for (engine::GameObject* row : grid->children())
            if (row->activeSelf()) out.push_back(row->GetComponent<LottoHistorySlot>());
        return out;
    };
    w.Tap("Close");
    w.Open();
    // The tab survives closing, so opening the window sends the request by itself, without a tap
    // on the tab.
    ASSERT_EQ(w.Sent("LottoHistory"), 2);
    w.Feed(
        R"({"Cmd":"LottoHistory","Data":{"pRounds":[{"nRound":1208,"szWinNumber":"1,2,3,4"}],"nMyWinRounds":[1208]}})");
    w.env.tw.Frames(1);
    ASSERT_EQ(activeRows().size(), 1u);
    EXPECT_TRUE(activeRows()[0]->objWin->activeSelf());

    // An answer asked before the window was closed and opened again is dropped.
    w.Tap("Tab_Tickets");
    // This tap sends the third request, which stays unanswered. Going back to the tickets before
    // closing matters: with the history tab on, Open would ask again and the late answer would
    // have a fresh request to belong to.
    w.Tap("Tab_History");
    w.Tap("Tab_Tickets");
    w.Tap("Close");
    w.Open();
    EXPECT_EQ(w.Sent("LottoHistory"), 3);
    w.Feed(R"({"Cmd":"LottoHistory","Data":{"pRounds":[{"nRound":1},{"nRound":2}]}})");
    w.env.tw.Frames(1);
    // The late answer holds two rounds and the earlier one held one, so a count of 1 means the old
    // row was left alone.
    EXPECT_EQ(activeRows().size(), 1u);
}

TEST(LottoPanelBroadcast, SalesUpdatePricesWhileHiddenAndOperatorsSeeTheTakings) {
    LottoWorld w;
    w.data().eUSER_TYPE = UserType::USER_ADMIN;
    // This arrives before Open, so the prices have to reach both the shared data and the closed
    // panel; the labels checked after opening then show them.
    w.Feed(R"({"Cmd":"BroadLottoBuy","Data":{"nRound":3,"nPrize":9000,"nPriceChip":40,"nPriceMine":35,)"
           R"("nSellPaper":12,"nSumChipMine":123456}})");
    EXPECT_EQ(w.data().LOTTO_INFO.nPriceChip, 40);
    EXPECT_EQ(w.panel->m_nPriceMine, 35);
    w.Open();
    EXPECT_EQ(w.Text("Unit_2/Price"), "40");
    EXPECT_TRUE(w.Shown("Admin"));
    EXPECT_EQ(w.Text("Admin"), "Paper = 12, Sum = 123,456");
}

} // namespace

// The history and the buyers are server lists drawn as rows: at most the cap of either.
TEST(LottoPanelLists, AHistoryOrABuyerListOfAnyLengthDrawsAtMostTheCapOfRows) {
    LottoWorld w;
    w.data().eUSER_TYPE = UserType::USER_ADMIN;
    w.Open();
    w.Unanswered();
    engine::GameObject* grid = w.Object("LottoPanel/Window/History/List/Grid");
    ASSERT_NE(grid, nullptr);
    constexpr std::size_t kCap = ServerList::kMaxRows;
    // The sizes are the 24 rounds the panel asks for, the cap itself, one more than the cap to
    // catch an off-by-one, and a list far beyond it.
    for (const std::size_t size : {std::size_t{24}, kCap, kCap + 1, std::size_t{5000}}) {
        SCOPED_TRACE(size);
        std::string rounds, buyers;
        for (std::size_t i = 0; i < size; ++i) {
            // Doubled braces are how fmt writes a literal brace. The first placeholder puts a
            // comma before every entry but the first, so the joined text stays valid JSON.
            rounds += fmt::format(R"({}{{"nRound":{},"szWinNumber":"1,2,3,4"}})", i ? "," : "", i + 1);
            buyers += fmt::format(R"({}{{"szName":"B{}","nCount":1}})", i ? "," : "", i);
        }
        // Leaving the history tab and coming back sends a new request in each round of the loop,
        // so the answer fed next has one waiting for it.
        w.Tap("Tab_Tickets");
        w.Tap("Tab_History");
        w.Feed(R"({"Cmd":"LottoHistory","Data":{"pRounds":[)" + rounds + R"(],"nMyWinRounds":[]}})");
        w.env.tw.Frames(1);
        std::size_t rows = 0;
        for (engine::GameObject* row : grid->children())
            rows += row->activeSelf() ? 1 : 0;
        EXPECT_EQ(rows, std::min(size, kCap));

        // A list still open from the previous size has to be closed first; otherwise the next tap
        // would close it and send no request.
        if (w.Shown("Buyers")) w.Tap("BuyerBtn");
        w.Tap("BuyerBtn");
        w.Feed(R"({"Cmd":"LottoBuyerList","Data":{"pBuyers":[)" + buyers + "]}}");
        EXPECT_EQ(w.Lines("Buyers/List/Content/Text").size(), std::min(size, kCap));
    }
}
