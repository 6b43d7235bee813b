// Widgets drawn by the real SDL renderer into memory through the render hook.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>

#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/OffscreenRenderer.h"

using engine::Color;
using namespace engine::ui;

// Draws into a 270 by 480 image that stands for 1080 by 1920 UI units, so one pixel covers 4
// units. Sample takes UI coordinates with the origin in the centre and y upwards. SetUp hands over
// the renderer before a test runs its first frame.
class UiDraw : public UiFixture {
protected:
    testing_support::OffscreenRenderer off{270, 480};
    void SetUp() override { ui.SetRenderer(&off.renderer()); }
};

TEST_F(UiDraw, SpritesAndLabelsReachTheScreenshot) {
    auto* bg = MakeBox("Dialog", 0, 0, 800, 400);
    auto* s = bg->GetComponent<Sprite>();
    s->SetSpriteName("RoundRect");
    s->type = SpriteType::Sliced;
    s->color = Color::Bytes(40, 60, 200);
    auto* text = tw.world.CreateObject("Text", bg)->AddComponent<Label>();
    text->fontSize = 80;
    text->depth = 1;
    text->SetText("[ffff00]OK[-]");
    tw.Frames(1);

    // This point is inside the 800 by 400 box but well away from the text in its middle.
    Color inside = off.Sample(-300, 100);
    EXPECT_NEAR(inside.b, 200 / 255.0f, 0.02f);
    EXPECT_EQ(off.Sample(0, 600), Color::Black());
    // The yellow text is drawn over the panel.
    int yellow = 0;
    // A step of 4 units visits neighbouring pixels. Only a handful need to be yellow, so the test
    // does not depend on exact glyph shapes.
    for (float x = -60; x <= 60; x += 4)
        for (float y = -30; y <= 30; y += 4) {
            Color c = off.Sample(x, y);
            if (c.r > 0.8f && c.g > 0.8f && c.b < 0.3f) ++yellow;
        }
    EXPECT_GT(yellow, 5);

    auto file = std::filesystem::temp_directory_path() / "tolvane_ui_draw.png";
    ASSERT_TRUE(off->SaveScreenshot(file.string()));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    // Cross-multiplying compares the 9:16 shape in whole numbers: 270 * 16 = 480 * 9.
    EXPECT_EQ(png->w * 16, png->h * 9);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
}

TEST_F(UiDraw, PanelsFadeClipAndOrderTheirWidgets) {
    auto* top = tw.world.CreateObject("Top");
    top->AddComponent<Panel>()->depth = 5;
    MakeBox("Red", 0, 0, 400, 400, top)->GetComponent<Sprite>()->color = Color::Bytes(255, 0, 0);
    // Made later but on a lower panel: drawn under the red box.
    auto* low = tw.world.CreateObject("Low");
    auto* lowPanel = low->AddComponent<Panel>();
    lowPanel->depth = 1;
    lowPanel->clipping = true;
    // The clip reaches 150 units up and down from the centre, while the blue box reaches 500. The
    // sample at y = 300 is therefore inside the box but outside the clip.
    lowPanel->clipSize = {1080, 300};
    lowPanel->alpha = 0.5f;
    MakeBox("Blue", 0, 0, 1000, 1000, low)->GetComponent<Sprite>()->color = Color::Bytes(0, 0, 255);
    tw.Frames(1);

    EXPECT_EQ(off.Sample(0, 0), Color::Bytes(255, 0, 0));
    // x = 400 lies beyond the red box, which ends at 200, so only the faded blue is seen here.
    Color half = off.Sample(400, 0);
    EXPECT_NEAR(half.b, 0.5f, 0.03f); // half transparent over black
    EXPECT_EQ(off.Sample(400, 300), Color::Black()); // clipped away
}

TEST_F(UiDraw, FilledSpritesShowTheirFill) {
    auto* go = MakeBox("Gauge", 0, 0, 800, 200);
    auto* s = go->GetComponent<Sprite>();
    s->type = SpriteType::Filled;
    s->fillAmount = 0.25f;
    tw.Frames(1);
    // A quarter of the 800 units fills x from -400 to -200, so -350 is filled and -150 is empty.
    EXPECT_EQ(off.Sample(-350, 0), Color::White());
    EXPECT_EQ(off.Sample(-150, 0), Color::Black());

    s->fillDirection = FillDirection::Radial360;
    s->SetSize(400, 400);
    tw.Frames(1);
    // Clockwise from the top: a quarter covers the upper right only.
    EXPECT_EQ(off.Sample(100, 100), Color::White());
    EXPECT_EQ(off.Sample(-100, 100), Color::Black());
    EXPECT_EQ(off.Sample(100, -100), Color::Black());
    // Inverting must fill the upper left, which was empty a frame ago.
    s->invert = true;
    tw.Frames(1);
    EXPECT_EQ(off.Sample(-100, 100), Color::White());
}

TEST_F(UiDraw, OverlaysDrawAboveEverything) {
    MakeBox("Box", 0, 0, 400, 400);
    // The black rectangle covers the whole screen. An empty screen is black too, so it takes the
    // white sample after the removal to prove that the box was there underneath.
    int id = ui.AddOverlay([](engine::Renderer& r) { r.FillRect({-540, -960, 1080, 1920}, Color::Bytes(0, 0, 0, 255)); });
    tw.Frames(1);
    EXPECT_EQ(off.Sample(0, 0), Color::Black());
    ui.RemoveOverlay(id);
    tw.Frames(1);
    EXPECT_EQ(off.Sample(0, 0), Color::White());
}
