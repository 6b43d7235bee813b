// The panel tests' world itself: the table scene loads with the panels installed, the player is
// seated through the emulator, and the commands the table sends are recorded.
#include <gtest/gtest.h>

#include "tests/panels/PanelFixture.h"

using panel_testing::PanelWorld;

TEST(PanelWorld, SeatsThePlayerAndRecordsWhatTheTableSends) {
    PanelWorld env;
    ASSERT_NE(env.Load(), nullptr);
    ASSERT_TRUE(env.Seat());
    bool answered = false;
    env.link->Request_RankerList([&answered](const std::optional<pktRankerAck>&) { answered = true; });
    env.env.tw.Frames(2);
    EXPECT_EQ(env.Sent("RankList"), 1);
    ASSERT_NE(env.LastSent("RankList"), nullptr);
    // The emulator answers the ranker list.
    EXPECT_TRUE(answered);
}
