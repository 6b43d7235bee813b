// The chat's pictures: the free emoticons "imoticon_{00..09}" (round faces, each with its own
// colour and expression) and the premium ones "imoticon_premium_{1..6}" (bigger faces in a gold
// ring with a star).
#include <cmath>
#include <fmt/format.h>

#include "tools/artgen/Art.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr Rgba kInk{40, 24, 16, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// A mouth as a thick arc around (cx, cy): `smile` above 0 curves up, below 0 down.
void Mouth(Canvas& c, float cx, float cy, float width, float smile, float thick) {
    // The ends of the arc sit at cy and its middle lies `smile` pixels lower. For a grin at r = 42
    // the middle hangs about 9.2 pixels below the ends. Thickness is measured vertically, and the
    // limit on t cuts the ends off straight.
    c.Region(kInk, [=](float x, float y) {
        const float t = (x - cx) / (width / 2);
        if (t < -1 || t > 1) return false;
        const float curve = cy + smile * (1 - t * t); // image y grows downwards
        return std::abs(y - curve) <= thick / 2;
    });
}

// One face: the disc, its cheeks, eyes and mouth by expression.
void Face(Canvas& c, float cx, float cy, float r, Rgba skin, int expression) {
    // The shadow goes first and slightly lower, so the face leaves just a thin dark rim of it
    // showing at the bottom.
    c.Disc(cx, cy + r * 0.06f, r, WithAlpha(kInk, 90));
    c.Disc(cx, cy, r, skin);
    c.Disc(cx - r * 0.25f, cy - r * 0.3f, r * 0.35f, WithAlpha(kWhite, 60));
    // Everything is a share of r, so one drawing serves both sizes. At r = 42 the eyes sit about
    // 15 pixels either side of the centre.
    const float ex = r * 0.36f, ey = cy - r * 0.18f, er = r * 0.11f;
    // The expression wraps after five, so free emoticons n and n + 5 share a face and differ in
    // colour.
    switch (expression % 5) {
    case 0: // grin
        c.Disc(cx - ex, ey, er, kInk);
        c.Disc(cx + ex, ey, er, kInk);
        Mouth(c, cx, cy + r * 0.28f, r * 1.0f, r * 0.22f, r * 0.12f);
        break;
    case 1: // wink
        c.Disc(cx - ex, ey, er, kInk);
        // The closed eye is a flat bar, centred where the open one would be.
        c.RoundRect(cx + ex - er * 1.4f, ey - er * 0.3f, er * 2.8f, er * 0.7f, er * 0.3f, kInk);
        Mouth(c, cx, cy + r * 0.3f, r * 0.8f, r * 0.16f, r * 0.1f);
        break;
    case 2: // sad
        c.Disc(cx - ex, ey, er, kInk);
        c.Disc(cx + ex, ey, er, kInk);
        // A negative smile lifts the middle of the arc, so the mouth is placed lower than the
        // others to keep it clear of the eyes.
        Mouth(c, cx, cy + r * 0.5f, r * 0.8f, -r * 0.18f, r * 0.1f);
        c.Ellipse(cx + ex, ey + r * 0.3f, er * 0.7f, er * 1.2f, Rgba{90, 170, 255, 255});
        break;
    case 3: // surprised
        c.Disc(cx - ex, ey, er * 1.2f, kInk);
        c.Disc(cx + ex, ey, er * 1.2f, kInk);
        c.Ellipse(cx, cy + r * 0.42f, r * 0.18f, r * 0.24f, kInk);
        break;
    default: // love
        // Each eye is a heart made of two overlapping discs above a triangle that points down.
        for (float side : {-1.0f, 1.0f}) {
            const float hx = cx + side * ex;
            c.Disc(hx - er * 0.6f, ey - er * 0.3f, er * 0.8f, Rgba{230, 40, 70, 255});
            c.Disc(hx + er * 0.6f, ey - er * 0.3f, er * 0.8f, Rgba{230, 40, 70, 255});
            c.Polygon({hx - er * 1.35f, ey, hx + er * 1.35f, ey, hx, ey + er * 1.6f}, Rgba{230, 40, 70, 255});
        }
        Mouth(c, cx, cy + r * 0.3f, r * 0.9f, r * 0.2f, r * 0.11f);
        break;
    }
}

// Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it. The first is
// at -90 degrees, which is straight up because y grows downwards.
void Star(Canvas& c, float cx, float cy, float outer, Rgba colour) {
    std::vector<float> xy;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + float(i) * kPi / 5;
        const float rr = i % 2 == 0 ? outer : outer * 0.45f;
        xy.push_back(cx + std::cos(a) * rr);
        xy.push_back(cy + std::sin(a) * rr);
    }
    c.Polygon(xy, colour);
}

} // namespace

void DrawChatSprites(std::vector<SpriteArt>& out) {
    // Indexed directly by the free emoticons and by a remainder of 10 for the premium ones, so it
    // needs at least ten entries.
    const Rgba skins[] = {{255, 214, 64, 255},  {255, 190, 90, 255},  {140, 220, 120, 255},
                          {120, 200, 255, 255}, {255, 150, 170, 255}, {200, 160, 255, 255},
                          {255, 230, 120, 255}, {250, 140, 80, 255},  {160, 240, 220, 255},
                          {240, 240, 240, 255}};
    for (int n = 0; n < 10; ++n) {
        SpriteArt a{fmt::format("imoticon_{:02}", n), Canvas(96, 96), {0, 0, 0, 0}};
        Face(a.canvas, 48, 48, 42, skins[n], n);
        out.push_back(std::move(a));
    }
    for (int n = 1; n <= 6; ++n) {
        SpriteArt a{fmt::format("imoticon_premium_{}", n), Canvas(160, 160), {0, 0, 0, 0}};
        // This reference must not be used after the sprite is moved into the list at the end of
        // the loop.
        Canvas& c = a.canvas;
        c.Glow(80, 80, 80, Rgba{255, 220, 90, 160});
        c.Ring(80, 80, 72, 62, Rgba{250, 198, 48, 255});
        // Stepping by three picks colours 3, 6, 9, 2, 5 and 8, so no two premium faces share one.
        // The expressions run 2, 3, 4, 0, 1, 2.
        Face(c, 80, 84, 58, skins[(n * 3) % 10], n + 1);
        // Drawn last so that it lies over the ring: its centre is about 66 pixels from the middle,
        // between the ring's radii of 62 and 72.
        Star(c, 128, 34, 20, Rgba{255, 240, 120, 255});
        out.push_back(std::move(a));
    }
}

} // namespace artgen
