/*
 * Draws the sprites into canvases in memory and collects them, each with a name and a nine-slice
 * border, in one list that main hands to WriteAtlas. DrawAllSprites drives the work: small helpers
 * paint a chip, die, digit, face or icon sized from the canvas width, and the finished picture is
 * moved into the list. Later paint covers earlier paint, so the order of calls inside a helper is
 * part of the picture. Fonts are opened on first use, kept by size in the Fonts object and closed
 * when it is destroyed. DrawChip and ChipColour also serve the table sprites.
 */
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <optional>

#include "tools/artgen/Art.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Looks the size up in the cache and opens the font only on a miss. A failed open is stored as
// null too, so later requests for that size return null without another try. The cache keeps
// ownership, so callers must not close what they get.
TTF_Font* OpenSized(const std::string& path, int size, std::vector<std::pair<int, TTF_Font*>>& cache) {
    for (auto& [s, f] : cache)
        if (s == size) return f;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    cache.emplace_back(size, font);
    return font;
}

// Starts a transparent-bordered picture: four zero border values mean no slicing, and WriteAtlas
// then leaves the border out of the index. Sliced pictures set it afterwards, in the order left,
// bottom, right, top.
SpriteArt Make(std::string name, int w, int h) {
    return SpriteArt{std::move(name), Canvas(w, h), {0, 0, 0, 0}};
}

// Chips by value: 1, 10, 100, ... each its own colour, the value printed short ("10K").
std::string ShortValue(long long v) {
    // The largest unit is tested first, and the division drops any remainder: 10000000 becomes
    // "10M", while 1500 would become "1K".
    if (v >= 1000000000) return fmt::format("{}B", v / 1000000000);
    if (v >= 1000000) return fmt::format("{}M", v / 1000000);
    if (v >= 1000) return fmt::format("{}K", v / 1000);
    return std::to_string(v);
}

// The tray's dice: an ivory body with dark pips (as DiceSkin_0 paints them).
constexpr Rgba kTrayDieBody{246, 242, 232, 255};
constexpr Rgba kTrayDiePip{24, 24, 30, 255};

// A die face; with a rim colour the body sits inside a band of it.
void DrawDie(Canvas& c, int value, Rgba body, Rgba pip = kWhite, std::optional<Rgba> rim = std::nullopt) {
    float s = float(c.width());
    c.RoundRect(2, 4, s - 4, s - 4, s * 0.18f, WithAlpha(kBlack, 80));
    if (rim) {
        c.RoundRect(2, 2, s - 4, s - 4, s * 0.18f, *rim);
        c.RoundRect(9, 9, s - 18, s - 18, s * 0.12f, body);
    } else {
        c.RoundRect(2, 2, s - 4, s - 4, s * 0.18f, body);
    }
    c.RoundRect(10, 10, s - 20, s * 0.4f, s * 0.12f, WithAlpha(kWhite, 40));
    for (auto [x, y] : PipPlaces(value, s))
        c.Disc(x, y, s * 0.085f, pip);
}

// Seven-segment digits: a, b, c, d, e, f, g.
void DrawSegments(Canvas& c, unsigned mask, Rgba on, Rgba off) {
    float w = float(c.width()), h = float(c.height()), t = w * 0.18f, g = t * 0.25f;
    // These are the centre lines of the strokes. Half a stroke plus 2 keeps the outer edges 2
    // pixels inside the canvas.
    float l = t * 0.5f + 2, r = w - t * 0.5f - 2, top = t * 0.5f + 2, mid = h / 2, bot = h - t * 0.5f - 2;
    auto horizontal = [&](float y, bool lit) {
        // A bar with pointed ends. Each tip stops g short of the corner, so the slanted ends of
        // neighbouring bars run parallel with a slit between them.
        c.Polygon({l + g, y, l + g + t / 2, y - t / 2, r - g - t / 2, y - t / 2, r - g, y, r - g - t / 2,
                   y + t / 2, l + g + t / 2, y + t / 2},
                  lit ? on : off);
    };
    auto vertical = [&](float x, float y0, float y1, bool lit) {
        c.Polygon({x, y0 + g, x + t / 2, y0 + g + t / 2, x + t / 2, y1 - g - t / 2, x, y1 - g, x - t / 2,
                   y1 - g - t / 2, x - t / 2, y0 + g + t / 2},
                  lit ? on : off);
    };
    horizontal(top, mask & 1);
    vertical(r, top, mid, mask & 2);
    vertical(r, mid, bot, mask & 4);
    horizontal(bot, mask & 8);
    vertical(l, mid, bot, mask & 16);
    vertical(l, top, mid, mask & 32);
    horizontal(mid, mask & 64);
}

