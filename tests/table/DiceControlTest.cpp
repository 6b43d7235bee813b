// One die's throw on a scripted body: the body is in no physics scene, so it moves only as the
// test says (velocities set by hand, the first touch called by hand), and the forces a throw adds
// stay pending where the test can read them. Traces are read from the link's fake socket.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "foundation/Global.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/RigidBody3D.h"
#include "platform/render/MeshRenderer3D.h"
#include "table/DiceControl.h"
#include "tests/link/table/TableLinkFixture.h"

namespace {

using table_link_testing::TableLinkTest;

class DieTest : public TableLinkTest {
protected:
    DieTest() {
        Global::instance();
        Global::eFLATFORM = 3;
        engine::GameObject* holder = tw.world.CreateObject("Holder_0");
        holder->transform.localPosition = {0.5f, 7.0f, -0.25f};
        fx = tw.world.CreateObject("BounceFx", holder);
        fx->SetActive(false);
        engine::GameObject* object = tw.world.CreateObject("Dice", holder);
        collider = object->AddComponent<engine::BoxCollider3D>();
        body = object->AddComponent<engine::RigidBody3D>();
        mesh = object->AddComponent<engine::MeshRenderer3D>();
        die = object->AddComponent<DiceControl>();
        floor = tw.world.CreateObject("Floor")->AddComponent<engine::BoxCollider3D>();
        die->nRandAngle = 300;
        die->nRandHeight = 7;
    }

    engine::GameObject& go() { return die->gameObject(); }
    double Now() const { return tw.world.clock().time(); }
    void RunTo(double t) {
        while (Now() < t - 1e-9)
            tw.Frames(1);
    }
    std::vector<std::string> Traces() const {
        std::vector<std::string> out;
        for (const std::string& s : Sent())
            if (s.find("\"TraceClient\"") != std::string::npos) out.push_back(s);
        return out;
    }
    static std::string TraceText(int found, int wanted, int angle, int height) {
        return table_link_testing::Msg("TraceClient",
                                       fmt::format(R"({{"nType":1,"szMsg":"Dice ({0}→{1}) r{2} h{3} [3]"}})",
                                                   found, wanted, angle, height));
    }
    // The largest speed whose square is still within a squared bound.
    static float AtBound(float sqrBound) {
        float a = std::sqrt(sqrBound);
        while (a * a > sqrBound)
            a = std::nextafter(a, 0.0f);
        return a;
    }
    // Lands the die as physics would: the first touch, then it lies still on `face`.
    void Land(int face) {
        die->OnTriggerEnter(*floor);
        go().transform.localRotation = DiceControl::FaceRotation(face);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }

    engine::GameObject* fx = nullptr;
    engine::BoxCollider3D* collider = nullptr;
    engine::BoxCollider3D* floor = nullptr;
    engine::RigidBody3D* body = nullptr;
    engine::MeshRenderer3D* mesh = nullptr;
    DiceControl* die = nullptr;
};

TEST_F(DieTest, ThrowDropsFallsTouchesAndIsCheckedUntilStillThenFrozenAndReportedOnce) {
    go().transform.localPosition = {1, 2, 3};
    die->nValue = 5;
    const double t0 = Now();
    die->Throw(false);
    EXPECT_FALSE(go().activeSelf());
    EXPECT_EQ(go().transform.localPosition, glm::vec3(0.0f));
    EXPECT_FALSE(body->isKinematic());

    // The drop: within 0.2 s, a trigger, torque (r1, r1, r2) within 5000 and 1500 down.
    ASSERT_TRUE(tw.RunUntil([&] { return go().activeSelf(); }, 0.3));
    EXPECT_LE(Now() - t0, DiceControl::kDropDelayMax + 1.0 / 60.0 + 1e-9);
    EXPECT_TRUE(collider->isTrigger());
    const glm::vec3 dropTorque = body->pendingTorque();
    EXPECT_EQ(dropTorque.x, dropTorque.y);
    EXPECT_LE(std::abs(dropTorque.x), 5000.0f);
    EXPECT_LE(std::abs(dropTorque.z), 5000.0f);
    EXPECT_EQ(body->pendingForce(), glm::vec3(0.0f, -1500.0f, 0.0f));

    // The first touch: solid, at height 0.3 over the same spot, face 5 up, kicked up by 250.
    go().transform.localRotation = DiceControl::FaceRotation(3);
    body->SetVelocity({0, -9, 0});
    die->OnTriggerEnter(*floor);
    EXPECT_FALSE(collider->isTrigger());
    EXPECT_NEAR(go().WorldPosition().y, 0.3f, 1e-5f);
    EXPECT_NEAR(go().WorldPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(go().transform.localRotation, DiceControl::FaceRotation(5));
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    const glm::vec3 kick = body->pendingTorque() - dropTorque;
    EXPECT_EQ(kick.x, kick.y);
    EXPECT_LE(std::abs(kick.x), 1000.0f);
    EXPECT_EQ(body->pendingForce(), glm::vec3(0.0f, -1500.0f + 250.0f, 0.0f));
    EXPECT_TRUE(fx->activeSelf());
    // A second touch in the same throw changes nothing.
    go().transform.localRotation = DiceControl::FaceRotation(2);
    die->OnTriggerEnter(*floor);
    EXPECT_EQ(go().transform.localRotation, DiceControl::FaceRotation(2));

    // Physics leaves face 2 up. Still moving at 0.8 s; at 0.9 s slow but spinning; at 1.0 s
    // both squared speeds at their bounds, which counts as still.
    body->SetVelocity({0.5f, 0, 0});
    RunTo(t0 + 0.85);
    EXPECT_FALSE(die->frozen());
    body->SetVelocity({0.1f, 0, 0});
    body->SetAngularVelocity({0.3f, 0, 0});
    RunTo(t0 + 0.95);
    EXPECT_FALSE(die->frozen());
    const glm::vec3 atSpeedBound{0, AtBound(DiceControl::kMaxSqrSpeed), 0};
    const glm::vec3 atSpinBound{AtBound(DiceControl::kMaxSqrAngularSpeed), 0, 0};
    body->SetVelocity(atSpeedBound);
    body->SetAngularVelocity(atSpinBound);
    EXPECT_TRUE(Traces().empty());
    RunTo(t0 + 1.05);
    ASSERT_TRUE(die->frozen());
    EXPECT_EQ(die->frozenFace(), 2);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(go().transform.localRotation, DiceControl::FaceRotation(5));
    EXPECT_EQ(Traces(), std::vector<std::string>{TraceText(2, 5, 300, 7)});
    RunTo(t0 + 2.0);
    EXPECT_EQ(Traces().size(), 1u);
}

TEST_F(DieTest, ADieThatLandsOnItsFaceSendsNothing) {
    die->nValue = 4;
    die->Throw(false);
    tw.RunFor(0.3);
    Land(4);
    tw.RunFor(1.0);
    EXPECT_TRUE(die->frozen());
    EXPECT_TRUE(Traces().empty());
}

TEST_F(DieTest, ANewThrowLeavesNoCheckOrTurnOfTheEarlierOne) {
    die->SNAP_DURATION = 1.0f;
    die->nValue = 6;
    const double t0 = Now();
    die->Throw(false);
    tw.RunFor(0.3);
    Land(1);
    // The turn of the first throw is under way when the second throw comes.
    RunTo(t0 + 1.2);
    ASSERT_TRUE(die->frozen());
    const glm::quat midTurn = go().transform.localRotation;
    die->nValue = 3;
    die->Throw(false);
    tw.Frames(2);
    EXPECT_EQ(go().transform.localRotation, midTurn);
    EXPECT_FALSE(die->frozen());
    // The second throw's own check, 0.8 s after it, is the only one that freezes it again.
    RunTo(t0 + 1.2 + 0.75);
    EXPECT_FALSE(die->frozen());
    Land(3);
    RunTo(t0 + 1.2 + 0.85);
    EXPECT_TRUE(die->frozen());
    EXPECT_EQ(Traces(), std::vector<std::string>{TraceText(1, 6, 300, 7)});
}

TEST_F(DieTest, TheCorrectiveTurnEndsExactlyOnTheWantedFace) {
    for (float duration : {0.0f, 0.5f}) {
        SCOPED_TRACE(duration);
        die->SNAP_DURATION = duration;
        die->nValue = 2;
        const double t0 = Now();
        die->Throw(false);
        tw.RunFor(0.3);
        Land(5);
        RunTo(t0 + 0.8);
        tw.Frames(1);
        ASSERT_TRUE(die->frozen());
        if (duration > 0) {
            RunTo(Now() + duration / 2);
            EXPECT_NE(die->GetTopValue(), 2) << "half way, still nearer face 5";
            EXPECT_NE(go().transform.localRotation, DiceControl::FaceRotation(2));
            RunTo(Now() + duration / 2 + 0.05);
        }
        EXPECT_EQ(go().transform.localRotation, DiceControl::FaceRotation(2));
    }
}

TEST_F(DieTest, TheEventMaterialIsSwappedInOnceAndBackOnce) {
    EXPECT_EQ(mesh->material(0), "DiceSkin_0");
    die->Throw(true);
    EXPECT_EQ(mesh->material(0), "DiceSkin_1");
    // Another event round leaves the slot alone.
    mesh->SetMaterial(0, "untouched");
    die->Throw(true);
    EXPECT_EQ(mesh->material(0), "untouched");
    die->Throw(false);
    EXPECT_EQ(mesh->material(0), "DiceSkin_0");
}

TEST_F(DieTest, ADieStillFallingLateIsCheckedOnUntilItRestsOrHasLainStillThenJudged) {
    struct Case {
        const char* what;
        int lying, wanted;
        bool spinsInPlace; // lies still on the felt while its body still reads a spin
        std::size_t traces;
    };
    const Case cases[] = {
        {"rests on its face", 3, 3, false, 0},
        {"rests on another face", 1, 3, false, 1},
        {"lies still on another face", 2, 6, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        die->nValue = c.wanted;
        const double t0 = Now();
        const std::size_t before = Traces().size();
        die->Throw(false);
        tw.RunFor(0.3);
        // Dropped from high up: still falling, untouched, long after a short drop would be down.
        go().transform.localRotation = DiceControl::FaceRotation(c.lying);
        body->SetVelocity({0, -20, 0});
        RunTo(t0 + 4.0);
        EXPECT_FALSE(die->frozen());
        EXPECT_EQ(Traces().size(), before);
        // It lands; physics leaves `lying` on top.
        die->OnTriggerEnter(*floor);
        go().transform.localRotation = DiceControl::FaceRotation(c.lying);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(c.spinsInPlace ? glm::vec3(0, 3, 0) : glm::vec3(0.0f));
        RunTo(Now() + 0.45);
        EXPECT_TRUE(die->frozen());
        EXPECT_EQ(die->frozenFace(), c.lying);
        EXPECT_EQ(die->GetTopValue(), c.wanted);
        EXPECT_EQ(Traces().size() - before, c.traces);
    }
}

TEST_F(DieTest, AnAbandonedThrowIsFrozenWhereItIsAndNeverJudged) {
    die->nValue = 6;
    const double t0 = Now();
    die->Throw(false);
    tw.RunFor(0.3);
    go().transform.localRotation = DiceControl::FaceRotation(2);
    body->SetVelocity({0, -20, 0});
    // Hidden while it falls (its tray out of sight), it is not taken for a die at rest.
    go().parent()->SetActive(false);
    RunTo(t0 + 1.5);
    EXPECT_FALSE(die->frozen());
    go().parent()->SetActive(true);
    die->Abandon();
    EXPECT_TRUE(die->frozen());
    EXPECT_EQ(die->frozenFace(), 0);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(go().transform.localRotation, DiceControl::FaceRotation(2)) << "not turned";
    RunTo(t0 + 3.0);
    EXPECT_TRUE(Traces().empty());

    // A die already at rest keeps its judgement.
    die->Throw(false);
    tw.RunFor(0.3);
    Land(4);
    tw.RunFor(1.0);
    ASSERT_TRUE(die->frozen());
    die->Abandon();
    EXPECT_EQ(die->frozenFace(), 4);
    EXPECT_EQ(Traces(), std::vector<std::string>{TraceText(4, 6, 300, 7)});
}

} // namespace
