/*
 * Builds small coroutines that wait for a time, a frame or a condition and then call back, and
 * runs them on a single host component. The plain functions hold the waiting logic; the Routine
 * forms hand the result to StartCoroutine, which fetches the host through CoroutineHolder.
 * Callbacks, conditions and lists are taken by value and so live inside the coroutine, since the
 * caller has usually returned before the wait ends.
 */
#include "foundation/CoroutineUtils.h"

#include "platform/core/World.h"

using engine::Routine;
using engine::RoutineHandle;

CoroutineUtils::CoroutineHost* CoroutineUtils::CoroutineHolder() {
    engine::World& world = engine::World::Get();
    // The host reference is kept per world, beside the singletons.
    if (auto* registered = world.RegisteredSingleton(typeid(CoroutineHost)))
        return static_cast<CoroutineHost*>(registered);
    // A host already present in the world is adopted before a new one is made, which avoids a
    // second one.
    auto* host = world.FindObjectOfType<CoroutineHost>();
    if (!host) {
        auto* object = world.CreateObject("Singletons of Coroutine");
        world.DontDestroyOnLoad(object);
        host = object->AddComponent<CoroutineHost>();
    }
    // Once registered, the host is returned by the first test on later calls, without the search.
    world.RegisterSingleton(typeid(CoroutineHost), host);
    return host;
}

RoutineHandle CoroutineUtils::StartCoroutine(Routine routine) { return CoroutineHolder()->StartCoroutine(std::move(routine)); }

// The action must not be empty here: calling an empty std::function throws std::bad_function_call.
// OnDo, OnDoEndOfFrame and OnRequstComplet do accept an empty one.
Routine CoroutineUtils::DelaySeconds(Action action, double delay) {
    co_await engine::Seconds{delay};
    action();
}

Routine CoroutineUtils::OnNextFrame(Action action) {
    co_await engine::NextFrame{};
    action();
}

Routine CoroutineUtils::DelayFrame(Action action, std::uint32_t frame) {
    // Counts down one frame per wait: 2 waits twice, and 0 runs the action with no wait.
    for (; frame > 0; --frame) co_await engine::NextFrame{};
    action();
}

Routine CoroutineUtils::WhenTrue(Condition condition, Action action) {
    co_await engine::Until{std::move(condition)};
    action();
}

// The probe is also false for an animation that no longer exists, so the action runs then too.
Routine CoroutineUtils::AfterAnimation(AnimationProbe animation, Action action) {
    co_await engine::While{std::move(animation)};
    action();
}

// Acts first and waits afterwards, so in a Chain the next step starts no earlier than the
// following frame.
Routine CoroutineUtils::OnDo(Action action) {
    if (action) action();
    co_await engine::NextFrame{};
}

Routine CoroutineUtils::OnDoEndOfFrame(Action action) {
    co_await engine::EndOfFrame{};
    if (action) action();
}

Routine CoroutineUtils::OnRequstComplet(engine::AsyncOperationPtr request, RequestAction action) {
    // A null request counts as done, so the wait cannot hang on it. The action then receives that
    // null and must check for it.
    auto done = [request] { return !request || request->isDone; };
    co_await engine::Until{done};
    if (action) action(request);
}

Routine CoroutineUtils::Chain(std::vector<Routine> routines) {
    // Each routine runs on the host, not inside the chain; the chain only waits for it.
    for (auto& routine : routines) {
        RoutineHandle handle = StartCoroutine(std::move(routine));
        // The next routine is not started until this one has finished, which keeps the steps in
        // list order.
        co_await handle;
    }
}

// This and the three waits below carry no action; they serve as pauses between the steps of a
// Chain or inside another routine.
Routine CoroutineUtils::WaitUntilTrue(Condition condition) { co_await engine::Until{std::move(condition)}; }

Routine CoroutineUtils::WaitWhileTrue(Condition condition) { co_await engine::While{std::move(condition)}; }

Routine CoroutineUtils::WaitForAnimation(AnimationProbe animation) { co_await engine::While{std::move(animation)}; }

Routine CoroutineUtils::WaitForSeconds(double time) { co_await engine::Seconds{time}; }

RoutineHandle CoroutineUtils::DelaySecondsRoutine(Action action, double delay) {
    return StartCoroutine(DelaySeconds(std::move(action), delay));
}
RoutineHandle CoroutineUtils::OnNextFrameRoutine(Action action) { return StartCoroutine(OnNextFrame(std::move(action))); }
RoutineHandle CoroutineUtils::DelayFrameRoutine(Action action, std::uint32_t frame) {
    return StartCoroutine(DelayFrame(std::move(action), frame));
}
RoutineHandle CoroutineUtils::WhenTrueRoutine(Condition condition, Action action) {
    return StartCoroutine(WhenTrue(std::move(condition), std::move(action)));
}
RoutineHandle CoroutineUtils::AfterAnimationRoutine(AnimationProbe animation, Action action) {
    return StartCoroutine(AfterAnimation(std::move(animation), std::move(action)));
}
RoutineHandle CoroutineUtils::OnDoRoutine(Action action) { return StartCoroutine(OnDo(std::move(action))); }
RoutineHandle CoroutineUtils::OnDoEndOfFrameRoutine(Action action) {
    return StartCoroutine(OnDoEndOfFrame(std::move(action)));
}
RoutineHandle CoroutineUtils::OnRequstCompletRoutine(engine::AsyncOperationPtr request, RequestAction action) {
    return StartCoroutine(OnRequstComplet(std::move(request), std::move(action)));
}
// The returned handle belongs to the chain itself; each step runs under a handle of its own.
RoutineHandle CoroutineUtils::ChainRoutine(std::vector<Routine> routines) {
    return StartCoroutine(Chain(std::move(routines)));
}