// The mood number picks the features independently: the remainder by 3 sets the eyes, the
// remainder by 4 the mouth, and 5 or more adds a pink spot. Mood 5 has closed eyes (5 % 3 = 2),
// the surprised mouth (5 % 4 = 1) and the spot.
void DrawFace(Canvas& c, int mood, Rgba skin) {
    float s = float(c.width()), m = s / 2, r = s / 2 - 3;
    c.Disc(m, m, r, kBlack);
    c.Disc(m, m, r - 3, skin);
    float ey = m - r * 0.2f, ex = r * 0.35f;
    bool closed = mood % 3 == 2;
    for (float x : {m - ex, m + ex}) {
        if (closed)
            c.RoundRect(x - r * 0.14f, ey - 2, r * 0.28f, 5, 2, kBlack);
        else
            c.Disc(x, ey, r * 0.11f, kBlack);
    }
    float my = m + r * 0.35f, mw = r * 0.5f;
    switch (mood % 4) {
    case 0: // grin
        c.Polygon({m - mw, my - 6, m + mw, my - 6, m, my + r * 0.3f}, kBlack);
        break;
    case 1: // surprise
        c.Disc(m, my, r * 0.17f, kBlack);
        break;
    case 2: // smile line
        c.Ring(m, my - r * 0.3f, r * 0.5f, r * 0.42f, kBlack);
        c.RoundRect(m - r * 0.6f, my - r * 0.9f, r * 1.2f, r * 0.75f, 0, skin);
        break;
    default: // flat
        c.RoundRect(m - mw, my - 3, mw * 2, 6, 3, kBlack);
        break;
    }
    if (mood >= 5) c.Disc(m + r * 0.55f, m - r * 0.55f, r * 0.18f, Rgba{255, 90, 120, 255});
}

// The shadow sits 2 pixels lower than the body, so only its lower edge shows. The glyph goes on
// last to stay clear of the gloss.
void DrawIcon(Canvas& c, Rgba body, const std::string& glyph, TTF_Font* font) {
    float s = float(c.width());
    c.RoundRect(2, 4, s - 4, s - 4, s * 0.22f, WithAlpha(kBlack, 90));
    c.RoundRect(2, 2, s - 4, s - 4, s * 0.22f, body);
    c.RoundRect(8, 8, s - 16, s * 0.4f, s * 0.16f, WithAlpha(kWhite, 45));
    c.Text(font, glyph, s / 2, s / 2, kWhite);
}

} // namespace

// A casino chip: the body colour, six light inserts on the rim, an inner ring and the value.
void DrawChip(Canvas& c, Rgba body, const std::string& label, TTF_Font* font) {
    float s = float(c.width()), r = s / 2 - 1, m = s / 2;
    c.Disc(m, m + 2, r, WithAlpha(kBlack, 90));
    c.Disc(m, m, r, body);
    // The edge inserts of a casino chip: six light blocks on the rim.
    for (int i = 0; i < 6; ++i) {
        // Inserts start every 60 degrees and are 20 degrees wide, leaving 40 degrees of body
        // colour between them.
        float a0 = float(i) * kPi / 3, a1 = a0 + kPi / 9;
        std::vector<float> quad;
        for (float a : {a0, a1}) {
            quad.push_back(m + std::cos(a) * r);
            quad.push_back(m + std::sin(a) * r);
        }
        // The inner corners are added in reverse so that the outline runs round the block; in the
        // same order as the outer ones its sides would cross.
        for (float a : {a1, a0}) {
            quad.push_back(m + std::cos(a) * r * 0.78f);
            quad.push_back(m + std::sin(a) * r * 0.78f);
        }
        c.Polygon(quad, WithAlpha(kWhite, 230));
    }
    c.Ring(m, m, r * 0.72f, r * 0.66f, WithAlpha(kWhite, 200));
    c.Disc(m, m, r * 0.64f, Mix(body, kWhite, 0.18f));
    c.Text(font, label, m, m, kWhite);
}

