#include <gtest/gtest.h>

#include "platform/render/Fonts.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine::ui;

class WidgetEvents : public UiFixture {};

TEST_F(WidgetEvents, ClickReachesTheTopButtonOnlyWhileAnEventSystemServesIt) {
    auto* below = MakeBox("Below", 0, 0, 400, 400)->AddComponent<Button>();
    auto* above = MakeBox("Above", 0, 0, 200, 200)->AddComponent<Button>();
    int belowClicks = 0, aboveClicks = 0;
    below->onClick.Add([&] { ++belowClicks; });
    above->onClick.Add([&] { ++aboveClicks; });

    ui.InjectClick({0, 0});     // both cover it: the later one is on top
    ui.InjectClick({150, 150}); // only the lower one
    ui.InjectClick({300, 300}); // nothing
    tw.Frames(1);
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 1);

    // With the scene's event system off, scene widgets take no input...
    eventSystem->SetActive(false);
    ui.InjectClick({0, 0});
    tw.Frames(1);
    EXPECT_EQ(aboveClicks, 1);
    // ...but a layer with its own event system still does.
    auto* layer = tw.world.CreateObject("Layer");
    layer->AddComponent<EventSystem>()->servesAll = false;
    auto* ok = MakeBox("Ok", 0, -300, 200, 100, layer)->AddComponent<Button>();
    int okClicks = 0;
    ok->onClick.Add([&] { ++okClicks; });
    ui.InjectClick({0, -300});
    tw.Frames(1);
    EXPECT_EQ(okClicks, 1);
}

TEST_F(WidgetEvents, ReleaseElsewhereOrDragCancelsTheClick) {
    auto* b = MakeBox("B", 0, 0, 200, 200)->AddComponent<Button>();
    int clicks = 0, presses = 0, releases = 0;
    b->onClick.Add([&] { ++clicks; });
    b->onPress.Add([&] { ++presses; });
    b->onRelease.Add([&] { ++releases; });
    ui.InjectPointerDown({0, 0});
    ui.InjectPointerUp({500, 500});
    tw.Frames(1);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 0);

    // A drag handler above the button takes the drag; the button's click is lost.
    auto* parent = tw.world.CreateObject("Drag");
    auto* trigger = parent->AddComponent<EventTrigger>();
    trigger->takesDrags = true;
    int drags = 0;
    trigger->onDrag.Add([&](const PointerEvent&) { ++drags; });
    b->gameObject().SetParent(parent);
    ui.InjectPointerDown({0, 0});
    ui.InjectPointerMove({0, 40});
    ui.InjectPointerMove({0, 60});
    ui.InjectPointerUp({0, 60});
    tw.Frames(1);
    EXPECT_EQ(drags, 2);
    EXPECT_EQ(clicks, 0);

    b->SetEnabled(false);
    ui.InjectClick({0, 0});
    tw.Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetEvents, ToggleGroupNamesTheToggleAndTellsUserFromCode) {
    std::vector<Toggle*> toggles;
    struct Change {
        std::string name;
        bool value, byUser;
    };
    std::vector<Change> changes;
    for (int i = 0; i < 3; ++i) {
        auto* t = MakeBox("Tab_" + std::to_string(i), float(i) * 300 - 300, 0, 200, 100)->AddComponent<Toggle>();
        t->group = 7;
        t->onChange.Add([&](Toggle& tg, bool byUser) { changes.push_back({tg.gameObject().name(), tg.value(), byUser}); });
        toggles.push_back(t);
    }
    toggles[0]->Set(true);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, "Tab_0");
    EXPECT_FALSE(changes[0].byUser);

    changes.clear();
    ui.InjectClick({300, 0}); // Tab_2 by the user
    tw.Frames(1);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].name, "Tab_0"); // switched off first
    EXPECT_FALSE(changes[0].value);
    EXPECT_EQ(changes[1].name, "Tab_2");
    EXPECT_TRUE(changes[1].value);
    EXPECT_TRUE(changes[0].byUser && changes[1].byUser);
    EXPECT_EQ(Toggle::GetActiveToggle(tw.world, 7), toggles[2]);

    // Clicking the one that is on keeps it on; setting a value it has raises nothing.
    changes.clear();
    ui.InjectClick({300, 0});
    tw.Frames(1);
    toggles[2]->Set(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(toggles[2]->value());

    // Silent set: the value changes, no event.
    toggles[1]->Set(true, false);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(toggles[1]->value());
    EXPECT_FALSE(toggles[2]->value());

    // The toggle that is on is kept aside: once destroyed it is no longer the group's, and a
    // toggle of the same group in another world neither counts nor is switched off.
    tw.world.Destroy(&toggles[1]->gameObject());
    EXPECT_EQ(Toggle::GetActiveToggle(tw.world, 7), nullptr);
    tw.Frames(1);
    EXPECT_EQ(Toggle::GetActiveToggle(tw.world, 7), nullptr);
    {
        testing_support::TestWorld other;
        auto* elsewhere = other.world.CreateObject("Elsewhere")->AddComponent<Toggle>();
        elsewhere->group = 7;
        elsewhere->Set(true);
        EXPECT_EQ(Toggle::GetActiveToggle(tw.world, 7), nullptr);
        toggles[0]->Set(true);
        EXPECT_TRUE(elsewhere->value());
        EXPECT_EQ(Toggle::GetActiveToggle(other.world, 7), elsewhere);
    }
    tw.world.MakeCurrent();
    EXPECT_EQ(Toggle::GetActiveToggle(tw.world, 7), toggles[0]);
}

