// The panel toolkit's bookkeeping: which answers are still wanted, one request in flight, pages
// appended once, and the remembered tab.
#include <gtest/gtest.h>

#include "foundation/PlayerPrefsManager.h"
#include "panels/kit/InFlightGuard.h"
#include "panels/kit/Pager.h"
#include "panels/kit/RequestContext.h"
#include "panels/kit/StoredTab.h"
#include "platform/prefs/PrefsStore.h"

// An answer counts only if both the opening and the context it was asked under are still the
// latest. Asking for tab 2 outdates the ticket of tab 1, and opening again outdates every earlier
// ticket, even for the same tab.
TEST(RequestContext, DropsAnswersOfAnEarlierOpeningOrContext) {
    RequestContext requests;
    requests.Open();
    const auto firstTab = requests.Ask(1);
    EXPECT_TRUE(requests.IsCurrent(firstTab));

    const auto secondTab = requests.Ask(2);
    EXPECT_FALSE(requests.IsCurrent(firstTab)) << "the answer of the tab left behind";
    EXPECT_TRUE(requests.IsCurrent(secondTab));

    requests.Open();
    EXPECT_FALSE(requests.IsCurrent(secondTab)) << "the answer to the earlier opening";
    EXPECT_TRUE(requests.IsCurrent(requests.Ask(2)));
}

TEST(InFlightGuard, HoldsUntilAnswerReconnectOrTimeOut) {
    InFlightGuard guard(10.0);
    // The three values are the time in seconds, the number of the connection and whether the
    // socket is open.
    const InFlightGuard::Now at0{0.0, 1, true};
    ASSERT_TRUE(guard.TryBegin(at0));
    EXPECT_FALSE(guard.TryBegin({0.1, 1, true})) << "a double tap";
    EXPECT_TRUE(guard.Busy({9.9, 1, true}));

    guard.End();
    EXPECT_TRUE(guard.TryBegin({1.0, 1, true})) << "the answer ended it";

    EXPECT_FALSE(guard.Busy({2.0, 2, true})) << "a reconnect loses the request";
    EXPECT_FALSE(guard.Busy({2.0, 1, false})) << "a closed socket never answers";
    // The second request began at 1.0, so 11.0 is exactly ten seconds later: reaching the limit
    // already counts as timed out.
    EXPECT_FALSE(guard.Busy({11.0, 1, true})) << "the time-out";
}

// The time stays fixed, so the time-out plays no part. A page is refused either because another is
// in flight or because it is already loaded, and Reset() forgets both.
TEST(Pager, OnePageRequestAtATimeAndNoPageTwice) {
    Pager pager(10.0);
    const InFlightGuard::Now now{0.0, 1, true};
    ASSERT_TRUE(pager.TryRequest(0, now));
    EXPECT_FALSE(pager.TryRequest(20, now)) << "a page is in flight";
    EXPECT_TRUE(pager.Accept(0));

    EXPECT_FALSE(pager.TryRequest(0, now)) << "the first page is loaded";
    ASSERT_TRUE(pager.TryRequest(20, now));
    EXPECT_TRUE(pager.Accept(20));
    EXPECT_FALSE(pager.Accept(20)) << "a repeated answer is not appended again";

    pager.Reset();
    EXPECT_TRUE(pager.TryRequest(0, now));
}

TEST(StoredTab, ReadsBackClampedToTheTabs) {
    engine::PrefsStore store;
    engine::CurrentPrefsScope scope(store);
    EXPECT_EQ(StoredTab::Load(PrefKeys::TAB_EVENT, 3), 1) << "the default";
    // Tabs count from 1, so 0 and -4 become 1, and 7 becomes 3, the last tab.
    for (const auto& [stored, expected] : {std::pair{2, 2}, {3, 3}, {7, 3}, {0, 1}, {-4, 1}}) {
        PlayerPrefsManager::Set(PrefKeys::TAB_EVENT, stored);
        EXPECT_EQ(StoredTab::Load(PrefKeys::TAB_EVENT, 3), expected) << stored;
    }
    StoredTab::Save(PrefKeys::TAB_EVENT, 9, 3);
    // Read without StoredTab::Load, which clamps too, so the 3 shows that Save stored the clamped
    // value.
    EXPECT_EQ(PlayerPrefsManager::Get(PrefKeys::TAB_EVENT), 3);
}
