#pragma once
// Plays an AnimatorController on its object: keeps the parameters (triggers, bools, integers,
// floats), runs each layer's state machine every frame, calls the handlers bound to the clips'
// event names as the clip time passes them, and keeps a weight per layer that whatever draws the
// layer reads (SpriteClipPlayer shows it as the overlay's alpha).
//
// Unknown parameter and layer names are ignored, as a character without that parameter ignores
// them. Switching the component or its object off puts everything back to the controller's
// defaults (parameters, weights, states), so a character shown again starts from rest.
//
// A handler may change the animator (set a parameter, switch the object off); when it resets the
// animator, the rest of that frame's events are dropped.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace engine::anim {

class Animator : public Component {
public:
    // Scene value: the registered controller to play.
    std::string controllerName;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return m_controller.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // Whether a trigger is set and not yet used by a transition.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return m_paramIndex.count(name) != 0; }

    int layerCount() const { return static_cast<int>(m_layers.size()); }
    // The index of the named layer, or -1.
    int GetLayerIndex(std::string_view name) const;
    void SetLayerWeight(int layer, float weight);
    void SetLayerWeight(std::string_view layer, float weight) {
        SetLayerWeight(GetLayerIndex(layer), weight);
    }
    float GetLayerWeight(int layer) const;

    // The state a layer is in (empty without a controller or for a bad index), the seconds spent
    // in it, and the frame its clip shows now.
    const std::string& CurrentState(int layer = 0) const;
    float StateTime(int layer = 0) const;
    const std::string& CurrentFrame(int layer = 0) const;

    using EventHandler = std::function<void(const AnimationEvent&)>;
    // Binds the method an event name calls; an event without a handler does nothing.
    void SetEventHandler(std::string function, EventHandler handler);

    // Back to the controller's defaults.
    void Rebind();
    // Runs the state machines for `seconds` (the frame calls it with the frame time).
    void Advance(float seconds);

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Param {
        ParameterType type;
        float value;
    };
    // A transition with its names looked up once per controller: the parameter of each condition
    // (-1: none of that name, so the condition never holds), the states it leaves and enters
    // (the first of that name, as a layer's states are entered; null for none), and whether a
    // trigger takes it. A layer is always in the first state of its name, so comparing states
    // compares names.
    struct BoundCondition {
        ConditionMode mode;
        int param;
        float threshold;
    };
    struct BoundTransition {
        const Transition* transition;
        const AnimationClip* from;
        const AnimationClip* to;
        bool triggered;
        std::vector<BoundCondition> conditions;
    };
    struct LayerState {
        const AnimationClip* clip = nullptr;
        float time = 0;
        std::size_t nextEvent = 0;
        float weight = 1;
    };
    void Enter(std::size_t layer, const AnimationClip* clip);
    bool TryTransition(std::size_t layer);
    bool Holds(const BoundTransition& t, const LayerState& state) const;
    void Consume(const BoundTransition& t);
    // Looks up the controller's names for the per-frame steps; once per controller.
    void Bind();
    // Fires the events of the layer's clip up to its time; false when a handler reset the animator.
    bool FireDue(std::size_t layer);
    Param* Find(std::string_view name, ParameterType type);
    const Param* Find(std::string_view name, ParameterType type) const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::shared_ptr<const AnimatorController> m_bound;            // the controller the names below come from
    std::map<std::string, std::size_t, std::less<>> m_paramIndex; // a name's slot in m_params
    std::vector<std::vector<BoundTransition>> m_transitions;      // per layer, in the order written
    std::vector<Param> m_params;
    std::vector<LayerState> m_layers;
    std::map<std::string, EventHandler, std::less<>> m_handlers;
    unsigned m_resets = 0;
};

} // namespace engine::anim