// The position is the power of ten of the chip's value, so index 2 colours Chip_100. Reordering
// the list recolours the chips and whatever takes its colour through ChipColour.
const Rgba kChipColours[kChipColourCount] = {
    {120, 128, 140, 255}, {214, 48, 49, 255},  {30, 110, 220, 255}, {34, 160, 80, 255},  {20, 20, 24, 255},
    {140, 60, 200, 255},  {230, 150, 20, 255}, {0, 160, 170, 255},  {200, 40, 130, 255}, {150, 110, 40, 255}};

// An index outside the palette gets the nearest end: -1 gives the first colour, and one past the
// end gives the last.
Rgba ChipColour(int index) {
    return kChipColours[std::clamp(index, 0, kChipColourCount - 1)];
}

TTF_Font* Fonts::Bold(int size) const {
    return OpenSized(boldPath, size, boldSizes);
}
TTF_Font* Fonts::Regular(int size) const {
    return OpenSized(regularPath, size, regularSizes);
}
// Must run before TTF_Quit, which is why main keeps its Fonts in an inner block. The null checks
// matter because failed opens are cached as well.
Fonts::~Fonts() {
    for (auto& [s, f] : boldSizes)
        if (f) TTF_CloseFont(f);
    for (auto& [s, f] : regularSizes)
        if (f) TTF_CloseFont(f);
}

