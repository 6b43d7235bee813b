// The shows' pictures: the lotto ball's stripe band and shine (tinted by the ball's colour set),
// the machine's glass bowl and the win burst.
#include <cmath>

#include "tools/artgen/Art.h"

namespace artgen {

namespace {

constexpr Rgba kWhite{255, 255, 255, 255};

SpriteArt Make(std::string name, int w, int h) {
    return SpriteArt{std::move(name), Canvas(w, h), {0, 0, 0, 0}};
}

} // namespace

void DrawShowSprites(std::vector<SpriteArt>& out) {
    // The ball's top and bottom caps; the ball tints them with its stripe colour over its
    // background disc, and its number sits on the band of background colour between them.
    auto strips = Make("Ball_Strips", 64, 64);
    strips.canvas.Region(kWhite, [](float x, float y) {
        const float dx = x - 32.0f, dy = y - 32.0f;
        return dx * dx + dy * dy < 30.5f * 30.5f && std::fabs(dy) > 15.0f;
    });
    out.push_back(std::move(strips));

    auto shine = Make("Ball_Shine", 64, 64);
    shine.canvas.Glow(22, 42, 14, WithAlpha(kWhite, 200));
    shine.canvas.Ring(32, 32, 31, 28.5f, Rgba{0, 0, 0, 70});
    out.push_back(std::move(shine));

    auto glass = Make("Lotto_Glass", 256, 256);
    glass.canvas.Disc(128, 128, 126, Rgba{150, 200, 255, 40});
    glass.canvas.Ring(128, 128, 127, 120, Rgba{200, 230, 255, 200});
    glass.canvas.Glow(90, 170, 50, Rgba{255, 255, 255, 60});
    out.push_back(std::move(glass));

    auto burst = Make("Show_Burst", 128, 128);
    for (int i = 0; i < 12; ++i) {
        const float a0 = static_cast<float>(i) * 3.14159265f / 6.0f, a1 = a0 + 0.14f;
        burst.canvas.Polygon({64, 64, 64 + 63 * std::cos(a0), 64 + 63 * std::sin(a0), 64 + 63 * std::cos(a1),
                              64 + 63 * std::sin(a1)},
                             Rgba{255, 220, 90, 160});
    }
    burst.canvas.Glow(64, 64, 40, Rgba{255, 240, 160, 220});
    out.push_back(std::move(burst));
}

} // namespace artgen
