/*
 * Checks when the world calls the steps of its components, routines, delayed calls and frame
 * hooks. Recorder components append tagged names to g_trace, hooks append theirs, and a test runs
 * frames by hand and compares the trace with what it expects. Awake and OnEnable run inside the
 * call that adds a component or shows its object, unless a batch is open, while Destroy and
 * LoadScene wait for the end of a frame. The fixture empties the trace before each of its tests,
 * so a test without the fixture has to do that itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<std::string> g_trace;

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string tag) : m_tag(std::move(tag)) {}
    void Awake() override { g_trace.push_back(m_tag + ".Awake"); }
    void OnEnable() override { g_trace.push_back(m_tag + ".OnEnable"); }
    void Start() override { g_trace.push_back(m_tag + ".Start"); }
    void FixedUpdate() override { g_trace.push_back(m_tag + ".FixedUpdate"); }
    void Update() override {
        g_trace.push_back(m_tag + ".Update");
        // The routine and the delay start once, from the first Update, so later frames show only
        // how they go on.
        if (!m_routineStarted) {
            m_routineStarted = true;
            // StartCoroutine runs the body up to its first co_await before it returns, so the
            // first step lands between this Update and LateUpdate. The zero delay still waits for
            // the next frame.
            StartCoroutine(Steps());
            Invoke(0, [this] { g_trace.push_back(m_tag + ".Delay"); });
        }
    }
    void LateUpdate() override { g_trace.push_back(m_tag + ".LateUpdate"); }
    void OnDisable() override { g_trace.push_back(m_tag + ".OnDisable"); }
    void OnDestroy() override { g_trace.push_back(m_tag + ".OnDestroy"); }

    engine::Routine Steps() {
        g_trace.push_back(m_tag + ".routine-first-step");
        co_await engine::NextFrame{};
        g_trace.push_back(m_tag + ".routine-next-frame");
        co_await engine::EndOfFrame{};
        g_trace.push_back(m_tag + ".routine-end-of-frame");
    }

private:
    std::string m_tag;
    bool m_routineStarted = false;
};

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override { g_trace.clear(); }
    testing_support::TestWorld tw{0.02};
};

TEST_F(FrameOrder, StepsRunInTheDocumentedOrder) {
    tw.world.AddFrameHook(engine::FramePhase::Poll, [] { g_trace.push_back("poll"); });
    tw.world.AddFrameHook(engine::FramePhase::Physics, [] { g_trace.push_back("physics"); });
    tw.world.AddFrameHook(engine::FramePhase::Render, [] { g_trace.push_back("render"); });
    auto* go = tw.world.CreateObject("A");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_trace.clear();

    tw.Frames(1);
    // No FixedUpdate shows in the first frame: its turn comes before Start, and the component has
    // not started yet. The second frame has it, right after the physics hook.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"poll", "physics", "a.Start", "a.Update",
                                                 "a.routine-first-step", "a.LateUpdate", "render"}));
    g_trace.clear();

    tw.Frames(1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"poll", "physics", "a.FixedUpdate", "a.Update",
                                                 "a.routine-next-frame", "a.Delay", "a.LateUpdate", "render",
                                                 "a.routine-end-of-frame"}));
}

TEST_F(FrameOrder, BatchFinishesCreationStepsBeforeEnabling) {
    {
        // The batch holds back Awake and OnEnable until its scope closes. Then both Awakes run
        // before the first OnEnable, so an OnEnable can count on its neighbours being awake.
        engine::World::Batch batch(tw.world);
        tw.world.CreateObject("A")->AddComponent<Recorder>("a");
        tw.world.CreateObject("B")->AddComponent<Recorder>("b");
        EXPECT_TRUE(g_trace.empty());
    }
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
}

TEST_F(FrameOrder, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* parent = tw.world.CreateObject("P");
    auto* child = tw.world.CreateObject("C", parent);
    auto* rec = child->AddComponent<Recorder>("c");
    engine::Handle<Recorder> handle(rec);
    tw.Frames(1);
    g_trace.clear();
    // Destroying the parent takes the child with it, yet between frames the handle still finds the
    // component; it turns null once the next frame has ended.
    tw.world.Destroy(parent);
    EXPECT_TRUE(handle.Get() != nullptr) << "still alive until the end of the frame";
    tw.Frames(1);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(g_trace.back(), "c.OnDestroy");
    EXPECT_EQ(tw.world.Find("P"), nullptr);
}

namespace {
// Builds on its own object while it is being destroyed: a component and a child with a recorder.
class BuildsOnDestroy : public engine::Component {
public:
    // The flag keeps a second OnDestroy call from building again. The test sets tw before the
    // object can die, because it is needed here.
    void OnDestroy() override {
        if (m_built) return;
        m_built = true;
        gameObject().AddComponent<Recorder>("late-component");
        tw->world.CreateObject("Late", &gameObject())->AddComponent<Recorder>("late-child");
    }
    testing_support::TestWorld* tw = nullptr;

private:
    bool m_built = false;
};
} // namespace

TEST_F(FrameOrder, WhatAnOnDestroyAddsToItsDyingObjectGoesWithIt) {
    const std::size_t before = tw.world.ObjectCount();
    auto* go = tw.world.CreateObject("Dying");
    go->AddComponent<BuildsOnDestroy>()->tw = &tw;
    tw.Frames(1);
    tw.world.Destroy(go);
    tw.Frames(1);
    // Whatever the late recorders traced while the object died is dropped here, so only steps run
    // after its death would show up below.
    g_trace.clear();
    tw.Frames(2); // nothing of the dead object may run any more
    EXPECT_EQ(tw.world.ObjectCount(), before);
    EXPECT_TRUE(g_trace.empty());
}

TEST_F(FrameOrder, InactiveObjectsWaitForTheirCreationStep) {
    auto* go = tw.world.CreateObject("A");
    go->SetActive(false);
    go->AddComponent<Recorder>("a");
    // Two frames pass without Awake, because the object was already inactive when the component
    // came. SetActive then runs the creation steps at once, with no frame in between.
    tw.Frames(2);
    EXPECT_TRUE(g_trace.empty());
    go->SetActive(true);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(g_trace.back(), "a.OnDisable");
}

TEST_F(FrameOrder, RoutinesStopWithTheirComponent) {
    struct Looper : engine::Component {
        int ticks = 0;
        engine::Routine Loop() {
            for (;;) {
                ++ticks;
                co_await engine::NextFrame{};
            }
        }
    };
    auto* go = tw.world.CreateObject("L");
    auto* looper = go->AddComponent<Looper>();
    looper->StartCoroutine(looper->Loop());
    tw.Frames(3);
    // One tick comes from StartCoroutine itself and one from each of the three frames, which makes
    // 4.
    EXPECT_EQ(looper->ticks, 4);
    looper->SetEnabled(false);
    tw.Frames(3);
    EXPECT_EQ(looper->ticks, 4);
    looper->SetEnabled(true);
    looper->StartCoroutine(looper->Loop());
    looper->StopAllCoroutines();
    tw.Frames(2);
    // The new routine ticked once inside StartCoroutine and was stopped before any frame, so 4
    // becomes 5.
    EXPECT_EQ(looper->ticks, 5);
    EXPECT_EQ(tw.world.scheduler().RunningCount(), 0u);
}

TEST_F(FrameOrder, ScenesReplaceAllButPersistentObjects) {
    tw.world.RegisterScene("Login", [](engine::World& w) { w.CreateObject("LoginRoot"); });
    tw.world.RegisterScene("Lobby", [](engine::World& w) { w.CreateObject("LobbyRoot"); });
    ASSERT_TRUE(tw.world.LoadSceneNow("Login"));
    auto* keeper = tw.world.CreateObject("Keeper");
    tw.world.DontDestroyOnLoad(keeper);
    ASSERT_TRUE(tw.world.LoadScene("Lobby"));
    EXPECT_EQ(tw.world.ActiveSceneName(), "Login") << "loads wait for the end of the frame";
    tw.Frames(1);
    EXPECT_EQ(tw.world.ActiveSceneName(), "Lobby");
    EXPECT_EQ(tw.world.Find("LoginRoot"), nullptr);
    EXPECT_NE(tw.world.Find("LobbyRoot"), nullptr);
    // The same pointer must come back: the persistent object is carried over, not rebuilt.
    EXPECT_EQ(tw.world.Find("Keeper"), keeper);

    testing_support::LogCapture log;
    EXPECT_FALSE(tw.world.LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(FrameOrder, AFailingStepIsLoggedAndTheOthersGoOn) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    testing_support::LogCapture log;
    tw.world.CreateObject("T")->AddComponent<Thrower>();
    tw.world.CreateObject("R")->AddComponent<Recorder>("r");
    tw.Frames(1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "r.Update"), g_trace.end());
}

TEST_F(FrameOrder, CancelledDelayNeverRuns) {
    auto* rec = tw.world.CreateObject("A")->AddComponent<Recorder>("a");
    int fired = 0;
    // The callbacks add 1, 10 and later 100, so the sum tells which of them ran.
    auto keep = rec->Invoke(0.1, [&] { ++fired; });
    auto drop = rec->Invoke(0.1, [&] { fired += 10; });
    EXPECT_TRUE(rec->CancelInvoke(drop));
    tw.RunFor(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(tw.world.delays().IsPending(keep));

    // Due in the same frame: the first one cancels the second (a reply cancelling its time-out).
    engine::DelayHandle timeout;
    // The handle is captured by reference because it gets its value only from the second Invoke.
    // It must still count as pending while the first callback runs, or the cancel would come too
    // late.
    rec->Invoke(0.1, [&] {
        EXPECT_TRUE(tw.world.delays().IsPending(timeout));
        EXPECT_TRUE(rec->CancelInvoke(timeout));
    });
    timeout = rec->Invoke(0.1, [&] { fired += 100; });
    tw.RunFor(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(tw.world.delays().PendingCount(), 0u);
}

} // namespace

TEST(Batch, ObjectsDestroyedInsideTheBatchAreSkippedWhenItCloses) {
    testing_support::TestWorld tw;
    g_trace.clear();
    {
        engine::World::Batch batch(tw.world);
        auto* doomed = tw.world.CreateObject("Doomed");
        doomed->AddComponent<Recorder>("d");
        tw.world.CreateObject("Kept")->AddComponent<Recorder>("k");
        // Destroyed before the batch closed, the object never got its Awake, so no OnDisable or
        // OnDestroy is traced either.
        tw.world.DestroyImmediate(doomed);
    }
    EXPECT_EQ(g_trace, (std::vector<std::string>{"k.Awake", "k.OnEnable"}));
}
