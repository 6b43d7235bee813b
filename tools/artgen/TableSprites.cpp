// The table's pictures: the felt, the blocks' outline and win marker, the flying chip piles and the
// reward burst, the countdown bell, the asset marks, the top bar icons and the waiting sign.
#include <SDL_ttf.h>

#include <cmath>
#include <fmt/format.h>

#include "tools/artgen/Art.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kGold{250, 198, 48, 255};

SpriteArt Make(std::string name, int w, int h) {
    return SpriteArt{std::move(name), Canvas(w, h), {0, 0, 0, 0}};
}

Rgba Darker(Rgba c, float t) {
    return Mix(c, WithAlpha(kBlack, c.a), t);
}
Rgba Lighter(Rgba c, float t) {
    return Mix(c, WithAlpha(kWhite, c.a), t);
}

// Signed distance from a point to a rounded rectangle's edge, negative inside.
float RoundRectDistance(float px, float py, float x, float y, float w, float h, float radius) {
    float qx = std::abs(px - (x + w / 2)) - (w / 2 - radius),
          qy = std::abs(py - (y + h / 2)) - (h / 2 - radius);
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// Table felt, sliced: a dark rim, gold piping and a cloth that lightens towards the middle.
SpriteArt Felt(const char* name, Rgba cloth) {
    auto a = Make(name, 128, 128);
    Canvas& c = a.canvas;
    c.RoundRect(0, 0, 128, 128, 36, Darker(cloth, 0.55f));
    c.RoundRect(5, 5, 118, 118, 31, kGold);
    c.RoundRect(8, 8, 112, 112, 28, Darker(cloth, 0.2f));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float d = RoundRectDistance(float(x) + 0.5f, float(y) + 0.5f, 8, 8, 112, 112, 28);
            if (d >= 0) continue;
            // The cloth lightens over the first 36 pixels inside the piping and stays even inside
            // the slice, so it stretches without banding.
            float depth = std::min(-d / 36.f, 1.f);
            c.Blend(x, y, Mix(Darker(cloth, 0.2f), Lighter(cloth, 0.12f), depth), std::min(-d, 1.f));
        }
    // A thin stitch line inside the piping.
    c.Region(WithAlpha(Lighter(cloth, 0.45f), 120), [](float x, float y) {
        float d = RoundRectDistance(x, y, 16, 16, 96, 96, 20);
        return d <= 0 && d >= -1.5f;
    });
    a.border = {44, 44, 44, 44};
    return a;
}

// A stacked chip seen from the side: the rim band with its inserts and the face on top.
void StackedChip(Canvas& c, float x, float y, float rx, float ry, float thick, Rgba body) {
    c.Ellipse(x, y + thick, rx, ry, Darker(body, 0.45f));
    c.RoundRect(x - rx, y, rx * 2, thick, 0, Darker(body, 0.25f));
    for (float off : {-0.62f, 0.0f, 0.62f})
        c.RoundRect(x + off * rx - rx * 0.12f, y + 1, rx * 0.24f, thick - 1, 1, WithAlpha(kWhite, 210));
    c.Ellipse(x, y, rx, ry, body);
    c.Ellipse(x, y, rx * 0.72f, ry * 0.72f, WithAlpha(kWhite, 190));
    c.Ellipse(x, y, rx * 0.64f, ry * 0.64f, Lighter(body, 0.15f));
}

// "ChipPile_{n}": n mixed chips, one stack up to three, then a second stack in front.
SpriteArt ChipPile(int n) {
    auto a = Make(fmt::format("ChipPile_{}", n), 96, 96);
    Canvas& c = a.canvas;
    const float ry = 12, thick = 8, base = 78;
    c.Ellipse(48, base + thick + 4, 44, 9, WithAlpha(kBlack, 80));
    int back = n <= 3 ? n : (n + 1) / 2 + 1;
    int front = n - back;
    float rx = front ? 26 : 32, backX = front ? 34 : 48;
    int colour = 0;
    for (int i = 0; i < back; ++i)
        StackedChip(c, backX, base - float(i) * thick, rx, ry, thick, ChipColour(1 + colour++ % 6));
    for (int i = 0; i < front; ++i)
        StackedChip(c, 64, base + 5 - float(i) * thick, rx, ry, thick, ChipColour(1 + colour++ % 6));
    return a;
}

// A star of `points` points centred on (cx, cy).
std::vector<float> Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<float> xy;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 ? inner : outer, angle = -kPi / 2 + float(i) * kPi / float(points);
        xy.push_back(cx + std::cos(angle) * r);
        xy.push_back(cy + std::sin(angle) * r);
    }
    return xy;
}

