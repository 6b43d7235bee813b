// The dealers' pictures: for each of the two characters ("Dealer0", "Dealer1") the body in every
// pose its clips show, the head and three hair styles; shared by both, the eye and mouth overlays,
// the emotion faces and bubbles, the bell with its stick and ring, the shout sign, the muzzle
// flash and the lamps of the day-time scenery.
//
// A pose is drawn from the angles of the two arms' upper and lower parts, measured from hanging
// straight down, positive away from the body, so every frame of a clip is the same figure.
#include <SDL_ttf.h>

#include <cmath>
#include <fmt/format.h>

#include "tools/artgen/Art.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;
// The body's coordinates are written for this size, with the middle at x = 120 and the hem at y =
// 240, so changing this alone would not rescale the figure.
constexpr int kPoseSize = 240;
// In pixels on the pose canvas. The shoulders fall at x = 92 and x = 148, and a straight arm
// reaches 84 pixels to the wrist.
constexpr float kShoulderY = 110, kShoulderHalf = 28, kUpperArm = 44, kForearm = 40, kArmRadius = 8;

// The name becomes the prefix of the sprite names, as in "Dealer0_Idle". Outlines and shading are
// derived from these colours, so a new character needs just one row.
struct Skin {
    const char* name;
    Rgba vest, vestDark, skin, hair;
};

constexpr Skin kSkins[] = {
    {"Dealer0", {158, 32, 44, 255}, {104, 18, 28, 255}, {244, 204, 174, 255}, {70, 40, 24, 255}},
    {"Dealer1", {34, 56, 128, 255}, {18, 32, 84, 255}, {226, 182, 142, 255}, {24, 22, 26, 255}},
};

// Angles are in degrees, and the forearm's is absolute, not relative to the upper arm: 10 and -20
// means slightly outwards to the elbow, then back inwards. A positive bob lowers the upper body by
// that many pixels.
struct Pose {
    const char* name;
    float leftUpper, leftFore, rightUpper, rightFore;
    float bob;
};

// The sign of a forearm angle also decides layering: below zero the arm is drawn over the vest,
// otherwise behind it. Walk1 and Walk2 are the same step with the arms swapped.
constexpr Pose kPoses[] = {
    {"Idle", 10, -20, 10, -20, 0},       {"Idle2", 12, -14, 12, -14, 2},    {"Wave1", 10, -20, 120, 160, 0},
    {"Wave2", 10, -20, 110, 130, 0},     {"Bow", -20, -80, -20, -80, 8},    {"BellUp", 150, 170, 150, 170, 0},
    {"BellDown", 125, 150, 125, 150, 0}, {"BetSpread", 70, 92, 70, 92, 0},  {"BetPoint", 10, -20, 60, 40, 0},
    {"DicePush1", 35, -40, 35, -40, 2},  {"DicePush2", 45, 10, 45, 10, 4},  {"ArmsUp", 150, 168, 150, 168, 0},
    {"Clap1", 40, -60, 40, -60, 0},      {"Clap2", 34, -76, 34, -76, 0},    {"Point", 10, -20, 85, 90, 0},
    {"Shrug", 50, 140, 50, 140, 0},      {"Sad", 5, -40, 30, -110, 6},      {"Walk1", 22, 2, -16, -26, 0},
    {"Walk2", -16, -26, 22, 2, 2},       {"PickReach", 10, -20, 60, 20, 0}, {"BallUp", 10, -20, 130, 150, 0},
    {"Present", 80, 100, 10, -20, 0},
};

SpriteArt Make(std::string name, int w, int h) {
    return SpriteArt{std::move(name), Canvas(w, h), {0, 0, 0, 0}};
}

// The black it mixes towards carries the colour's own alpha, so darkening does not change
// transparency.
Rgba Darker(Rgba c, float t) {
    return Mix(c, Rgba{0, 0, 0, c.a}, t);
}
Rgba Lighter(Rgba c, float t) {
    return Mix(c, Rgba{255, 255, 255, c.a}, t);
}

// Projects the point onto the line through a and b, with t as the position along it. For a segment
// from (0, 0) to (10, 0) and the point (13, 4), t is 1.3, is limited to 1, and the distance is 5.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // A segment of no length would divide by zero; t = 0 makes it the distance to a.
    float t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    // Holding t within the segment is what gives a capsule its round ends; without it the shape
    // would be an endless band.
    t = std::fmax(0.f, std::fmin(1.f, t));
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

