#pragma once
// Routines: cooperative tasks written as C++20 coroutines and stepped by the frame loop.
//
//   engine::Routine Blink(Sprite* s) {
//       co_await engine::Seconds{0.5};           // resumes once 0.5 s of game time has passed
//       co_await engine::NextFrame{};            // resumes on the next frame
//       co_await engine::Until{[&] { return ready; }};  // already true: goes on without waiting
//                                                // (see Until for lambdas with owning captures)
//       co_await engine::EndOfFrame{};           // resumes after this frame was drawn
//       co_await Other();                        // starts Other (first step now) and waits for it
//   }
//
// A Routine is lazy: nothing runs until a Scheduler starts it, and its first step then runs
// inside the starting call. Every routine belongs to an owner (a component); when the owner is
// disabled or destroyed, or stops all its routines, the routine is dropped at its current wait.
// A wait of seconds never resumes inside the frame it began in, even for 0 s. An exception thrown
// by a routine ends that routine only and is logged.
#include <coroutine>
#include <utility>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Clock;
class Scheduler;
struct RoutineState;

struct Seconds {
    double value;
};
struct NextFrame {};
struct EndOfFrame {};
// Conditions are parked in a side table and the wait objects carry only a ticket: GCC 12 keeps
// the temporaries of a co_await expression in the coroutine frame as bitwise copies, so a wait
// object that owned its condition would free it twice when a waiting routine is stopped. For the
// same reason, name a lambda that captures owning values (strings, shared pointers) before
// awaiting it: `auto ready = [text] {...}; co_await engine::Until{ready};`.
std::uint64_t ParkCondition(std::function<bool()> condition);
std::function<bool()> TakeParkedCondition(std::uint64_t ticket);

struct Until {
    template <class F>
    explicit Until(F&& condition) : ticket(ParkCondition(std::function<bool()>(std::forward<F>(condition)))) {}
    std::uint64_t ticket;
};
struct While {
    template <class F>
    explicit While(F&& condition) : ticket(ParkCondition(std::function<bool()>(std::forward<F>(condition)))) {}
    std::uint64_t ticket;
};

// Lets another routine wait for a started one; says whether it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : m_state(std::move(state)) {}
    bool IsDone() const;
    bool IsValid() const { return m_state != nullptr; }
    const std::shared_ptr<RoutineState>& state() const { return m_state; }

private:
    std::shared_ptr<RoutineState> m_state;
};

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    // Awaiters hold nothing that owns memory: GCC 12 may copy an awaiter bit for bit into the
    // coroutine frame, and an owning member would then be freed twice. What a wait needs (the
    // condition, the awaited routine) goes straight into the routine's state instead.
    struct WaitAwaiter {
        promise_type* promise;
        int kind;
        double seconds = 0;
        bool await_ready();
        void await_suspend(std::coroutine_handle<>);
        void await_resume() const noexcept {}
    };
    struct RoutineAwaiter {
        promise_type* promise;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<>);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        WaitAwaiter await_transform(Seconds s);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(Until u);
        WaitAwaiter await_transform(While w);
        RoutineAwaiter await_transform(Routine r);
        RoutineAwaiter await_transform(const RoutineHandle& h);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    // Hands the coroutine over to a scheduler; the Routine is empty afterwards.
    handle_type Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(handle_type h) : m_handle(h) {}
    handle_type m_handle;
};

enum class RoutineWait { None, Frame, Seconds, Until, While, EndOfFrame, Routine };

struct RoutineState {
    Scheduler* scheduler = nullptr;
    Routine::handle_type handle;
    InstanceId owner = 0;
    RoutineWait wait = RoutineWait::None;
    std::uint64_t waitFrame = 0;
    double waitStart = 0;
    double seconds = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> waitingOn;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    std::weak_ptr<RoutineState> self; // what a routine that awaits another leaves with it
    bool done = false;
    bool running = false;
    bool stopRequested = false;
};

// Runs the routines of one world. The world steps it twice a frame: after the per-frame updates
// (every wait but end-of-frame) and after drawing (end-of-frame waits).
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : m_clock(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts a routine for an owner (0: no owner); its first step runs inside this call.
    RoutineHandle Start(InstanceId owner, Routine routine);
    void StopOwner(InstanceId owner);
    void Stop(const RoutineHandle& handle);
    void StopAll();

    void TickFrame();
    void TickEndOfFrame();
    std::size_t RunningCount() const;
    const Clock& clock() const { return m_clock; }

private:
    void Step(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    bool Due(RoutineState& state, bool endOfFrame);
    void Compact();

    const Clock& m_clock;
    std::vector<std::shared_ptr<RoutineState>> m_states;
};

} // namespace engine
