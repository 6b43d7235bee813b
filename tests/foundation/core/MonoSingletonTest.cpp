/*
 * Checks how a manager is found, created and registered through instance(), and how an index wraps
 * in a navigation list. A manager that keeps the inherited creation step registers itself when its
 * component is added, while one with its own Awake is registered only by the first access. That
 * access looks for a living copy first and makes a persistent object when there is none.
 * Registration belongs to the current world, so the tests build a new world to start clean.
 */
#include <gtest/gtest.h>

#include "foundation/MonoSingleton.h"
#include "foundation/NavigationList.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::TestWorld;

class PlainManager : public MonoSingleton<PlainManager> {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Its Awake replaces the inherited one without calling it, so creation alone does not register the
// object.
class OwnAwakeManager : public MonoSingleton<OwnAwakeManager> {
public:
    // Static, so it can be read without an access that might create the manager. It outlives the
    // worlds, hence the reset before each use.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST(MonoSingleton, CreatesAPersistentObjectNamedAfterTheType) {
    TestWorld tw;
    auto* m = PlainManager::instance();
    ASSERT_NE(m, nullptr);
    // The name includes the enclosing namespace, so moving the class would change it.
    EXPECT_EQ(m->gameObject().name(), "(anonymous namespace)::PlainManager(Singleton)");
    EXPECT_TRUE(m->gameObject().IsPersistent());
    EXPECT_EQ(PlainManager::instance(), m);
}

TEST(MonoSingleton, ASecondCopyIsNeitherRegisteredNorDestroyed) {
    TestWorld tw;
    auto* first = tw.world.CreateObject("First")->AddComponent<PlainManager>();
    auto* second = tw.world.CreateObject("Second")->AddComponent<PlainManager>();
    EXPECT_EQ(PlainManager::instance(), first);
    tw.Frames(2);
    EXPECT_EQ(second->updates, 2) << "the copy lives and runs its own frames";
}

TEST(MonoSingleton, OwnCreationStepRegistersOnFirstAccess) {
    TestWorld tw;
    OwnAwakeManager::awakes = 0;
    auto* placed = tw.world.CreateObject("Placed")->AddComponent<OwnAwakeManager>();
    EXPECT_EQ(tw.world.RegisteredSingleton(typeid(OwnAwakeManager)), nullptr);
    EXPECT_EQ(OwnAwakeManager::instance(), placed);

    // Made while the first world is still alive: the access must create a manager here, not return
    // the one placed there.
    TestWorld fresh;
    OwnAwakeManager::awakes = 0;
    auto* made = OwnAwakeManager::instance();
    EXPECT_EQ(OwnAwakeManager::awakes, 1) << "the creation step runs inside the access";
    EXPECT_EQ(OwnAwakeManager::instance(), made);
}

// Counts its steps, so a test sees whether they ran before instance() returned.
class StepCountingManager : public MonoSingleton<StepCountingManager> {
public:
    int awakes = 0;
    int enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

TEST(MonoSingleton, FirstAccessInsideACreationBatchRunsTheCreationStepBeforeReturning) {
    struct Case {
        const char* name;
        bool sceneLoad; // reached from a scene's builder, else from a bare batch (a template build)
    };
    for (const Case c : {Case{"batch", false}, Case{"scene load", true}}) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        // The value -1 cannot come from the counters, so it would show that the access never ran.
        int awakesSeen = -1, enablesSeen = -1;
        auto reach = [&] {
            auto* m = StepCountingManager::instance();
            awakesSeen = m->awakes;
            enablesSeen = m->enables;
        };
        if (c.sceneLoad) {
            tw.world.RegisterScene("S", [&](engine::World&) { reach(); });
            tw.world.LoadSceneNow("S");
        } else {
            // An open batch holds back the creation steps of new objects until it closes, yet the
            // access must hand out a manager that has already had them.
            engine::World::Batch batch(tw.world);
            reach();
        }
        EXPECT_EQ(awakesSeen, 1);
        EXPECT_EQ(enablesSeen, 1);
        // The batch's close does not run them a second time.
        auto* m = StepCountingManager::instance();
        EXPECT_EQ(m->awakes, 1);
        EXPECT_EQ(m->enables, 1);
    }
}

TEST(MonoSingleton, FoundInstanceDiesWithItsSceneAndQuitClears) {
    TestWorld tw;
    tw.world.RegisterScene("A", [](engine::World& w) { w.CreateObject("M")->AddComponent<PlainManager>(); });
    tw.world.RegisterScene("B", [](engine::World&) {});
    tw.world.LoadSceneNow("A");
    auto* fromScene = PlainManager::instance();
    EXPECT_EQ(fromScene->gameObject().name(), "M");
    tw.world.LoadSceneNow("B");
    // Find looks without creating, so null proves that the scene's manager went with its scene.
    // Being found by instance() did not make it persistent.
    EXPECT_EQ(PlainManager::Find(), nullptr);
    auto* made = PlainManager::instance();
    EXPECT_NE(made->gameObject().name(), "M");
    tw.world.Quit();
    // Quitting clears the registration but leaves the object alive, so the next access returns the
    // same one.
    EXPECT_EQ(tw.world.RegisteredSingleton(typeid(PlainManager)), nullptr);
    EXPECT_EQ(PlainManager::instance(), made) << "found again by the search";
}

TEST(NavigationList, WrapsAtBothEnds) {
    NavigationList<std::string> list{"a", "b", "c"};
    list.SetCurrentIndex(2);
    // Only looks ahead: had it moved the index to 0, MoveNext would give "b".
    EXPECT_EQ(list.NextIndex(), 0);
    EXPECT_EQ(list.MoveNext(), "a");
    list.SetCurrentIndex(0);
    EXPECT_EQ(list.PrevIndex(), 2);
    EXPECT_EQ(list.MovePrev(), "c");
    // An index past the end goes to the first entry and is not reduced by the size, which would
    // give 7 % 3 = 1. A negative one goes to the last.
    list.SetCurrentIndex(7);
    EXPECT_EQ(list.CurrentIndex(), 0);
    list.SetCurrentIndex(-1);
    EXPECT_EQ(list.CurrentIndex(), 2);
}

} // namespace
