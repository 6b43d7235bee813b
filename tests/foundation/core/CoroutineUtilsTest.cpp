/*
 * Steps a test world frame by frame and checks when the coroutine helpers run their callbacks, and
 * what can stop them. Each test starts routines first and then moves time on, since apart from the
 * few that act inside the call, nothing happens until a frame runs. The routines live on one
 * shared persistent host object, which is why they outlast scene changes and the object that asked
 * for them, but end when the host is destroyed. Callbacks write into locals by reference, so those
 * locals have to outlive the frames that are run.
 */
#include <gtest/gtest.h>

#include "foundation/CoroutineUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using testing_support::TestWorld;

TEST(CoroutineUtils, TimingOfTheFamily) {
    TestWorld tw;
    int delayed = 0, nextFrame = 0, whenTrue = 0, frame0 = 0, frame3 = 0, onDo = 0;
    CoroutineUtils::DelaySecondsRoutine([&] { ++delayed; }, 0);
    CoroutineUtils::OnNextFrameRoutine([&] { ++nextFrame; });
    CoroutineUtils::WhenTrueRoutine([] { return true; }, [&] { ++whenTrue; });
    CoroutineUtils::DelayFrameRoutine([&] { ++frame0; }, 0);
    CoroutineUtils::DelayFrameRoutine([&] { ++frame3; }, 3);
    auto onDoHandle = CoroutineUtils::OnDoRoutine([&] { ++onDo; });

    // Inside the call: the already-true condition, the 0-frame delay and OnDo's action.
    EXPECT_EQ(whenTrue, 1);
    EXPECT_EQ(frame0, 1);
    EXPECT_EQ(onDo, 1);
    // The action has already run, but the routine finishes only on the next frame, so its handle
    // cannot be used to ask whether the action happened.
    EXPECT_FALSE(onDoHandle.IsDone());
    EXPECT_EQ(delayed, 0) << "a 0 s delay never runs inside the call";
    EXPECT_EQ(nextFrame, 0);

    tw.Frames(1);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(nextFrame, 1);
    EXPECT_TRUE(onDoHandle.IsDone());
    tw.Frames(1);
    // Two frames have passed since the call. A delay of 3 must hold until the third, so firing
    // here would be one frame early.
    EXPECT_EQ(frame3, 0);
    tw.Frames(1);
    EXPECT_EQ(frame3, 1) << "three frames after the call";
}

TEST(CoroutineUtils, DelayFiresOnTheFirstFrameAtOrPastItsTime) {
    TestWorld tw;
    int fired = 0;
    // The counts below fit a step of 1/60 s: five frames come to about 0.083 s, short of 0.1, and
    // the sixth reaches it.
    CoroutineUtils::DelaySecondsRoutine([&] { ++fired; }, 0.1);
    tw.Frames(5);
    EXPECT_EQ(fired, 0);
    tw.Frames(1);
    EXPECT_EQ(fired, 1);
}

TEST(CoroutineUtils, CallbacksSurviveSceneChangesAndTheirRequester) {
    TestWorld tw;
    tw.world.RegisterScene("Login", [](engine::World& w) { w.CreateObject("Requester"); });
    tw.world.RegisterScene("Lobby", [](engine::World&) {});
    tw.world.LoadSceneNow("Login");
    auto* requester = tw.world.Find("Requester");
    // A weak handle, because the scene change destroys the requester and a plain pointer would
    // dangle inside the callback.
    engine::Handle<engine::GameObject> weak(requester);
    int fired = 0;
    // Starts true, so a false at the end can only have been written by the callback.
    bool sawRequester = true;
    CoroutineUtils::DelaySecondsRoutine(
        [&] {
            ++fired;
            sawRequester = weak.Get() != nullptr;
        },
        0.5);
    tw.world.LoadScene("Lobby");
    tw.RunFor(0.6);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(sawRequester) << "the weak handle tells the callback its requester is gone";
    EXPECT_EQ(tw.world.ActiveSceneName(), "Lobby");
}

TEST(CoroutineUtils, AThrowingCallbackIsLoggedAndTheRestGoOn) {
    TestWorld tw;
    testing_support::LogCapture log;
    int fired = 0;
    // Both delays fall due together and the throwing one was started first, so the second counts
    // only if the exception is caught per routine.
    CoroutineUtils::DelaySecondsRoutine([] { throw std::runtime_error("callback broke"); }, 0.1);
    CoroutineUtils::DelaySecondsRoutine([&] { ++fired; }, 0.1);
    tw.RunFor(0.2);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(log.Contains("callback broke"));
}

TEST(CoroutineUtils, ChainRunsEachRoutineAfterThePrevious) {
    TestWorld tw;
    std::vector<double> at;
    std::vector<engine::Routine> steps;
    // DelaySeconds only builds the routine; its delay starts when the chain reaches it. Two steps
    // of 1.0 s therefore fire at about 1 s and 2 s.
    steps.push_back(CoroutineUtils::DelaySeconds([&] { at.push_back(tw.world.clock().time()); }, 1.0));
    steps.push_back(CoroutineUtils::DelaySeconds([&] { at.push_back(tw.world.clock().time()); }, 1.0));
    auto chain = CoroutineUtils::ChainRoutine(std::move(steps));
    tw.RunFor(1.5);
    // Run side by side, both steps would have fired by 1.5 s.
    ASSERT_EQ(at.size(), 1u);
    tw.RunFor(1.0);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[1], 2.0, 0.05);
    EXPECT_TRUE(chain.IsDone());
    // An empty chain has nothing to wait for and is done at once.
    EXPECT_TRUE(CoroutineUtils::ChainRoutine({}).IsDone());
}

TEST(CoroutineUtils, WhenTrueTestsEveryFrameUntilItHolds) {
    TestWorld tw;
    bool flag = false;
    int fired = 0;
    CoroutineUtils::WhenTrueRoutine([&] { return flag; }, [&] { ++fired; });
    tw.Frames(10);
    EXPECT_EQ(fired, 0);
    flag = true;
    tw.Frames(1);
    EXPECT_EQ(fired, 1);
    tw.Frames(5);
    // The condition still holds in these frames, but the routine ended after its one call.
    EXPECT_EQ(fired, 1);
}

TEST(CoroutineUtils, ADestroyedHostTakesItsRoutinesAlong) {
    TestWorld tw;
    int fired = 0;
    CoroutineUtils::DelaySecondsRoutine([&] { ++fired; }, 0.1);
    auto* host = CoroutineUtils::CoroutineHolder();
    EXPECT_EQ(host->gameObject().name(), "Singletons of Coroutine");
    EXPECT_TRUE(host->gameObject().IsPersistent());
    // Destroyed before the 0.1 s are up, so the waiting callback is dropped, not run early.
    tw.world.Destroy(&host->gameObject());
    tw.RunFor(0.2);
    EXPECT_EQ(fired, 0);
    EXPECT_NE(CoroutineUtils::CoroutineHolder(), nullptr) << "a new host is made on the next request";
}

} // namespace