TEST_F(WidgetEvents, InputTakesFocusLimitsMasksAndSubmits) {
    auto* box = MakeBox("Input", 0, 0, 600, 80);
    auto* labelObj = tw.world.CreateObject("Label", box);
    auto* label = labelObj->AddComponent<Label>();
    auto* input = box->AddComponent<InputField>();
    input->characterLimit = 5;
    input->defaultText = "Name";
    tw.Frames(1);
    EXPECT_EQ(label->text(), "Name");

    ui.InjectText("lost"); // no focus yet
    ui.InjectClick({0, 0});
    ui.InjectText("[ff]");
    ui.InjectText("\xED\x95\x9C\xEA\xB8\x80!"); // two Hangul syllables and "!": only one more fits
    tw.Frames(1);
    EXPECT_TRUE(input->isSelected());
    EXPECT_EQ(input->value(), "[ff]\xED\x95\x9C");
    EXPECT_FALSE(label->supportMarkup); // typed brackets stay as typed

    std::vector<std::string> submitted;
    input->onSubmit.Add([&](const std::string& v) { submitted.push_back(v); });
    ui.InjectKey(Key::Backspace);
    ui.InjectKey(Key::Return);
    tw.Frames(1);
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0], "[ff]");

    input->inputType = InputType::Password;
    input->SetValue("secret");
    EXPECT_EQ(input->value(), "secre");
    EXPECT_EQ(label->text(), "*****");

    // A press elsewhere takes the focus away.
    ui.InjectClick({0, 700});
    tw.Frames(1);
    EXPECT_FALSE(input->isSelected());
}

TEST_F(WidgetEvents, BackKeyReadsAsDownForOneFrame) {
    ui.InjectKey(Key::Escape);
    tw.Frames(1);
    EXPECT_TRUE(ui.GetKeyDown(Key::Escape));
    tw.Frames(1);
    EXPECT_FALSE(ui.GetKeyDown(Key::Escape));
}

TEST_F(WidgetEvents, SliderFollowsThePointer) {
    auto* bar = MakeBox("Bar", 0, 0, 400, 40);
    auto* fgObj = tw.world.CreateObject("Fg", bar);
    auto* fg = fgObj->AddComponent<Sprite>();
    fg->type = SpriteType::Filled;
    auto* slider = bar->AddComponent<Slider>();
    slider->foreground = engine::Handle<Sprite>(fg);
    std::vector<float> values;
    slider->onChange.Add([&](float v) { values.push_back(v); });
    ui.InjectPointerDown({-100, 0});
    ui.InjectPointerMove({100, 0});
    ui.InjectPointerUp({100, 0});
    tw.Frames(1);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_FLOAT_EQ(values[1], 0.75f);
    EXPECT_FLOAT_EQ(fg->fillAmount, 0.75f);
}

namespace {
struct PressMark : engine::Component {};
} // namespace

TEST_F(WidgetEvents, PressHandlerThatAddsComponentsToItsOwnObjectStillGetsTheClick) {
    // A press effect that attaches components (a tween, say) to the pressed object grows the list
    // the press was being offered through.
    auto* go = MakeBox("B", 0, 0, 200, 200);
    auto* b = go->AddComponent<Button>();
    int clicks = 0;
    b->onPress.Add([&] {
        for (int i = 0; i < 16; ++i) go->AddComponent<PressMark>();
    });
    b->onClick.Add([&] { ++clicks; });
    ui.InjectClick({0, 0});
    tw.Frames(1);
    EXPECT_EQ(go->GetComponents<PressMark>().size(), 16u);
    EXPECT_EQ(clicks, 1);
}

// A label that sizes itself to its text is hit over its text even in frames that are not drawn.
TEST_F(WidgetEvents, ATextSizedLabelIsHitOverItsTextWhenFramesAreNotDrawn) {
    ui.drawEachFrame = false;
    auto* label = tw.world.CreateObject("Link")->AddComponent<Label>();
    label->fontSize = 40;
    label->raycastTarget = true;
    label->SetText("a long line of text to tap on");
    tw.Frames(1);
    const float half = engine::Fonts::Instance().Measure("a long line of text to tap on", 40).x / 2;
    ASSERT_GT(half, 150.0f); // wider than the 100 units a label starts with
    EXPECT_EQ(ui.HitTest({half - 10, 0}), label);
    EXPECT_EQ(ui.HitTest({half + 10, 0}), nullptr);
}
