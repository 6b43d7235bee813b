// The 2D bodies on the world's fixed step: gravity and the write-back to the objects, teleports,
// layers and their refilter, triggers delivered after the step, and the area effector.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

using namespace engine::physics2d;

namespace {

// The fixture builds each scene from two kinds of object: balls that carry a Rigidbody2D with a
// circle of radius 20, and boxes that carry a collider but no Rigidbody2D, so they stay put as
// floors, lids and sensors. Tests set the scene up first, then advance `tw` and read positions,
// velocities or recorded events.
struct Bodies2D : ::testing::Test {
    testing_support::TestWorld tw;
    engine::World& world = tw.world;

    Rigidbody2D* Ball(const std::string& name, glm::vec2 at, const std::string& layer = "Default") {
        engine::GameObject* object = world.CreateObject(name);
        object->transform.localPosition = glm::vec3(at, 0.0f);
        auto* body = object->AddComponent<Rigidbody2D>();
        auto* circle = object->AddComponent<CircleCollider2D>();
        circle->radius = 20;
        circle->SetLayer(layer);
        return body;
    }
    BoxCollider2D* Box(const std::string& name, glm::vec2 at, glm::vec2 size,
                       const std::string& layer = "Default", bool trigger = false) {
        engine::GameObject* object = world.CreateObject(name);
        object->transform.localPosition = glm::vec3(at, 0.0f);
        auto* box = object->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = trigger;
        box->SetLayer(layer);
        return box;
    }
    // Reads the object's transform rather than the body's own position, so checks made through it
    // also cover the write-back after a step.
    static float Y(const Rigidbody2D* body) { return body->gameObject().transform.localPosition.y; }
};

TEST_F(Bodies2D, ABallFallsOntoAFloorAndItsObjectFollows) {
    Box("Floor", {0, 0}, {400, 20});
    Rigidbody2D* ball = Ball("Ball_1", {0, 200});
    tw.RunFor(0.2);
    EXPECT_LT(Y(ball), 190.0f) << "the object follows the falling body";
    tw.RunFor(3.0);
    EXPECT_NEAR(Y(ball), 30.0f, 1.5f) << "resting on the floor: half its height plus its radius";

    // A parent moved by other code: the body is teleported with its object, not pulled back.
    ball->gameObject().transform.localPosition = glm::vec3(150, 300, 0);
    // Two frames are enough for the body to take over the new place, and short enough that gravity
    // costs less than the 10 units allowed below.
    tw.Frames(2);
    EXPECT_NEAR(ball->position().x, 150.0f, 0.5f);
    EXPECT_GT(ball->position().y, 290.0f);
}

TEST_F(Bodies2D, AChangedLayerPassesTheBarAndTheOldLayerIsStoppedAgain) {
    PhysicsWorld2D& physics = PhysicsWorld2D::Of(world);
    // Only this pair of layers is ignored. "Ball" still meets "Lid", and "Gate" still meets the
    // floor, which is on "Default".
    physics.IgnoreLayerCollision("Gate", "Lid");
    Box("Lid", {0, 0}, {400, 20}, "Lid");
    Box("Floor", {0, -400}, {400, 20});
    Rigidbody2D* ball = Ball("Ball_1", {0, 100}, "Ball");
    tw.RunFor(2.0);
    ASSERT_NEAR(Y(ball), 30.0f, 1.5f) << "a ball rests on the lid";

    // Resting and asleep: the refilter must still drop the contact and wake nothing up wrongly.
    ball->GetComponent<CircleCollider2D>()->SetLayer("Gate");
    tw.RunFor(2.0);
    // The lower floor's top is at -400 + 10 = -390, and the ball's radius of 20 puts its centre at
    // -370.
    EXPECT_NEAR(Y(ball), -370.0f, 1.5f) << "the gate layer passes the lid and lands on the floor";

    ball->GetComponent<CircleCollider2D>()->SetLayer("Ball");
    // The ball lies on the lower floor by now, so it has to be lifted above the lid before the lid
    // can stop it.
    ball->gameObject().transform.localPosition = glm::vec3(0, 100, 0);
    tw.RunFor(2.0);
    EXPECT_NEAR(Y(ball), 30.0f, 1.5f) << "back on its layer, the lid holds it again";
}

TEST_F(Bodies2D, TriggerEventsComeAfterTheStepOncePerEntryAndMayChangeTheBody) {
    PhysicsWorld2D& physics = PhysicsWorld2D::Of(world);
    // The sensor spans y from -20 to 20, so a ball of radius 20 dropped from 150 first touches it
    // with its centre near 40.
    BoxCollider2D* goal = Box("Goal", {0, 0}, {200, 40}, "Default", true);
    Box("Floor", {0, -300}, {400, 20});
    Rigidbody2D* ball = Ball("Ball_1", {0, 150}, "Gate");

    std::vector<std::string> seen;
    // Starts as true, so the later check passes only if the handler ran and found the world
    // unlocked.
    bool lockedAtEnter = true;
    goal->onTriggerEnter = [&](Collider2D& other) {
        seen.push_back("enter " + other.gameObject().name());
        lockedAtEnter = physics.box2d().IsLocked();
        // Inside Box2D's step this would corrupt its lists; after it, it is plain.
        other.SetLayer("Ball");
    };
    goal->onTriggerExit = [&](Collider2D& other) { seen.push_back("exit " + other.gameObject().name()); };
    int ballHeard = 0;
    ball->GetComponent<CircleCollider2D>()->onTriggerEnter = [&](Collider2D&) { ++ballHeard; };

    // An assertion that ends the test here, because `front()` on an empty vector is undefined.
    ASSERT_TRUE(tw.RunUntil([&] { return !seen.empty(); }, 3.0));
    EXPECT_EQ(seen.front(), "enter Ball_1");
    EXPECT_FALSE(lockedAtEnter) << "delivered once Box2D's step is over";
    EXPECT_EQ(ballHeard, 1) << "both colliders hear of the contact";
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->layer(), "Ball");

