// Widgets drawn by the real SDL renderer into memory through the render hook.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/fx/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Tween.h"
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

namespace {

// A countdown as game code writes one: every frame it sets the text of the seconds left, which
// changes once a second.
class Countdown : public engine::Component {
public:
    Label* label = nullptr;
    double endsAt = 3;
    void Update() override {
        const double left = std::max(0.0, endsAt - world().clock().time());
        label->SetText(std::to_string(int(std::ceil(left))));
    }
};

} // namespace

// A frame whose picture equals the last one drawn is not drawn: an idle screen draws its first
// frame only, and each change of what shows (a moving tween, a digit, a colour set by hand, an
// uncovered window) draws again.
TEST_F(UiDraw, AFrameIsDrawnOnlyWhenItsPictureChanges) {
    const auto& stats = off->stats();
    // A login screen: a backdrop, a framed box with a title and a field, a button.
    MakeBox("Backdrop", 0, 0, 1080, 1920)->GetComponent<Sprite>()->color = Color::Bytes(20, 30, 60);
    auto* box = MakeBox("Box", 0, 0, 800, 600);
    box->GetComponent<Sprite>()->SetSpriteName("RoundRect");
    box->GetComponent<Sprite>()->type = SpriteType::Sliced;
    auto* title = tw.world.CreateObject("Title", box)->AddComponent<Label>();
    title->SetText("[ffd200]Log in[-]");
    title->depth = 1;
    MakeBox("Field", 0, -100, 600, 80, box)->GetComponent<Sprite>()->depth = 1;
    MakeBox("Button", 0, -220, 300, 90, box)->GetComponent<Sprite>()->depth = 1;
    tw.Frames(1);
    EXPECT_EQ(stats.frames, 1u);
    tw.Frames(120);
    EXPECT_EQ(stats.frames, 1u) << "an idle screen";

    // A dialog opens with a fade: drawn while it fades, then idle.
    auto* dialog = tw.world.CreateObject("Dialog");
    dialog->AddComponent<Panel>()->depth = 2;
    MakeBox("Frame", 0, 0, 700, 400, dialog);
    auto* fade = Tweener::Begin<TweenAlpha>(*dialog, 0.25f);
    fade->from = 0;
    fade->to = 1;
    tw.Frames(30);
    const std::size_t opened = stats.frames;
    EXPECT_GE(opened, 1u + 15u);
    tw.Frames(120);
    EXPECT_EQ(stats.frames, opened) << "an idle dialog";

    // The countdown's digit changes once a second: one frame each.
    auto* counter = tw.world.CreateObject("Counter");
    auto* countdown = counter->AddComponent<Countdown>();
    countdown->label = tw.world.CreateObject("Digits", counter)->AddComponent<Label>();
    countdown->endsAt = tw.world.clock().time() + 2.5;
    tw.Frames(1); // the new label
    const std::size_t counting = stats.frames;
    tw.RunFor(1.0);
    EXPECT_EQ(stats.frames, counting + 1) << "3 -> 2";
    tw.RunFor(2.0);
    EXPECT_EQ(stats.frames, counting + 3) << "2 -> 1 -> 0";
    EXPECT_EQ(off.Sample(0, 0), Color::White()); // the dialog's frame, drawn in its last state

    // A field set by hand, and a window uncovered.
    box->GetComponent<Sprite>()->color = Color::Bytes(200, 0, 0);
    tw.Frames(2);
    EXPECT_EQ(stats.frames, counting + 4);
    ui.MarkChanged();
    tw.Frames(2);
    EXPECT_EQ(stats.frames, counting + 5);
    // Gone from view: drawn once more without it.
    dialog->SetActive(false);
    tw.Frames(2);
    EXPECT_EQ(stats.frames, counting + 6);
    EXPECT_EQ(off.Sample(0, 0), Color::Bytes(200, 0, 0));
}