void Capsule(Canvas& c, float ax, float ay, float bx, float by, float r, Rgba colour) {
    c.Region(colour, [=](float x, float y) { return SegmentDistance(x, y, ax, ay, bx, by) <= r; });
}

// One arm from its shoulder; `side` is -1 for the figure's left (image left), +1 for its right.
void Arm(Canvas& c, const Skin& s, float side, float upper, float fore, float bob) {
    const float sx = 120 + side * kShoulderHalf, sy = kShoulderY + bob;
    // Zero degrees points down, 90 away from the body and 180 up. Multiplying x by `side` mirrors
    // the arm, so both arms can use the same angles.
    auto dir = [side](float deg) {
        const float a = deg * kPi / 180.f;
        return std::pair<float, float>{side * std::sin(a), std::cos(a)};
    };
    const auto [ux, uy] = dir(upper);
    // The elbow hangs from the shoulder and the wrist from the elbow. For the right arm of Idle,
    // the elbow lands near (156, 153) and the wrist near (142, 191).
    const float ex = sx + ux * kUpperArm, ey = sy + uy * kUpperArm;
    const auto [fx, fy] = dir(fore);
    const float hx = ex + fx * kForearm, hy = ey + fy * kForearm;
    // A slightly wider capsule underneath leaves a dark outline 1.5 pixels wide around the sleeve.
    Capsule(c, sx, sy, ex, ey, kArmRadius + 1.5f, s.vestDark);
    Capsule(c, sx, sy, ex, ey, kArmRadius, Rgba{246, 246, 240, 255}); // shirt sleeve
    Capsule(c, ex, ey, hx, hy, kArmRadius - 0.5f, Rgba{236, 236, 228, 255});
    c.Disc(hx, hy, 6.5f, Darker(s.skin, 0.15f)); // cuff shadow
    // The hand is pushed 3 pixels on along the forearm, so a sliver of the darker disc stays
    // visible as the cuff's shadow.
    c.Disc(hx + fx * 3, hy + fy * 3, 8, s.skin);
}

SpriteArt DrawPose(const Skin& s, const Pose& p) {
    auto a = Make(fmt::format("{}_{}", s.name, p.name), kPoseSize, kPoseSize);
    Canvas& c = a.canvas;
    // Added to the shoulders, neck, tie and buttons but not to the hem at 240, so a bow squashes
    // the body and opens no gap at the bottom edge.
    const float b = p.bob;
    // Arms reaching behind the body first, so the vest covers their shoulders.
    const bool leftFront = p.leftFore < 0, rightFront = p.rightFore < 0;
    // In Point, the right forearm at 90 goes behind the body here, while the left one at -20 waits
    // until the vest and tie are done.
    if (!leftFront) Arm(c, s, -1, p.leftUpper, p.leftFore, b);
    if (!rightFront) Arm(c, s, 1, p.rightUpper, p.rightFore, b);
    // Neck, shirt and vest.
    c.RoundRect(108, 86 + b, 24, 28, 8, Darker(s.skin, 0.1f));
    c.Polygon({84, 104 + b, 156, 104 + b, 150, 240, 90, 240}, Rgba{248, 248, 244, 255});
    // The two halves of the vest meet at x = 120, 170 pixels down plus the bob. Above and below
    // that point they spread apart and let the shirt show through.
    c.Polygon({84, 104 + b, 112, 104 + b, 120, 170 + b, 114, 240, 88, 240}, s.vest);
    c.Polygon({156, 104 + b, 128, 104 + b, 120, 170 + b, 126, 240, 152, 240}, s.vest);
    c.Polygon({84, 104 + b, 92, 104 + b, 96, 240, 88, 240}, s.vestDark);
    c.Polygon({156, 104 + b, 148, 104 + b, 144, 240, 152, 240}, s.vestDark);
    for (int i = 0; i < 3; ++i)
        c.Disc(120, 182 + b + float(i) * 18, 3, Rgba{230, 190, 60, 255});
    // Bow tie.
    c.Polygon({120, 112 + b, 104, 104 + b, 104, 122 + b}, Rgba{20, 20, 24, 255});
    c.Polygon({120, 112 + b, 136, 104 + b, 136, 122 + b}, Rgba{20, 20, 24, 255});
    // The knot covers the spot where the tips of the two wings touch.
    c.Disc(120, 112 + b, 4, Rgba{40, 40, 46, 255});
    if (leftFront) Arm(c, s, -1, p.leftUpper, p.leftFore, b);
    if (rightFront) Arm(c, s, 1, p.rightUpper, p.rightFore, b);
    return a;
}

