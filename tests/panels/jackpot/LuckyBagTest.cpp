// The lucky bag: the smoothing step it drifts by, its looks, the shot and the delayed hides that
// belong to one round only.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "panels/jackpot/LuckyBag.h"
#include "table/Block.h"
#include "tests/panels/PanelFixture.h"

using panel_testing::PanelWorld;

namespace {

// The first test calls the static smoothing function directly with a position and velocity of its
// own, while the fixture tests use a loaded, seated table and open its bag by feeding a
// BroadLuckyAnnounce message. Each fixture test then advances time by frames or seconds, so the
// order of Announce, Click and RunFor decides which delayed hide meets which round. Results are
// read from the objects under LuckyBag/Widget, from the bag itself and from the count of sent
// commands.
TEST(LuckyBagDrift, TheSmoothingStepClosesInWithinTheSpeedLimitAndNeverOvershoots) {
    const glm::vec3 target{300, -200, 0};
    glm::vec3 position{0, 0, 0};
    glm::vec3 velocity{0};
    const float dt = 1.0f / 60;
    float last = glm::distance(position, target);
    int steps = 0;
    // The cap of 1000 steps turns a step that stops converging into a failed check below instead
    // of an endless loop. The start is about 360.6 units away, so at 5 units a step at least 72
    // steps are needed.
    while (last > 0.01f && steps < 1000) {
        const glm::vec3 next = LuckyBag::SmoothDamp(position, target, velocity, 0.01f, 500, dt);
        // The limit caps the distance taken in at speed x smoothing time per step (5 units here).
        EXPECT_LE(glm::distance(next, position), 500 * 0.01f + 1e-3f);
        const float now = glm::distance(next, target);
        EXPECT_LT(now, last) << "step " << steps;
        // A negative dot product would mean the step passed the target: with 3 units left, a move
        // of 4 gives 3 x -1 = -3.
        EXPECT_GE(glm::dot(target - position, target - next), 0.0f) << "no overshoot at step " << steps;
        position = next;
        last = now;
        ++steps;
    }
    EXPECT_LT(last, 0.01f);
    EXPECT_GT(steps, 60) << "360 units at 5 a step take more than a second";

    // A slow smoothing eases in: the first step covers only part of the way it may.
    glm::vec3 slowVelocity{0};
    // The velocity is carried from call to call through the reference, so this case needs a fresh
    // zero one instead of what the loop left behind.
    const glm::vec3 eased = LuckyBag::SmoothDamp({0, 0, 0}, target, slowVelocity, 0.5f, 500, dt);
    EXPECT_LT(glm::length(eased), 5.0f);
    // A frame of no time moves nothing.
    EXPECT_EQ(LuckyBag::SmoothDamp(position, {0, 0, 0}, velocity, 0.01f, 500, 0), position);
}

class Bag : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(env.Load(), nullptr);
        ASSERT_TRUE(env.Seat());
        bag = dynamic_cast<LuckyBag*>(env.lobby->m_LuckyBag.Get());
        ASSERT_NE(bag, nullptr) << "the bag is placed on the table and in its slot";
    }
    void Announce(int nRound) {
        env.Feed(R"({"Cmd":"BroadLuckyAnnounce","Data":{"nRound":)" + std::to_string(nRound) +
                 R"(,"nPrizeMine":300}})");
    }
    // A missing object reads the same as a hidden one, so a false result alone does not prove that
    // the path exists.
    bool Shown(const char* path) {
        engine::GameObject* object = env.Object(std::string("LuckyBag/Widget/") + path);
        return object && object->activeInHierarchy();
    }
    glm::vec3 BagAt() { return env.Object("LuckyBag/Widget/Bag")->transform.localPosition; }

    PanelWorld env;
    LuckyBag* bag = nullptr;
};

TEST_F(Bag, ItDriftsInsideItsAreaAndShowsTheEnabledLookOnlyToAPlayerWithAStake) {
    Announce(1);
    EXPECT_TRUE(bag->IsOpen());
    EXPECT_FALSE(Shown("Bag/Enable"));
    EXPECT_TRUE(Shown("Bag/Disable"));
    glm::vec3 start = BagAt();
    std::vector<glm::vec3> targets;
    for (int i = 0; i < 600; ++i) {
        env.env.tw.Frames(1);
        const glm::vec3 at = BagAt();
        EXPECT_LE(std::abs(at.x), bag->areaSize.x / 2 + 1e-3f);
        EXPECT_LE(std::abs(at.y), bag->areaSize.y / 2 + 1e-3f);
        // An entry is added when the target changes, so three entries mean the first target and at
        // least two redraws.
        if (targets.empty() || targets.back() != bag->targetPosition) targets.push_back(bag->targetPosition);
    }
    EXPECT_NE(BagAt(), start);
    EXPECT_GE(targets.size(), 3u) << "targets are reached and new ones drawn";

    env.lobby->FindBlock(23)->SetMyBet(10);
    Announce(2);
    EXPECT_TRUE(Shown("Bag/Enable"));
    EXPECT_FALSE(Shown("Bag/Disable"));
}

TEST_F(Bag, AShotIsSentAndHidesTheBagTwoSecondsLaterUnlessALaterRoundOpenedItMeanwhile) {
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "a new round within the two seconds" : "the same round");
        Announce(reopened ? 10 : 20);
        env.env.tw.Frames(1);
        // The count runs on across both passes, so the shot is checked as a difference.
        const int before = env.Sent("LuckyShot");
        env.Click("LuckyBag/Widget/Bag");
        EXPECT_EQ(env.Sent("LuckyShot"), before + 1);
        EXPECT_FALSE(Shown("Bag"));
        EXPECT_TRUE(Shown("Shot"));
        if (reopened) {
            env.env.tw.RunFor(1);
            Announce(11);
            EXPECT_TRUE(Shown("Bag"));
            EXPECT_FALSE(Shown("Shot"));
        }
        // In the reopened pass this is 3.1 s after the shot, past its hide at 2 s, but only 2.1 s
        // into round 11, well before that round's own seven-second close.
        env.env.tw.RunFor(2.1);
        EXPECT_EQ(bag->IsOpen(), reopened);
        bag->CloseBag();
    }
}

TEST_F(Bag, TheTablesSevenSecondCloseOfAnEarlierRoundLeavesALaterRoundOpen) {
    Announce(3);
    env.env.tw.RunFor(5);
    Announce(4);
    // Now 7.5 s after round 3 was announced but 2.5 s after round 4. The next 5 s bring round 4 to
    // 7.5 s, past its own close.
    env.env.tw.RunFor(2.5);
    EXPECT_TRUE(bag->IsOpen()) << "round 3's close came at 7 s";
    env.env.tw.RunFor(5);
    EXPECT_FALSE(bag->IsOpen()) << "round 4's own close";
}

} // namespace
