#pragma once
// What an Animator plays, as data: the parameters with their defaults, and the layers, each a small
// state machine of clips. A clip is a list of frame names shown at a fixed rate, looping or not,
// with timed events that call named methods of the animated object. A transition leaves a state
// (or any state) when all its conditions hold; one with `atEnd` waits for the clip to finish.
// A trigger named in a condition is used up when its transition is taken.
//
// Controllers are registered by name (AnimatorControllers) so that a scene can name one.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

enum class ParameterType { Trigger, Bool, Int, Float };

struct ParameterDef {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    float defaultValue = 0; // bools: non-zero is true
};

// A timed call: `function` is looked up among the handlers bound on the Animator.
struct AnimationEvent {
    float time = 0; // seconds from the clip's start
    std::string function;
    float floatParameter = 0;
    int intParameter = 0;
};

struct AnimationClip {
    std::string name;
    std::vector<std::string> frames; // frame names; an empty list shows nothing of its own
    float framesPerSecond = 8;
    bool loop = false;
    std::vector<AnimationEvent> events; // in time order
    // A clip without frames lasts `emptyLength` seconds.
    float emptyLength = 0;

    float length() const;
    // The frame shown `seconds` into the clip (the last one once a clip that does not loop ended);
    // empty when the clip has no frames.
    const std::string& FrameAt(float seconds) const;
};

enum class ConditionMode { Trigger, If, IfNot, Equals, NotEqual, Greater, Less };

struct Condition {
    ConditionMode mode = ConditionMode::Trigger;
    std::string parameter;
    float threshold = 0;
};

struct Transition {
    // Empty: from any state, checked first; into the state it is in only on a trigger, which
    // restarts that state.
    std::string from;
    std::string to;
    std::vector<Condition> conditions;
    bool atEnd = false;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    std::string defaultState;
    std::vector<AnimationClip> states;
    std::vector<Transition> transitions;

    const AnimationClip* State(std::string_view name) const;
};

struct AnimatorController {
    std::vector<ParameterDef> parameters;
    std::vector<AnimatorLayer> layers;
};

class AnimatorControllers {
public:
    static void Register(std::string name, std::shared_ptr<const AnimatorController> controller);
    // The controller of that name, or null.
    static std::shared_ptr<const AnimatorController> Find(std::string_view name);
};

} // namespace engine::anim