SpriteArt GetInChip(const Fonts& fonts) {
    auto a = Make("GetInChip", 96, 96);
    Canvas& c = a.canvas;
    c.Glow(48, 48, 48, WithAlpha(Rgba{255, 226, 120, 255}, 200));
    // Rays of the burst.
    for (int i = 0; i < 12; ++i) {
        float angle = float(i) * kPi / 6, spread = kPi / 40, r = i % 2 ? 38.f : 47.f;
        c.Polygon({48 + std::cos(angle - spread) * 14, 48 + std::sin(angle - spread) * 14,
                   48 + std::cos(angle) * r, 48 + std::sin(angle) * r, 48 + std::cos(angle + spread) * 14,
                   48 + std::sin(angle + spread) * 14},
                  WithAlpha(Rgba{255, 240, 170, 255}, 220));
    }
    Canvas chip(56, 56);
    DrawChip(chip, ChipColour(6), "", fonts.Bold(18));
    chip.Polygon(Star(28, 28, 12, 5, 5), kWhite);
    c.Over(chip, 20, 20);
    return a;
}

SpriteArt Bell() {
    auto a = Make("Bell", 96, 96);
    Canvas& c = a.canvas;
    // Half the bell's outline from the crown down to the flare, mirrored about x = 48.
    const float half[][2] = {{0, 14}, {9, 16}, {16, 22}, {20, 32}, {22, 48}, {25, 60}, {31, 68}, {36, 72}};
    std::vector<float> outline;
    for (const auto& p : half)
        outline.insert(outline.end(), {48 - p[0], p[1]});
    for (int i = int(std::size(half)) - 1; i >= 0; --i)
        outline.insert(outline.end(), {48 + half[i][0], half[i][1]});
    std::vector<float> shadow = outline;
    for (size_t i = 1; i < shadow.size(); i += 2)
        shadow[i] += 3;
    c.Polygon(shadow, WithAlpha(kBlack, 90));
    c.Disc(48, 84, 8, Darker(kGold, 0.35f));
    c.Polygon(outline, Darker(kGold, 0.25f));
    std::vector<float> inner = outline;
    for (size_t i = 0; i < inner.size(); i += 2)
        inner[i] = 48 + (inner[i] - 48) * 0.86f;
    c.Polygon(inner, kGold);
    c.RoundRect(10, 68, 76, 10, 5, Darker(kGold, 0.2f));
    c.Disc(48, 11, 6, Darker(kGold, 0.2f));
    // Light along the left flank.
    c.Polygon({38, 22, 42, 20, 36, 48, 32, 62, 29, 62, 33, 46}, WithAlpha(kWhite, 150));
    return a;
}

// A round badge with a white mark drawn by `mark`.
template <class Mark> SpriteArt Badge(const char* name, int size, Rgba body, Mark mark) {
    auto a = Make(name, size, size);
    Canvas& c = a.canvas;
    float s = float(size), m = s / 2;
    c.Disc(m, m + 2, m - 1, WithAlpha(kBlack, 80));
    c.Disc(m, m, m - 1, Lighter(body, 0.7f));
    c.Disc(m, m, m - 4, body);
    mark(c, s);
    return a;
}

SpriteArt Gift() {
    auto a = Make("Icon_Gift", 96, 96);
    Canvas& c = a.canvas;
    const Rgba box{220, 50, 70, 255}, ribbon = kGold;
    c.RoundRect(18, 46, 60, 42, 6, WithAlpha(kBlack, 80));
    c.RoundRect(18, 42, 60, 44, 6, Darker(box, 0.1f));
    c.RoundRect(12, 30, 72, 16, 5, box);
    c.RoundRect(42, 30, 12, 56, 0, ribbon);
    // The bow: two loops and the knot.
    c.Polygon({48, 30, 24, 12, 22, 28}, Darker(ribbon, 0.15f));
    c.Polygon({48, 30, 72, 12, 74, 28}, Darker(ribbon, 0.15f));
    c.Disc(48, 28, 7, ribbon);
    c.RoundRect(14, 32, 68, 5, 2, WithAlpha(kWhite, 70));
    return a;
}

SpriteArt Ticket() {
    auto a = Make("Icon_Ticket", 96, 96);
    Canvas& c = a.canvas;
    const Rgba paper{245, 160, 40, 255};
    auto shape = [](float dy) {
        return [dy](float x, float y) {
            y -= dy;
            bool inRect = RoundRectDistance(x, y, 6, 24, 84, 52, 8) <= 0;
            bool notch = std::hypot(x - 6, y - 50) < 10 || std::hypot(x - 90, y - 50) < 10;
            return inRect && !notch;
        };
    };
    c.Region(WithAlpha(kBlack, 80), shape(3));
    c.Region(paper, shape(0));
    for (float y = 30; y < 72; y += 8)
        c.RoundRect(64, y, 3, 5, 1, Darker(paper, 0.35f));
    c.Polygon(Star(36, 50, 15, 6.5f, 5), kWhite);
    return a;
}

