/*
 * Checks a world position through three levels of objects, where the grandparent's quarter turn
 * about z must reach the child.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "tests/support/TestWorld.h"

TEST(Transform, WorldPositionFollowsEveryAncestorsRotation) {
    testing_support::TestWorld tw;
    auto* grand = tw.world.CreateObject("G");
    auto* parent = tw.world.CreateObject("P", grand);
    auto* child = tw.world.CreateObject("C", parent);
    grand->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    parent->transform.localPosition = {1, 0, 0};
    child->transform.localPosition = {1, 0, 0};
    // The turn maps (1, 0) to (0, 1) for both offsets, which add up to (0, 2).
    auto p = child->WorldPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
}
