/*
 * Exercises the small widgets added on top of the UI platform: toggle lists, a shadowed label,
 * tabs, a fill tween, popups that rewind their tweens, and a tracker that keeps an effect on the
 * edge of a filled sprite. Each test builds its objects in a fresh TestWorld, wires the public
 * fields by hand, then triggers the widget by a call, a click, showing an object or running the
 * clock. Results are read from the plain components underneath, such as activeSelf, fillAmount and
 * localPosition. Expected times and positions follow from the values set in each test.
 */
#include <gtest/gtest.h>
#include <vector>

#include "foundation/widgets/LabelWithShadow.h"
#include "foundation/widgets/RadioButton.h"
#include "foundation/widgets/TabControl.h"
#include "foundation/widgets/TweenFill_U2D.h"
#include "foundation/widgets/TweenReset.h"
#include "foundation/widgets/TweenResetPlay.h"
#include "foundation/widgets/UISpriteFillEdgeTracker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::ui::FillDirection;
using engine::ui::Toggle;

namespace {

// Each toggle sits on its own object beside a sprite. Toggles with the same non-zero group switch
// each other off, while group 0 leaves them independent.
std::vector<Toggle*> MakeToggles(engine::World& world, int n, int group) {
    std::vector<Toggle*> out;
    for (int i = 0; i < n; ++i) {
        GameObject* o = world.CreateObject("Tab_" + std::to_string(i));
        o->AddComponent<engine::ui::Sprite>();
        Toggle* t = o->AddComponent<Toggle>();
        t->group = group;
        out.push_back(t);
    }
    return out;
}

} // namespace

TEST(WidgetAddOns, RadioButtonSelectsOneAndReadsTheFirstOn) {
    testing_support::TestWorld tw;
    testing_support::LogCapture log;
    auto* radio = tw.world.CreateObject("Colors")->AddComponent<RadioButton>();
    // No shared group: the list keeps itself exclusive.
    for (Toggle* t : MakeToggles(tw.world, 3, 0)) radio->tws.push_back(t);
    // With nothing switched on the answer is 0, the same as for the first toggle, so callers
    // cannot tell the two apart.
    EXPECT_EQ(radio->GetActiveIndex(), 0);
    radio->Select(2);
    EXPECT_EQ(radio->GetActiveIndex(), 2);
    radio->Select(1);
    // With group 0 the toggles do not know each other, so Select itself has to switch the old one
    // off.
    EXPECT_FALSE(radio->tws[2]->value());
    EXPECT_EQ(radio->GetActiveIndex(), 1);
    // Index 3 is one past the end: it is logged and the selection stays as it was.
    radio->Select(3);
    EXPECT_EQ(radio->GetActiveIndex(), 1);
    EXPECT_TRUE(log.Contains("# RadioButton: no toggle 3"));
    radio->Select(0);
    EXPECT_EQ(radio->GetActiveIndex(), 0); // the same answer as none on
}

TEST(WidgetAddOns, LabelWithShadowShowsOneTextTwice) {
    testing_support::TestWorld tw;
    auto* both = tw.world.CreateObject("Count")->AddComponent<LabelWithShadow>();
    both->labelText = tw.world.CreateObject("Text")->AddComponent<engine::ui::Label>();
    both->labelShadow = tw.world.CreateObject("Shadow")->AddComponent<engine::ui::Label>();
    both->SetText("x12");
    EXPECT_EQ(both->labelText->text(), "x12");
    EXPECT_EQ(both->labelShadow->text(), "x12");
}