// Names must be unique, because WriteAtlas keys its index by them and a repeat would overwrite the
// earlier entry. A picture also has to fit the atlas width with its padding. The list order
// decides the order of the index and, among pictures of equal height, the order of packing.
std::vector<SpriteArt> DrawAllSprites(const Fonts& fonts) {
    std::vector<SpriteArt> out;

    // Plain shapes for panels, buttons and markers; white so the widget colour tints them.
    {
        auto a = Make("White", 8, 8);
        // Every pixel has to be opaque white for WriteAtlas to mark the picture "solid".
        a.canvas.Fill(kWhite);
        a.border = {2, 2, 2, 2};
        out.push_back(std::move(a));
        auto r = Make("RoundRect", 64, 64);
        r.canvas.RoundRect(0, 0, 64, 64, 20, kWhite);
        // The border is wider than the corner radius of 20, so the whole curve stays in the
        // unstretched corners and the middle 16 pixels stretch.
        r.border = {24, 24, 24, 24};
        out.push_back(std::move(r));
        // The outline of the rounded square, 5 pixels wide.
        auto o = Make("RoundRect_Line", 64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Clamping gives the nearest point of the inner square from 20 to 44, whose
                // corners are the centres of the corner arcs. The distance to it follows both the
                // straight sides and the curves. In row 32, column 0 lies 19.5 away and column 4
                // lies 15.5, both painted; column 5 lies 14.5 away and stays clear.
                float qx = std::clamp(float(x) + 0.5f, 20.f, 44.f),
                      qy = std::clamp(float(y) + 0.5f, 20.f, 44.f);
                float d = std::hypot(float(x) + 0.5f - qx, float(y) + 0.5f - qy);
                if (d <= 20 && d >= 15) o.canvas.Blend(x, y, kWhite, 1);
            }
        o.border = {24, 24, 24, 24};
        out.push_back(std::move(o));
        auto b = Make("Button", 128, 72);
        b.canvas.RoundRect(0, 4, 128, 68, 26, WithAlpha(kBlack, 110));
        b.canvas.RoundRect(0, 0, 128, 68, 26, Rgba{236, 236, 236, 255});
        b.canvas.RoundRect(4, 4, 120, 30, 20, WithAlpha(kWhite, 160));
        // At the bottom, 30 is the corner radius of 26 plus the 4 pixels by which the shadow
        // sticks out below the body.
        b.border = {30, 30, 30, 30};
        out.push_back(std::move(b));
        auto d = Make("Circle", 64, 64);
        d.canvas.Disc(32, 32, 31, kWhite);
        out.push_back(std::move(d));
        auto sh = Make("Shadow", 96, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 96; ++x) {
                // Scales the ellipse to a unit circle about the middle of the picture. Opacity
                // falls from about 0.6 at the centre to nothing at the edge; halfway out, d2 is
                // 0.25 and the opacity 0.45.
                float dx = (float(x) - 47.5f) / 48, dy = (float(y) - 23.5f) / 24;
                float d2 = dx * dx + dy * dy;
                if (d2 < 1) sh.canvas.Blend(x, y, kBlack, (1 - d2) * 0.6f);
            }
        out.push_back(std::move(sh));
        auto g = Make("Gauge", 64, 24);
        g.canvas.RoundRect(0, 0, 64, 24, 12, kWhite);
        // Top and bottom borders use up the full height of 24, so only the 40 columns between the
        // round ends can stretch. CentreOpaque finds no centre here and returns false.
        g.border = {12, 12, 12, 12};
        out.push_back(std::move(g));
        auto cb = Make("Check", 48, 48);
        cb.canvas.Polygon({6, 26, 14, 18, 20, 26, 36, 8, 44, 16, 20, 40}, kWhite);
        out.push_back(std::move(cb));
    }

    // Chips "Chip_{0}" for 1 up to 1,000,000,000.
    long long value = 1;
    for (const Rgba& colour : kChipColours) {
        auto a = Make(fmt::format("Chip_{}", value), 96, 96);
        std::string label = ShortValue(value);
        // Labels of four characters, "100K" and "100M", take the smaller size.
        DrawChip(a.canvas, colour, label, fonts.Bold(label.size() > 3 ? 20 : 26));
        out.push_back(std::move(a));
        // After the tenth chip this reaches 10,000,000,000, beyond 32 bits, hence the long long.
        value *= 10;
    }

    // Dice history faces "Dice_{value}_{R|B|G}": white with dark pips as the tray's dice are,
    // each die told apart by a rim of its colour.
    const std::pair<const char*, Rgba> dieColours[] = {
        {"R", {208, 40, 48, 255}}, {"B", {36, 92, 210, 255}}, {"G", {30, 150, 70, 255}}};
    for (auto [letter, colour] : dieColours)
        for (int v = 1; v <= 6; ++v) {
            auto a = Make(fmt::format("Dice_{}_{}", v, letter), 96, 96);
            DrawDie(a.canvas, v, kTrayDieBody, kTrayDiePip, colour);
            out.push_back(std::move(a));
        }
    for (int v = 1; v <= 6; ++v) {
        auto a = Make(fmt::format("Dice_{}", v), 96, 96);
        // Without a rim colour the body fills the face, and the pips take the default white.
        DrawDie(a.canvas, v, Rgba{60, 60, 70, 255});
        out.push_back(std::move(a));
    }

    // Prize counter digits "digital_Num_{0}" and the unlit "digital_Num_Empty".
    const unsigned segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const Rgba lit{255, 214, 64, 255}, unlit{255, 214, 64, 38};
    for (int d = 0; d <= 9; ++d) {
        auto a = Make(fmt::format("digital_Num_{}", d), 48, 80);
        DrawSegments(a.canvas, segments[d], lit, unlit);
        out.push_back(std::move(a));
    }
    {
        auto a = Make("digital_Num_Empty", 48, 80);
        // An empty mask still paints all seven bars in the unlit colour.
        DrawSegments(a.canvas, 0, lit, unlit);
        out.push_back(std::move(a));
    }

    // Free emoticons "imoticon_{0:D2}".
    const Rgba skins[] = {{255, 205, 60, 255},
                          {255, 180, 90, 255},
                          {140, 210, 255, 255},
                          {255, 150, 170, 255},
                          {170, 230, 120, 255}};
    for (int i = 0; i <= 9; ++i) {
        auto a = Make(fmt::format("imoticon_{:02}", i), 96, 96);
        // The five skins repeat, so faces 0 and 5 share a colour and differ by their features.
        DrawFace(a.canvas, i, skins[i % 5]);
        out.push_back(std::move(a));
    }

    // Item icons "ItemIcon_{n}" and their NFT form "ItemIconSet_{n}", n = item number mod 100.
    struct ItemIcon {
        int no;
        const char* glyph;
        Rgba colour;
    };
    const ItemIcon items[] = {
        {5, "★", {220, 170, 30, 255}},  {11, "⚀", {200, 150, 40, 255}}, {12, "⚁", {90, 170, 220, 255}},
        {13, "¤", {190, 60, 60, 255}},  {21, "⚀", {150, 110, 30, 255}}, {22, "⚁", {60, 120, 170, 255}},
        {23, "¤", {140, 40, 40, 255}},  {51, "☺", {240, 160, 40, 255}}, {52, "!", {220, 70, 60, 255}},
        {53, "♥", {220, 80, 150, 255}}, {61, "H", {70, 120, 200, 255}}, {71, "T", {90, 80, 200, 255}},
        {72, "Σ", {40, 150, 150, 255}}, {73, "↻", {120, 90, 60, 255}},  {81, "S", {60, 160, 80, 255}},
        {82, "M", {40, 130, 70, 255}},  {83, "L", {20, 100, 50, 255}}};
    for (const ItemIcon& it : items) {
        auto a = Make(fmt::format("ItemIcon_{}", it.no), 128, 128);
        DrawIcon(a.canvas, it.colour, it.glyph, fonts.Regular(64));
        out.push_back(std::move(a));
        auto n = Make(fmt::format("ItemIconSet_{}", it.no), 128, 128);
        n.canvas.RoundRect(0, 0, 128, 128, 30, Rgba{250, 210, 80, 255});
        // DrawIcon sizes itself from the whole canvas, so a smaller icon needs a canvas of its
        // own. Placed at an offset of 8, its 112 pixels leave 8 of the gold plate on each side.
        // The font size stays half the canvas width, as for the plain icon.
        Canvas inner(112, 112);
        DrawIcon(inner, it.colour, it.glyph, fonts.Regular(56));
        for (int y = 0; y < 112; ++y)
            for (int x = 0; x < 112; ++x) {
                std::uint32_t p = inner.At(x, y);
                // The pixel is ARGB. Its alpha is passed as the blend amount and the colour itself
                // is given as opaque, so the alpha is not applied twice.
                n.canvas.Blend(x + 8, y + 8,
                               Rgba{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), 255},
                               float(p >> 24) / 255.f);
            }
        n.canvas.Text(fonts.Bold(22), "NFT", 96, 108, Rgba{255, 255, 255, 255});
        out.push_back(std::move(n));
    }

    // Mailbox gift icons and the currency marks.
    const std::pair<const char*, const char*> gifts[] = {
        {"Icon_BonusM", "M"},   {"Icon_Rank", "#"},      {"Icon_Attendance", "✓"}, {"Icon_Lotto", "7"},
        {"Icon_Mission", "!"},  {"Icon_EventRank", "E"}, {"Icon_CheckM", "✔"},     {"Icon_Ton", "◆"},
        {"Icon_LuckyBag", "♣"}, {"Icon_Reward", "★"},    {"Icon_Welcome", "W"},    {"Icon_Invite", "+"},
        {"Icon_SendChip", "→"}};
    int hue = 0;
    for (auto [name, glyph] : gifts) {
        auto a = Make(name, 96, 96);
        // Spreads the colours by list position. The remainders keep the channels within 80 to 229,
        // 90 to 229 and 110 to 239, so none overflows a byte; the second entry, hue 1, gives 133,
        // 187, 141. Inserting a gift in the middle changes the colour of those after it.
        Rgba colour{std::uint8_t(80 + (hue * 53) % 150), std::uint8_t(90 + (hue * 97) % 140),
                    std::uint8_t(110 + (hue * 31) % 130), 255};
        DrawIcon(a.canvas, colour, glyph, fonts.Regular(48));
        out.push_back(std::move(a));
        ++hue;
    }
    {
        auto a = Make("Unit_Chip", 48, 48);
        // Index 1 is the red of Chip_10. The mark carries no value, so no font is opened for it.
        DrawChip(a.canvas, ChipColour(1), "", nullptr);
        out.push_back(std::move(a));
        auto m = Make("Unit_Mileage", 48, 48);
        m.canvas.Disc(24, 24, 23, Rgba{200, 140, 10, 255});
        m.canvas.Disc(24, 24, 19, Rgba{255, 200, 40, 255});
        m.canvas.Text(fonts.Bold(24), "M", 24, 24, Rgba{150, 90, 0, 255});
        out.push_back(std::move(m));
    }

    // Table backgrounds by time of day "BackGround_BG_{1..4}": morning, day, evening, night.
    const std::pair<Rgba, Rgba> skies[] = {{{250, 190, 140, 255}, {60, 90, 120, 255}},
                                           {{120, 190, 250, 255}, {20, 80, 60, 255}},
                                           {{240, 120, 80, 255}, {50, 30, 70, 255}},
                                           {{20, 24, 60, 255}, {6, 30, 24, 255}}};
    for (int i = 0; i < 4; ++i) {
        auto a = Make(fmt::format("BackGround_BG_{}", i + 1), 64, 128);
        a.canvas.VerticalGradient(skies[i].first, skies[i].second);
        out.push_back(std::move(a));
    }
    // The remaining groups append to the same list, so their names share the one set of index
    // keys.
    DrawTableSprites(fonts, out);
    DrawChatSprites(out);
    DrawDealerSprites(fonts, out);
    DrawDiceSkins(out);
    DrawShowSprites(out);
    return out;
}

} // namespace artgen
