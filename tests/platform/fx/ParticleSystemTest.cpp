#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>

#include "platform/fx/ParticleForceField.h"
#include "platform/fx/ParticleSystem.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/OffscreenRenderer.h"

using engine::Color;
using engine::fx::ParticleForceField;
using engine::fx::ParticleSystem;

class Particles : public UiFixture {
protected:
    ParticleSystem* MakeSystem(const std::string& name, std::function<void(ParticleSystem&)> set,
                               engine::GameObject* parent = nullptr) {
        auto* go = tw.world.CreateObject(name, parent);
        go->SetActive(false);
        auto* system = go->AddComponent<ParticleSystem>();
        set(*system);
        go->SetActive(true);
        return system;
    }
};

// Emission on the virtual clock is exact: bursts at their time, the rate spread over the cycle,
// a looping cycle starting over, and never more than the cap.
TEST_F(Particles, EmitsItsBurstsAndItsRateOverTheCycleUpToTheCap) {
    struct Case {
        const char* name;
        int burst;
        float rate, duration;
        bool looping;
        int max;
        double seconds;
        size_t expected;
    };
    const Case cases[] = {
        {"one burst", 12, 0, 0.25f, false, 200, 0.5, 12},
        {"rate over one cycle", 0, 30, 1, false, 200, 2.0, 30},
        {"rate and burst", 5, 10, 1, false, 200, 1.0, 15},
        {"looping cycles", 2, 10, 1, true, 200, 2.5, 31},
        {"capped", 500, 0, 0.25f, false, 40, 0.5, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* system = MakeSystem(c.name, [&](ParticleSystem& s) {
            s.burstCount = c.burst;
            s.rateOverTime = c.rate;
            s.duration = c.duration;
            s.looping = c.looping;
            s.maxParticles = c.max;
            s.startLifetime = 100;
        });
        tw.RunFor(c.seconds + 1e-6);
        EXPECT_EQ(system->particles().size(), c.expected);
        EXPECT_EQ(system->isPlaying(), c.looping);
    }
}

// Particles move with their speed and gravity, and end at their lifetime.
TEST_F(Particles, ParticlesFallWithGravityAndEndAtTheirLifetime) {
    ParticleSystem* system = MakeSystem("Fall", [](ParticleSystem& s) {
        s.burstCount = 3;
        s.startSpeed = 200;
        s.angle = 0;
        s.spread = 0;
        s.gravity = {0, -400};
        s.startLifetime = 0.5f;
        s.duration = 0.1f;
    });
    system->gameObject().transform.localPosition = {100, 50, 0};
    tw.Frames(1);
    ASSERT_EQ(system->particles().size(), 3u);
    tw.RunFor(0.25);
    for (const auto& p : system->particles()) {
        EXPECT_NEAR(p.position.x, 100 + 200 * 0.25, 8);
        EXPECT_LT(p.position.y, 50 - 0.5 * 400 * 0.25 * 0.25 * 0.8);
    }
    tw.RunFor(0.3);
    EXPECT_TRUE(system->particles().empty());
    EXPECT_FALSE(system->IsAlive());
}

// Play, Stop and Clear reach the emitters below; Stop lets the particles out live on.
TEST_F(Particles, PlayStopAndClearActOnTheChildrenToo) {
    auto setup = [](ParticleSystem& s) {
        s.burstCount = 4;
        s.rateOverTime = 10;
        s.duration = 5;
        s.startLifetime = 100;
    };
    ParticleSystem* parent = MakeSystem("Effect", setup);
    ParticleSystem* child = MakeSystem("Sparks", setup, &parent->gameObject());
    tw.RunFor(0.5);
    const size_t before = child->particles().size();
    ASSERT_GT(before, 4u);

    parent->Stop();
    tw.RunFor(0.5);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particles().size(), before); // no more come, none are lost

    parent->Clear();
    EXPECT_TRUE(parent->particles().empty());
    EXPECT_TRUE(child->particles().empty());

    parent->Play(false);
    tw.Frames(1);
    EXPECT_EQ(parent->particles().size(), 4u);
    EXPECT_TRUE(child->particles().empty());

    parent->Stop(true, true);
    parent->Play(true);
    tw.Frames(1);
    EXPECT_EQ(parent->particles().size(), 4u);
    EXPECT_EQ(child->particles().size(), 4u);

    // Reactivated (a pooled effect taken again), an emitter that plays on awake starts clean.
    parent->gameObject().SetActive(false);
    parent->gameObject().SetActive(true);
    tw.Frames(1);
    EXPECT_EQ(parent->particles().size(), 4u);
}

// A force field on the emitter's object draws its particles in and ends them there, long before
// their lifetime.
TEST_F(Particles, AForceFieldDrawsTheParticlesToItsPointAndTakesThemIn) {
    ParticleSystem* system = MakeSystem("Spray", [](ParticleSystem& s) {
        s.burstCount = 20;
        s.startSpeed = 500;
        s.startLifetime = 30;
    });
    auto* field = system->gameObject().AddComponent<ParticleForceField>();
    field->position = {-300, 800, 0};
    tw.Frames(1);
    ASSERT_EQ(system->particles().size(), 20u);
    const glm::vec2 target(-300, 800);
    auto farthest = [&] {
        float most = 0;
        for (const auto& p : system->particles())
            most = std::max(most, glm::length(target - p.position));
        return most;
    };
    const float start = farthest();
    tw.RunFor(0.5);
    EXPECT_LT(farthest(), start);
    tw.RunFor(2.5);
    EXPECT_TRUE(system->particles().empty());
}

// Drawn, a particle shows its colour and size over its life.
TEST_F(Particles, ParticlesAreDrawnWithTheirColourAndSizeOverLife) {
    testing_support::OffscreenRenderer off{270, 480};
    ui.SetRenderer(&off.renderer());
    ParticleSystem* system = MakeSystem("Glow", [](ParticleSystem& s) {
        s.burstCount = 1;
        s.startSpeed = 0;
        s.startLifetime = 1;
        s.startColor = Color::Bytes(255, 0, 0);
        s.endColor = Color::Bytes(0, 0, 255);
        s.startSize = 200;
        s.endSize = 40;
    });
    tw.Frames(1);
    Color early = off.Sample(80, 0);
    EXPECT_GT(early.r, 0.8f);
    EXPECT_LT(early.b, 0.2f);
    tw.RunFor(0.9);
    EXPECT_EQ(off.Sample(80, 0), Color::Black()); // shrunk inside 80
    Color late = off.Sample(0, 0);
    EXPECT_GT(late.b, 0.7f);
    EXPECT_LT(late.r, 0.3f);
    (void)system;
}
