/*
 * Checks the small helpers: shuffling, angles, name search, camera visibility and the choice
 * between two word endings. Both shuffles draw from the current world's random generator, so those
 * tests create a world and seed it first. The angle, camera and word-ending helpers work from
 * their arguments alone.
 */
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "foundation/GameUtil.h"
#include "foundation/StaticUtil.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

TEST(StaticUtil, ShuffleRunsFromTheEndAndDrawsNothingForShortLists) {
    testing_support::TestWorld world;
    // Neither size has anything to swap. The next draw is compared as well, since a wasted draw
    // would shift each later random result under the same seed.
    for (std::size_t size : {0u, 1u}) {
        world.world.random().Seed(7);
        std::vector<int> list(size, 5);
        StaticUtil::Shuffle(list);
        EXPECT_EQ(list, std::vector<int>(size, 5));
        // Nothing was drawn: the generator gives what a fresh seed 7 gives.
        engine::Random fresh(7);
        EXPECT_EQ(StaticUtil::rng().Range(0, 1000000), fresh.Range(0, 1000000));
    }

    // The same draws, made by hand: k in [0, n), then swap k and n - 1.
    world.world.random().Seed(99);
    std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7};
    StaticUtil::Shuffle(list);
    engine::Random replay(99);
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7};
    // Runs n from 8 down to 2, so eight items take seven draws. The position is drawn before n is
    // lowered, so an item may be swapped with itself; drawing afterwards would give a different
    // order from the same seed.
    for (std::size_t n = expected.size(); n > 1;) {
        auto k = static_cast<std::size_t>(replay.Range(0, static_cast<int>(n)));
        --n;
        std::swap(expected[k], expected[n]);
    }
    EXPECT_EQ(list, expected);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(GameUtil, ContAngleAndAngleDir) {
    struct Case {
        glm::vec3 fwd, target;
        float angle;
    };
    // Angles run from +Z toward +X and stay in [0, 360): the quarter turn one way is 90 and the
    // way back is 270, not -90. A zero vector has no direction and gives 0.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 270.0f}, {{0, 0, 1}, {1, 0, 0}, 90.0f},   {{0, 0, 0}, {1, 0, 0}, 0.0f},
        {{1, 0, 0}, {1, 0, 0}, 0.0f},   {{1, 0, 0}, {-1, 0, 0}, 180.0f}, {{0, 0, 1}, {1, 0, 1}, 45.0f},
        {{1, 0, 1}, {0, 0, 1}, 315.0f},
    };
    for (const auto& c : cases) {
        float angle = GameUtil::ContAngle(c.fwd, c.target);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    const glm::vec3 up(0, 1, 0);
    // Gives only the side, as 1, -1 or 0. With +Y up, +X lies on the positive side of +Z. The last
    // pair is parallel with different lengths, so length does not matter.
    EXPECT_EQ(GameUtil::AngleDir({0, 0, 1}, {1, 0, 0}, up), 1);
    EXPECT_EQ(GameUtil::AngleDir({1, 0, 0}, {0, 0, 1}, up), -1);
    EXPECT_EQ(GameUtil::AngleDir({1, 0, 0}, {2, 0, 0}, up), 0);
}

TEST(GameUtil, SearchHierarchyIsDepthFirstInChildOrder) {
    testing_support::TestWorld world;
    engine::World& w = world.world;
    auto* root = w.CreateObject("Root");
    auto* a = w.CreateObject("A", root);
    auto* deep = w.CreateObject("Target", w.CreateObject("A1", a));
    auto* b = w.CreateObject("Target", root);
    a->SetActive(false);
    // The deeper match under A wins over the direct child of the root, because A's whole branch is
    // searched first. A was switched off above, so inactive objects are searched too.
    EXPECT_EQ(GameUtil::SearchHierarchy(root, "Target"), deep);
    EXPECT_EQ(GameUtil::SearchHierarchy(root, "Root"), root);
    EXPECT_EQ(GameUtil::SearchHierarchy(b, "Target"), b);
    EXPECT_EQ(GameUtil::SearchHierarchy(root, "None"), nullptr);
    EXPECT_EQ(GameUtil::SearchHierarchy(nullptr, "Root"), nullptr);
}

TEST(GameUtil, CameraSeesPointsInsideItsViewport) {
    CameraView camera;
    // The camera looks along -Z, so points in front of it have a negative z.
    camera.view = glm::lookAt(glm::vec3(0, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    camera.projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
    // The two distances repeat those given to the projection and must agree with them. Both limits
    // count as visible: -0.3 and -100 pass, -0.1 and -100.5 do not. At depth 10 a 60 degree view
    // reaches about 5.8 to each side, so 20 is outside.
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 100.0f;
    const std::pair<glm::vec3, bool> cases[] = {
        {{0, 0, -10}, true},    {{0, 0, -0.3f}, true}, {{0, 0, -100}, true},  {{0, 0, -100.5f}, false},
        {{0, 0, -0.1f}, false}, {{0, 0, 10}, false},   {{20, 0, -10}, false}, {{0, -20, -10}, false},
    };
    for (auto [point, visible] : cases)
        EXPECT_EQ(GameUtil::InfiniteCameraCanSeePoint(camera, point), visible) << point.x << "," << point.z;
}

TEST(GameUtil, ShuffleKeepsEveryCharacter) {
    testing_support::TestWorld world;
    world.world.random().Seed(3);
    // The literal is split because c and d are hex digits: joined up, they would be read as part
    // of the \x9c escape.
    const std::string text = "ab\xea\xb0\x80\xed\x95\x9c"
                             "cd";
    std::string shuffled = GameUtil::Shuffle(text);
    EXPECT_EQ(shuffled.size(), text.size());
    // The size alone would not notice torn characters. Finding each three-byte sequence whole
    // shows that characters were moved and not bytes.
    EXPECT_NE(shuffled.find("\xea\xb0\x80"), std::string::npos);
    EXPECT_NE(shuffled.find("\xed\x95\x9c"), std::string::npos);
    std::string sortedA = shuffled, sortedB = text;
    std::sort(sortedA.begin(), sortedA.end());
    std::sort(sortedB.begin(), sortedB.end());
    EXPECT_EQ(sortedA, sortedB);
    EXPECT_EQ(GameUtil::Shuffle(""), "");
    EXPECT_EQ(GameUtil::Shuffle("x"), "x");
}

TEST(GameUtil, SelectJosaFollowsTheLastSyllable) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // In Unicode, a syllable's distance from U+AC00 modulo 28 gives its final consonant, with 0
    // for none: U+D55C gives 10588 and remainder 4, U+D558 gives 10584 and remainder 0. Text that
    // does not end in a syllable, and empty text, gets the first form.
    const Case cases[] = {
        {"\xed\x95\x9c", "first"},   // 한: final consonant
        {"\xea\xb0\x80", "second"},  // 가: none
        {"ab\xed\x9e\xa3", "first"}, // 힣, the last syllable: final consonant
        {"\xed\x95\x98", "second"},  // 하
        {"Kim", "first"},
        {"", "first"},
        {"\xe3\x84\xb1", "first"}, // ㄱ, a letter, not a syllable
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameUtil::SelectJosa(c.name, "first", "second"), c.expected) << c.name;
}