    tw.RunFor(3.0);
    // Exactly two events: the layer change made during the enter must not produce another enter or
    // exit while the ball is still passing through.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "exit Ball_1") << "the ball fell through to the floor";

    // A body that is disabled inside the sensor ends its contact; the exit waits for the next step.
    ball->gameObject().transform.localPosition = glm::vec3(0, 0, 0);
    tw.Frames(3);
    ASSERT_EQ(seen.size(), 3u);
    ball->gameObject().SetActive(false);
    // Deactivating the object must not call the handler from within `SetActive`, so the count is
    // still three until frames run.
    EXPECT_EQ(seen.size(), 3u);
    tw.Frames(2);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3], "exit Ball_1");
}

TEST_F(Bodies2D, TheEffectorPushesOnlyMaskedBodiesInsideItsSensor) {
    engine::GameObject* area = world.CreateObject("Effector");
    auto* sensor = area->AddComponent<BoxCollider2D>();
    sensor->size = {400, 400};
    sensor->isTrigger = true;
    auto* effector = area->AddComponent<AreaEffector2D>();
    // An angle of 90 points the force straight up, against gravity, so the sign of the vertical
    // velocity tells whether a ball was pushed.
    effector->forceAngle = 90;
    effector->forceMagnitude = 400; // about three times the ball's weight
    effector->colliderMask = "Ball";

    Rigidbody2D* pushed = Ball("Ball_1", {-100, 0}, "Ball");
    Rigidbody2D* gated = Ball("Ball_2", {100, 0}, "Gate");
    // The sensor reaches x = 200 and this ball's near edge is at 580, so its matching layer alone
    // must not get it pushed.
    Rigidbody2D* outside = Ball("Ball_3", {600, 0}, "Ball");
    tw.RunFor(0.1);
    EXPECT_GT(pushed->velocity().y, 0.0f) << "pushed up harder than gravity pulls";
    EXPECT_LT(gated->velocity().y, 0.0f) << "a layer outside the mask only falls";
    EXPECT_LT(outside->velocity().y, 0.0f) << "outside the sensor nothing pushes";
    // Two balls are inside the sensor, but only the one whose layer is in the mask counts.
    EXPECT_EQ(effector->affectedCount(), 1);
}

TEST_F(Bodies2D, AnArcHoldsBallsInsideIt) {
    engine::GameObject* bowl = world.CreateObject("Bowl");
    auto* edge = bowl->AddComponent<EdgeCollider2D>();
    edge->arcRadius = 200;
    edge->arcFrom = 0;
    edge->arcTo = 360;
    Rigidbody2D* ball = Ball("Ball_1", {50, 0});
    // From (50, 0) the centre meets the wall near y = 173, about 0.12 s away at this speed, so a
    // fast body that slipped through the thin edge would be far outside by the end.
    ball->SetVelocity({0, 1500});
    tw.RunFor(4.0);
    const glm::vec2 p = ball->position();
    // The centre can get no further than 200 - 20 = 180 from the middle; the other 5 units are
    // tolerance.
    EXPECT_LT(glm::length(p), 185.0f) << "thrown at the wall from inside, it stays inside";
}

} // namespace
