/*
 * Runs four half-second frames and checks that both clocks, the UTC date and the frame count
 * advance by exactly two seconds and four frames.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/TestWorld.h"

TEST(Clock, VirtualClockIsExactAndDatesFollowRealTime) {
    testing_support::TestWorld tw(0.5);
    auto start = tw.world.clock().UtcNow();
    tw.Frames(4);
    EXPECT_DOUBLE_EQ(tw.world.clock().time(), 2.0);
    EXPECT_DOUBLE_EQ(tw.world.clock().realtimeSinceStartup(), 2.0);
    EXPECT_EQ(tw.world.clock().UtcNow() - start, std::chrono::seconds(2));
    EXPECT_EQ(tw.world.clock().frameCount(), 4u);
}