SpriteArt DrawHead(const Skin& s) {
    auto a = Make(fmt::format("{}_Head", s.name), 96, 110);
    Canvas& c = a.canvas;
    // The ears come before the face, whose ellipse hides their inner parts.
    c.Ellipse(10, 60, 8, 12, Darker(s.skin, 0.08f));
    c.Ellipse(86, 60, 8, 12, Darker(s.skin, 0.08f));
    c.Ellipse(48, 58, 36, 46, s.skin);
    c.Ellipse(48, 98, 18, 6, WithAlpha(Darker(s.skin, 0.2f), 90)); // chin shade
    // Eyes and brows.
    for (float x : {34.f, 62.f}) {
        // White, iris and glint are stacked in this order. The glint is shifted the same way in
        // both eyes, as if lit from one side, and not mirrored.
        c.Ellipse(x, 58, 8, 6, Rgba{255, 255, 255, 255});
        c.Disc(x, 59, 4, Rgba{50, 36, 28, 255});
        c.Disc(x + 1.2f, 57.6f, 1.3f, Rgba{255, 255, 255, 255});
        c.RoundRect(x - 9, 44, 18, 4, 2, Darker(s.hair, 0.1f));
    }
    c.Polygon({48, 62, 44, 76, 52, 76}, Darker(s.skin, 0.14f)); // nose
    return a;
}

// Styles other than 0 and 1 give the bun. The canvas is 8 pixels wider than the head's, so its
// middle is x = 52 where the head's is 48.
SpriteArt DrawHair(const Skin& s, int style) {
    auto a = Make(fmt::format("{}_Hair_{}", s.name, style), 104, 70);
    Canvas& c = a.canvas;
    const Rgba h = s.hair, hl = Lighter(s.hair, 0.25f);
    switch (style) {
    case 0: // short, even
        c.Ellipse(52, 36, 40, 26, h);
        c.Polygon({12, 38, 24, 60, 30, 36}, h);
        c.Polygon({92, 38, 80, 60, 74, 36}, h);
        break;
    case 1: // parted to one side
        c.Ellipse(52, 34, 42, 26, h);
        c.Polygon({10, 40, 16, 66, 40, 34}, h);
        c.Polygon({52, 14, 96, 30, 94, 60, 74, 34}, h);
        c.Ellipse(34, 24, 14, 5, hl);
        break;
    default: // tied up in a bun
        // The bun goes first so that the hair below overlaps its lower edge and the two join up.
        c.Disc(52, 12, 12, h);
        c.Ellipse(52, 38, 40, 22, h);
        c.Polygon({12, 40, 18, 62, 28, 38}, h);
        c.Polygon({92, 40, 86, 62, 76, 38}, h);
        c.Ellipse(52, 12, 6, 3, hl);
        break;
    }
    return a;
}

