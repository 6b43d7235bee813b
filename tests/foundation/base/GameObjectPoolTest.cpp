/*
 * Checks a pool that builds its clones ahead of time from a template, hands them out by activating
 * them and takes them back by deactivating them. A clone's active state is thus what marks it as
 * in use, and a request picks the earliest inactive one, building another only when none is left.
 * The fixture supplies the template and counts how often it runs, which lets the tests tell reuse
 * from growth.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "foundation/GameObjectPool.h"
#include "platform/core/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

// Stands for the clone's animation controller.
class Controller : public engine::Component {};

class PoolTest : public ::testing::Test {
protected:
    // A chip template standing at (1, 2, 3), turned a quarter about y, scaled by 2.
    GameObjectPool::Template Chip() {
        // The function refers to the fixture through this, so a pool made from it must not outlive
        // the fixture; the pools here are locals of the test bodies.
        return [this] {
            ++built;
            engine::GameObject* chip = world.world.CreateObject("Chip");
            chip->transform.localPosition = {1.0f, 2.0f, 3.0f};
            chip->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
            chip->transform.localScale = glm::vec3(2.0f);
            chip->AddComponent<Controller>();
            return chip;
        };
    }

    // Turns clones into their positions in the pool, so that orders can be compared as numbers. An
    // object the pool does not hold gives the pool's size.
    std::vector<int> Indexes(GameObjectPool& pool, const std::vector<engine::GameObject*>& objects) {
        auto clones = pool.GetItemEnumerator();
        std::vector<int> indexes;
        for (auto* o : objects)
            indexes.push_back(int(std::find(clones.begin(), clones.end(), o) - clones.begin()));
        return indexes;
    }

    testing_support::TestWorld world;
    int built = 0;
};

} // namespace

TEST_F(PoolTest, HandsOutTheFirstFreeCloneAndGrowsOnlyWhenAllAreInUse) {
    engine::GameObject* parent = world.world.CreateObject("Stack");
    GameObjectPool pool(Chip(), 10, parent);
    auto clones = pool.GetItemEnumerator();
    ASSERT_EQ(clones.size(), 10u);
    for (auto* clone : clones) {
        EXPECT_FALSE(clone->activeSelf());
        EXPECT_EQ(clone->parent(), parent);
    }

    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < 10; ++i)
        taken.push_back(pool.GetNextObject());
    EXPECT_EQ(Indexes(pool, taken), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(built, 10);

    // With all ten in use, one request builds exactly one more clone, which joins the end of the
    // list and is already active.
    engine::GameObject* eleventh = pool.GetNextObject();
    EXPECT_EQ(built, 11);
    EXPECT_EQ(pool.GetItemEnumerator().size(), 11u);
    EXPECT_EQ(pool.GetItemEnumerator().back(), eleventh);
    EXPECT_TRUE(eleventh->activeSelf());

    // Returned clones come back earliest first, whatever order they were freed in.
    GameObjectPool::freeObject(taken[7]);
    GameObjectPool::freeObject(taken[3]);
    EXPECT_EQ(pool.GetNextObject(), taken[3]);
    EXPECT_EQ(pool.GetNextObject(), taken[7]);
    EXPECT_EQ(built, 11);

    // Deactivates the clones without destroying them: the pool keeps all 11 and starts again from
    // the first.
    pool.ClearAllInstance();
    for (auto* clone : pool.GetItemEnumerator())
        EXPECT_FALSE(clone->activeSelf());
    EXPECT_EQ(pool.GetNextObject(), taken[0]);
    EXPECT_EQ(pool.GetItemEnumerator().size(), 11u);
}

// The parent is moved, turned and scaled on purpose, so a clone that merely copied the template's
// local values would end up elsewhere. To stand at (1, 2, 3), its local position has to work out
// as (0.75, 0.5, 2.25): the offset (-9, 2, 3), turned back by 90 degrees and divided by 4.
TEST_F(PoolTest, ClonesKeepTheTemplatePlaceUnderTheParentWithTheTemplateScale) {
    engine::GameObject* parent = world.world.CreateObject("Board");
    parent->transform.localPosition = {10.0f, 0.0f, 0.0f};
    parent->transform.localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
    parent->transform.localScale = glm::vec3(4.0f);
    GameObjectPool pool(Chip(), 1, parent);
    engine::GameObject* clone = pool.GetNextObject();

    glm::vec3 world = clone->WorldPosition();
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);
    EXPECT_NEAR(world.z, 3.0f, 1e-4f);
    // The scale is the exception: it is copied as a local value and not corrected for the parent,
    // so the clone appears 4 times larger than the template.
    EXPECT_EQ(clone->transform.localScale, glm::vec3(2.0f));
    // World rotation: the parent's -90 and the clone's local turn give the template's +90.
    glm::quat worldRotation = parent->transform.localRotation * clone->transform.localRotation;
    glm::vec3 forward = worldRotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

TEST_F(PoolTest, WithoutATemplateThePoolLogsAndHandsOutNothing) {
    testing_support::LogCapture log;
    // An empty function is reported once, at construction and not again for each of the ten clones
    // asked for. The pool stays usable in the sense that requests return null.
    GameObjectPool pool(GameObjectPool::Template{}, 10);
    EXPECT_TRUE(log.Contains("Cannot instantiate null object!"));
    EXPECT_FALSE(pool.IsValid());
    EXPECT_EQ(pool.GetNextObject(), nullptr);
    EXPECT_TRUE(pool.GetItemEnumerator().empty());

    // A name that leads to no template ends the same way, with the second of the two messages
    // counted below.
    GameObjectPool unknown("NoSuchTemplate", 3);
    EXPECT_FALSE(unknown.IsValid());
    EXPECT_EQ(log.Count("Cannot instantiate null object!"), 2);
}

TEST_F(PoolTest, DisableAllInstanceSwitchesOffEveryController) {
    GameObjectPool pool(Chip(), 3);
    // One clone is taken first, so the call has to reach the controller of an active clone as well
    // as those of the idle ones.
    pool.GetNextObject();
    pool.DisableAllInstance<Controller>();
    for (auto* clone : pool.GetItemEnumerator())
        EXPECT_FALSE(clone->GetComponent<Controller>()->enabled());
}

TEST_F(PoolTest, ADestroyedCloneDropsOutOfThePool) {
    GameObjectPool pool(Chip(), 3);
    auto clones = pool.GetItemEnumerator();
    world.world.Destroy(clones[0]);
    // Destruction is given a frame to complete before the pool is asked again. From here on the
    // first pointer in the local list must not be used.
    world.Frames(1);
    EXPECT_EQ(pool.GetNextObject(), clones[1]);
    EXPECT_EQ(pool.GetItemEnumerator().size(), 2u);
}
