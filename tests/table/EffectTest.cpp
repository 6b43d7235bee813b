/*
 * Runs the chip flight and the reward burst in a test world and checks which pooled clones are
 * out, where they stand and when they go back. EffectTest builds a small scene from text; its
 * timed cases start an effect through a Waiter and move time on with RunFor, so state is read
 * between two steps of time. Sounds are recorded and log lines captured for the whole life of that
 * world. The EffectScene cases load the full table scene instead, to show that the same manager,
 * pools and seeker are wired up there.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/prefs/PrefsStore.h"
#include "platform/res/Resources.h"
#include "platform/res/SceneDescription.h"
#include "table/ChipMove.h"
#include "table/Chip_PositionSeeker.h"
#include "table/EffectManager.h"
#include "platform/fx/ParticleForceField.h"
#include "platform/fx/ParticleSystem.h"
#include "table/TableKinds.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/TestWorld.h"
#include "tests/table/TableFixture.h"

namespace {

using testing_support::RecordingAudioBackend;

// Waits for one effect the way a block's routine does, and says when it has ended.
class Waiter : public engine::Component {
public:
    // Stays false while the effect runs, and also when the waiter's object is destroyed before the
    // effect ends.
    bool done = false;
    engine::Routine Wait(engine::Routine effect) {
        // The routine is moved into the await, so the flag below is set after the effect has run
        // to its end, not when it starts.
        co_await std::move(effect);
        done = true;
    }
};

// The effects of the table scene as its description places them, with a bettor's seat and the
// top bar's chip counter to fly between.
constexpr const char* kScene = R"(<Scene>
  <Object name="UI Root">
    <Object name="Effects" position="0 -100">
      <EffectManager transCloneRoot="Chips" transCloneOverlay="Overlay"/>
      <Object name="Chips"/>
      <Object name="Overlay" position="20 300"/>
    </Object>
    <Object name="Panel" position="100 -200"><Object name="Reward" position="50 0"/></Object>
    <Object name="TopBar" position="-300 880"><Object name="GoldPosition" position="40 -10"/></Object>
  </Object>
</Scene>)";

// Members are built in the order they are declared and destroyed in reverse. The world comes after
// the preferences, the log and the audio recorder, so its components find these in place from the
// first call and are gone before them. Keep that order when adding members.
class EffectTest : public ::testing::Test {
protected:
    EffectTest() : m_prefs(store) {
        RegisterTableKinds();
        // Both clone templates are registered before the scene is built, because the pools are
        // already filled when Build returns: the first test counts three clones without running a
        // frame.
        for (const char* name : {"FlyChip", "GetInChip"})
            EXPECT_TRUE(engine::RegisterTemplateFromAsset(name));
        engine::SceneDescription::Parse(kScene, "effects", engine::SceneDescription::Kind::Scene)
            .Build(tw.world);
        // Null when the scene gave no manager. The first test asserts on this; the other cases use
        // the pointer directly.
        effects = EffectManager::Find();
    }

    // The path is relative to "UI Root", as in "Panel/Reward", and that root must exist.
    engine::GameObject* Object(const std::string& path) const { return tw.world.Find("UI Root")->Find(path); }

    // Gives each wait an object of its own, so a test can destroy the waiter without touching the
    // manager that flies the chips.
    Waiter* StartWaiting(engine::Routine effect) {
        auto* waiter = tw.world.CreateObject("Waiter")->AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->Wait(std::move(effect)));
        return waiter;
    }

    // Returned clones stay in the pool as inactive objects. The enumerator's size therefore tells
    // how many were ever made, and this count tells how many are out now.
    static int ActiveCount(const GameObjectPool& pool) {
        auto clones = pool.GetItemEnumerator();
        return static_cast<int>(
            std::count_if(clones.begin(), clones.end(), [](auto* c) { return c->activeSelf(); }));
    }

    // Counts over the whole record since the fixture was built, so a test that starts several
    // flights sees their sum.
    int FlySounds() const {
        int n = 0;
        for (const auto& e : audio.events())
            if (e.kind == RecordingAudioBackend::Kind::Play && e.clip == "Sound/Effect/CHIP_FLY") ++n;
        return n;
    }

    engine::PrefsStore store;
    engine::CurrentPrefsScope m_prefs;
    testing_support::LogCapture log;
    // Holds the recorder together with its guard, which has to live as long as the fixture for the
    // recorder to stay installed.
    std::pair<RecordingAudioBackend*, std::unique_ptr<RecordingAudioBackend::Guard>> installed =
        RecordingAudioBackend::Install();
    // Bound to the pointer in the member above, so it must be declared after it.
    RecordingAudioBackend& audio = *installed.first;
    testing_support::TestWorld tw;
    EffectManager* effects = nullptr;
};

TEST_F(EffectTest, TheManagerIsFoundInTheSceneWithThreeOfEachEffectReady) {
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->chipPool()->GetItemEnumerator().size(), 3u);
    EXPECT_EQ(effects->burstPool()->GetItemEnumerator().size(), 3u);
    EXPECT_EQ(ActiveCount(*effects->chipPool()), 0);
    for (engine::GameObject* chip : effects->chipPool()->GetItemEnumerator())
        EXPECT_EQ(chip->parent(), Object("Effects/Chips"));
}

// The whole digits decide the picture: 5 has one, 50 has two, and 99.9 still has two because the
// fraction is not rounded up to 100. Nine digits are more than the seven pictures, so 123,456,789
// shows the last one.
TEST_F(EffectTest, APilePictureShowsByTheDigitsOfTheBet) {
    struct Case {
        double amount;
        const char* shown;
    };
    const Case cases[] = {
        {5, "Pile_1"}, {50, "Pile_2"}, {99.9, "Pile_2"}, {1'234'567, "Pile_7"}, {123'456'789, "Pile_7"}};
    engine::GameObject* chip = engine::Resources::Instance().Instantiate("FlyChip");
    tw.Frames(1);
    auto* move = chip->GetComponent<ChipMove>();
    ASSERT_NE(move, nullptr);
    ASSERT_EQ(move->objChips.size(), 7u);
    for (const Case& c : cases) {
        // One chip goes through all the amounts, so the list of shown piles also proves that the
        // picture of the amount before was hidden again.
        move->InitSet({0, 0, 0}, {10, 20, 0}, c.amount);
        std::vector<std::string> shown;
        for (auto& pile : move->objChips)
            if (pile->activeSelf()) shown.push_back(pile->name());
        EXPECT_EQ(shown, std::vector<std::string>{c.shown}) << c.amount;
    }
    // With fewer pictures than digits, the last one.
    EXPECT_EQ(ChipMove::PileIndex(1'234'567, 3), 3);
}

// The pool starts with three clones, so the fourth flight finds none free and the pool has to
// grow.
TEST_F(EffectTest, FourOverlappingFlightsMakeAFourthChipAndAllReturnAfterHalfASecond) {
    std::vector<Waiter*> waiters;
    // All four start with no time passing in between, so none can be back before the last one
    // leaves. Their targets lie at x = 0, 100, 200 and 300.
    for (int i = 0; i < 4; ++i)
        waiters.push_back(StartWaiting(effects->coBetting({0, -800, 0}, {100.0f * i, 0, 0}, 1000)));
    GameObjectPool& pool = *effects->chipPool();
    EXPECT_EQ(pool.GetItemEnumerator().size(), 4u);
    EXPECT_EQ(ActiveCount(pool), 4);
    EXPECT_EQ(FlySounds(), 4);
    // Index 3 is the clone made for the fourth flight. It must already stand at its start, before
    // any frame has run.
    EXPECT_EQ(pool.GetItemEnumerator()[3]->transform.localPosition, glm::vec3(0, -800, 0));

    // 0.45 s is just short of the half second and the further 0.1 s makes 0.55 s, so the two
    // checks bracket the moment of return.
    tw.RunFor(0.45);
    EXPECT_EQ(ActiveCount(pool), 4);
    EXPECT_FALSE(waiters[0]->done);

    tw.RunFor(0.1);
    EXPECT_EQ(ActiveCount(pool), 0);
    for (Waiter* waiter : waiters)
        EXPECT_TRUE(waiter->done);
    // The chip got where it was sent.
    EXPECT_EQ(pool.GetItemEnumerator()[3]->transform.localPosition, glm::vec3(300, 0, 0));

    // A later flight reuses the chips made so far.
    StartWaiting(effects->coBetting({0, 0, 0}, {0, 1, 0}, 1));
    // The size is still four: a free clone was taken, and the next line shows it was the first
    // one.
    EXPECT_EQ(pool.GetItemEnumerator().size(), 4u);
    EXPECT_TRUE(pool.GetItemEnumerator()[0]->activeSelf());
}

// Returning the chip must not depend on the coroutine that awaits the flight, or a destroyed
// caller would leave its chip active for good.
TEST_F(EffectTest, AChipReturnsEvenWhenItsCallerStopsWaiting) {
    Waiter* waiter = StartWaiting(effects->coBetting({0, 0, 0}, {0, 100, 0}, 10));
    tw.RunFor(0.2);
    // Destroys the caller 0.2 s into the flight. The 0.4 s that follow bring the total to 0.6 s,
    // past the half second.
    tw.world.Destroy(&waiter->gameObject());
    tw.RunFor(0.4);
    EXPECT_EQ(ActiveCount(*effects->chipPool()), 0);
}

TEST_F(EffectTest, TheBurstFliesBetweenTheTwoObjectsAndReturnsAfterThreeSeconds) {
    engine::GameObject* from = Object("Panel/Reward");
    engine::GameObject* to = Object("TopBar/GoldPosition");
    Waiter* waiter = StartWaiting(effects->coGetInChip(from, to));
    GameObjectPool& pool = *effects->burstPool();
    ASSERT_EQ(ActiveCount(pool), 1);
    // No burst has run before in this world, so the active clone is the first of the pool.
    engine::GameObject* burst = pool.GetItemEnumerator()[0];
    EXPECT_EQ(burst->WorldPosition(), from->WorldPosition());
    // The clone's own position marks the start of the flight and its child "Goal" marks the end,
    // so both must be placed before the chips move.
    EXPECT_EQ(burst->Find("Goal")->WorldPosition(), to->WorldPosition());
    EXPECT_EQ(FlySounds(), 1);

    // The chips arrive well before the burst is returned: at 1.6 s they are at the target, while
    // the clone stays out until three seconds are over.
    tw.RunFor(1.6);
    for (const char* chip : {"Chip_0", "Chip_4"}) {
        const glm::vec3 at = burst->Find(chip)->WorldPosition();
        EXPECT_NEAR(at.x, to->WorldPosition().x, 0.01) << chip;
        EXPECT_NEAR(at.y, to->WorldPosition().y, 0.01) << chip;
    }
    // 1.6 + 1.3 = 2.9 s, when the burst is still out; the 0.2 s after that make 3.1 s, when it is
    // back and the waiter is done.
    tw.RunFor(1.3);
    EXPECT_EQ(ActiveCount(pool), 1);
    EXPECT_FALSE(waiter->done);
    tw.RunFor(0.2);
    EXPECT_EQ(ActiveCount(pool), 0);
    EXPECT_TRUE(waiter->done);
}

TEST_F(EffectTest, APlaceDrawnByAnotherCameraGoesThroughTheScreen) {
    // The target's layer is seen through a camera zoomed in twice as far as the overlay's.
    CameraView near, far;
    near.projection = glm::ortho(-270.0f, 270.0f, -480.0f, 480.0f, -10.0f, 10.0f);
    far.projection = glm::ortho(-540.0f, 540.0f, -960.0f, 960.0f, -10.0f, 10.0f);
    engine::GameObject* overlay = Object("Effects/Overlay");
    // Tells the two ends apart by the object's address: the overlay gets the wide view and
    // anything else the narrow one.
    effects->cameraLookup = [overlay, near, far](const engine::GameObject& o) -> std::optional<CameraView> {
        return &o == overlay ? far : near;
    };
    engine::GameObject* reward = Object("Panel/Reward");        // world (150, -200)
    const glm::vec3 local = effects->PlaceIn(*reward, overlay); // overlay at world (20, 200)
    // The narrow view is 270 wide to each side, so x = 150 is 150/270 of the half width; in the
    // wide view that is 540 * 150/270 = 300. Taking off the overlay's own x of 20 leaves 280.
    EXPECT_NEAR(local.x, 300 - 20, 0.01);
    // In the same way -200/480 of the half height becomes -400 in the wide view, and minus the
    // overlay's 200 that is -600.
    EXPECT_NEAR(local.y, -400 - 200, 0.01);
    EXPECT_EQ(local.z, 0.0f);

    // Without a camera for one end, the world position in the parent's coordinates.
    effects->cameraLookup = [overlay, far](const engine::GameObject& o) -> std::optional<CameraView> {
        if (&o == overlay) return far;
        return std::nullopt;
    };
    // Plain subtraction of world positions: 150 - 20 = 130 and -200 - 200 = -400, with no scaling
    // by the views.
    EXPECT_EQ(effects->PlaceIn(*reward, overlay), glm::vec3(130, -400, 0));
}

TEST_F(EffectTest, TheSeekerKeepsTheFieldOnTheTargetBelowItsOwnRootFirst) {
    // Below its own root first, although the scene's "GoldPosition" comes first in the world.
    engine::GameObject* other = tw.world.CreateObject("Other");
    tw.world.CreateObject("GoldPosition", other)->transform.localPosition = {999, 999, 0};
    engine::GameObject* inOther = tw.world.CreateObject("Sparkle", other);
    auto* otherField = inOther->AddComponent<engine::fx::ParticleForceField>();
    inOther->AddComponent<Chip_PositionSeeker>();
    // Anywhere when its own root has none.
    engine::GameObject* alone = tw.world.CreateObject("Sparkle");
    auto* field = alone->AddComponent<engine::fx::ParticleForceField>();
    alone->AddComponent<Chip_PositionSeeker>();
    // One frame is enough for both seekers to find their target and to move the field on their own
    // object.
    tw.Frames(1);
    EXPECT_EQ(otherField->position, glm::vec3(999, 999, 0));
    engine::GameObject* gold = Object("TopBar/GoldPosition");
    // "TopBar" at (-300, 880) plus the child's offset (40, -10) gives (-260, 870).
    EXPECT_EQ(field->position, glm::vec3(-260, 870, 0));
    EXPECT_TRUE(log.Contains("'GoldPosition' found successfully! : (-260.00, 870.00, 0.00)"));

    // It follows the target each frame.
    gold->transform.localPosition = {0, 0, 0};
    // With the offset set to zero the target lies on "TopBar" itself, so a position remembered
    // from the first search would fail here.
    tw.Frames(1);
    EXPECT_EQ(field->position, glm::vec3(-300, 880, 0));
}

TEST_F(EffectTest, AMissingTargetIsReportedOnceAndTheFieldStaysPut) {
    engine::GameObject* seekerObject = tw.world.CreateObject("Sparkle");
    auto* field = seekerObject->AddComponent<engine::fx::ParticleForceField>();
    // A place other than the origin, so that a field reset to zero would be noticed.
    field->position = {5, 6, 0};
    // The name is set before the first frame runs, so the search already uses it.
    seekerObject->AddComponent<Chip_PositionSeeker>()->targetName = "NoSuchPlace";
    // Thirty frames with one message show that the failure is not logged again on each frame.
    tw.Frames(30);
    EXPECT_EQ(log.Count("'NoSuchPlace' not found! Please check the object name."), 1);
    EXPECT_EQ(field->position, glm::vec3(5, 6, 0));
}

TEST(EffectScene, TheTableSceneHasItsEffectsReady) {
    table_testing::TableWorld env;
    ASSERT_NE(env.Load(), nullptr);
    EffectManager* effects = EffectManager::Find();
    ASSERT_NE(effects, nullptr);
    // Checks both pools as the real scene sets them up, right after loading and with no effect
    // started yet.
    for (GameObjectPool* pool : {effects->chipPool(), effects->burstPool()}) {
        ASSERT_TRUE(pool->IsValid());
        EXPECT_EQ(pool->GetItemEnumerator().size(), 3u);
    }
    EXPECT_NE(effects->chipPool()->GetItemEnumerator()[0]->GetComponent<ChipMove>(), nullptr);
    EXPECT_EQ(effects->chipPool()->GetItemEnumerator()[0]->parent(), effects->transCloneRoot.Get());
}

// A reward burst sprays chips that the seeker's force field draws to the top bar's chip counter
// ("GoldPosition"), where they are taken in.
TEST(EffectScene, ARewardBurstSpraysChipsThatAreDrawnToTheChipCounter) {
    table_testing::TableWorld env;
    ASSERT_NE(env.Load(), nullptr);
    EffectManager* effects = EffectManager::Find();
    ASSERT_NE(effects, nullptr);
    engine::GameObject* gold = env.tw.world.Find("GoldPosition");
    engine::GameObject* board = env.tw.world.Find("Board");
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(board, nullptr);
    // Started on the manager itself, since no one here needs to know when it ends.
    effects->StartCoroutine(effects->coGetInChip(board, gold));
    env.tw.Frames(2);
    engine::fx::ParticleSystem* spray = nullptr;
    // Other particle systems may be in the scene, so the spray is picked as one that has live
    // particles and a seeker beside it.
    for (auto* system : env.tw.world.FindObjectsOfType<engine::fx::ParticleSystem>())
        if (!system->particles().empty() && system->GetComponent<Chip_PositionSeeker>()) spray = system;
    ASSERT_NE(spray, nullptr);
    auto* field = spray->GetComponent<engine::fx::ParticleForceField>();
    ASSERT_NE(field, nullptr);
    const glm::vec2 target(gold->WorldPosition());
    EXPECT_EQ(glm::vec2(field->position), target);
    // Gives 1e9 when no particles are left, so it is of use only while some are still flying.
    auto nearest = [&] {
        float least = 1e9f;
        for (const auto& p : spray->particles())
            least = std::min(least, glm::length(target - p.position));
        return least;
    };
    const float start = nearest();
    // Taken after two frames as the base for the later count.
    const size_t out = spray->particles().size();
    env.tw.RunFor(0.6);
    EXPECT_LT(nearest(), start);
    env.tw.RunFor(1.0);
    EXPECT_LT(spray->particles().size(), out + 12); // taken in faster than the rate adds
    // This brings the run to more than 3.6 s, beyond the burst's three seconds, so no particle may
    // be left behind.
    env.tw.RunFor(2.0);
    EXPECT_TRUE(spray->particles().empty());
}

} // namespace