// What a frame fills: flat sprites as plain fills, nothing under an opaque fill drawn later, and
// nothing outside the output; what a see-through or turned layer lies over is still drawn.
TEST_F(UiDraw, HiddenAndOffScreenWidgetsAreNotFilled) {
    const auto& stats = off->stats();
    const double screen = 270.0 * 480.0, px = 0.25 * 0.25; // output pixels per canvas unit
    MakeBox("Backdrop", 0, 0, 1080, 1920)->GetComponent<Sprite>()->color = Color::Bytes(0, 0, 80);
    auto* stage = tw.world.CreateObject("Stage");
    stage->AddComponent<Panel>()->depth = 1;
    MakeBox("StageFloor", 0, 300, 540, 290, stage)->GetComponent<Sprite>()->color = Color::Bytes(0, 90, 0);
    auto* label = tw.world.CreateObject("UnderCurtain", stage)->AddComponent<Label>();
    label->SetText("hidden");
    auto* curtains = tw.world.CreateObject("Curtains");
    curtains->AddComponent<Panel>()->depth = 2;
    MakeBox("Cover", 0, 300, 560, 300, curtains)->GetComponent<Sprite>()->color = Color::Bytes(120, 0, 0);
    label->gameObject().transform.localPosition = {0, 300, 0};
    MakeBox("CurtainLeft", -1100, 0, 1080, 1920, curtains);
    MakeBox("CurtainRight", 1100, 0, 1080, 1920, curtains);
    tw.Frames(1);
    // The backdrop replaces the clear and is drawn around the cover; the floor and the label lie
    // under it: every pixel is filled once.
    EXPECT_DOUBLE_EQ(stats.framePixels, screen);
    EXPECT_EQ(off.Sample(0, 300), Color::Bytes(120, 0, 0));
    EXPECT_EQ(off.Sample(0, -500), Color::Bytes(0, 0, 80));

    // A see-through cover shows what is under it, and so does one turned a little.
    for (int turn : {0, 1}) {
        auto* cover = curtains->Find("Cover");
        ASSERT_NE(cover, nullptr);
        cover->GetComponent<Sprite>()->color.a = turn ? 1.0f : 0.5f;
        cover->transform.localRotation = glm::angleAxis(glm::radians(turn ? 2.0f : 0.0f), glm::vec3(0, 0, 1));
        tw.Frames(1);
        // Only the cover's place is drawn again, the floor under it included.
        EXPECT_GT(stats.framePixels, 560 * 300 * px + 540 * 290 * px) << turn;
        EXPECT_LT(stats.framePixels, screen / 2) << turn;
        if (!turn) {
            EXPECT_NE(off.Sample(0, 300), Color::Bytes(120, 0, 0));
        }
    }
}

// Where the output keeps its last frame, a frame draws only the areas that changed: after each
// change the picture must be the one a whole redraw gives, for fewer pixels.
TEST_F(UiDraw, AFrameDrawsOnlyWhatChangedAndShowsWhatAWholeFrameWould) {
    const auto& stats = off->stats();
    MakeBox("Backdrop", 0, 0, 1080, 1920)->GetComponent<Sprite>()->color = Color::Bytes(20, 30, 60);
    // A small picture stretched over the top, and a see-through one over it: cut by the areas
    // that change below, they must show the pixels they show whole.
    auto* sky = MakeBox("Sky", 0, 480, 1080, 580)->GetComponent<Sprite>();
    sky->SetSpriteName("BackGround_BG_2");
    auto* glow = MakeBox("Glow", 0, 480, 1080, 580)->GetComponent<Sprite>();
    glow->SetSpriteName("BackGround_BG_4");
    glow->color.a = 0.4f;
    auto* a = MakeBox("A", -200, 400, 300, 200);
    a->GetComponent<Sprite>()->color = Color::Bytes(200, 0, 0);
    auto* glass = MakeBox("Glass", -100, 450, 300, 200);
    glass->GetComponent<Sprite>()->color = Color::Bytes(0, 200, 0, 128);
    glass->GetComponent<Sprite>()->depth = 1;
    auto* label = tw.world.CreateObject("Count")->AddComponent<Label>();
    label->SetText("10");
    label->depth = 2;
    label->gameObject().transform.localPosition = {200, -300, 0};
    auto* b = MakeBox("B", 300, 600, 120, 120);
    b->GetComponent<Sprite>()->depth = 3;
    tw.Frames(1);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a label's text", [&] { label->SetText("9"); }},
        {"a box moves under see-through glass",
         [&] {
             a->transform.localPosition = {-150, 350, 0};
         }},
        {"a colour", [&] { b->GetComponent<Sprite>()->color = Color::Bytes(0, 0, 250); }},
        {"a box is hidden", [&] { b->SetActive(false); }},
        {"a box shows again elsewhere",
         [&] {
             b->SetActive(true);
             b->transform.localPosition = {-300, -600, 0};
         }},
        {"the order changes", [&] { a->GetComponent<Sprite>()->depth = 4; }},
        {"a box is added", [&] { MakeBox("C", 0, 0, 100, 100)->GetComponent<Sprite>()->depth = 5; }},
    };
    for (const Change& c : changes) {
        const std::size_t before = stats.frames;
        c.apply();
        tw.Frames(1);
        ASSERT_EQ(stats.frames, before + 1) << c.what;
        const double drawn = stats.framePixels;
        const std::vector<std::uint32_t> partial = off->ReadPixels();
        ui.Draw();
        EXPECT_EQ(partial, off->ReadPixels()) << c.what;
        if (std::string(c.what) != "the order changes") {
            EXPECT_LT(drawn, stats.framePixels / 2) << c.what;
        }
    }

    // Particles flying free of their emitter: each frame redraws where they were and are.
    auto* sparks = tw.world.CreateObject("Sparks")->AddComponent<engine::fx::ParticleSystem>();
    sparks->gameObject().transform.localPosition = {-300, -500, 0};
    sparks->burstCount = 12;
    sparks->startSpeed = 400.0f;
    sparks->startLifetime = 0.5f;
    sparks->depth = 6;
    for (int frame = 0; frame < 20; ++frame) {
        tw.Frames(1);
        ASSERT_FALSE(sparks->particles().empty()) << frame;
        const double drawn = stats.framePixels;
        const std::vector<std::uint32_t> partial = off->ReadPixels();
        ui.Draw();
        EXPECT_EQ(partial, off->ReadPixels()) << "sparks, frame " << frame;
        EXPECT_LT(drawn, stats.framePixels / 2) << "sparks, frame " << frame;
    }
}

