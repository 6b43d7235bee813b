/*
 * Stops routines from outside while they wait on conditions that own copied data, once through
 * StopAllCoroutines and once by destroying their object, and expects the scheduler to end empty.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/Routine.h"
#include "tests/support/TestWorld.h"

TEST(Routine, StoppingARoutineThatWaitsOnABigConditionFreesItOnce) {
    // The condition's captures are large enough to live on the heap.
    testing_support::TestWorld tw;
    struct Waiter : engine::Component {
        static engine::Routine Inner(std::string text) {
            auto busy = [text] { return !text.empty(); };
            co_await engine::While{busy};
        }
        engine::Routine Wait() {
            std::array<double, 16> payload{};
            std::string text(64, 'x');
            // payload[0] stays 0, so the wait never ends by itself and Inner is not reached from
            // here.
            auto ready = [payload, text] { return payload[0] > 1.0 && !text.empty(); };
            co_await engine::Until{ready};
            co_await Inner(text);
        }
    };
    auto* go = tw.world.CreateObject("W");
    auto* waiter = go->AddComponent<Waiter>();
    waiter->StartCoroutine(waiter->Wait());
    tw.Frames(2);
    waiter->StopAllCoroutines();
    waiter->StartCoroutine(waiter->Wait());
    // The lambda captures nothing, which matters: its closure is gone after this statement while
    // the routine lives on.
    auto nested =
        waiter->StartCoroutine([]() -> engine::Routine { co_await Waiter::Inner(std::string(80, 'y')); }());
    tw.Frames(1);
    EXPECT_FALSE(nested.IsDone());
    tw.world.Destroy(go);
    tw.Frames(2);
    EXPECT_EQ(tw.world.scheduler().RunningCount(), 0u);
}
