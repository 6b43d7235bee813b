// Scene and template descriptions: what a file builds, how game kinds join in, how bad files are
// refused, and that paths stay inside the asset root.
#include <gtest/gtest.h>

#include <fstream>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/World.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/res/Resources.h"
#include "platform/res/SceneDescription.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextList.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Tween.h"
#include "tests/platform/res/SceneFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace engine::ui;
using namespace scene_files;

namespace {

// The links in this scene are paths relative to the object that holds the component, and several
// name an object written further down, such as "Mark" for the toggle, so they can't be resolved
// while the elements are read in order. The path "." means the holding object itself. In "List",
// "Other" stands before "Grid" on purpose, so that a scroll view picking its first child would
// fail the test.
constexpr const char* kWidgets = R"(<?xml version="1.0" encoding="utf-8"?>
<Scene>
  <Object name="UI Root">
    <Panel depth="3" alpha="0.5" clipping="true" clipSize="400 300" clipOffset="0 -20"/>
    <Object name="Title" position="10 820" scale="2" rotation="90">
      <Label text="Dice&#10;Table" fontSize="64" color="ffd20080" alignment="Left" width="900"
             overflow="ShrinkContent" maxLines="2"/>
      <TweenScale from="1 1 1" to="1.5 1.5 1" duration="0.6" delay="0.1" style="PingPong" curve="EaseOut"
                  enabled="false"/>
    </Object>
    <Object name="Gauge" position="-100 40 5" active="false">
      <Sprite sprite="White" size="300 20" color="00ff00" type="Filled" fillDirection="Radial360"
              fillAmount="0.25" invert="true"/>
    </Object>
    <Object name="Sound">
      <Sprite sprite="White" size="80 80"/>
      <Toggle group="7" value="true" checkmark="Mark"/>
      <Object name="Mark"><Sprite sprite="White"/></Object>
    </Object>
    <Object name="Rows">
      <Grid arrangement="Vertical" cellWidth="300" cellHeight="120" maxPerLine="4"/>
    </Object>
    <Object name="Name">
      <Sprite sprite="White" size="400 60"/>
      <InputField label="Text" characterLimit="12" inputType="Password" defaultText="Nickname"/>
      <Object name="Text"><Label/></Object>
    </Object>
    <Object name="List">
      <Panel clipping="true"/>
      <ScrollView movement="Horizontal" content="Grid" springTime="0.3"/>
      <Object name="Other"/>
      <Object name="Grid"/>
    </Object>
    <Object name="Volume">
      <Sprite sprite="White" size="500 30"/>
      <Slider foreground="Fill" value="0.5"/>
      <Object name="Fill"><Sprite sprite="White" size="500 30"/></Object>
    </Object>
    <Object name="Log">
      <Label height="200"/>
      <TextList label="." paragraphHistory="5"/>
    </Object>
    <Object name="Close">
      <Sprite sprite="White"/>
      <Button pressedColor="101010"/>
    </Object>
  </Object>
  <Object name="EventSystem"><EventSystem servesAll="false"/></Object>
</Scene>
)";

