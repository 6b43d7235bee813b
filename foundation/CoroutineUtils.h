#pragma once
// Timed callbacks on one persistent host: "run this in 0.1 s", "on the next frame", "once that
// holds". Each operation ending in Routine starts its routine on the host and returns a handle;
// the plain form only builds the routine, for another routine to await or for Chain.
//
// The host object "Singletons of Coroutine" survives scene loads, so a callback scheduled in one
// scene fires in the next, and it fires even if the object that asked for it is gone: nothing is
// cancelled. A callback that touches an object must therefore reach it through a weak handle
// (see WeakCall) and check it. A callback that throws ends its own routine only; the failure is
// logged and the other routines go on.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class CoroutineUtils {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;
    // Says whether an animation still exists and is playing.
    using AnimationProbe = std::function<bool()>;
    using RequestAction = std::function<void(engine::AsyncOperationPtr)>;

    class CoroutineHost : public engine::Component {};

    static CoroutineHost* CoroutineHolder();
    static engine::RoutineHandle StartCoroutine(engine::Routine routine);

    static engine::RoutineHandle DelaySecondsRoutine(Action action, double delay);
    static engine::RoutineHandle OnNextFrameRoutine(Action action);
    static engine::RoutineHandle DelayFrameRoutine(Action action, std::uint32_t frame);
    static engine::RoutineHandle WhenTrueRoutine(Condition condition, Action action);
    static engine::RoutineHandle AfterAnimationRoutine(AnimationProbe animation, Action action);
    static engine::RoutineHandle OnDoRoutine(Action action);
    static engine::RoutineHandle OnDoEndOfFrameRoutine(Action action);
    static engine::RoutineHandle OnRequstCompletRoutine(engine::AsyncOperationPtr request, RequestAction action);
    static engine::RoutineHandle ChainRoutine(std::vector<engine::Routine> routines);

    static engine::Routine DelaySeconds(Action action, double delay);
    static engine::Routine OnNextFrame(Action action);
    static engine::Routine DelayFrame(Action action, std::uint32_t frame);
    static engine::Routine WhenTrue(Condition condition, Action action);
    static engine::Routine AfterAnimation(AnimationProbe animation, Action action);
    static engine::Routine OnDo(Action action);
    static engine::Routine OnDoEndOfFrame(Action action);
    static engine::Routine OnRequstComplet(engine::AsyncOperationPtr request, RequestAction action);
    static engine::Routine Chain(std::vector<engine::Routine> routines);
    static engine::Routine WaitUntilTrue(Condition condition);
    static engine::Routine WaitWhileTrue(Condition condition);
    static engine::Routine WaitForAnimation(AnimationProbe animation);
    static engine::Routine WaitForSeconds(double time);
};

// Wraps a member call so that it runs only while the target still lives.
template <class T, class F>
std::function<void()> WeakCall(T* target, F f) {
    return [handle = engine::Handle<T>(target), f = std::move(f)]() {
        if (T* t = handle.Get()) f(t);
    };
}
