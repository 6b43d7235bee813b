#include <gtest/gtest.h>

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
    label->width = one.x * 0.7f;
    label->SetText("Hello world Hello world");
    EXPECT_EQ(label->layout().lines.size(), 4u);
    EXPECT_LE(label->printedSize().x, label->width);
    // Colour runs survive wrapping.
    label->SetText("[00ff00]Hello world[-] Hello");
    EXPECT_EQ(label->layout().lines[0].runs[0].color, *engine::Color::FromHex("00ff00"));
    EXPECT_EQ(label->layout().lines[2].runs[0].color, engine::Color::White());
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
    EXPECT_FLOAT_EQ(chips[2]->transform.localPosition.y, -10.6f);
    EXPECT_FLOAT_EQ(chips[4]->transform.localPosition.y, -31.8f);

    grid->arrangement = Grid::Arrangement::Horizontal;
    grid->maxPerLine = 3;
    grid->repositionNow = true;
    tw.Frames(1);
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
    ui.InjectPointerMove({0, 1300});
    tw.Frames(1);
    EXPECT_TRUE(sv->isDragging());
    EXPECT_LT(sv->ConstrainOffset().y, -1.0f);
    // ...and springs back after the release.
    ui.InjectPointerUp({0, 1300});
    tw.RunFor(1.0);
    EXPECT_NEAR(sv->ConstrainOffset().y, 0, 0.5f);
    EXPECT_NEAR(content->transform.localPosition.y, 100 + 700, 1.0f); // the last row at the bottom
}
