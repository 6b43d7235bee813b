#include <gtest/gtest.h>

#include "tests/table/TableFixture.h"

namespace {

using table_testing::TableWorld;

TEST(TableHub, TheSceneHoldsItsController) {
    TableWorld env;
    ASSERT_NE(env.Load(), nullptr);
}

} // namespace