SpriteArt Mine() {
    auto a = Make("Icon_Mine", 96, 96);
    Canvas& c = a.canvas;
    const Rgba gem{60, 200, 240, 255};
    c.Polygon({24, 22, 72, 22, 88, 40, 48, 86, 8, 40}, WithAlpha(kBlack, 70));
    // Crown facets, then the pavilion, light from the upper left.
    c.Polygon({22, 18, 74, 18, 90, 36, 6, 36}, Lighter(gem, 0.3f));
    c.Polygon({6, 36, 90, 36, 48, 82}, Darker(gem, 0.15f));
    c.Polygon({6, 36, 34, 36, 48, 82}, gem);
    c.Polygon({34, 36, 62, 36, 48, 82}, Lighter(gem, 0.15f));
    c.Polygon({22, 18, 38, 18, 34, 36, 6, 36}, Lighter(gem, 0.55f));
    c.Polygon({38, 18, 58, 18, 62, 36, 34, 36}, Lighter(gem, 0.4f));
    c.Polygon({26, 24, 32, 22, 18, 34, 12, 34}, WithAlpha(kWhite, 200));
    return a;
}

SpriteArt WaitSign() {
    auto a = Make("Wait_Sign", 128, 128);
    Canvas& c = a.canvas;
    c.Disc(64, 64, 62, WithAlpha(Rgba{10, 20, 30, 255}, 170));
    c.Ring(64, 64, 62, 57, WithAlpha(kGold, 230));
    // An hourglass: the frame bars, the glass, and sand run mostly into the lower bulb.
    const Rgba glass = WithAlpha(kWhite, 90), sand = kGold;
    c.Polygon({40, 34, 88, 34, 66, 64, 88, 94, 40, 94, 62, 64}, glass);
    c.Polygon({48, 42, 80, 42, 64, 60}, WithAlpha(sand, 120));
    c.Polygon({64, 70, 82, 92, 46, 92}, sand);
    c.RoundRect(62.5f, 60, 3, 16, 1, sand);
    c.RoundRect(34, 26, 60, 9, 4, WithAlpha(kWhite, 235));
    c.RoundRect(34, 93, 60, 9, 4, WithAlpha(kWhite, 235));
    return a;
}

} // namespace

void DrawTableSprites(const Fonts& fonts, std::vector<SpriteArt>& out) {
    out.push_back(Felt("Felt_Green", Rgba{24, 116, 66, 255}));
    out.push_back(Felt("Felt_Blue", Rgba{22, 74, 138, 255}));

    // The block outline, white to take the block's tint: a 4-pixel line on a faint fill, sliced
    // with whole-pixel borders so that the corners stay sharp at any block size.
    {
        auto a = Make("Block_Edge", 48, 48);
        a.canvas.Region(WithAlpha(kWhite, 46),
                        [](float x, float y) { return RoundRectDistance(x, y, 0, 0, 48, 48, 14) <= -4; });
        a.canvas.Region(kWhite, [](float x, float y) {
            float d = RoundRectDistance(x, y, 0, 0, 48, 48, 14);
            return d <= 0 && d > -4;
        });
        a.border = {18, 18, 18, 18};
        out.push_back(std::move(a));
    }
    // The win marker: a bright core in a warm glow.
    {
        auto a = Make("Block_Answer", 96, 96);
        a.canvas.Glow(48, 48, 48, Rgba{255, 196, 50, 255});
        a.canvas.Glow(48, 48, 30, Rgba{255, 236, 150, 255});
        a.canvas.Disc(48, 48, 16, Rgba{255, 255, 236, 255});
        out.push_back(std::move(a));
    }
    for (int n = 1; n <= 7; ++n)
        out.push_back(ChipPile(n));
    out.push_back(GetInChip(fonts));
    out.push_back(Bell());
    out.push_back(Badge("Mark_Exchange", 48, Rgba{240, 130, 30, 255}, [](Canvas& c, float s) {
        // Two arrows passing each other.
        float m = s / 2;
        c.Polygon({m - 11, m - 8, m + 4, m - 8, m + 4, m - 13, m + 13, m - 5, m + 4, m + 3, m + 4, m - 2,
                   m - 11, m - 2},
                  kWhite);
        c.Polygon({m + 11, m + 8, m - 4, m + 8, m - 4, m + 13, m - 13, m + 5, m - 4, m - 3, m - 4, m + 2,
                   m + 11, m + 2},
                  kWhite);
    }));
    out.push_back(Badge("Mark_Complete", 64, Rgba{40, 170, 80, 255}, [](Canvas& c, float s) {
        float k = s / 48;
        c.Polygon(
            {12 * k, 25 * k, 18 * k, 19 * k, 22 * k, 24 * k, 33 * k, 12 * k, 39 * k, 18 * k, 22 * k, 36 * k},
            kWhite);
    }));
    out.push_back(Gift());
    out.push_back(Ticket());
    out.push_back(Mine());
    out.push_back(WaitSign());
}

} // namespace artgen