TEST(WidgetAddOns, TabControlShowsTheViewOfTheToggleSwitchedOn) {
    testing_support::TestWorld tw;
    std::vector<Toggle*> toggles = MakeToggles(tw.world, 3, 7);
    std::vector<GameObject*> views;
    TabControl* tabs = nullptr;
    {
        // Buttons and views are paired by index, and both lists are filled before the batch scope
        // closes and a tab is chosen.
        engine::World::Batch batch(tw.world);
        tabs = tw.world.CreateObject("Tabs")->AddComponent<TabControl>();
        for (int i = 0; i < 3; ++i) {
            views.push_back(tw.world.CreateObject("View_" + std::to_string(i)));
            tabs->tgButtons.push_back(toggles[static_cast<size_t>(i)]);
            tabs->objViews.push_back(views.back());
        }
    }
    const auto shown = [&] {
        std::vector<bool> out;
        for (GameObject* v : views) out.push_back(v->activeSelf());
        return out;
    };
    // Tabs are numbered from 1, so SetActive(1) shows views[0]. GetActive counts the same way and
    // answers false for 4, past the last tab.
    tabs->SetActive(1);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(tabs->GetActive(1));
    // A click on the third tab: the group switches the first off, which changes no view.
    toggles[2]->OnPointerClick({});
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(tabs->GetActive(1));
    // Only a toggle going on changes the views, so switching this one off leaves the third view
    // showing.
    toggles[2]->Set(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    // Setting a tab that is on already still shows its view.
    views[0]->SetActive(true);
    tabs->SetActive(3);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(tabs->GetActive(4));
}

TEST(WidgetAddOns, TweenFillU2DAnimatesTheSpriteFillWithinItsEnds) {
    testing_support::TestWorld tw;
    GameObject* bare = tw.world.CreateObject("Bare");
    auto* none = bare->AddComponent<TweenFill_U2D>();
    // Without a sprite on the object the setter has nothing to write to, and the getter answers 0
    // instead of failing.
    none->value(0.3f);
    EXPECT_EQ(none->value(), 0.0f);

    GameObject* gauge = tw.world.CreateObject("Gauge");
    auto* sprite = gauge->AddComponent<engine::ui::Sprite>();
    sprite->fillAmount = 0.25f;
    auto* tween = gauge->AddComponent<TweenFill_U2D>();
    // Copies the sprite's fill of 0.25 into the tween's start.
    tween->SetStartToCurrentValue();
    tween->to = 0.75f;
    tween->curve = engine::ui::TweenCurve::Bounce; // overshoots: the fill must not
    tween->duration = 1;
    tween->PlayForward();
    float highest = 0;
    for (int i = 0; i < 70; ++i) {
        tw.Frames(1);
        // The fill is sampled after each frame because an overshoot would happen on the way and be
        // gone by the end.
        highest = std::max(highest, sprite->fillAmount);
    }
    EXPECT_EQ(highest, 0.75f);
    EXPECT_EQ(sprite->fillAmount, 0.75f);
    // Setting the end to 0 first proves that the next call really copies the current fill of 0.75.
    tween->to = 0;
    tween->SetEndToCurrentValue();
    EXPECT_EQ(tween->to, 0.75f);

    // Begin starts from the current fill, 0.75, and runs to 0 in half a second, so a quarter of a
    // second later it is halfway, at 0.375.
    engine::ui::TweenFill* fill = TweenFill_U2D::Begin(*gauge, 0.5f, 0.0f);
    EXPECT_EQ(fill->from, 0.75f);
    tw.RunFor(0.25);
    EXPECT_NEAR(sprite->fillAmount, 0.375f, 0.02f);
    tw.RunFor(0.3);
    EXPECT_EQ(sprite->fillAmount, 0.0f);
    // A duration of 0 applies the end value within the call and leaves the tween disabled, with no
    // frame needed.
    fill = TweenFill_U2D::Begin(*gauge, 0, 1.0f);
    EXPECT_EQ(sprite->fillAmount, 1.0f);
    EXPECT_FALSE(fill->enabled());
}

TEST(WidgetAddOns, TweenResetRewindsOnEveryShowingAndHidesAfterItsTime) {
    testing_support::TestWorld tw;
    GameObject* popup = tw.world.CreateObject("Popup");
    // The popup is hidden while it is put together, so the first showing happens with all fields
    // set.
    popup->SetActive(false);
    auto* move = popup->AddComponent<engine::ui::TweenPosition>();
    move->from = {0, 0, 0};
    move->to = {100, 0, 0};
    move->duration = 1;
    auto* reset = popup->AddComponent<TweenReset>();
    reset->_tweenPosition = move;
    reset->AutoDisableTime = 2;

    // Shown at 0, hidden at 1, shown again at 1.5: visible until 3.5.
    popup->SetActive(true);
    tw.RunFor(1);
    popup->SetActive(false);
    tw.RunFor(0.5);
    move->PlayForward();
    // Puts the hidden popup halfway along its path, so that the rewind on showing can be seen.
    move->Sample(0.5f, false);
    popup->SetActive(true);
    EXPECT_EQ(popup->transform.localPosition.x, 0.0f); // rewound
    // The clock reaches 3.45 here and 3.55 after the next step, either side of the hiding time.
    // The first showing's countdown would have ended at 2, so still being visible also proves that
    // hiding cancelled it.
    tw.RunFor(1.95);
    EXPECT_TRUE(popup->activeSelf());
    tw.RunFor(0.1);
    EXPECT_FALSE(popup->activeSelf());
}

TEST(WidgetAddOns, TweenResetPlayReplaysItsEntrance) {
    testing_support::TestWorld tw;
    GameObject* popup = tw.world.CreateObject("Popup");
    popup->SetActive(false);
    auto* move = popup->AddComponent<engine::ui::TweenPosition>();
    move->to = {100, 0, 0};
    move->duration = 1;
    move->SetEnabled(false);
    auto* sprite = popup->AddComponent<engine::ui::Sprite>();
    auto* fill = popup->AddComponent<TweenFill_U2D>();
    fill->from = 0;
    fill->to = 1;
    fill->duration = 1;
    // Leaves the fill tween set to run backwards and disabled, so the test fails unless showing
    // the popup both turns it forward and enables it.
    fill->PlayReverse();
    fill->SetEnabled(false);
    auto* play = popup->AddComponent<TweenResetPlay>();
    play->_tweenPosition = move;
    play->_tweenFillU2D = fill;

    // The second round begins with the position at 100 and the fill at its end. Reaching the
    // halfway values again after 0.5 s shows that both tweens were rewound.
    for (int showing = 0; showing < 2; ++showing) {
        popup->SetActive(true);
        tw.RunFor(0.5);
        EXPECT_NEAR(popup->transform.localPosition.x, 50, 2) << showing;
        EXPECT_NEAR(sprite->fillAmount, 0.5f, 0.02f) << showing;
        tw.RunFor(0.6);
        EXPECT_FLOAT_EQ(popup->transform.localPosition.x, 100) << showing;
        popup->SetActive(false);
    }
    // No AutoDisableTime: it stays.
    popup->SetActive(true);
    tw.RunFor(5);
    EXPECT_TRUE(popup->activeSelf());
}

TEST(WidgetAddOns, FillEdgePositions) {
    testing_support::TestWorld tw;
    GameObject* bar = tw.world.CreateObject("Bar");
    auto* sprite = bar->AddComponent<engine::ui::Sprite>();
    sprite->SetSize(100, 40);
    auto* tracker = bar->AddComponent<UISpriteFillEdgeTracker>();
    tracker->targetSprite = sprite;

    struct Case {
        FillDirection kind;
        bool invert;
        glm::vec2 pivot;
        float fill;
        glm::vec2 edge;
    };
    // The sprite is 100 by 40 and the edge is relative to its pivot: centred, x runs from -50 to
    // 50 and y from -20 to 20; with pivot 0 they run from 0 to 100 and 0 to 40. Inverted vertical
    // at 0.25 gives 20 - 40 * 0.25 = 10. A full radial sweep starts at the top and goes clockwise,
    // so 0.25 is the right side, or the left when inverted. An unknown direction gives the origin,
    // which pivot 0 tells apart from the middle at (50, 20).
    const Case cases[] = {
        {FillDirection::Horizontal, false, {0.5f, 0.5f}, 0, {-50, 0}},
        {FillDirection::Horizontal, false, {0.5f, 0.5f}, 0.5f, {0, 0}},
        {FillDirection::Horizontal, false, {0.5f, 0.5f}, 1, {50, 0}},
        {FillDirection::Horizontal, true, {0.5f, 0.5f}, 0, {50, 0}},
        {FillDirection::Horizontal, true, {0.5f, 0.5f}, 0.5f, {0, 0}},
        {FillDirection::Horizontal, true, {0.5f, 0.5f}, 1, {-50, 0}},
        {FillDirection::Horizontal, false, {0, 0}, 1.5f, {100, 20}}, // clamped to 1
        {FillDirection::Vertical, false, {0, 0}, 0.25f, {50, 10}},
        {FillDirection::Vertical, true, {0.5f, 0.5f}, 0.25f, {0, 10}},
        {FillDirection::Radial360, false, {0.5f, 0.5f}, 0, {0, 20}},
        {FillDirection::Radial360, false, {0.5f, 0.5f}, 0.25f, {50, 0}},
        {FillDirection::Radial360, true, {0.5f, 0.5f}, 0.25f, {-50, 0}},
        {FillDirection::Radial90, false, {0.5f, 0.5f}, 0, {50, 0}},
        {FillDirection::Radial90, false, {0.5f, 0.5f}, 1, {0, -20}},
        {FillDirection::Radial180, false, {0.5f, 0.5f}, 0.5f, {-50, 0}},
        {FillDirection::Radial180, true, {0, 0}, 0, {50, 0}},
        {static_cast<FillDirection>(9), false, {0, 0}, 0.5f, {0, 0}},
    };
    for (const Case& c : cases) {
        tracker->fillDirection = c.kind;
        tracker->invertFill = c.invert;
        sprite->pivot = c.pivot;
        // The fill is passed in, so the sprite's own fillAmount plays no part in these positions.
        glm::vec3 p = tracker->GetFillEdgeLocalPosition(c.fill);
        EXPECT_NEAR(p.x, c.edge.x, 1e-3) << static_cast<int>(c.kind) << " " << c.invert << " " << c.fill;
        EXPECT_NEAR(p.y, c.edge.y, 1e-3) << static_cast<int>(c.kind) << " " << c.invert << " " << c.fill;
        EXPECT_EQ(p.z, 0.0f);
    }

    // World space: through the sprite's transform.
    tracker->fillDirection = FillDirection::Horizontal;
    tracker->invertFill = false;
    sprite->pivot = {0.5f, 0.5f};
    bar->transform.localPosition = {200, 100, 0};
    bar->transform.localScale = {2, 2, 1};
    // At full fill the local edge is x = 50; scaled by 2 and moved by 200 that gives 300.
    glm::vec3 world = tracker->GetFillEdgeWorldPosition(1);
    EXPECT_NEAR(world.x, 300, 1e-3);
    EXPECT_NEAR(world.y, 100, 1e-3);
}

TEST(WidgetAddOns, TheTrackerShowsItsEffectOnTheEdgeWhileTheFillChanges) {
    testing_support::TestWorld tw;
    testing_support::LogCapture log;
    GameObject* gauge = tw.world.CreateObject("Gauge");
    gauge->transform.localPosition = {100, 0, 0};
    auto* sprite = gauge->AddComponent<engine::ui::Sprite>();
    sprite->SetSize(200, 20);
    sprite->fillAmount = 0.5f;
    GameObject* spark = tw.world.CreateObject("Spark", gauge);
    // No targetSprite is assigned here; the tracker uses the sprite on its own object.
    auto* tracker = gauge->AddComponent<UISpriteFillEdgeTracker>();
    tracker->effect = spark;
    tracker->localOffset = {0, 5, 0};
    // The first frame only records the starting fill. Without that, the step from nothing to 0.5
    // would count as a change and show the spark.
    tw.Frames(1);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(tracker->previousFillAmount, 0.5f);

    sprite->fillAmount = 0.5005f; // under the threshold
    tw.Frames(1);
    EXPECT_FALSE(spark->activeSelf());

    sprite->fillAmount = 0.75f;
    tw.Frames(1);
    EXPECT_TRUE(spark->activeSelf());
    // Local to the gauge: the edge at 3/4 of 200 from the left, plus the offset.
    EXPECT_NEAR(spark->transform.localPosition.x, 50, 1e-3);
    EXPECT_NEAR(spark->transform.localPosition.y, 5, 1e-3);

    // Changes keep it up; it goes 0.4 s after the last one.
    tw.RunFor(0.3);
    // This change restarts the countdown: 0.3 s later the spark is still up, though 0.6 s have
    // passed since the first change, and at 0.45 s it is gone.
    sprite->fillAmount = 0.8f;
    tw.RunFor(0.3);
    EXPECT_TRUE(spark->activeSelf());
    tw.RunFor(0.15);
    EXPECT_FALSE(spark->activeSelf());

    // Without a sprite the tracker switches itself off; without an effect it only warns.
    auto* lost = tw.world.CreateObject("Lost")->AddComponent<UISpriteFillEdgeTracker>();
    GameObject* plain = tw.world.CreateObject("Plain");
    plain->AddComponent<engine::ui::Sprite>();
    plain->AddComponent<UISpriteFillEdgeTracker>();
    // The checks need frames to pass, as the tracker does not look for its sprite and effect until
    // it runs.
    tw.Frames(2);
    EXPECT_FALSE(lost->enabled());
    EXPECT_TRUE(log.Contains("[FillEdgeTracker] Effect is not assigned."));
    EXPECT_TRUE(log.Contains("### [FillEdgeTracker] No sprite widget found on Lost"));
}
