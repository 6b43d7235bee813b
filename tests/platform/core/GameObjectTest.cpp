/*
 * Checks the world place of a child under a parent and grandparent, as worked out from the local
 * transforms above it. The first test turns one ancestor; the second changes one object at a time
 * and reads the child after each. Those changes add up, so each expected point depends on the
 * earlier steps.
 */
#include <gtest/gtest.h>

#include <cstdint>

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
    // The two offsets make (2, 0, 0), which the grandparent's quarter turn about z carries to (0,
    // 2, 0).
    auto p = child->WorldPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
}

// The world place is kept between calls: every change above a child must reach it.
TEST(Transform, AKeptWorldPlaceFollowsEveryChangeAboveIt) {
    testing_support::TestWorld tw;
    auto* grand = tw.world.CreateObject("G");
    auto* parent = tw.world.CreateObject("P", grand);
    auto* child = tw.world.CreateObject("C", parent);
    auto* other = tw.world.CreateObject("O");
    child->transform.localPosition = {1, 0, 0};
    const auto expectAt = [&](glm::vec3 at, const char* when) {
        const glm::vec3 p = child->WorldPosition();
        const glm::vec4 m = child->LocalToWorldMatrix()[3];
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[i], at[i], 1e-5f) << when;
            EXPECT_NEAR(m[i], at[i], 1e-5f) << when;
        }
    };
    expectAt({1, 0, 0}, "at first");
    const std::uint64_t still = child->WorldStamp();
    EXPECT_EQ(child->WorldStamp(), still) << "nothing moved";

    grand->transform.localPosition = {0, 5, 0};
    expectAt({1, 5, 0}, "the grandparent moved");
    EXPECT_NE(child->WorldStamp(), still);

    parent->transform.localScale = {2, 2, 2};
    expectAt({2, 5, 0}, "the parent grew");
    EXPECT_NEAR(child->WorldScale().x, 2.0f, 1e-5f);

    // The parent's scale makes the offset (2, 0, 0); the turn gives (0, 2, 0), and the
    // grandparent's own height of 5 lifts it to (0, 7, 0).
    grand->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    expectAt({0, 7, 0}, "the grandparent turned");
    EXPECT_NEAR(glm::angle(child->WorldRotation()), glm::radians(90.0f), 1e-5f);

    other->transform.localPosition = {10, 0, 0};
    // Reparenting keeps the local position, not the world one: 10 + 1 gives 11.
    child->SetParent(other);
    expectAt({11, 0, 0}, "moved to another parent");
    child->SetParent(nullptr);
    expectAt({1, 0, 0}, "made a root");
}
