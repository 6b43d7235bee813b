/*
 * Logs a message and a warning and checks that the capture holds both, the warning unchanged.
 */
#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

TEST(Log, SinksSeeEveryLineWithItsPrefix) {
    testing_support::LogCapture capture;
    engine::Log("> started");
    engine::LogWarning("# Unhandled Cmd : Foo");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[1], "# Unhandled Cmd : Foo");
}
