/*
 * Describes the whole controller as data, which the animator runs and Dealer steers through
 * parameters and layer weights. Gestures is the one list from which Build derives a trigger, a
 * state and two transitions for each body clip, so a new gesture needs a single entry there. Build
 * then adds the walks and the overlay layers, and Register publishes the result under kName.
 * Parameter, state and event names are plain strings shared with Dealer, and the order of the
 * layers matters because Dealer addresses some of them by index.
 */
#include "table/DealerAnimator.h"

#include <string>
#include <vector>

using namespace engine::anim;

namespace DealerAnimator {

namespace {

// A base-layer clip played by a trigger of the same name, returning to Idle at its end.
struct Gesture {
    // Serves as the trigger's name and as the state's name, so it must be unique in the list.
    const char* name;
    std::vector<std::string> frames;
    float fps;
    // Times are in seconds from the clip's start and should fall within its length, the number of
    // frames divided by fps.
    std::vector<AnimationEvent> events;
};

// Takes the int before the float, while AnimationEvent holds them the other way round; an event
// with only a float must therefore pass 0 for the int first.
AnimationEvent Ev(float t, const char* fn, int i = 0, float f = 0) {
    return AnimationEvent{t, fn, f, i};
}

std::vector<Gesture> Gestures() {
    // Events are timed against the frames. Bell shows its six ringing frames at 6 per second, so
    // the bell is hidden at 1.0 s, just as the closing Idle frame begins. L_Pick runs at 3 per
    // second: the ball appears at 0.65 s, just before the first BallUp frame at 0.67, and goes at
    // 1.95, just before the clip ends at 2.0. In Shrug, 103 asks OnEventFacial for a random face.
    return {
        {"WelCome",
         {"Wave1", "Wave2", "Wave1", "Wave2", "Bow", "Bow", "Idle"},
         5,
         {Ev(0.2f, "OnEventFacial", 0, 1)}},
        {"Bow", {"Bow", "Bow", "Bow", "Idle"}, 3, {}},
        {"Bell",
         {"BellUp", "BellDown", "BellUp", "BellDown", "BellUp", "BellDown", "Idle"},
         6,
         {Ev(0, "OnEventBell", 1), Ev(1.0f, "OnEventBell", 0)}},
        {"Bet", {"BetSpread", "BetSpread", "BetPoint", "BetSpread", "Idle"}, 4, {Ev(0, "OnEventHand", 0, 1)}},
        {"Bet2", {"BetPoint", "Idle", "BetPoint", "Idle"}, 4, {Ev(0, "OnEventHand", 0, 2)}},
        {"Dice", {"DicePush1", "DicePush2", "DicePush2", "DicePush1", "Idle"}, 5, {}},
        {"Win",
         {"ArmsUp", "Clap1", "Clap2", "Clap1", "Clap2", "ArmsUp", "Idle"},
         5,
         {Ev(0, "OnEventFacial", 0, 1)}},
        {"Shoot",
         {"Point", "Point", "Point", "Idle"},
         4,
         {Ev(0.25f, "SetEffectActive", 1), Ev(0.3f, "PlayMuzzleFlash"), Ev(0.9f, "SetEffectActive", 0)}},
        {"Shrug", {"Shrug", "Shrug", "Idle"}, 3, {Ev(0, "OnEventFacial", 0, 103)}},
        {"Sad", {"Sad", "Sad", "Sad", "Idle"}, 3, {Ev(0, "OnEventFacial", 0, 2)}},
        // The incoming dealer's greeting at the end of its walk; its end ends the change.
        {"Change", {"Bow", "Bow", "Wave1", "Wave2", "Idle"}, 3, {Ev(1.6f, "OnEventChange", 3)}},
        {"L_Intro", {"Present", "Present", "Wave1", "Idle"}, 3, {}},
        {"L_Pick",
         {"PickReach", "PickReach", "BallUp", "BallUp", "BallUp", "Idle"},
         3,
         {Ev(0.65f, "OnEventBall", 0), Ev(1.95f, "OnEventBall", 1)}},
        {"L_Win", {"ArmsUp", "Clap1", "Clap2", "ArmsUp", "Idle"}, 4, {}},
        {"L_Lose", {"Sad", "Sad", "Idle"}, 3, {}},
        {"R_Intro", {"Present", "Present", "Wave2", "Idle"}, 3, {}},
        {"R_Win", {"ArmsUp", "Clap1", "Clap2", "ArmsUp", "Idle"}, 4, {}},
        {"R_Lose", {"Shrug", "Sad", "Idle"}, 3, {}},
    };
}

// A clip without pictures has no frames to give it a length, so the length is passed in; it serves
// to time transitions and events.
AnimationClip Empty(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    AnimationClip c;
    c.name = std::move(name);
    c.emptyLength = length;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}

// One looping frame, which holds the picture for as long as the state lasts.
AnimationClip Still(std::string name, std::string frame) {
    AnimationClip c;
    c.name = std::move(name);
    c.frames = {std::move(frame)};
    c.framesPerSecond = 1;
    c.loop = true;
    return c;
}

Condition OnTrigger(std::string name) {
    return {ConditionMode::Trigger, std::move(name), 0};
}

} // namespace

std::shared_ptr<const AnimatorController> Build() {
    auto c = std::make_shared<AnimatorController>();
    auto& p = c->parameters;
    for (const Gesture& g : Gestures())
        p.push_back({g.name, ParameterType::Trigger, 0});
    // The names are put together in the same way as in Dealer::Emotion, which fires these
    // triggers.
    for (int i = 1; i <= kEmotionCount; ++i)
        p.push_back({"Emotion_" + std::to_string(i), ParameterType::Trigger, 0});
    p.push_back({"In_Start", ParameterType::Bool, 0});
    p.push_back({"Out_Start", ParameterType::Bool, 0});
    // Starts at 0, which matches no arm transition, so the sign stays down until Dealer writes 2.
    // The sign then appears at the end of the 0.4 s raise. Writing 3 lowers the arm even halfway
    // through raising, and the sign goes after 0.3 s.
    p.push_back({"L_Arm(L)", ParameterType::Int, 0});
    p.push_back({"Sub(N)", ParameterType::Int, 0});
    p.push_back({"Hand(N)", ParameterType::Float, 0});
    p.push_back({"Facial(N)", ParameterType::Float, 0});
    p.push_back({"Bell(N)", ParameterType::Float, 0});

    // 0: the body's poses.
    AnimatorLayer base;
    base.name = "Base";
    base.defaultState = "Idle";
    AnimationClip idle;
    idle.name = "Idle";
    idle.frames = {"Idle", "Idle", "Idle2", "Idle2"};
    idle.framesPerSecond = 2;
    idle.loop = true;
    base.states.push_back(idle);
    for (const Gesture& g : Gestures()) {
        AnimationClip clip;
        clip.name = g.name;
        clip.frames = g.frames;
        clip.framesPerSecond = g.fps;
        clip.events = g.events;
        base.states.push_back(clip);
        // An empty source means any state, so a new trigger can cut off a gesture that is still
        // running. The second transition has no condition and waits for the clip's end.
        base.transitions.push_back({"", g.name, {OnTrigger(g.name)}, false});
        base.transitions.push_back({g.name, "Idle", {}, true});
    }
    // The shift change: the walks in and out; the incoming one greets ("Change") at its end.
    AnimationClip in;
    in.name = "In";
    in.frames = {"Walk1", "Walk2", "Walk1", "Walk2", "Walk1", "Walk2", "Walk1", "Walk2"};
    in.framesPerSecond = 4;
    // Eight frames at 4 per second last 2 s, so step 1 starts the greeting right at the end of the
    // walk. Step 2 clears the start bool soon after the walk has begun.
    in.events = {Ev(0.1f, "OnEventChange", 2), Ev(2.0f, "OnEventChange", 1)};
    AnimationClip out = in;
    out.name = "Out";
    // Replaces the events copied from the walk in, so the outgoing dealer does not greet.
    out.events = {Ev(0.1f, "OnEventChange", 2)};
    base.states.push_back(in);
    base.states.push_back(out);
    // The walks start on bools, which stay set until cleared, unlike the triggers of the gestures;
    // step 2 of the walk's events does the clearing.
    base.transitions.push_back({"", "In", {{ConditionMode::If, "In_Start", 0}}, false});
    base.transitions.push_back({"", "Out", {{ConditionMode::If, "Out_Start", 0}}, false});
    base.transitions.push_back({"In", "Idle", {}, true});
    base.transitions.push_back({"Out", "Idle", {}, true});

    // 1 and 2: the eyes, weighted by the eye's pitch.
    AnimatorLayer eyeWide{"EyeWide", 0, "Wide", {Still("Wide", "EyeWide")}, {}};
    AnimatorLayer eyeLid{"EyeLid", 0.8f, "Lid", {Still("Lid", "EyeLid")}, {}};

    // 3: the emotions, shown while the layer's weight is up.
    AnimatorLayer emotion{"Emotion", 0, "Rest", {Empty("Rest", 1, true)}, {}};
    for (int i = 1; i <= kEmotionCount; ++i) {
        const std::string name = "Emotion_" + std::to_string(i);
        emotion.states.push_back(Still(name, name));
        emotion.transitions.push_back({"", name, {OnTrigger(name)}, false});
    }

    // 4: the bell's ring, its weight drawn for each bell.
    AnimationClip ring;
    ring.name = "Ring";
    ring.frames = {"BellWave_0", "BellWave_1"};
    ring.framesPerSecond = 6;
    ring.loop = true;
    // Ring is the only state and loops without end; PlayAni changes just the layer's weight.
    AnimatorLayer bell{"Bell", 1, "Ring", {ring}, {}};

    // 5: the left arm that holds the shout sign up (2) or puts it down (3).
    AnimatorLayer arm{"Arm",
                      1,
                      "Down",
                      {Empty("Down", 1, true), Empty("Raise", 0.4f, false, {Ev(0.4f, "OnEventDouble", 1)}),
                       // Held up, the sign is written again each second: a later shout shows.
                       Empty("Up", 1, true, {Ev(0, "OnEventDouble", 1)}),
                       Empty("Lower", 0.3f, false, {Ev(0.3f, "OnEventDouble", 0)})},
                      {{"Down", "Raise", {{ConditionMode::Equals, "L_Arm(L)", 2}}, false},
                       {"Raise", "Lower", {{ConditionMode::Equals, "L_Arm(L)", 3}}, false},
                       {"Raise", "Up", {}, true},
                       {"Up", "Lower", {{ConditionMode::Equals, "L_Arm(L)", 3}}, false},
                       {"Lower", "Down", {}, true}}};

    // 6: the mouth, by the facial value the clips set.
    AnimatorLayer face{"Facial", 1, "Mouth_0", {}, {}};
    // Only the values 0, 1 and 2 have a mouth. The comparison is for equality, so any other value
    // matches no transition and the mouth stays as it was.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Mouth_" + std::to_string(i);
        face.states.push_back(Still(name, name));
        face.transitions.push_back(
            {"", name, {{ConditionMode::Equals, "Facial(N)", static_cast<float>(i)}}, false});
    }

    // The order fixes the indices Dealer relies on: 0 for the walks, 1 and 2 for the eyes, 4 for
    // the bell. A layer inserted before these would shift them.
    c->layers = {base, eyeWide, eyeLid, emotion, bell, arm, face};
    return c;
}

void Register() {
    AnimatorControllers::Register(kName, Build());
}

} // namespace DealerAnimator
