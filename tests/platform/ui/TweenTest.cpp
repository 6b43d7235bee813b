/*
 * Runs tweens on a simulated clock and checks the values they write to transforms and sprites. A
 * test sets the range, duration and style, starts the tween and advances a counted number of
 * frames, so the expected values follow from frames times step. Direction, delay and the enabled
 * state carry over between plays of the same tween, which is why the order of the Play and Reset
 * calls matters.
 */
#include <gtest/gtest.h>

#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"
#include "tests/support/TestWorld.h"

using namespace engine::ui;

TEST(Tween, OnceReachesItsEndOnTimeFinishesOnceAndSwitchesOff) {
    testing_support::TestWorld tw; // 60 frames per second
    auto* go = tw.world.CreateObject("Chip");
    auto* tw1 = go->AddComponent<TweenPosition>();
    tw1->from = {0, 0, 0};
    tw1->to = {300, 0, 0};
    tw1->duration = 0.5f;
    int finished = 0;
    tw1->onFinished.Add([&] { ++finished; });
    tw1->ResetToBeginning();
    tw1->PlayForward();

    tw.Frames(15); // half way
    EXPECT_NEAR(go->transform.localPosition.x, 150, 1.0);
    // Frame 29 is at 0.483 s, about x = 290, so neither the end value nor the callback may have
    // come yet.
    tw.Frames(14);
    EXPECT_LT(go->transform.localPosition.x, 300);
    EXPECT_EQ(finished, 0);
    tw.Frames(1); // frame 30: 0.5 s
    EXPECT_FLOAT_EQ(go->transform.localPosition.x, 300);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tw1->enabled());
    tw.Frames(10);
    EXPECT_EQ(finished, 1);

    // Played in reverse it goes back; a delay holds it at the start.
    tw1->delay = 0.25f;
    // The direction is set before the reset because it decides which end counts as the beginning.
    tw1->PlayReverse();
    tw1->ResetToBeginning(); // the start of the reverse direction is the end value
    EXPECT_FLOAT_EQ(go->transform.localPosition.x, 300);
    tw.Frames(14);
    EXPECT_FLOAT_EQ(go->transform.localPosition.x, 300);
    // The delay takes 15 frames and the way back 30, so the tween ends on frame 45 = 14 + 31.
    tw.Frames(31);
    EXPECT_FLOAT_EQ(go->transform.localPosition.x, 0);
    EXPECT_EQ(finished, 2);
}

TEST(Tween, ADelayThatEndsOnAFrameStillPlaysTheTween) {
    testing_support::TestWorld tw;
    auto* go = tw.world.CreateObject("Chip");
    auto* move = go->AddComponent<TweenPosition>();
    move->to = {100, 0, 0};
    move->duration = 0.8f;
    move->delay = 0.6f; // 36 frames: the delay runs out with next to nothing left over
    move->PlayForward();
    move->ResetToBeginning();
    // Frame 37 is the first after the delay, and the tween must be moving by then instead of
    // having stopped.
    tw.Frames(37);
    EXPECT_GT(go->transform.localPosition.x, 0);
    EXPECT_TRUE(move->enabled());
    // The tween needs 36 + 48 = 84 frames; 85 have run, which leaves one to spare for rounding.
    tw.Frames(48);
    EXPECT_FLOAT_EQ(go->transform.localPosition.x, 100);
}

TEST(Tween, CurvesLoopAndPingPong) {
    // Each frame is 0.1 s, so with a duration of 1 it moves t by 0.1.
    testing_support::TestWorld tw(0.1);
    auto* go = tw.world.CreateObject("W");
    auto* sprite = go->AddComponent<Sprite>();
    auto* alpha = go->AddComponent<TweenAlpha>();
    alpha->from = 0;
    alpha->to = 1;
    alpha->duration = 1;
    alpha->style = TweenStyle::PingPong;
    alpha->curve = TweenCurve::EaseIn;
    alpha->ResetToBeginning();
    tw.Frames(5);
    EXPECT_NEAR(sprite->alpha(), 0.25f, 1e-4); // ease-in at t 0.5
    tw.Frames(7);                              // t runs to 1 and back to 0.8
    EXPECT_NEAR(sprite->alpha(), 0.64f, 1e-4);
    EXPECT_FALSE(alpha->forward());
    EXPECT_TRUE(alpha->enabled());

    auto* width = go->AddComponent<TweenWidth>();
    width->from = 100;
    width->to = 200;
    width->duration = 1;
    width->style = TweenStyle::Loop;
    width->ResetToBeginning();
    // 1.3 s wraps round to t = 0.3, which gives 100 + 0.3 * 100 = 130.
    tw.Frames(13);
    EXPECT_NEAR(sprite->width, 130, 1e-3);
}

TEST(Tween, BeginStartsFromTheCurrentValueAndZeroDurationAppliesAtOnce) {
    testing_support::TestWorld tw;
    auto* go = tw.world.CreateObject("Gauge");
    auto* sprite = go->AddComponent<Sprite>();
    sprite->type = SpriteType::Filled;
    sprite->fillAmount = 0.2f;
    TweenFill* fill = Tweener::Begin<TweenFill>(*go, 1.0f);
    fill->to = 1.0f;
    EXPECT_FLOAT_EQ(fill->from, 0.2f);
    tw.RunFor(0.5);
    // Half way from 0.2 to 1.0 is 0.6; the tolerance covers a step of one frame, about 0.013.
    EXPECT_NEAR(sprite->fillAmount, 0.6f, 0.02f);

    // With no duration the value is applied inside Begin, before the caller could set another end
    // value.
    TweenFill* again = Tweener::Begin<TweenFill>(*go, 0.0f);
    EXPECT_EQ(again, fill); // the same tween is reused
    EXPECT_FALSE(again->enabled());
    EXPECT_FLOAT_EQ(sprite->fillAmount, again->to);
}
