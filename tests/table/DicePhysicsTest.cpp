// The dice under real physics: over many seeds and every face of every die, the dice settle
// before the tray closes, the top faces end as the server's, a trace goes out exactly when
// physics left another face, and a seed repeats its throw exactly.
#include <vector>

#include "tests/table/DiceTrayFixture.h"

namespace dice_testing {
namespace {

// The round closes the tray 3 s after the throw; the dice must be frozen on their faces by then.
constexpr double kTrayOpenSeconds = 3.0;

struct Outcome {
    std::vector<engine::Transform> transforms;
    std::array<int, 3> physicsFaces{};
    int traces = 0;
};

Outcome Throw(std::uint64_t seed, std::array<int, 3> faces) {
    TrayWorld t(seed);
    t.panel->StartDice(faces, "300,3,18,7", false);
    auto settled = [&] { return t.dice[0]->frozen() && t.dice[1]->frozen() && t.dice[2]->frozen(); };
    EXPECT_TRUE(t.tw.RunUntil(settled, kTrayOpenSeconds)) << "seed " << seed;
    Outcome out;
    for (std::size_t i = 0; i < 3; ++i) {
        DiceControl* die = t.dice[i];
        EXPECT_EQ(die->GetTopValue(), faces[i]) << "seed " << seed << " die " << i;
        // On the felt, inside the rim.
        const engine::Pose3D pose = engine::PhysicsScene3D::Of(die->gameObject())->PoseOf(die->gameObject());
        EXPECT_NEAR(pose.position.y, DiceControl::kTouchHeight, 0.05f) << "seed " << seed << " die " << i;
        EXPECT_LT(std::abs(pose.position.x), 2.6f) << "seed " << seed << " die " << i;
        EXPECT_LT(std::abs(pose.position.z), 1.7f) << "seed " << seed << " die " << i;
        out.transforms.push_back(die->gameObject().transform);
        out.physicsFaces[i] = die->frozenFace();
    }
    out.traces = t.Traces();
    return out;
}

TEST(DicePhysics, EveryFaceOfEveryDieEndsOnTopWithATraceExactlyWhenPhysicsMissedIt) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed)
        for (int face = 1; face <= 6; ++face) {
            // Each die takes every face over the six throws of a seed.
            const std::array<int, 3> faces{face, face % 6 + 1, (face + 2) % 6 + 1};
            const Outcome o = Throw(seed * 97 + std::uint64_t(face), faces);
            int missed = 0;
            for (std::size_t i = 0; i < 3; ++i)
                missed += o.physicsFaces[i] != faces[i];
            EXPECT_EQ(o.traces, missed) << "seed " << seed << " face " << face;
        }
}

TEST(DicePhysics, DiceDroppedFromHighUpLandAndRestOnTheirFacesInsteadOfFreezingInTheAir) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        TrayWorld t(seed);
        const std::array<int, 3> faces{2, 5, 3};
        // Still falling 2.6 s after the throw.
        t.panel->StartDice(faces, "45,60,55,70", false);
        auto settled = [&] { return t.dice[0]->frozen() && t.dice[1]->frozen() && t.dice[2]->frozen(); };
        ASSERT_TRUE(t.tw.RunUntil(settled, 8.0)) << "seed " << seed;
        int missed = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            DiceControl* die = t.dice[i];
            const engine::Pose3D pose =
                engine::PhysicsScene3D::Of(die->gameObject())->PoseOf(die->gameObject());
            EXPECT_NEAR(pose.position.y, DiceControl::kTouchHeight, 0.05f) << "seed " << seed << " die " << i;
            EXPECT_EQ(die->GetTopValue(), faces[i]) << "seed " << seed << " die " << i;
            missed += die->frozenFace() != faces[i];
        }
        EXPECT_EQ(t.Traces(), missed) << "seed " << seed;
    }
}

TEST(DicePhysics, TheTraysCloseFreezesADieStillInTheAirWithoutJudgingIt) {
    TrayWorld t(3);
    t.panel->StartDice({1, 2, 3}, "0,200,3,200", false);
    ASSERT_TRUE(t.tw.RunUntil([&] { return t.dice[1]->frozen(); }, 3.0)) << "the low die rests";
    t.panel->Close();
    for (std::size_t i : {0u, 2u}) {
        DiceControl* die = t.dice[i];
        EXPECT_TRUE(die->frozen());
        EXPECT_EQ(die->frozenFace(), 0) << "die " << i << " was judged";
        const engine::Pose3D pose = engine::PhysicsScene3D::Of(die->gameObject())->PoseOf(die->gameObject());
        EXPECT_GT(pose.position.y, 50.0f) << "die " << i << " is frozen where it was";
    }
    const int traces = t.Traces();
    t.tw.RunFor(3.0);
    EXPECT_EQ(t.Traces(), traces);
    EXPECT_LE(traces, 1) << "only the die that came to rest may be reported";
}

TEST(DicePhysics, TheSameSeedThrowsTheSameWay) {
    const Outcome a = Throw(42, {2, 4, 6});
    const Outcome b = Throw(42, {2, 4, 6});
    EXPECT_EQ(a.transforms, b.transforms);
    EXPECT_NE(a.transforms, Throw(43, {2, 4, 6}).transforms);
}

} // namespace
} // namespace dice_testing
