// The lotto machine on Box2D, as the show runs it on the program's own show panel: each released
// ball leaves through the gate in time, and a whole draw comes out in draw order early enough
// for the show's end to follow its own timing rather than the hard stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/table/ShowFixture.h"

namespace {

class ShowMachine : public ::testing::Test, public show_testing::ShowTable {};

TEST_F(ShowMachine, AFullDrawLeavesInOrderEachBallInTimeWithinTheShow) {
    ASSERT_NE(show, nullptr);
    constexpr int kShowSeconds = 25;
    for (const char* numbers : {"3,1,4,2", "14,7,10,5", "12,9,6,1", "8,13,2,11", "5,6,7,9", "1,14,3,12"}) {
        SCOPED_TRACE(numbers);
        const double start = Now();
        show->StartLottoShow(show_testing::Draw(numbers, kShowSeconds));
        double released = 0, slowest = 0;
        int seenReleased = 0, seenOut = -1;
        const bool allOut = env.tw.RunUntil(
            [&] {
                if (show->m_nBallCount != seenReleased) seenReleased = show->m_nBallCount, released = Now();
                if (show->m_nLastOutIndex != seenOut) {
                    seenOut = show->m_nLastOutIndex;
                    slowest = std::max(slowest, Now() - released);
                }
                return show->m_nLastOutIndex == ShowPanel::WIN_BALL_COUNT - 1;
            },
            kShowSeconds);
        ASSERT_TRUE(allOut) << "four balls out within the show";
        EXPECT_LT(slowest, 2.0) << "a released ball leaves within 2 s";
        // The tiers, the win test and the end call still fit before the finish time.
        EXPECT_LT(Now() - start, kShowSeconds - 6.0);
        env.tw.RunFor(2.0);
        EXPECT_EQ(DrawnRow(), std::vector<int>(show->m_nWinNumbers.begin(), show->m_nWinNumbers.end()));
        show->Close();
    }
}

} // namespace
