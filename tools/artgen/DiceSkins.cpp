// The skins of the tray's dice, "DiceSkin_0" (a plain round) and "DiceSkin_1" (a round with an
// event block): each a picture of 3 x 2 cells, one per side of the die's box in the mesh's side
// order (+x, -x, +y, -y, +z, -z). The face painted on a side comes from the same orientation
// table the die's logic turns the die by, so the face the logic puts on top is the one seen there.
#include <fmt/format.h>

#include "table/DieSides.h"
#include "tools/artgen/Art.h"

namespace artgen {

namespace {

constexpr int kCell = 128;

struct Skin {
    Rgba body, edge, pip, ace;
};

void DrawSide(Canvas& c, int x0, int y0, int face, const Skin& skin) {
    const float s = float(kCell), x = float(x0), y = float(y0);
    // The side is the whole cell (the cube's edges are the cell's), with a darker bevel.
    c.RoundRect(x, y, s, s, 0, skin.edge);
    c.RoundRect(x + 5, y + 5, s - 10, s - 10, s * 0.16f, skin.body);
    const float r = face == 1 ? s * 0.13f : s * 0.085f;
    for (auto [px, py] : PipPlaces(face, s))
        c.Disc(x + px, y + py, r, face == 1 ? skin.ace : skin.pip);
}

SpriteArt DrawSkin(const std::string& name, const Skin& skin) {
    SpriteArt art{name, Canvas(kCell * 3, kCell * 2), {0, 0, 0, 0}};
    for (int side = 0; side < 6; ++side)
        DrawSide(art.canvas, side % 3 * kCell, side / 3 * kCell, DieSides::FaceOnSide(side), skin);
    return art;
}

} // namespace

std::vector<std::pair<float, float>> PipPlaces(int value, float size) {
    const float q = size * 0.27f, m = size / 2;
    std::vector<std::pair<float, float>> pips;
    auto add = [&](float x, float y) { pips.emplace_back(x, y); };
    if (value % 2 == 1) add(m, m);
    if (value >= 2) add(m - q, m - q), add(m + q, m + q);
    if (value >= 4) add(m + q, m - q), add(m - q, m + q);
    if (value == 6) add(m - q, m), add(m + q, m);
    return pips;
}

void DrawDiceSkins(std::vector<SpriteArt>& out) {
    out.push_back(DrawSkin(
        "DiceSkin_0", {{246, 242, 232, 255}, {196, 188, 172, 255}, {24, 24, 30, 255}, {200, 24, 36, 255}}));
    out.push_back(DrawSkin("DiceSkin_1",
                           {{255, 208, 72, 255}, {196, 140, 30, 255}, {90, 20, 20, 255}, {150, 0, 20, 255}}));
}

} // namespace artgen
