/*
 * Runs a controller's layers as state machines whose states are animation clips. Rebind puts
 * parameters and layers at their defaults, and Bind resolves names to slots and clip pointers when
 * the controller has changed. Callers write parameters by name; Advance then takes the layers in
 * order, trying transitions, moving the clip time on, firing the events passed and trying
 * transitions again. Handlers run in the middle of that step and may reset the animator, so
 * m_resets counts resets and a step that sees the count change stops at once.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine::anim {

namespace {
// The name getters return references, so their "nothing" answer needs an object that outlives the
// call.
const std::string kNoName;
// Transitions taken in one layer in one step at most: a loop of instant transitions stops here.
constexpr int kMaxTransitionsPerStep = 8;
} // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    Rebind();
}

// A controller set before this runs wins over controllerName.
void Animator::Awake() {
    if (!m_controller && !controllerName.empty()) {
        m_controller = AnimatorControllers::Find(controllerName);
        if (!m_controller) LogWarning("Animator: no controller named \"" + controllerName + "\"");
    }
    Rebind();
}

void Animator::OnDisable() {
    Rebind();
}

void Animator::Update() {
    Advance(static_cast<float>(world().clock().deltaTime()));
}

// The bound transitions point into the controller, so m_bound also keeps it alive for as long as
// they exist. Parameter slots follow the controller's order, the same order in which Rebind fills
// m_params.
void Animator::Bind() {
    m_bound = m_controller;
    m_paramIndex.clear();
    m_transitions.clear();
    if (!m_controller) return;
    // A name given twice is the later parameter.
    for (std::size_t i = 0; i < m_controller->parameters.size(); ++i)
        m_paramIndex[m_controller->parameters[i].name] = i;
    for (const AnimatorLayer& layer : m_controller->layers) {
        std::vector<BoundTransition>& bound = m_transitions.emplace_back();
        for (const Transition& t : layer.transitions) {
            BoundTransition b{&t, layer.State(t.from), layer.State(t.to), false, {}};
            for (const Condition& c : t.conditions) {
                auto it = m_paramIndex.find(c.parameter);
                b.conditions.push_back(BoundCondition{
                    c.mode, it == m_paramIndex.end() ? -1 : static_cast<int>(it->second), c.threshold});
                b.triggered = b.triggered || c.mode == ConditionMode::Trigger;
            }
            bound.push_back(std::move(b));
        }
    }
}

// Event handlers survive a reset. The name tables are rebuilt only for a different controller,
// while values and layers start over every time, with triggers clear whatever their default says.
void Animator::Rebind() {
    ++m_resets;
    if (m_bound != m_controller) Bind();
    m_params.clear();
    m_layers.clear();
    if (!m_controller) return;
    for (const ParameterDef& p : m_controller->parameters)
        m_params.push_back(Param{p.type, p.type == ParameterType::Trigger ? 0.0f : p.defaultValue});
    m_layers.resize(m_controller->layers.size());
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        const AnimatorLayer& layer = m_controller->layers[i];
        m_layers[i].weight = layer.defaultWeight;
        m_layers[i].clip = layer.State(layer.defaultState);
        m_layers[i].time = 0;
        m_layers[i].nextEvent = 0;
    }
}

// A name used with the wrong type counts as unknown: SetBool on an integer parameter changes
// nothing, and GetBool on it gives false.
Animator::Param* Animator::Find(std::string_view name, ParameterType type) {
    auto it = m_paramIndex.find(name);
    if (it == m_paramIndex.end() || it->second >= m_params.size()) return nullptr;
    Param& p = m_params[it->second];
    return p.type == type ? &p : nullptr;
}

const Animator::Param* Animator::Find(std::string_view name, ParameterType type) const {
    return const_cast<Animator*>(this)->Find(name, type);
}

// The trigger stays set across frames until a transition uses it, ResetTrigger clears it or a
// reset comes. Setting it twice before then counts once.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = Find(name, ParameterType::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = Find(name, ParameterType::Trigger)) p->value = 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = Find(name, ParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Values are kept as floats, so integers are exact only up to 16777216; 16777217 would read
    // back as 16777216.
    if (Param* p = Find(name, ParameterType::Int)) p->value = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = Find(name, ParameterType::Float)) p->value = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name, ParameterType::Bool);
    return p && p->value != 0;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name, ParameterType::Int);
    return p ? static_cast<int>(p->value) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name, ParameterType::Float);
    return p ? p->value : 0.0f;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = Find(name, ParameterType::Trigger);
    return p && p->value != 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!m_controller) return -1;
    for (std::size_t i = 0; i < m_controller->layers.size(); ++i)
        if (m_controller->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // This also catches the -1 that the overload taking a name passes on for an unknown layer.
    if (layer < 0 || layer >= layerCount()) return;
    m_layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return m_layers[static_cast<std::size_t>(layer)].weight;
}

const std::string& Animator::CurrentState(int layer) const {
    if (layer < 0 || layer >= layerCount()) return kNoName;
    const AnimationClip* clip = m_layers[static_cast<std::size_t>(layer)].clip;
    return clip ? clip->name : kNoName;
}

float Animator::StateTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return m_layers[static_cast<std::size_t>(layer)].time;
}

const std::string& Animator::CurrentFrame(int layer) const {
    if (layer < 0 || layer >= layerCount()) return kNoName;
    const LayerState& s = m_layers[static_cast<std::size_t>(layer)];
    return s.clip ? s.clip->FrameAt(s.time) : kNoName;
}

void Animator::SetEventHandler(std::string function, EventHandler handler) {
    m_handlers[std::move(function)] = std::move(handler);
}

bool Animator::Holds(const BoundTransition& t, const LayerState& state) const {
    // An at-end transition needs a clip that does not loop and has run its full length; from a
    // looping clip or an empty state it never holds.
    if (t.transition->atEnd && (!state.clip || state.clip->loop || state.time < state.clip->length()))
        return false;
    for (const BoundCondition& c : t.conditions) {
        if (c.param < 0) return false;
        const float v = m_params[static_cast<std::size_t>(c.param)].value;
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::Trigger:
        // Both modes test for a nonzero value; they differ in Consume, which clears the parameter
        // only for Trigger.
        case ConditionMode::If:
            ok = v != 0;
            break;
        case ConditionMode::IfNot:
            ok = v == 0;
            break;
        case ConditionMode::Equals:
            ok = v == c.threshold;
            break;
        case ConditionMode::NotEqual:
            ok = v != c.threshold;
            break;
        case ConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case ConditionMode::Less:
            ok = v < c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears every trigger the taken transition named. A Trigger condition on a parameter of another
// type leaves its value alone, so that transition can hold again at once.
void Animator::Consume(const BoundTransition& t) {
    for (const BoundCondition& c : t.conditions)
        if (c.mode == ConditionMode::Trigger && c.param >= 0) {
            Param& p = m_params[static_cast<std::size_t>(c.param)];
            if (p.type == ParameterType::Trigger) p.value = 0;
        }
}

bool Animator::TryTransition(std::size_t layer) {
    LayerState& state = m_layers[layer];
    // Whether a state named `name` (first of that name: `clip`) is the current one.
    const auto isCurrent = [&](const std::string& name, const AnimationClip* clip) {
        return state.clip ? clip == state.clip : name.empty();
    };
    // Transitions from any state first, then the current state's, each in the order written.
    for (int pass = 0; pass < 2; ++pass)
        for (const BoundTransition& b : m_transitions[layer]) {
            const Transition& t = *b.transition;
            // A transition from any state into the current one is skipped unless a trigger takes
            // it; otherwise a bool that stays true would restart the clip again and again.
            if (pass == 0 ? !t.from.empty() || (isCurrent(t.to, b.to) && !b.triggered)
                          : !isCurrent(t.from, b.from))
                continue;
            if (!Holds(b, state)) continue;
            // Checked before Consume, so a transition to a state that does not exist leaves its
            // triggers set for others.
            if (!b.to) continue;
            Consume(b);
            Enter(layer, b.to);
            return true;
        }
    return false;
}

// The weight stays as it was, since it belongs to the layer and not to the state.
void Animator::Enter(std::size_t layer, const AnimationClip* clip) {
    LayerState& state = m_layers[layer];
    state.clip = clip;
    state.time = 0;
    state.nextEvent = 0;
}

// Events must be listed in rising time order, because the first one not yet due ends the walk: one
// at 0.2 listed after one at 0.5 waits until 0.5.
bool Animator::FireDue(std::size_t layer) {
    const unsigned resets = m_resets;
    while (layer < m_layers.size()) {
        LayerState& state = m_layers[layer];
        if (!state.clip || state.nextEvent >= state.clip->events.size()) return true;
        const AnimationEvent& e = state.clip->events[state.nextEvent];
        if (e.time > state.time) return true;
        // Moved on before the call, so an event whose handler throws is not fired again, and one
        // without a handler is passed over for good.
        ++state.nextEvent;
        auto it = m_handlers.find(e.function);
        if (it == m_handlers.end()) continue;
        const AnimationEvent copy = e; // the handler may leave the clip
        try {
            it->second(copy);
        } catch (const std::exception& ex) {
            LogError("Animator: event " + copy.function + " failed: " + ex.what());
        }
        // A reset rebuilds m_layers, so references to the old layer states, here and in Advance,
        // must not be used after it.
        if (m_resets != resets) return false;
    }
    return true;
}

void Animator::Advance(float seconds) {
    if (!m_controller) return;
    const unsigned resets = m_resets;
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        // Parameters set since the last step act here, before time moves. Each state entered fires
        // its events at time 0 before the next transition is tried, even if it is left again in
        // the same step.
        for (int n = 0; n < kMaxTransitionsPerStep && TryTransition(i); ++n)
            if (!FireDue(i)) return;
        if (!FireDue(i)) return;
        LayerState& state = m_layers[i];
        if (!state.clip) continue;
        float left = std::max(seconds, 0.0f);
        const float length = state.clip->length();
        // A looping clip passes its end as often as the step covers it, firing each round's events.
        while (state.clip->loop && length > 0 && state.time + left >= length) {
            // With length 1, time 0.75 and a step of 2.5, the rounds leave 2.25, 1.25 and 0.25, so
            // the clip ends at 0.25 after passing its end three times.
            left -= length - state.time;
            // Time stops exactly at the end first, so that events placed there fire before the
            // wrap to 0.
            state.time = length;
            if (!FireDue(i)) return;
            if (m_layers[i].clip != state.clip) break;
            state.time = 0;
            state.nextEvent = 0;
            if (!FireDue(i)) return;
        }
        // A clip that does not loop runs on past its length; Holds relies on time reaching the
        // length.
        state.time += left;
        if (!FireDue(i)) return;
        // This second round lets an at-end transition go in the very step that finishes the clip.
        // The new state starts at 0 and the overshoot is dropped: 0.9 plus 0.25 on a clip of
        // length 1 does not carry 0.15 over.
        for (int n = 0; n < kMaxTransitionsPerStep && TryTransition(i); ++n)
            if (!FireDue(i)) return;
        if (m_resets != resets) return;
    }
}

} // namespace engine::anim
