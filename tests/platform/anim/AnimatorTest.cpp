/*
 * Checks the sprite animator, the player that puts its frames on a sprite, and the look-at that
 * moves a head and an eye towards a target. Time passes only through frames the tests run, nearly
 * all of 0.05 s, so events, clip ends and fades can be foretold to the frame. The animator tests
 * share one two-layer controller: a parameter set by the test is picked up by a transition in the
 * next frame, and the clip entered reports its events to a handler. Switching the object off and
 * on puts all of this back to its defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/LookAt.h"
#include "platform/anim/SpriteClipPlayer.h"
#include "platform/ui/Sprite.h"
#include "tests/support/TestWorld.h"

using namespace engine::anim;

namespace {

// Base layer: Idle loops; "Go" plays Wave (4 frames at 10 per second, events at 0, 0.15 and 0.35)
// and returns to Idle at its end; "Walk" true walks. Layer "Face": Smile on trigger "Smile".
std::shared_ptr<AnimatorController> TestController() {
    auto c = std::make_shared<AnimatorController>();
    // The values are the defaults that reads give before any set and that come back when the
    // object is switched off and on.
    c->parameters = {{"Go", ParameterType::Trigger, 0},
                     {"Walk", ParameterType::Bool, 0},
                     {"Arm", ParameterType::Int, 3},
                     {"Hand", ParameterType::Float, 0.5f},
                     {"Smile", ParameterType::Trigger, 0}};
    AnimatorLayer base;
    base.name = "Base";
    base.defaultState = "Idle";
    // A state row starts with name, frames, frames per second and looping; an event row starts
    // with its time and handler and ends with the integer passed on. Those integers tell the
    // events apart: 1 to 3 come from Wave, 9 from Walk.
    base.states = {{"Idle", {"Idle_0", "Idle_1"}, 2, true, {}, 0},
                   {"Wave",
                    {"Wave_0", "Wave_1", "Wave_2", "Wave_3"},
                    10,
                    false,
                    {{0, "OnMark", 0, 1}, {0.15f, "OnMark", 0, 2}, {0.35f, "OnMark", 0, 3}},
                    0},
                   {"Walk", {"Walk_0"}, 2, true, {{0, "OnMark", 0, 9}}, 0}};
    // An empty source name means from any state, Wave itself included. The last flag makes a
    // transition wait for the end of the clip, so Wave, without conditions, falls back to Idle
    // after 4 frames / 10 per second = 0.4 s.
    base.transitions = {{"", "Wave", {{ConditionMode::Trigger, "Go", 0}}, false},
                        {"Wave", "Idle", {}, true},
                        {"Idle", "Walk", {{ConditionMode::If, "Walk", 0}}, false},
                        {"Walk", "Idle", {{ConditionMode::IfNot, "Walk", 0}}, false}};
    AnimatorLayer face;
    face.name = "Face";
    // The layer starts with weight 0 but still runs its states; the weight only says how strongly
    // it shows.
    face.defaultWeight = 0;
    face.defaultState = "Rest";
    face.states = {{"Rest", {}, 1, true, {}, 1}, {"Smile", {"Smile_0"}, 1, false, {}, 0}};
    face.transitions = {{"", "Smile", {{ConditionMode::Trigger, "Smile", 0}}, false},
                        {"Smile", "Rest", {}, true}};
    c->layers = {base, face};
    return c;
}

// A character with the test controller and a record of its events. The members build on one
// another in this order, world, object, animator, and the handler keeps a pointer to the struct,
// so it must stay where it was made.
struct AnimatorWorld {
    testing_support::TestWorld tw{0.05}; // 20 frames per second
    engine::GameObject* go = tw.world.CreateObject("Dealer");
    Animator* animator = go->AddComponent<Animator>();
    std::vector<std::pair<int, std::string>> marks; // event argument, state when it came

    AnimatorWorld() {
        animator->SetController(TestController());
        animator->SetEventHandler("OnMark", [this](const AnimationEvent& e) {
            // Reads the state while the event is being handled, which shows that an event comes
            // when its own state is already the current one.
            marks.emplace_back(e.intParameter, animator->CurrentState());
        });
    }
};

} // namespace

TEST(Animator, TriggerPlaysAClipFiringItsEventsOnTimeAndReturnsAtItsEnd) {
    AnimatorWorld w;
    w.tw.Frames(1);
    EXPECT_EQ(w.animator->CurrentState(), "Idle");
    EXPECT_EQ(w.animator->CurrentFrame(), "Idle_0");

    w.animator->SetTrigger("Go");
    w.tw.Frames(1); // entered and 0.05 s in: the event at 0 has come
    EXPECT_EQ(w.animator->CurrentState(), "Wave");
    EXPECT_FALSE(w.animator->IsTriggerSet("Go")) << "a taken transition uses its trigger up";
    ASSERT_EQ(w.marks.size(), 1u);
    EXPECT_EQ(w.marks[0], std::make_pair(1, std::string("Wave")));
    w.tw.Frames(1); // 0.10 s
    EXPECT_EQ(w.marks.size(), 1u);
    // 0.10 s at 10 frames per second is frame 1, while the event at 0.15 s is not due yet.
    EXPECT_EQ(w.animator->CurrentFrame(), "Wave_1");
    w.tw.Frames(1); // 0.15 s
    // An event fires in the frame that reaches its time; it doesn't wait for the one that passes
    // it.
    EXPECT_EQ(w.marks.size(), 2u);
    w.tw.Frames(4); // 0.35 s
    EXPECT_EQ(w.marks.size(), 3u);
    EXPECT_EQ(w.animator->CurrentState(), "Wave");
    w.tw.Frames(1); // 0.40 s: the clip's end
    EXPECT_EQ(w.animator->CurrentState(), "Idle");
    // The end of the clip fires nothing again, and Idle has no events of its own.
    EXPECT_EQ(w.marks.size(), 3u);

    // Set again while the clip plays, the trigger restarts it from any state.
    w.animator->SetTrigger("Go");
    w.tw.Frames(3);
    w.animator->SetTrigger("Go");
    w.tw.Frames(1);
    // Three marks from the first run, two from the 0.15 s before the restart, and the event at 0
    // once more.
    EXPECT_EQ(w.marks.size(), 3u + 2u + 1u);
    // Without the restart the state would be 0.20 s old by now; after it, just one frame.
    EXPECT_LT(w.animator->StateTime(), 0.1f);
}

TEST(Animator, ParametersLayersAndTheResetWhenSwitchedOff) {
    AnimatorWorld w;
    // Defaults, and unknown or mistyped names ignored.
    EXPECT_EQ(w.animator->GetInteger("Arm"), 3);
    EXPECT_FLOAT_EQ(w.animator->GetFloat("Hand"), 0.5f);
    w.animator->SetInteger("Nope", 5);
    w.animator->SetFloat("Arm", 7); // "Arm" is an integer
    // The float is refused, not converted: the value would be 7 otherwise.
    EXPECT_EQ(w.animator->GetInteger("Arm"), 3);
    EXPECT_FALSE(w.animator->HasParameter("Nope"));

    EXPECT_EQ(w.animator->GetLayerIndex("Face"), 1);
    EXPECT_EQ(w.animator->GetLayerIndex("Nope"), -1);
    EXPECT_FLOAT_EQ(w.animator->GetLayerWeight(1), 0);
    w.animator->SetLayerWeight("Face", 1);
    w.animator->SetLayerWeight(7, 1); // no such layer
    EXPECT_FLOAT_EQ(w.animator->GetLayerWeight(1), 1);
    w.animator->SetLayerWeight(1, 2.5f);
    EXPECT_FLOAT_EQ(w.animator->GetLayerWeight(1), 1) << "weights stay within 0..1";

    // A layer runs its own machine beside the base.
    w.animator->SetTrigger("Smile");
    // Smile and Walk are set together and both taken in a single frame, so neither layer waits for
    // the other.
    w.animator->SetBool("Walk", true);
    w.tw.Frames(1);
    EXPECT_EQ(w.animator->CurrentState(0), "Walk");
    EXPECT_EQ(w.animator->CurrentState(1), "Smile");
    EXPECT_EQ(w.marks.back().first, 9);

    // Leaves something to undo in each kind of state: a changed number, a pending trigger, the
    // bool and weight from above. No frame runs before the switch, so "Go" is still unused when
    // the object goes off.
    w.animator->SetInteger("Arm", 2);
    w.animator->SetTrigger("Go");
    w.go->SetActive(false);
    w.go->SetActive(true);
    EXPECT_EQ(w.animator->GetInteger("Arm"), 3);
    EXPECT_FALSE(w.animator->GetBool("Walk"));
    EXPECT_FALSE(w.animator->IsTriggerSet("Go"));
    EXPECT_FLOAT_EQ(w.animator->GetLayerWeight(1), 0);
    // The reset is complete as soon as the object is on again, without a frame.
    EXPECT_EQ(w.animator->CurrentState(0), "Idle");
    EXPECT_EQ(w.animator->CurrentState(1), "Rest");
}

TEST(Animator, AHandlerThatSwitchesTheCharacterOffDropsTheRestOfTheFrame) {
    AnimatorWorld w;
    int after = 0;
    w.animator->SetEventHandler("OnMark", [&](const AnimationEvent& e) {
        if (e.intParameter == 1)
            w.go->SetActive(false);
        else
            ++after;
    });
    w.animator->SetTrigger("Go");
    w.tw.world.Frame(0.5); // one long frame passes every event of the clip
    // The 0.5 s frame is longer than the 0.4 s clip, so all three events are due at once. The
    // first switches the object off; if the other two still came, this would be 2.
    EXPECT_EQ(after, 0);
    w.go->SetActive(true);
    EXPECT_EQ(w.animator->CurrentState(), "Idle");
}

TEST(SpriteClipPlayer, ShowsTheLayersFrameAndItsWeightAsAlpha) {
    AnimatorWorld w;
    // Made a child of the animated object; the player is given no animator of its own.
    auto* face = w.tw.world.CreateObject("Face", w.go);
    auto* sprite = face->AddComponent<engine::ui::Sprite>();
    sprite->SetAlpha(0.8f);
    auto* player = face->AddComponent<SpriteClipPlayer>();
    // Layer 1 is "Face", whose resting state has no frames and whose weight starts at 0.
    player->layer = 1;
    player->spritePrefix = "Dealer0_";
    player->weightAsAlpha = true;
    face->SetActive(false); // the creation step runs again on the first activation below
    face->SetActive(true);
    w.tw.Frames(1);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0) << "the resting state shows no frame";
    w.animator->SetTrigger("Smile");
    w.animator->SetLayerWeight(1, 0.5f);
    w.tw.Frames(1);
    // The sprite name is the prefix followed by the name of the layer's current frame.
    EXPECT_EQ(sprite->spriteName(), "Dealer0_Smile_0");
    // The sprite's own 0.8 times the weight 0.5. The player has to remember that 0.8, since the
    // resting state had already put the alpha at 0.
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.4f);
}

TEST(LookAt, FadesInTowardsTheTargetAndBackOut) {
    testing_support::TestWorld tw(0.05);
    auto* body = tw.world.CreateObject("Body");
    auto* head = tw.world.CreateObject("Head", body);
    auto* eye = tw.world.CreateObject("Eye", head);
    auto* target = tw.world.CreateObject("Target");
    // Far above the head, so that the limit on the head's movement shows and not the distance.
    target->transform.localPosition = {0, 1000, 0};
    auto* look = body->AddComponent<LookAt>();
    look->head = engine::Handle<engine::GameObject>(head);
    look->eye = engine::Handle<engine::GameObject>(eye);
    look->target = engine::Handle<engine::GameObject>(target);
    look->headReach = 10;
    look->blendSpeed = 50;
    body->SetActive(false);
    body->SetActive(true);

    look->SetLookAt(true, 1);
    tw.Frames(10); // half faded in
    // Ten frames of 0.05 s are half of the one-second fade; the sum of the steps is not exact,
    // hence the tolerance.
    EXPECT_NEAR(look->weight(), 0.5f, 1e-4);
    tw.Frames(10);
    EXPECT_FLOAT_EQ(look->weight(), 1);
    // The head moves towards the target by its reach of 10 and no further, though the target is
    // 1000 away.
    EXPECT_NEAR(head->transform.localPosition.y, 10, 0.1);
    EXPECT_NEAR(head->transform.localPosition.x, 0, 1e-3);
    EXPECT_LT(glm::eulerAngles(eye->transform.localRotation).x, 0) << "an eye looking up pitches negative";

    look->SetLookAt(false, 1);
    tw.Frames(5);
    look->SetLookAt(false, 0); // a new call cancels the running fade
    tw.Frames(1);
    // Five frames of the first fade leave the weight near 0.75, so only a fade of length 0 that
    // replaces it can reach 0 in one more frame.
    EXPECT_FLOAT_EQ(look->weight(), 0);
    EXPECT_NEAR(head->transform.localPosition.y, 0, 1e-4);
}
