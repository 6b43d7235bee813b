/*
 * Checks where widgets end up and how large they are: label wrapping, hit areas under changed
 * parents, grid cells, text history and scrolling. The tests build objects in the fixture's world,
 * change them, and read the result back through getters, hit tests or localPosition. Some reads
 * follow the change directly, so kept layouts and matrices must be renewed on demand. Others run
 * tw.Frames first, because repositionNow and injected pointer input take effect during a frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Fonts.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextList.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine::ui;

class Layout : public UiFixture {};

TEST_F(Layout, LabelPrintedSizeFollowsTextLinesAndWrapping) {
    auto* label = tw.world.CreateObject("L")->AddComponent<Label>();
    label->fontSize = 30;
    label->SetText("[ff0000]Hello[-] world");
    glm::vec2 one = label->printedSize();
    EXPECT_NEAR(one.x, engine::Fonts::Instance().Measure("Hello world", 30).x, 2.0f); // tags take no room
    EXPECT_EQ(label->width, one.x); // resized freely
    label->SetText("Hello world\nsecond line");
    EXPECT_NEAR(label->printedSize().y, 2 * one.y, 1.0f);

    label->overflow = Overflow::ResizeHeight;
    // At 0.7 of the width of "Hello world" no two words fit side by side, so the four words below
    // take four lines.
    label->width = one.x * 0.7f;
    label->SetText("Hello world Hello world");
    EXPECT_EQ(label->layout().lines.size(), 4u);
    EXPECT_LE(label->printedSize().x, label->width);
    // Colour runs survive wrapping.
    label->SetText("[00ff00]Hello world[-] Hello");
    EXPECT_EQ(label->layout().lines[0].runs[0].color, *engine::Color::FromHex("00ff00"));
    EXPECT_EQ(label->layout().lines[2].runs[0].color, engine::Color::White());
}

// The layout is kept between draws and made again when anything it depends on changes.
TEST_F(Layout, LabelLaysOutAgainWhenAnythingItDependsOnChanges) {
    struct Case {
        const char* name;
        std::function<void(Label&)> change;
    };
    const Case cases[] = {
        {"text", [](Label& l) { l.SetText("one two three four five six"); }},
        {"font size", [](Label& l) { l.fontSize = 40; }},
        {"bold", [](Label& l) { l.bold = true; }},
        {"width it wraps to", [](Label& l) { l.width = 120; }},
        {"overflow", [](Label& l) { l.overflow = Overflow::ResizeFreely; }},
        {"markup", [](Label& l) { l.supportMarkup = false; }},
        {"line spacing", [](Label& l) { l.spacingY = 10; }},
        {"line limit", [](Label& l) { l.maxLines = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* label = tw.world.CreateObject("L")->AddComponent<Label>();
        label->fontSize = 30;
        label->overflow = Overflow::ResizeHeight;
        label->width = 200; // two lines
        label->SetText("[ff0000]one two[-] three four");
        // Reading the size and lines here makes the label build its layout before the change, so
        // the reads afterwards would return stale results if the change went unnoticed.
        const glm::vec2 before = label->printedSize();
        const std::size_t lines = label->layout().lines.size();
        c.change(*label);
        const glm::vec2 after = label->printedSize();
        // One visible difference is enough, since the cases affect different things: size, line
        // count or colour runs. The first line starts with two runs, the red "one two" and the
        // white text after it.
        EXPECT_TRUE(after != before || label->layout().lines.size() != lines ||
                    label->layout().lines[0].runs.size() != 2)
            << after.x << " x " << after.y;
    }
}

// Widgets keep their world matrix between frames; a move of the widget or of any parent, a new
// parent, a turn or a scale must show at once where it is hit.
TEST_F(Layout, AWidgetIsFoundWhereItsTransformAndItsParentsPutIt) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject& box, engine::GameObject& parent, engine::GameObject& other)> change;
        glm::vec2 now; // where the box's centre is after the change
    };
    // The box starts at local (100, 0) under a parent at (100, 0), so at world (200, 0). Scaling
    // the parent by 3 gives 100 + 3 * 100 = 400. A quarter turn takes the local offset to (0,
    // 100), hence (100, 100). SetParent keeps the local position, so under the other parent the
    // box lands at -500 + 100 = -400, -300.
    const Case cases[] = {
        {"own move", [](auto& box, auto&, auto&) { box.transform.localPosition = {300, 0, 0}; }, {400, 0}},
        {"parent's move", [](auto&, auto& parent, auto&) { parent.transform.localPosition = {100, 500, 0}; },
         {200, 500}},
        {"parent's scale", [](auto&, auto& parent, auto&) { parent.transform.localScale = {3, 1, 1}; }, {400, 0}},
        {"parent's turn",
         [](auto&, auto& parent, auto&) {
             parent.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
         },
         {100, 100}},
        {"new parent", [](auto& box, auto&, auto& other) { box.SetParent(&other); }, {-400, -300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = tw.world.CreateObject("Parent");
        parent->transform.localPosition = {100, 0, 0};
        auto* other = tw.world.CreateObject("Other");
        other->transform.localPosition = {-500, -300, 0};
        auto* box = MakeBox("Box", 100, 0, 40, 40, parent);
        // The frame and the hit test before the change let the widget store its matrix. No frame
        // runs between the change and the next hit tests, so the stored matrix has to be noticed
        // as out of date.
        tw.Frames(1);
        ASSERT_EQ(ui.HitTest({200, 0}), box->GetComponent<Sprite>());
        c.change(*box, *parent, *other);
        EXPECT_EQ(ui.HitTest(c.now), box->GetComponent<Sprite>());
        EXPECT_EQ(ui.HitTest({200, 0}), nullptr);
        // The box goes with its parent, which is "other" in the last case, so both are destroyed.
        // A leftover box could answer for a later one: the own move and the parent's scale both
        // end at (400, 0).
        tw.world.Destroy(parent);
        tw.world.Destroy(other);
        tw.Frames(1);
    }
}

TEST_F(Layout, GridPlacesActiveChildrenOnly) {
    auto* root = tw.world.CreateObject("Grid");
    auto* grid = root->AddComponent<Grid>();
    grid->cellWidth = 100;
    grid->cellHeight = 10.6f;
    grid->arrangement = Grid::Arrangement::Vertical;
    std::vector<engine::GameObject*> chips;
    for (int i = 0; i < 5; ++i) chips.push_back(tw.world.CreateObject("Chip_" + std::to_string(i), root));
    chips[1]->SetActive(false);
    grid->Reposition();
    auto list = grid->GetChildList();
    ASSERT_EQ(list.size(), 4u);
    // The inactive Chip_1 leaves no gap: chips 0, 2, 3 and 4 take cells 0 to 3, so Chip_2 is one
    // cell down and Chip_4 three, 3 * 10.6 = 31.8. The fractional height is not rounded.
    EXPECT_FLOAT_EQ(chips[2]->transform.localPosition.y, -10.6f);
    EXPECT_FLOAT_EQ(chips[4]->transform.localPosition.y, -31.8f);

    grid->arrangement = Grid::Arrangement::Horizontal;
    grid->maxPerLine = 3;
    // Unlike Reposition(), which places the children at once, the flag is acted on in the next
    // frame.
    grid->repositionNow = true;
    tw.Frames(1);
    // With three to a line, chips 0, 2 and 3 fill x = 0, 100 and 200, and Chip_4 starts the second
    // row.
    EXPECT_EQ(chips[4]->transform.localPosition, glm::vec3(0, -10.6f, 0));
    EXPECT_EQ(chips[3]->transform.localPosition, glm::vec3(200, 0, 0));
}

TEST_F(Layout, TextListKeepsOnlyItsHistory) {
    auto* go = tw.world.CreateObject("Chat");
    auto* label = go->AddComponent<Label>();
    label->overflow = Overflow::ResizeHeight;
    label->width = 800;
    auto* list = go->AddComponent<TextList>();
    list->paragraphHistory = 3;
    for (int i = 1; i <= 5; ++i) list->Add("line " + std::to_string(i));
    ASSERT_EQ(list->lines().size(), 3u);
    EXPECT_EQ(list->lines().front(), "line 3");
    EXPECT_EQ(label->text(), "line 3\nline 4\nline 5");

    // A fixed-height label shows the newest lines that fit.
    label->overflow = Overflow::ClampContent;
    label->height = float(engine::Fonts::Instance().LineHeight(label->fontSize)) * 2.5f;
    list->Add("line 6");
    EXPECT_EQ(label->text(), "line 5\nline 6");
}

TEST_F(Layout, ScrollViewResetsAndReportsContentDraggedPastItsEnd) {
    auto* view = MakeBox("View", 0, 0, 400, 300);
    auto* panel = view->AddComponent<Panel>();
    panel->clipping = true;
    panel->clipSize = {400, 300};
    auto* content = tw.world.CreateObject("Content", view);
    // Ten rows of 100 make 1000 units of content in a view 300 high, which leaves 700 to scroll.
    // The first row's top is 50 above the content's origin and the view's top is at 150, so the
    // reset puts the content at y = 100.
    for (int i = 0; i < 10; ++i) {
        auto* row = MakeBox("Row_" + std::to_string(i), 0, -float(i) * 100, 400, 100, content);
        (void)row;
    }
    auto* sv = view->AddComponent<ScrollView>();
    sv->content = engine::Handle<engine::GameObject>(content);
    sv->ResetPosition();
    // The first row's top sits at the view's top.
    EXPECT_NEAR(content->transform.localPosition.y, 100, 1e-3);
    EXPECT_NEAR(sv->ConstrainOffset().y, 0, 1e-3);

    // Drag the content up past its last row: the offset turns negative while held...
    ui.InjectPointerDown({0, 0});
    ui.InjectPointerMove({0, 500});
    // The pull of 1300 is far more than the 700 there is to scroll, so the content is past its end
    // even if the start of the drag is not counted.
    ui.InjectPointerMove({0, 1300});
    tw.Frames(1);
    EXPECT_TRUE(sv->isDragging());
    EXPECT_LT(sv->ConstrainOffset().y, -1.0f);
    // ...and springs back after the release.
    ui.InjectPointerUp({0, 1300});
    // The return is animated, so it needs frames to run before the offset is back near zero.
    tw.RunFor(1.0);
    EXPECT_NEAR(sv->ConstrainOffset().y, 0, 0.5f);
    EXPECT_NEAR(content->transform.localPosition.y, 100 + 700, 1.0f); // the last row at the bottom
}
