// Descriptions that place templates: the placed copy takes the placing element's name and written
// attributes and gains what is written inside it; templates nest, load on first use, and a bad
// placement stops the load naming where it was written.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/res/SceneDescription.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/res/SceneFiles.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace engine::ui;
using namespace scene_files;

namespace {

// A card: a root of its own place and scale, a toggle linked to a child, a body for captions.
constexpr const char* kCard = R"(<Template>
  <Object name="Card" position="5 5" scale="0.5" rotation="30">
    <Sprite sprite="White" size="148 110"/>
    <Toggle group="4" checkmark="Mark"/>
    <Object name="Mark" active="false"><Sprite sprite="White"/></Object>
    <Object name="Body">
      <Object name="Text"><Label text="card"/></Object>
    </Object>
  </Object>
</Template>)";

std::vector<std::string> ChildNames(const GameObject* object) {
    std::vector<std::string> names;
    for (const GameObject* child : object->children())
        names.push_back(child->name());
    return names;
}

TEST_F(SceneFiles, PlacedTemplateTakesTheWrittenAttributesAndGainsTheWrittenContents) {
    RegisterCaption();
    Write("Templates/Card.xml", kCard);
    Write("Scenes/Board.xml", R"(<Scene>
  <Object name="Blocks">
    <Object name="Block_11" template="Card" position="-444 120"/>
    <Object name="Block_12" template="Card" position="444 120 2" active="false" scale="1" rotation="0">
      <Caption title="Big" target="Body/Text"/>
      <Object name="Count"><Label text="0"/></Object>
    </Object>
  </Object>
</Scene>)");
    Caption::allAwakes = 0;
    ASSERT_TRUE(LoadSceneDescription(tw.world, "Scenes/Board"));

    GameObject* blocks = tw.world.Find("Blocks");
    ASSERT_EQ(ChildNames(blocks), (std::vector<std::string>{"Block_11", "Block_12"}));
    GameObject* small = blocks->Find("Block_11");
    GameObject* big = blocks->Find("Block_12");
    ASSERT_TRUE(small && big);

    // Only the written attributes replace the template root's own.
    EXPECT_EQ(small->transform.localPosition, glm::vec3(-444, 120, 0));
    EXPECT_EQ(small->transform.localScale, glm::vec3(0.5f));
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(small->transform.localRotation).z), 30.0f, 1e-3);
    EXPECT_TRUE(small->activeSelf());
    EXPECT_EQ(big->transform.localPosition, glm::vec3(444, 120, 2));
    EXPECT_EQ(big->transform.localScale, glm::vec3(1));
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(big->transform.localRotation).z), 0.0f, 1e-3);
    EXPECT_FALSE(big->activeSelf());

    // The written children follow the template's; each copy's links point into that copy.
    EXPECT_EQ(ChildNames(small), (std::vector<std::string>{"Mark", "Body"}));
    EXPECT_EQ(ChildNames(big), (std::vector<std::string>{"Mark", "Body", "Count"}));
    EXPECT_EQ(small->GetComponent<Toggle>()->checkmark.Get(), small->Find("Mark")->GetComponent<Sprite>());
    EXPECT_EQ(big->GetComponent<Toggle>()->checkmark.Get(), big->Find("Mark")->GetComponent<Sprite>());
    EXPECT_EQ(small->GetComponent<Caption>(), nullptr);

    // A written component links into the template's children and wakes with its object, after
    // the whole file exists.
    auto* caption = big->GetComponent<Caption>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->target.Get(), big->Find("Body/Text")->GetComponent<Label>());
    EXPECT_EQ(Caption::allAwakes, 0);
    big->SetActive(true);
    EXPECT_EQ(caption->awakes, 1);
    EXPECT_EQ(caption->seenText, "card");
    EXPECT_EQ(small->Find("Body/Text")->GetComponent<Label>()->text(), "card");
}