// Each block below has its own scope, so short names can be reused. The fonts are needed for the
// star eyes and the bubbles; everything else is plain shapes.
void DrawShared(const Fonts& fonts, std::vector<SpriteArt>& out) {
    // Eye overlays: a bright glint when the gaze is up, the lids' line otherwise.
    {
        auto a = Make("Dealer_EyeWide", 60, 20);
        // The two centres are 28 pixels apart, the same as the eyes in DrawHead, so the overlay
        // fits both eyes at once. The lids below use the same places.
        for (float x : {16.f, 44.f})
            a.canvas.Ring(x, 10, 9.5f, 7.5f, Rgba{255, 255, 255, 220});
        out.push_back(std::move(a));
        auto l = Make("Dealer_EyeLid", 60, 20);
        for (float x : {16.f, 44.f})
            l.canvas.RoundRect(x - 9, 2, 18, 4, 2, Rgba{40, 28, 24, 255});
        out.push_back(std::move(l));
    }
    // Mouths by facial value: a smile, an open laugh, a flat line.
    {
        auto m0 = Make("Dealer_Mouth_0", 30, 14);
        // A smile cut from a ring centred above the picture at (15, -4): what remains below y = 4
        // is the bottom of the circle, 3 pixels thick.
        m0.canvas.Region(Rgba{150, 50, 50, 255}, [](float x, float y) {
            const float d = std::hypot(x - 15, y + 4);
            return d >= 14 && d <= 17 && y > 4;
        });
        out.push_back(std::move(m0));
        auto m1 = Make("Dealer_Mouth_1", 30, 14);
        m1.canvas.Ellipse(15, 6, 9, 7, Rgba{120, 30, 40, 255});
        m1.canvas.Ellipse(15, 10, 5, 3, Rgba{230, 110, 120, 255});
        out.push_back(std::move(m1));
        auto m2 = Make("Dealer_Mouth_2", 30, 14);
        m2.canvas.RoundRect(6, 6, 18, 3, 1.5f, Rgba{130, 50, 50, 255});
        out.push_back(std::move(m2));
    }
    // Emotion faces (over the head) and their bubbles (above it), emotion n at n.
    const char* glyphs[] = {"\u2665", "!!", "T_T", "?", "\u2605", "Zz"};
    const Rgba tints[] = {{250, 90, 130, 255}, {230, 40, 30, 255},  {70, 140, 240, 255},
                          {250, 170, 40, 255}, {250, 210, 40, 255}, {120, 120, 200, 255}};
    // Emotions count from 1 but both tables from 0, hence n - 1. Another emotion needs an entry in
    // each table as well as a case, or it falls into the closed eyes of the default.
    for (int n = 1; n <= 6; ++n) {
        const Rgba t = tints[n - 1];
        auto f = Make(fmt::format("Dealer_Emotion_{}", n), 96, 110);
        Canvas& c = f.canvas;
        switch (n) {
        case 1:
            c.Ellipse(24, 74, 10, 6, WithAlpha(t, 150));
            c.Ellipse(72, 74, 10, 6, WithAlpha(t, 150));
            break;
        case 2:
            c.Polygon({24, 40, 44, 50, 42, 54, 22, 44}, Rgba{60, 20, 20, 255});
            c.Polygon({72, 40, 52, 50, 54, 54, 74, 44}, Rgba{60, 20, 20, 255});
            // The same ellipse as the face in DrawHead, so the flush covers the skin and leaves
            // the ears out. These pictures share the head's 96 x 110 size, so they line up when
            // laid over it.
            c.Ellipse(48, 58, 36, 46, WithAlpha(t, 60));
            break;
        case 3:
            // The streaks use the eye positions of DrawHead, 34 and 62, and start right below the
            // eyes.
            for (float x : {34.f, 62.f})
                c.RoundRect(x - 3, 64, 6, 22, 3, WithAlpha(t, 200));
            break;
        case 4:
            c.Polygon({82, 30, 76, 46, 88, 46}, WithAlpha(t, 220));
            break;
        case 5:
            for (float x : {34.f, 62.f})
                c.Text(fonts.Bold(20), "\u2605", x, 58, t);
            break;
        default:
            for (float x : {34.f, 62.f})
                c.RoundRect(x - 9, 57, 18, 3, 1.5f, Rgba{40, 28, 24, 255});
            break;
        }
        out.push_back(std::move(f));
        auto b = Make(fmt::format("Dealer_Emo_{}", n), 88, 80);
        // The dark shape lies underneath and the white one is inset by 3 pixels, which leaves an
        // even outline.
        b.canvas.RoundRect(2, 2, 84, 62, 22, Rgba{40, 30, 30, 200});
        b.canvas.RoundRect(5, 5, 78, 56, 19, Rgba{255, 255, 255, 255});
        // The tail starts at y = 60, just inside the white area that ends at 61, so it breaks
        // through the outline and joins the bubble.
        b.canvas.Polygon({30, 60, 44, 60, 28, 78}, Rgba{255, 255, 255, 255});
        // The third glyph is three characters wide and gets a smaller size to fit the bubble.
        b.canvas.Text(fonts.Bold(n == 3 ? 24 : 32), glyphs[n - 1], 44, 33, t);
        out.push_back(std::move(b));
    }
    // The bell, its stick and its ring.
    {
        auto a = Make("Dealer_Bell", 44, 48);
        Canvas& c = a.canvas;
        // The handle comes first so that the bell's body and cap cover its lower end.
        c.RoundRect(18, 0, 8, 14, 3, Rgba{110, 70, 30, 255});
        c.Polygon({10, 38, 14, 14, 30, 14, 34, 38}, Rgba{236, 186, 50, 255});
        c.Ellipse(22, 16, 9, 5, Rgba{250, 214, 90, 255});
        c.Ellipse(22, 39, 20, 6, Rgba{200, 150, 30, 255});
        c.Disc(22, 44, 4, Rgba{120, 80, 20, 255});
        out.push_back(std::move(a));
        auto s = Make("Dealer_BellStick", 12, 64);
        s.canvas.RoundRect(2, 0, 8, 64, 4, Rgba{120, 76, 36, 255});
        out.push_back(std::move(s));
        // Two rings, 30 and 36 pixels in radius, which make the wave grow when shown in turn.
        for (int i = 0; i < 2; ++i) {
            auto w = Make(fmt::format("Dealer_BellWave_{}", i), 80, 80);
            const float r = i == 0 ? 30.f : 36.f;
            w.canvas.Region(Rgba{255, 240, 150, 230}, [=](float x, float y) {
                const float d = std::hypot(x - 40, y - 40);
                const float ang = std::atan2(y - 40, x - 40);
                // The cosine limit keeps angles within about 57 degrees of horizontal, which
                // leaves one arc on the left and one on the right.
                return d >= r - 2.5f && d <= r && std::abs(std::cos(ang)) > 0.55f;
            });
            out.push_back(std::move(w));
        }
    }
    // The shout sign: a board on a stick (sliced, so the board takes the text's width).
    {
        auto a = Make("Dealer_Sign", 96, 64);
        a.canvas.RoundRect(0, 0, 96, 64, 14, Rgba{180, 130, 40, 255});
        a.canvas.RoundRect(4, 4, 88, 56, 11, Rgba{255, 250, 236, 255});
        // The border of 20 is wider than the corner radius of 14, so the rounded corners lie
        // wholly in the parts that keep their size when the board is stretched.
        a.border = {20, 20, 20, 20};
        out.push_back(std::move(a));
        auto s = Make("Dealer_SignStick", 10, 80);
        s.canvas.RoundRect(1, 0, 8, 80, 4, Rgba{120, 76, 36, 255});
        out.push_back(std::move(s));
    }
    // The muzzle flash of the finger-gun gesture.
    {
        auto a = Make("Dealer_Flash", 64, 64);
        std::vector<float> star;
        for (int i = 0; i < 16; ++i) {
            // Sixteen corners, 22.5 degrees apart, alternate between radius 30 and 12 and so form
            // eight spikes. The longest reach from 2 to 62 on the 64-pixel canvas.
            const float ang = float(i) * kPi / 8, r = i % 2 ? 12.f : 30.f;
            star.push_back(32 + r * std::cos(ang));
            star.push_back(32 + r * std::sin(ang));
        }
        a.canvas.Glow(32, 32, 30, Rgba{255, 220, 120, 200});
        a.canvas.Polygon(star, Rgba{255, 240, 180, 255});
        a.canvas.Disc(32, 32, 8, Rgba{255, 255, 255, 255});
        out.push_back(std::move(a));
    }
    // Lamps over the dealers, one per day period: morning, day, evening, night.
    const Rgba glows[] = {
        {255, 226, 170, 120}, {255, 255, 255, 40}, {255, 170, 80, 170}, {255, 210, 120, 220}};
    for (int i = 0; i < 4; ++i) {
        auto a = Make(fmt::format("Dealer_Lamp_{}", i), 160, 160);
        Canvas& c = a.canvas;
        // The alpha in the table sets how strongly the lamp shines: 40 by day is barely visible,
        // 220 at night is nearly full.
        c.Glow(80, 70, 78, glows[i]);
        c.RoundRect(78, 0, 4, 40, 2, Rgba{60, 50, 40, 255});
        c.Polygon({50, 64, 64, 36, 96, 36, 110, 64}, Rgba{60, 90, 60, 255});
        c.Ellipse(80, 64, 30, 5, Rgba{40, 60, 40, 255});
        // Lighter keeps the glow's alpha, so the bulb fades with it: faint by day and bright at
        // night.
        c.Disc(80, 66, 6, Lighter(glows[i], 0.5f));
        out.push_back(std::move(a));
    }
    // A soft shadow under the figure.
    {
        auto a = Make("Dealer_Shadow", 200, 40);
        a.canvas.Ellipse(100, 20, 96, 16, Rgba{0, 0, 0, 90});
        out.push_back(std::move(a));
    }
}

} // namespace

// Adds 26 pictures for each character, namely 22 poses, the head and three hair styles, followed
// once by the shared ones. Names are built from the tables, so renaming a row there renames its
// sprite.
void DrawDealerSprites(const Fonts& fonts, std::vector<SpriteArt>& out) {
    for (const Skin& s : kSkins) {
        for (const Pose& p : kPoses)
            out.push_back(DrawPose(s, p));
        out.push_back(DrawHead(s));
        for (int style = 0; style < 3; ++style)
            out.push_back(DrawHair(s, style));
    }
    DrawShared(fonts, out);
}

} // namespace artgen
