/*
 * Runs coroutines cooperatively on the frame clock. Start takes over a routine's coroutine and
 * steps it at once to its first wait; the awaiters write what it waits for into its RoutineState,
 * and TickFrame and TickEndOfFrame step the states that Due finds ready. Finish destroys the
 * coroutine and steps whoever waited on it, and Compact later drops the finished states from the
 * list. Conditions for Until and While travel separately: they are parked under a ticket and taken
 * out when the wait is awaited.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Float sums of frame times fall a hair short of round delays (six frames of 1/60 s against
// 0.1 s); the tolerance keeps such a wait from sliding a frame.
constexpr double kTimeTolerance = 1e-9;

// An exception_ptr can only be looked into by throwing it again; anything not derived from
// std::exception gets the fixed text.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Conditions made but never awaited would pile up; only the newest few are kept.
constexpr std::size_t kParkedLimit = 256;

std::vector<std::pair<std::uint64_t, std::function<bool()>>>& Parked() {
    static std::vector<std::pair<std::uint64_t, std::function<bool()>>> parked;
    return parked;
}

} // namespace

std::uint64_t ParkCondition(std::function<bool()> condition) {
    static std::uint64_t next = 1;
    auto& parked = Parked();
    // The oldest entry goes first, so a ticket still unused after 256 newer ones finds nothing.
    if (parked.size() >= kParkedLimit) parked.erase(parked.begin());
    parked.emplace_back(next, std::move(condition));
    return next++;
}

// Each ticket works once, since the entry is removed as it is handed out. A used or dropped ticket
// yields an empty function, which await_ready treats as a wait already over.
std::function<bool()> TakeParkedCondition(std::uint64_t ticket) {
    auto& parked = Parked();
    for (auto it = parked.begin(); it != parked.end(); ++it)
        if (it->first == ticket) {
            auto condition = std::move(it->second);
            parked.erase(it);
            return condition;
        }
    return nullptr;
}

bool RoutineHandle::IsDone() const { return !m_state || m_state->done; }

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    return WaitAwaiter{this, static_cast<int>(RoutineWait::Seconds), s.value};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return WaitAwaiter{this, static_cast<int>(RoutineWait::Frame), 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return WaitAwaiter{this, static_cast<int>(RoutineWait::EndOfFrame), 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Until u) {
    state->condition = TakeParkedCondition(u.ticket);
    return WaitAwaiter{this, static_cast<int>(RoutineWait::Until), 0};
}
Routine::WaitAwaiter Routine::promise_type::await_transform(While w) {
    state->condition = TakeParkedCondition(w.ticket);
    return WaitAwaiter{this, static_cast<int>(RoutineWait::While), 0};
}

bool Routine::WaitAwaiter::await_ready() {
    // Conditions are tested at once: one that already holds does not wait a frame.
    auto wait = static_cast<RoutineWait>(kind);
    auto& condition = promise->state->condition;
    // Stays false for frame, seconds and end-of-frame waits, so even a wait of zero seconds
    // suspends.
    bool ready = false;
    if (wait == RoutineWait::Until) ready = !condition || condition();
    if (wait == RoutineWait::While) ready = !condition || !condition();
    if (ready) condition = nullptr;
    return ready;
}

void Routine::WaitAwaiter::await_suspend(std::coroutine_handle<>) {
    RoutineState& s = *promise->state;
    const Clock& clock = s.scheduler->clock();
    s.wait = static_cast<RoutineWait>(kind);
    s.waitFrame = clock.frameCount();
    s.waitStart = clock.time();
    s.seconds = seconds;
}

Routine::RoutineAwaiter Routine::promise_type::await_transform(Routine r) {
    // The awaited routine is started for the same owner when the wait begins.
    state->waitingOn.reset();
    // Start runs the awaited routine to its first wait before the caller suspends, so a short one
    // may already be done when RoutineAwaiter looks. An empty routine leaves waitingOn null, and
    // the caller goes straight on.
    if (r) state->waitingOn = state->scheduler->Start(state->owner, std::move(r)).state();
    return RoutineAwaiter{this};
}

Routine::RoutineAwaiter Routine::promise_type::await_transform(const RoutineHandle& h) {
    state->waitingOn = h.state();
    return RoutineAwaiter{this};
}

bool Routine::RoutineAwaiter::await_suspend(std::coroutine_handle<>) {
    RoutineState& s = *promise->state;
    if (!s.waitingOn || s.waitingOn->done) {
        s.waitingOn.reset();
        // False resumes the caller at once, without a trip through the scheduler.
        return false;
    }
    s.wait = RoutineWait::Routine;
    s.waitingOn->waiters.push_back(s.self);
    return true;
}

Scheduler::~Scheduler() { StopAll(); }

RoutineHandle Scheduler::Start(InstanceId owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->scheduler = this;
    state->owner = owner;
    if (!routine) {
        LogError("### StartCoroutine : empty or already started routine");
        state->done = true;
        return RoutineHandle(state);
    }
    state->self = state;
    state->handle = routine.Release();
    // Must be set before the first Step, because the await_transform overloads reach the scheduler
    // and the wait fields through it.
    state->handle.promise().state = state.get();
    m_states.push_back(state);
    Step(state);
    return RoutineHandle(state);
}

void Scheduler::Step(const std::shared_ptr<RoutineState>& state) {
    if (state->done || state->running) return;
    // The old wait is cleared before resuming, because the awaiters record the next one during
    // resume; clearing afterwards would lose it.
    state->wait = RoutineWait::None;
    state->waitingOn.reset();
    state->condition = nullptr;
    state->running = true;
    state->handle.resume();
    state->running = false;
    auto& promise = state->handle.promise();
    if (promise.error) {
        LogError("### Routine failed : " + Describe(promise.error));
        Finish(state);
    } else if (state->handle.done() || state->stopRequested) {
        Finish(state);
    }
}

void Scheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    // Set before the coroutine is destroyed, so that a local's destructor which stops this same
    // routine returns at the check above.
    state->done = true;
    if (state->running) {
        // Stopped from inside its own step: the frame is destroyed once the step returns.
        state->stopRequested = true;
        state->done = false;
        return;
    }
    if (state->handle) state->handle.destroy();
    state->handle = {};
    state->condition = nullptr;
    state->waitingOn.reset();
    // Whoever waits on this routine goes on at once, in the same frame.
    auto waiters = std::move(state->waiters);
    // Waiters go on however the routine ended: completed, failed or stopped. One that has since
    // moved on to another wait is skipped.
    for (auto& weak : waiters)
        if (auto waiter = weak.lock(); waiter && !waiter->done && waiter->waitingOn == state) Step(waiter);
}

bool Scheduler::Due(RoutineState& s, bool endOfFrame) {
    // Owner 0 means no owner to check. For a vanished owner only the request is set here, and the
    // tick that called finishes the routine.
    if (s.owner != 0 && LookupAlive(s.owner) == nullptr) {
        s.stopRequested = true;
        return false;
    }
    // A wait begun in this very frame is due, unlike the Frame and Seconds waits below, which need
    // a later one.
    if (endOfFrame) return s.wait == RoutineWait::EndOfFrame && s.waitFrame <= m_clock.frameCount();
    switch (s.wait) {
    case RoutineWait::Frame:
        return m_clock.frameCount() > s.waitFrame;
    case RoutineWait::Seconds:
        // A 0.5 s wait begun in frame 10 at time 2.0 ends in the first frame after 10 whose time
        // reaches 2.5, give or take the tolerance.
        return m_clock.frameCount() > s.waitFrame && m_clock.time() - s.waitStart + kTimeTolerance >= s.seconds;
    case RoutineWait::Until:
        return !s.condition || s.condition();
    case RoutineWait::While:
        return !s.condition || !s.condition();
    case RoutineWait::Routine:
        return !s.waitingOn || s.waitingOn->done;
    default:
        return false;
    }
}

void Scheduler::TickFrame() {
    // Steps can start routines and so grow m_states, which would break a loop over it. Newcomers
    // have had their first step in Start and are not visited in this pass.
    auto snapshot = m_states;
    for (auto& state : snapshot) {
        if (state->done || state->running) continue;
        bool due = false;
        // A condition runs program code and may throw; that ends its own routine and leaves the
        // others ticking.
        try {
            due = Due(*state, false);
        } catch (const std::exception& e) {
            LogError(std::string("### Routine failed : ") + e.what());
            Finish(state);
            continue;
        }
        if (state->stopRequested) {
            Finish(state);
            continue;
        }
        if (due) Step(state);
    }
    Compact();
}

void Scheduler::TickEndOfFrame() {
    auto snapshot = m_states;
    for (auto& state : snapshot) {
        if (state->done || state->running) continue;
        // No condition is called for an end-of-frame check, so the catch of TickFrame has no
        // counterpart here.
        bool due = Due(*state, true);
        if (state->stopRequested) {
            Finish(state);
            continue;
        }
        if (due) Step(state);
    }
    Compact();
}

// Finished states stay listed until the next Compact, and a routine that stops its own owner ends
// only when its current step returns.
void Scheduler::StopOwner(InstanceId owner) {
    auto snapshot = m_states;
    for (auto& state : snapshot)
        if (state->owner == owner) Finish(state);
}

void Scheduler::Stop(const RoutineHandle& handle) {
    if (handle.state()) Finish(handle.state());
}

void Scheduler::StopAll() {
    auto snapshot = m_states;
    for (auto& state : snapshot) Finish(state);
    Compact();
}

std::size_t Scheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_states.begin(), m_states.end(), [](const auto& s) { return !s->done; }));
}

void Scheduler::Compact() {
    for (auto& state : m_states)
        if (state->stopRequested && !state->running && !state->done) Finish(state);
    std::erase_if(m_states, [](const auto& s) { return s->done; });
}

} // namespace engine
