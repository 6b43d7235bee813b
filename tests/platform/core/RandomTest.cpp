/*
 * Equal seeds must give equal draws, and Range(5, 5) must return 5.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"

TEST(Random, SameSeedSameSequence) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    EXPECT_EQ(a.Range(5, 5), 5);
}