// A picture turning over a deep stack frame after frame: once it is seen to move, what lies under
// it is kept drawn in the renderer's layer, and a frame copies that and draws only what lies
// above. Changes under it (a text, a box added) must still show as a whole redraw shows them.
TEST_F(UiDraw, WhatLiesUnderAMovingPictureIsKeptDrawnAndStillShowsItsChanges) {
    const auto& stats = off->stats();
    MakeBox("Backdrop", 0, 0, 1080, 1920)->GetComponent<Sprite>()->color = Color::Bytes(20, 30, 60);
    for (int i = 0; i < 4; ++i) {
        auto* glass = MakeBox("Glass" + std::to_string(i), 0, 200, 1000, 1000)->GetComponent<Sprite>();
        glass->SetSpriteName("BackGround_BG_4");
        glass->color.a = 0.3f;
        glass->depth = i + 1;
    }
    auto* label = tw.world.CreateObject("Count")->AddComponent<Label>();
    label->SetText("10");
    label->depth = 5;
    label->gameObject().transform.localPosition = {0, 400, 0};
    auto* burst = MakeBox("Burst", 0, 200, 600, 600);
    burst->GetComponent<Sprite>()->SetSpriteName("BackGround_BG_2");
    burst->GetComponent<Sprite>()->color.a = 0.8f;
    burst->GetComponent<Sprite>()->depth = 10;
    MakeBox("Above", 300, -700, 200, 200)->GetComponent<Sprite>()->depth = 11;
    tw.Frames(1);

    double unkept = 0;
    for (int frame = 0; frame < 12; ++frame) {
        burst->transform.localRotation =
            glm::angleAxis(glm::radians(5.0f * float(frame + 1)), glm::vec3(0, 0, 1));
        if (frame == 6) label->SetText("9");
        if (frame == 8) MakeBox("Added", -100, 300, 100, 100)->GetComponent<Sprite>()->depth = 6;
        tw.Frames(1);
        const double drawn = stats.framePixels;
        if (frame == 0) unkept = drawn;
        const std::vector<std::uint32_t> partial = off->ReadPixels();
        ui.Draw();
        EXPECT_EQ(partial, off->ReadPixels()) << "frame " << frame;
        // The first frames draw the stack where the picture turns; one then makes the layer.
        if (frame >= 4) {
            EXPECT_LT(drawn, 0.6 * unkept) << "frame " << frame;
        }
    }
}

// A rounded box is opaque inside its border: what lies wholly under that centre is not drawn,
// and what lies under its see-through corners still shows.
TEST_F(UiDraw, ARoundedBoxHidesWhatLiesUnderItsCentreButNotUnderItsCorners) {
    MakeBox("Backdrop", 0, 0, 1080, 1920)->GetComponent<Sprite>()->color = Color::Bytes(0, 0, 80);
    auto* centre = MakeBox("UnderCentre", 0, 0, 400, 400)->GetComponent<Sprite>();
    centre->color = Color::Bytes(200, 0, 0);
    centre->depth = 1;
    auto* corner = MakeBox("UnderCorner", -390, 390, 20, 20)->GetComponent<Sprite>();
    corner->color = Color::Bytes(0, 200, 0);
    corner->depth = 1;
    // Inside the box's border, near its corner: not under the opaque centre.
    MakeBox("UnderBorder", -390, 390, 8, 8)->GetComponent<Sprite>()->depth = 1;
    auto* box = MakeBox("Box", 0, 0, 800, 800)->GetComponent<Sprite>();
    box->SetSpriteName("RoundRect");
    box->type = SpriteType::Sliced;
    box->depth = 2;
    std::vector<std::string> drawn;
    ui.onDrawn = [&](const engine::ui::DrawRecord& d) { drawn.push_back(d.widget->gameObject().name()); };
    ui.Draw();
    ui.onDrawn = nullptr;
    auto was = [&](const char* name) { return std::find(drawn.begin(), drawn.end(), name) != drawn.end(); };
    EXPECT_FALSE(was("UnderCentre"));
    EXPECT_TRUE(was("UnderCorner"));
    EXPECT_TRUE(was("UnderBorder"));
    // The box's very corner is see-through: the green under it shows there.
    const Color c = off.Sample(-398, 398);
    EXPECT_GT(c.g, c.b) << "the corner shows what lies under it";
    // Turned, or see-through, the box hides nothing.
    for (int turn : {0, 1}) {
        box->color.a = turn ? 1.0f : 0.9f;
        box->gameObject().transform.localRotation =
            glm::angleAxis(glm::radians(turn ? 3.0f : 0.0f), glm::vec3(0, 0, 1));
        drawn.clear();
        ui.onDrawn = [&](const engine::ui::DrawRecord& d) { drawn.push_back(d.widget->gameObject().name()); };
        ui.Draw();
        ui.onDrawn = nullptr;
        EXPECT_TRUE(was("UnderCentre")) << turn;
    }
}