TEST_F(SceneFiles, TemplatesPlaceTemplatesAndTemplatesMadeInCode) {
    Write("Templates/Card.xml", kCard);
    // A template whose root is itself a placement, and one that places others.
    Write("Templates/BigCard.xml",
          R"(<Template><Object name="BigCard" template="Card" scale="2"/></Template>)");
    Write("Templates/Row.xml", R"(<Template>
  <Object name="Row">
    <Object name="Left" template="Card" position="-100 0"/>
    <Object name="Right" template="BigCard" position="100 0"/>
    <Object name="Badge" template="CodeBadge" position="0 50"/>
  </Object>
</Template>)");
    Resources::Instance().RegisterTemplate("CodeBadge", [this](GameObject* parent) {
        GameObject* badge = tw.world.CreateObject("CodeBadge", parent);
        tw.world.CreateObject("Dot", badge);
        return badge;
    });

    // Neither template file was registered: both are read on first use.
    GameObject* parent = tw.world.CreateObject("Table");
    GameObject* row = Resources::Instance().Instantiate("Row", parent);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->parent(), parent);
    EXPECT_EQ(ChildNames(row), (std::vector<std::string>{"Left", "Right", "Badge"}));
    GameObject* right = row->Find("Right");
    EXPECT_EQ(right->transform.localPosition, glm::vec3(100, 0, 0));
    EXPECT_EQ(right->transform.localScale, glm::vec3(2)); // from BigCard, over Card's 0.5
    EXPECT_EQ(right->GetComponent<Toggle>()->checkmark.Get(), right->Find("Mark")->GetComponent<Sprite>());
    EXPECT_EQ(row->Find("Left")->transform.localScale, glm::vec3(0.5f));
    EXPECT_EQ(row->Find("Badge")->transform.localPosition, glm::vec3(0, 50, 0));
    EXPECT_NE(row->Find("Badge/Dot"), nullptr);
    EXPECT_TRUE(Resources::Instance().HasTemplate("BigCard"));

    // Templates read from files belong to their root: another root does not see them.
    testing_support::TempDir other;
    Resources::Instance().SetRoot(other.path());
    EXPECT_FALSE(Resources::Instance().HasTemplate("Row"));
    EXPECT_TRUE(Resources::Instance().HasTemplate("CodeBadge"));
}

TEST_F(SceneFiles, UnknownOrSelfPlacingTemplatesStopTheLoadNamingFileLineAndObject) {
    Write("Templates/Card.xml", kCard);
    Write("Templates/Loop.xml", "<Template>\n<Object name=\"Loop\" template=\"Loop\"/></Template>");
    Write("Templates/Ping.xml", "<Template><Object name=\"Ping\">\n<Object name=\"Next\" template=\"Pong\"/>"
                                "</Object></Template>");
    Write("Templates/Pong.xml",
          "<Template><Object name=\"Pong\">\n\n<Object name=\"Back\" template=\"Ping\"/>"
          "</Object></Template>");
    Write("Templates/Broken.xml", "<Template><Object name=\"Broken\">\n<Labl/></Object></Template>");
    struct Case {
        const char* placed;
        const char* expected; // the whole error
    };
    const Case cases[] = {
        {"Nope", "### Scenes/Bad.xml:3: <Object> in \"Root/Block_11\": unknown template \"Nope\""},
        {"Loop", "### Templates/Loop.xml:2: <Object> in \"Root/Block_11\": template \"Loop\" places itself "
                 "(Loop -> Loop)"},
        {"Ping",
         "### Templates/Pong.xml:3: <Object> in \"Root/Block_11/Next/Back\": template \"Ping\" places "
         "itself (Ping -> Pong -> Ping)"},
        {"Broken", "### Scenes/Bad.xml:3: <Object> in \"Root/Block_11\": template \"Broken\": "
                   "Templates/Broken.xml:2: <Labl> in \"Broken\": unknown element (neither <Object> nor a "
                   "component kind)"},
    };
    for (const Case& c : cases) {
        Write("Scenes/Bad.xml",
              std::string("<Scene><Object name=\"Root\">\n<Object name=\"Ok\" template=\"Card\"/>\n"
                          "<Object name=\"Block_11\" template=\"") +
                  c.placed + "\"/></Object></Scene>");
        testing_support::LogCapture log;
        EXPECT_FALSE(LoadSceneDescription(tw.world, "Scenes/Bad")) << c.placed;
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.expected}) << c.placed;
        // Nothing of the file runs, and it is gone after the frame.
        tw.Frames(1);
        EXPECT_EQ(tw.world.ObjectCount(), 0u) << c.placed;
    }

    // Built by name, a cycle is one log line and no object.
    testing_support::LogCapture log;
    EXPECT_EQ(Resources::Instance().Instantiate("Ping"), nullptr);
    EXPECT_EQ(log.Count("###"), 1);
    EXPECT_TRUE(log.Contains("template \"Ping\" places itself (Ping -> Pong -> Ping)"));
    EXPECT_THROW(SceneDescription::Parse("<Scene><Object name=\"A\" template=\"\"/></Scene>", "Scenes/E.xml",
                                         SceneDescription::Kind::Scene),
                 DescriptionError);
}

} // namespace