// Loads one file with many widget kinds and reads the properties back from the live objects, so it
// covers parsing, building, link resolving and the widgets' creation steps together. A value that
// differs can come from any of these stages.
TEST_F(SceneFiles, SceneFileBuildsTheHierarchyWithItsWidgetProperties) {
    // The path is relative to the temporary asset root set by the fixture. The file is written
    // with its extension but loaded without it.
    Write("Scenes/Widgets.xml", kWidgets);
    ASSERT_TRUE(LoadSceneDescription(tw.world, "Scenes/Widgets"));

    auto roots = tw.world.RootObjects();
    // Fatal because both entries are indexed below. The roots come in file order, "UI Root" first
    // and "EventSystem" second.
    ASSERT_EQ(roots.size(), 2u);
    GameObject* root = roots[0];
    EXPECT_EQ(root->name(), "UI Root");
    std::vector<std::string> children;
    for (GameObject* c : root->children())
        children.push_back(c->name());
    // Compares the whole list, so a missing, extra or reordered child fails. Children must keep
    // the order in which they are written.
    EXPECT_EQ(children, (std::vector<std::string>{"Title", "Gauge", "Sound", "Rows", "Name", "List", "Volume",
                                                  "Log", "Close"}));
    EXPECT_FALSE(roots[1]->GetComponent<EventSystem>()->servesAll);

    auto* panel = root->GetComponent<Panel>();
    EXPECT_EQ(panel->depth, 3);
    EXPECT_FLOAT_EQ(panel->alpha, 0.5f);
    EXPECT_TRUE(panel->clipping);
    EXPECT_EQ(panel->clipSize, glm::vec2(400, 300));
    EXPECT_EQ(panel->clipOffset, glm::vec2(0, -20));

    GameObject* title = root->Find("Title");
    // A position of two numbers leaves z at 0; the gauge below gives three numbers and gets z 5.
    EXPECT_EQ(title->transform.localPosition, glm::vec3(10, 820, 0));
    // A single scale number goes to all three axes, so "2" becomes (2, 2, 2).
    EXPECT_EQ(title->transform.localScale, glm::vec3(2));
    // The one rotation angle is in degrees about z. It is compared with a tolerance because it has
    // been through a quaternion and back through radians.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(title->transform.localRotation).z), 90.0f, 1e-3);
    auto* label = title->GetComponent<Label>();
    // The file writes the line break as the character reference &#10;, since XML turns a literal
    // line break inside an attribute into a space.
    EXPECT_EQ(label->text(), "Dice\nTable");
    EXPECT_EQ(label->fontSize, 64);
    // Eight hex digits are read as red, green, blue and alpha, so ffd20080 ends with alpha 0x80.
    // The gauge's six digits give no alpha.
    EXPECT_EQ(label->color, Color::Bytes(0xff, 0xd2, 0x00, 0x80));
    EXPECT_EQ(label->alignment, Alignment::Left);
    EXPECT_EQ(label->overflow, Overflow::ShrinkContent);
    EXPECT_EQ(label->width, 900);
    EXPECT_EQ(label->maxLines, 2);
    auto* tween = title->GetComponent<TweenScale>();
    // This switches off the component alone; the object's own switch is the "active" attribute,
    // checked on the gauge.
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(tween->to, glm::vec3(1.5f, 1.5f, 1));
    EXPECT_FLOAT_EQ(tween->duration, 0.6f);
    EXPECT_FLOAT_EQ(tween->delay, 0.1f);
    EXPECT_EQ(tween->style, TweenStyle::PingPong);
    EXPECT_EQ(tween->curve, TweenCurve::EaseOut);

    // Finding a child through its parent reaches the inactive gauge, while the lookup through the
    // world skips inactive objects.
    GameObject* gauge = root->Find("Gauge");
    EXPECT_FALSE(gauge->activeSelf());
    EXPECT_EQ(gauge->transform.localPosition, glm::vec3(-100, 40, 5));
    auto* sprite = gauge->GetComponent<Sprite>();
    EXPECT_EQ(sprite->spriteName(), "White");
    EXPECT_EQ(glm::vec2(sprite->width, sprite->height), glm::vec2(300, 20));
    EXPECT_EQ(sprite->color, Color::Bytes(0, 255, 0));
    EXPECT_EQ(sprite->type, SpriteType::Filled);
    EXPECT_EQ(sprite->fillDirection, FillDirection::Radial360);
    EXPECT_FLOAT_EQ(sprite->fillAmount, 0.25f);
    EXPECT_TRUE(sprite->invert);

    // Links reach the named object's widget, and the widgets' creation steps saw them.
    auto* toggle = root->Find("Sound")->GetComponent<Toggle>();
    EXPECT_EQ(toggle->group, 7);
    EXPECT_TRUE(toggle->value());
    EXPECT_EQ(toggle->checkmark.Get(), root->Find("Sound/Mark")->GetComponent<Sprite>());
    // Asks the world for the active toggle of group 7, which tests more than the stored fields:
    // the toggle must have entered the group with its final group number and value.
    EXPECT_EQ(Toggle::GetActiveToggle(tw.world, 7), toggle);
    auto* grid = root->Find("Rows")->GetComponent<Grid>();
    EXPECT_EQ(grid->arrangement, Grid::Arrangement::Vertical);
    EXPECT_EQ(glm::vec2(grid->cellWidth, grid->cellHeight), glm::vec2(300, 120));
    EXPECT_EQ(grid->maxPerLine, 4);
    auto* input = root->Find("Name")->GetComponent<InputField>();
    EXPECT_EQ(input->label.Get(), root->Find("Name/Text")->GetComponent<Label>());
    EXPECT_EQ(input->characterLimit, 12);
    EXPECT_EQ(input->inputType, InputType::Password);
    EXPECT_EQ(input->label->text(), "Nickname"); // shown by the field's creation step
    auto* scroll = root->Find("List")->GetComponent<ScrollView>();
    EXPECT_EQ(scroll->movement, ScrollView::Movement::Horizontal);
    EXPECT_EQ(scroll->content.Get(), root->Find("List/Grid")); // not the first child, which it would guess
    auto* slider = root->Find("Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // The slider's creation step sizes the linked fill sprite: the written width of 500 times the
    // value 0.5 gives 250. If the link or the value came after that step, the width would still be
    // 500.
    EXPECT_FLOAT_EQ(root->Find("Volume/Fill")->GetComponent<Sprite>()->width, 250.0f);
    auto* list = root->Find("Log")->GetComponent<TextList>();
    // The path "." resolves to the label on the same object as the text list.
    EXPECT_EQ(list->label.Get(), root->Find("Log")->GetComponent<Label>());
    EXPECT_EQ(list->paragraphHistory, 5);
    auto* button = root->Find("Close")->GetComponent<Button>();
    // The digits are hexadecimal, so each "10" is 16.
    EXPECT_EQ(button->pressedColor, Color::Bytes(16, 16, 16));
    EXPECT_TRUE(root->Find("Close")->GetComponent<Sprite>()->raycastTarget); // set by the button's Awake
}

TEST_F(SceneFiles, GameKindsArePlacedAndFindTheirWidgetsByPathWhenCreated) {
    // The kind must be registered before the file is loaded, because an element that is neither an
    // object nor a registered kind is refused as unknown.
    RegisterCaption();
    Write("Scenes/Game.xml", R"(<Scene>
  <Object name="Popup">
    <Caption title="Hello" size="3" target="Body/Text"/>
    <Object name="Body">
      <Object name="Text"><Label text="from the file"/></Object>
    </Object>
  </Object>
  <Object name="Later" active="false">
    <Caption/>
  </Object>
</Scene>)");
    ASSERT_TRUE(LoadSceneDescription(tw.world, "Scenes/Game"));

    auto* caption = tw.world.Find("Popup")->GetComponent<Caption>();
    EXPECT_EQ(caption->awakes, 1);
    // Its Awake ran after the children below it were made and given their properties.
    EXPECT_EQ(caption->seenText, "from the file");
    // Awake first read the label's text and then replaced it with the title, so this also shows
    // that "title" was set before Awake ran. The handle filled by the link and the path lookup
    // inside Awake lead to the same label.
    EXPECT_EQ(caption->target->text(), "Hello");
    EXPECT_EQ(caption->size, 3);

    // A component of an inactive object wakes when the object is switched on.
    ASSERT_EQ(tw.world.RootObjects().size(), 2u);
    GameObject* later = tw.world.RootObjects()[1]; // Find skips inactive objects
    ASSERT_EQ(later->name(), "Later");
    // Loading the file creates the component but holds back its Awake while the object is
    // inactive. When it does run, this object has no "Body/Text", so Awake only counts.
    EXPECT_EQ(later->GetComponent<Caption>()->awakes, 0);
    later->SetActive(true);
    EXPECT_EQ(later->GetComponent<Caption>()->awakes, 1);
}

// Builds the same template twice and then changes one copy, so that anything shared between the
// copies would show up in the other.
TEST_F(SceneFiles, TemplatesInstantiateAsIndependentCopies) {
    Write("Templates/Row.xml", R"(<Template>
  <Object name="Row" position="0 -120">
    <Sprite sprite="White" size="600 100"/>
    <Toggle group="3" checkmark="Check"/>
    <Object name="Check" active="false"><Sprite sprite="White"/></Object>
    <Object name="Name"><Label text="-"/></Object>
  </Object>
</Template>)");
    Write("Templates/Dot.xml", "<Template><Object name=\"Dot\"/></Template>");
    // The result is the number of templates registered, one for each of the two files written
    // above.
    EXPECT_EQ(RegisterTemplatesFromAssets(), 2);
    EXPECT_TRUE(Resources::Instance().HasTemplate("Dot"));

    GameObject* listA = tw.world.CreateObject("A");
    GameObject* listB = tw.world.CreateObject("B");
    GameObject* a = Resources::Instance().Instantiate("Row", listA);
    GameObject* b = Resources::Instance().Instantiate("Row", listB);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->parent(), listA);
    EXPECT_EQ(b->parent(), listB);
    // The root keeps the position written in the template, as a local position under the new
    // parent.
    EXPECT_EQ(a->transform.localPosition, glm::vec3(0, -120, 0));

    a->Find("Name")->GetComponent<Label>()->SetText("alice");
    EXPECT_EQ(b->Find("Name")->GetComponent<Label>()->text(), "-");
    auto* toggleA = a->GetComponent<Toggle>();
    auto* toggleB = b->GetComponent<Toggle>();
    // Each copy's link points into that copy.
    EXPECT_EQ(toggleA->checkmark.Get(), a->Find("Check")->GetComponent<Sprite>());
    EXPECT_EQ(toggleB->checkmark.Get(), b->Find("Check")->GetComponent<Sprite>());
    // Switching the toggle on activates the object of its checkmark, which the template writes as
    // inactive. Both rows use group 3, yet the second row's checkmark must stay hidden.
    toggleA->Set(true);
    EXPECT_TRUE(a->Find("Check")->activeSelf());
    EXPECT_FALSE(b->Find("Check")->activeSelf());

    // Without a parent argument the copy becomes a root object of the world.
    GameObject* root = Resources::Instance().Instantiate("Dot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), nullptr);
}

// Gives the parser one faulty text at a time and checks that the error names the place and the
// reason. Parse takes the text directly, so no file is written; the path passed in only serves the
// messages.
TEST(SceneDescription, MalformedFilesAreRefusedNamingFileLineAndElement) {
    // The expected text is matched as a substring, so a case can pin down the place, the reason or
    // both.
    struct Case {
        const char* xml;
        const char* expected; // part of the error
    };
    const Case cases[] = {
        {"<Scene><Object name=\"A\"></Scene>", "Bad.xml:1: not well-formed XML"},
        {"<Template><Object name=\"A\"/></Template>",
         "Bad.xml:1: <Template>: the file must hold one <Scene>"},
        {"<Scene/><Scene/>", "<Scene>: a second top element"},
        {"<Scene>\n<Widget/></Scene>", "Bad.xml:2: <Widget>: unknown element"},
        {"<Scene><Object name=\"A\">\n<Object name=\"B\">\n<Labl/></Object></Object></Scene>",
         "Bad.xml:3: <Labl> in \"A/B\": unknown element"},
        {"<Scene><Object name=\"A\"><Object/></Object></Scene>", "<Object> in \"A\": an object needs a name"},
        {"<Scene><Object name=\"A/B\"/></Scene>", "bad object name \"A/B\""},
        {"<Scene><Object name=\"\"/></Scene>", "bad object name \"\""},
        {"<Scene><Object name=\"A\" active=\"yes\"/></Scene>",
         "<Object> in \"A\": \"yes\" is not true or false"},
        {"<Scene><Object name=\"A\" position=\"1\"/></Scene>", "position is \"x y\" or \"x y z\""},
        {"<Scene><Object name=\"A\" scale=\"1 1 1 1\"/></Scene>", "scale is"},
        {"<Scene><Object name=\"A\" rotation=\"0 90\"/></Scene>", "rotation is one angle"},
        {"<Scene><Object name=\"A\"><Label fontSize=\"big\"/></Object></Scene>",
         "<Label> in \"A\": \"fontSize\": \"big\" is not a number"},
        {"<Scene><Object name=\"A\"><Label fontSize=\"12.5\"/></Object></Scene>", "\"12.5\" is not a number"},
        {"<Scene><Object name=\"A\"><Label width=\"nan\"/></Object></Scene>",
         "\"nan\" is not a finite number"},
        {"<Scene><Object name=\"A\"><Label alignment=\"Middle\"/></Object></Scene>",
         "\"alignment\": \"Middle\" is not one of Left, Center, Right"},
        {"<Scene><Object name=\"A\"><Sprite color=\"#ff0000\"/></Object></Scene>", "is not a colour"},
        {"<Scene><Object name=\"A\"><Panel clipSize=\"10\"/></Object></Scene>", "\"10\" is not 2 numbers"},
        {"<Scene><Object name=\"A\"><TweenPosition to=\"1 2\"/></Object></Scene>",
         "\"1 2\" is not 3 numbers"},
        {"<Scene><Object name=\"A\"><Label fontSize=\"1\" fontSize=\"2\"/></Object></Scene>",
         "attribute \"fontSize\" given twice"},
        {"<Scene><Object name=\"A\">\n<Toggle checkmark=\"Mark\"/></Object></Scene>",
         "Bad.xml:2: <Toggle> in \"A\": \"checkmark\": no object \"Mark\" below this one"},
        {"<Scene><Object name=\"A\"><Toggle checkmark=\"\"/></Object></Scene>", "the path is empty"},
        {"<Scene><Object name=\"A\"><Label><Object name=\"B\"/></Label></Object></Scene>",
         "<Label> in \"A\": a component holds no elements"},
        {"<Scene><Object name=\"A\">stray</Object></Scene>", "<Object> in \"A\": unexpected text"},
        {"<Scene><Object name=\"A\"><Label>text</Label></Object></Scene>",
         "<Label> in \"A\": unexpected text"},
    };
    for (const Case& c : cases) {
        try {
            SceneDescription::Parse(c.xml, "Scenes/Bad.xml", SceneDescription::Kind::Scene);
            // Reached only if Parse returned normally. The failure isn't fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const DescriptionError& e) {
            // The message prints the input, the actual error and the wanted part, because the loop
            // gives no other hint of which case failed.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << c.xml << "\n  gave: " << e.what() << "\n  wanted: " << c.expected;
        }
    }
    // A template must hold exactly one root object, so both none and two are refused.
    for (const char* xml : {"<Template/>", "<Template><Object name=\"A\"/><Object name=\"B\"/></Template>"})
        EXPECT_THROW(SceneDescription::Parse(xml, "T.xml", SceneDescription::Kind::Template),
                     DescriptionError)
            << xml;
}

// A misspelt attribute is milder than a misspelt element: it costs a log line, and the rest of the
// element is kept.
TEST(SceneDescription, UnknownAttributesAreWarnedAndSkipped) {
    // The capture has to exist before Parse runs, since the warnings are written while parsing.
    testing_support::LogCapture log;
    auto d = SceneDescription::Parse(
        "<Scene>\n<Object name=\"A\" colour=\"red\">\n<Label colr=\"ff0000\" text=\"x\"/>"
        "</Object></Scene>",
        "Scenes/Typo.xml", SceneDescription::Kind::Scene);
    // Fatal because the next check indexes the first root.
    ASSERT_EQ(d.roots().size(), 1u);
    // The label stays in the description even though one of its attributes was skipped.
    EXPECT_EQ(d.roots()[0].components.size(), 1u);
    EXPECT_TRUE(log.Contains("# Scenes/Typo.xml:2: <Object> in \"A\": unknown attribute \"colour\" ignored"));
    EXPECT_TRUE(log.Contains("# Scenes/Typo.xml:3: <Label> in \"A\": unknown attribute \"colr\" ignored"));
}

// The linked object exists here but lacks the needed widget, unlike the missing "Mark" that Parse
// itself refuses. This fault surfaces while the scene is being built, when objects may already
// exist and have to be taken back.
TEST_F(SceneFiles, LinkToAnObjectWithoutTheWidgetLeavesNothingBuilt) {
    RegisterCaption();
    testing_support::LogCapture log;
    Write("Scenes/Broken.xml", R"(<Scene>
  <Object name="First"><Caption/></Object>
  <Object name="Second">
    <Caption/>
    <Toggle checkmark="Plain"/>
    <Object name="Plain"/>
  </Object>
</Scene>)");
    // The counter is static and shared by all captions in the process, so it may hold counts from
    // earlier tests.
    Caption::allAwakes = 0;
    EXPECT_FALSE(LoadSceneDescription(tw.world, "Scenes/Broken"));
    EXPECT_TRUE(log.Contains(
        "### Scenes/Broken.xml:5: <Toggle> in \"Second\": \"checkmark\": \"Plain\" has no Widget"));
    // Nothing of the file took a creation step, and it is gone after the frame.
    EXPECT_EQ(Caption::allAwakes, 0);
    // The removed objects leave the world only once a frame has run, so checking the roots before
    // this step would be too early.
    tw.Frames(1);
    EXPECT_TRUE(tw.world.RootObjects().empty());

    // Registered as a scene, the failure reaches the scene load's log line.
    ASSERT_TRUE(RegisterSceneFromAsset(tw.world, "Broken", "Scenes/Broken"));
    tw.world.LoadSceneNow("Broken");
    EXPECT_TRUE(log.Contains("### Scene Broken failed to build : Scenes/Broken.xml:5"));
}

// Tries to reach a real file beside the root in several ways. Because that file exists and is well
// formed, a failed load can't be explained by a missing or broken file.
TEST_F(SceneFiles, PathsOutsideTheAssetRootAreRefused) {
    testing_support::LogCapture log;
    Write("Scenes/Login.xml", "<Scene><Object name=\"Inside\"/></Scene>");
    // A file beside the root, which a path with ".." would reach.
    std::ofstream(dir.path().parent_path() / (dir.path().filename().string() + "-outside.xml"))
        << "<Scene><Object name=\"Outside\"/></Scene>";
    // The extension is left out because the loader works with paths without it. With a root named
    // "x", this gives "../x-outside", which leads to the file x-outside.xml next to the root.
    const std::string sneaky = "../" + dir.path().filename().string() + "-outside";
    // The second path goes into Scenes and back out before leaving the root. The third is absolute
    // and is refused even though it names a file inside the root.
    for (const std::string& path : {sneaky, "Scenes/../" + sneaky, (dir.path() / "Scenes/Login").string()})
        EXPECT_FALSE(LoadSceneDescription(tw.world, path)) << path;
    EXPECT_FALSE(RegisterTemplateFromAsset("../../" + dir.path().filename().string() + "-outside"));
    EXPECT_FALSE(RegisterSceneFromAsset(tw.world, "Away", sneaky));
    // A refused registration must leave no entry behind that a later scene load could pick up.
    EXPECT_FALSE(tw.world.HasScene("Away"));
    // Three loads, one template and one scene make five refusals, each with its own log line.
    EXPECT_GE(log.Count("# Resource path refused"), 5);
    EXPECT_TRUE(log.Contains("no such description file"));
    EXPECT_EQ(tw.world.ObjectCount(), 0u);
    // This file lies beside the temporary directory, not in it, so the test removes it itself.
    std::filesystem::remove(dir.path().parent_path() / (dir.path().filename().string() + "-outside.xml"));

    // A path that stays inside the root but has no file also returns false.
    EXPECT_FALSE(LoadSceneDescription(tw.world, "Scenes/Missing"));
    // The same file whose absolute path was refused above loads by its relative path, so the
    // refusals left the root usable.
    EXPECT_TRUE(LoadSceneDescription(tw.world, "Scenes/Login"));
    EXPECT_NE(tw.world.Find("Inside"), nullptr);
}

// The shipped scenes hold the game's own kinds; the tests of their owners load them.

} // namespace
