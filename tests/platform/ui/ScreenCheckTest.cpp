// The screen check on small scenes drawn by the real SDL renderer into memory: how much of a
// widget is seen, who takes a tap, and what the lint of the frame finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScreenCheck.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UISystem.h"
#include "tests/support/OffscreenRenderer.h"
#include "tests/support/TestWorld.h"

using engine::Color;
using engine::GameObject;
using namespace engine::ui;

namespace {

// A world with the widget system drawing into memory at the half-size window, and helpers to
// place widgets on it.
struct Scene {
    // Declared before ui, which is a reference taken from this world: members are initialised in
    // the order they are written.
    testing_support::TestWorld tw;
    UISystem& ui = UISystem::Of(tw.world);
    // Half of the 1080 by 1920 canvas that the widgets are placed on. Canvas coordinates start at
    // the centre, with x from -540 to 540 and y upwards from -960 to 960.
    testing_support::OffscreenRenderer off{540, 960};

    Scene() {
        tw.world.CreateObject("EventSystem")->AddComponent<EventSystem>();
        ui.SetRenderer(&off.renderer());
        ui.drawEachFrame = false;
    }
    // The position is the centre of the box, relative to the parent if there is one. Depth is left
    // alone, so a box made later draws over an earlier one; the cases below rely on the order of
    // their calls.
    Sprite* Box(const std::string& name, float x, float y, float w, float h, Color color = Color::White(),
                GameObject* parent = nullptr) {
        auto* go = tw.world.CreateObject(name, parent);
        go->transform.localPosition = {x, y, 0};
        auto* s = go->AddComponent<Sprite>();
        s->SetSpriteName("White");
        s->SetSize(w, h);
        s->color = color;
        return s;
    }
    // The sprite that takes the tap sits on the same object as the Button, so a test can get the
    // widget to expect from the button's own object.
    Button* ButtonAt(const std::string& name, float x, float y, float w, float h) {
        Sprite* hitArea = Box(name, x, y, w, h, Color::Bytes(40, 40, 160));
        hitArea->raycastTarget = true;
        return hitArea->gameObject().AddComponent<Button>();
    }
    Label* Text(const std::string& name, float x, float y, const std::string& text,
                Color color = Color::White(), GameObject* parent = nullptr) {
        auto* go = tw.world.CreateObject(name, parent);
        go->transform.localPosition = {x, y, 0};
        auto* label = go->AddComponent<Label>();
        label->fontSize = 48;
        label->color = color;
        label->SetText(text);
        return label;
    }
    // The clip area is centred on the returned object and applies to what is made with that object
    // as parent.
    GameObject* ClipPanel(const std::string& name, float w, float h) {
        auto* go = tw.world.CreateObject(name);
        auto* panel = go->AddComponent<Panel>();
        panel->clipping = true;
        panel->clipSize = {w, h};
        return go;
    }
};

struct SeenCase {
    const char* name;
    // Builds the scene and returns the widget asked about.
    std::function<Widget*(Scene&)> build;
    // Expected share, from 0 for nothing seen to 1 for all of it.
    float seen;
};

TEST(ScreenCheck, SeenIsTheShareOnScreenInsideTheClipAndUncovered) {
    const std::vector<SeenCase> cases = {
        {"alone", [](auto& s) { return s.Box("Target", 0, 0, 200, 200); }, 1.0f},
        {"covered",
         [](auto& s) {
             Widget* t = s.Box("Target", 0, 0, 200, 200);
             s.Box("Cover", 0, 0, 400, 400, Color::Bytes(200, 0, 0));
             return t;
         },
         0.0f},
        {"half covered",
         [](auto& s) {
             // The target spans x -100 to 100 and the cover x 0 to 200, so the right half is
             // hidden.
             Widget* t = s.Box("Target", 0, 0, 200, 200);
             s.Box("Cover", 100, 0, 200, 400);
             return t;
         },
         0.5f},
        {"two covers overlapping, counted once",
         [](auto& s) {
             // Of the target's 40000 square units Left hides 20000. Mid adds only its part right
             // of x 0, 50 by 100 or 5000, which leaves 15000, or 0.375. Adding both covers up
             // whole would give 0.25.
             Widget* t = s.Box("Target", 0, 0, 200, 200);
             s.Box("Left", -50, 0, 100, 200); // covers x -100..0
             s.Box("Mid", 0, -50, 100, 100);  // x -50..50, lower half: half of it is new
             return t;
         },
         0.375f},
        {"covered by a see-through layer",
         [](auto& s) {
             Widget* t = s.Box("Target", 0, 0, 200, 200);
             s.Box("Dim", 0, 0, 1080, 1920, Color::Bytes(0, 0, 0, 150));
             return t;
         },
         1.0f},
        {"under an earlier draw",
         [](auto& s) {
             s.Box("Before", 0, 0, 400, 400);
             return s.Box("Target", 0, 0, 200, 200);
         },
         1.0f},
        {"clipped to its upper half",
         [](auto& s) {
             // The clip spans y 0 to 200. The box is its child, so y -100 inside it is y 0 on the
             // canvas, and the box spans -100 to 100.
             GameObject* clip = s.ClipPanel("Clip", 1080, 200);
             clip->transform.localPosition = {0, 100, 0};
             // The box sits on the clip's lower edge: its lower half is outside.
             return s.Box("Target", 0, -100, 200, 200, Color::White(), clip);
         },
         0.5f},
        {"half off the right edge", [](auto& s) { return s.Box("Target", 540, 0, 200, 200); }, 0.5f},
        {"off screen", [](auto& s) { return s.Box("Target", 0, 1200, 200, 200); }, 0.0f},
        {"inactive",
         [](auto& s) {
             Widget* t = s.Box("Target", 0, 0, 200, 200);
             t->gameObject().SetActive(false);
             return t;
         },
         0.0f},
        {"a label's text covered though its box is not",
         [](auto& s) {
             // The box of 1000 by 400 is far larger than the two letters. The cover hides 300 by
             // 100 of it, under a tenth, so a share measured on the box would be above 0.9; the
             // expected 0 holds only if the text itself is measured.
             Label* l = s.Text("Target", 0, 0, "Hi");
             l->overflow = Overflow::ClampContent;
             l->SetSize(1000, 400);
             s.Box("Cover", 0, 0, 300, 100);
             return l;
         },
         0.0f},
    };
    for (const SeenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, or widgets of the last case would cover this one's. The
        // target belongs to this scene and is gone with it at the end of the pass.
        Scene scene;
        Widget* target = c.build(scene);
        ScreenCheck check = ScreenCheck::Capture(scene.ui);
        EXPECT_NEAR(check.Seen(*target), c.seen, 0.01f);
    }
}

TEST(ScreenCheck, TheTapGoesWhereTheInputSendsIt) {
    Scene s;
    Button* below = s.ButtonAt("Below", 0, 0, 400, 400);
    // Above spans x 0 to 200 and Below x -200 to 200. The tap at 150 meets both and goes to the
    // upper one, the tap at -150 meets Below alone. Below's centre, x 0, lies right on Above's
    // left edge, and the test needs that edge to count as Above's.
    Button* above = s.ButtonAt("Above", 100, 0, 200, 200);
    ScreenCheck check = ScreenCheck::Capture(s.ui);
    EXPECT_EQ(check.TakesTheTap({150, 0}), above->gameObject().GetComponent<Widget>());
    EXPECT_EQ(check.TakesTheTap({-150, 0}), below->gameObject().GetComponent<Widget>());
    EXPECT_EQ(check.TakesTheTap({0, 500}), nullptr);
    EXPECT_TRUE(check.TakesItsTap(above->gameObject()));
    EXPECT_FALSE(check.TakesItsTap(below->gameObject())) << "its centre is under the other button";
    // A label on a button is the button's tap: the press goes on to the button.
    Label* caption = s.Text("Caption", 0, 0, "OK", Color::White(), &above->gameObject());
    // Now the label is the topmost thing to hit at the button's centre, so the check has to accept
    // a hit on a child. The scene is captured again because the earlier check was taken before the
    // caption existed.
    caption->raycastTarget = true;
    EXPECT_TRUE(ScreenCheck::Capture(s.ui).TakesItsTap(above->gameObject()));
}

struct LintCase {
    const char* name;
    std::function<void(Scene&)> build;
    // The whole list is compared, in order, so a finding too many fails a case as much as a
    // missing one, and an empty list demands that nothing is found.
    std::vector<std::string> keys;
};

TEST(ScreenCheck, TheLintNamesWhatAPlayerWouldMiss) {
    const std::vector<LintCase> cases = {
        {"a clean scene",
         [](auto& s) {
             s.Box("Back", 0, 0, 1080, 1920, Color::Bytes(20, 20, 40));
             s.ButtonAt("Play", 0, -300, 300, 120);
             s.Text("Title", 0, 300, "Tolvane");
         },
         {}},
        {"overlapping labels",
         [](auto& s) {
             s.Text("Prize", 0, 0, "1,000,000");
             s.Text("Caption", 40, 10, "Any Triple");
             s.Text("Apart", 0, -400, "Far away");
             // A window over the board hides the board's caption where the window's text is.
             s.Text("Board", 0, 400, "Any Triple");
             // The window spans x 50 to 450 and y 300 to 500. Board starts left of it and Title
             // lies on it, so where the two texts could meet, Board is already hidden.
             s.Box("Window", 250, 400, 400, 200, Color::Bytes(20, 34, 50));
             s.Text("Title", 150, 400, "Tables");
         },
         {"overlap: Prize | Caption"}},
        {"text cut by its clip",
         [](auto& s) {
             // The clip shows x -100 to 100 and y -200 to 200. Row is too long for that width and
             // is cut. Hidden, at y 600, lies wholly outside: text scrolled out of view is no
             // finding.
             GameObject* clip = s.ClipPanel("List", 200, 400);
             s.Text("Row", 0, 0, "A long row of text", Color::White(), clip);
             s.Text("Hidden", 0, 600, "Scrolled away", Color::White(), clip);
         },
         {"cut: List/Row"}},
        {"text cut by the screen edge", [](auto& s) { s.Text("Edge", 520, 0, "Limit 5000"); }, {"cut: Edge"}},
        {"a small tap target",
         [](auto& s) {
             // Both buttons are 124 wide, so the height alone decides: 88 is too small, 124 is
             // enough.
             s.ButtonAt("Small", 0, 0, 124, 88);
             s.ButtonAt("Big", 0, -400, 124, 124);
         },
         {"small target: Small"}},
        {"a button under another one",
         [](auto& s) {
             // A rim 50 wide of the lower button stays free to tap, yet it is reported, since a
             // tap at its centre goes to the other.
             s.ButtonAt("Under", 0, 0, 300, 300);
             s.ButtonAt("Over", 0, 0, 200, 200);
         },
         {"tap elsewhere: Under | Over"}},
        {"what lies behind a modal layer is not what the player taps or reads now",
         [](auto& s) {
             // At 60 by 60 this button is smaller than the one reported as a small target above.
             // It goes unreported because Dim, which takes taps over the whole screen, lies
             // between it and the player.
             s.ButtonAt("Table", 0, 0, 60, 60);
             s.Text("Board", 0, 300, "Any Triple", Color::Bytes(90, 90, 90));
             s.Box("Dim", 0, 0, 1080, 1920, Color::Bytes(0, 0, 0, 120))->raycastTarget = true;
             s.ButtonAt("Close", 0, -400, 200, 200);
         },
         {}},
        {"low-contrast text",
         [](auto& s) {
             s.Box("Sky", 0, 0, 1080, 1920, Color::Bytes(150, 170, 200));
             s.Text("Lotto", 0, 300, "Lotto", Color::Bytes(180, 190, 210));
             s.Text("Readable", 0, -300, "Ranker", Color::Bytes(20, 20, 60));
         },
         {"low contrast: Lotto"}},
        {"text nothing shows",
         [](auto& s) {
             s.Box("Sky", 0, 0, 1080, 1920, Color::Bytes(150, 170, 200));
             // The text has exactly the colour of the sky, so drawing it changes no pixel; it must
             // still be reported and not passed over as having nothing to measure.
             s.Text("Same", 0, 0, "Times", Color::Bytes(150, 170, 200));
         },
         {"low contrast: Same"}},
    };
    for (const LintCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.build(scene);
        std::vector<std::string> keys;
        for (const Finding& f : ScreenCheck::Capture(scene.ui).Lint())
            keys.push_back(f.Key());
        EXPECT_EQ(keys, c.keys);
    }
}

TEST(ScreenCheck, ContrastIsReadFromThePixelsUnderTheText) {
    Scene s;
    s.Box("Back", 0, 0, 1080, 1920, Color::Black());
    Label* white = s.Text("White", 0, 300, "White");
    Label* grey = s.Text("Grey", 0, 0, "Grey", Color::Bytes(90, 90, 90));
    // Half the light text sits on a light patch.
    s.Box("Patch", 0, -300, 1080, 200, Color::Bytes(230, 230, 230));
    Label* onPatch = s.Text("OnPatch", 0, -300, "Patch", Color::White());
    // Lifts the text above the patch, so that the patch is what its contrast is measured against.
    onPatch->depth = 1;
    ScreenCheck check = ScreenCheck::Capture(s.ui);
    // Contrast may hold no value, and each fallback is chosen to fail its check: 0 for the first
    // two, 99 for the last, where 0 would pass. By the usual luminance ratio grey 90 on black
    // comes to about 3, and white on the 230 patch to about 1.25.
    EXPECT_GT(check.Contrast(*white).value_or(0), 15.0f);
    EXPECT_NEAR(check.Contrast(*grey).value_or(0), 2.9f, 0.5f);
    EXPECT_LT(check.Contrast(*onPatch).value_or(99), 1.5f);
    // The last frame drawn is the one with the text, as a screenshot after the check shows.
    EXPECT_EQ(s.off.Sample(-500, 0), Color::Black());
    EXPECT_GT(s.off.CountPixelsNot(Color::Black()), 0);
}

} // namespace
