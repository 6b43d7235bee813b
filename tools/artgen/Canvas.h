#pragma once
// An RGBA picture the generator draws into: anti-aliased discs, rounded rectangles, polygons and
// text, all blended with straight alpha. Shapes are sampled 4 x 4 per pixel, which is plenty for
// flat game art of this size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct _TTF_Font;

namespace artgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

Rgba Mix(Rgba a, Rgba b, float t);
Rgba WithAlpha(Rgba c, std::uint8_t a);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }
    std::uint32_t At(int x, int y) const { return m_pixels[static_cast<size_t>(y * m_width + x)]; }

    void Fill(Rgba c);
    void Disc(float cx, float cy, float radius, Rgba c);
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c);
    // A soft halo whose alpha falls from c's at the centre to nothing at `radius`.
    void Glow(float cx, float cy, float radius, Rgba c);
    void Ring(float cx, float cy, float outer, float inner, Rgba c);
    void RoundRect(float x, float y, float w, float h, float radius, Rgba c);
    // Convex or concave polygon by the even-odd rule.
    void Polygon(const std::vector<float>& xy, Rgba c);
    // Text centred on (cx, cy); the font is an open TTF font.
    void Text(_TTF_Font* font, const std::string& text, float cx, float cy, Rgba c);
    // Vertical gradient over the whole canvas, top colour to bottom colour.
    void VerticalGradient(Rgba top, Rgba bottom);
    void Blend(int x, int y, Rgba c, float coverage);
    // Copies another canvas in at (x, y).
    void Paste(const Canvas& other, int x, int y);
    // Draws another canvas over this one at (x, y), blended by its alpha.
    void Over(const Canvas& other, int x, int y);
    // Any shape given by whether a point lies inside it, over the whole canvas.
    template <class Inside> void Region(Rgba c, Inside inside) {
        Shape(0, 0, float(m_width), float(m_height), c, inside);
    }

private:
    template <class Inside> void Shape(float x0, float y0, float x1, float y1, Rgba c, Inside inside) {
        // Sampled 4 x 4 per pixel.
        constexpr int kSamples = 4;
        int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
        int ix1 = std::min(m_width - 1, int(std::ceil(x1))), iy1 = std::min(m_height - 1, int(std::ceil(y1)));
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        if (inside(float(x) + (float(sx) + 0.5f) / kSamples,
                                   float(y) + (float(sy) + 0.5f) / kSamples))
                            ++hits;
                if (hits) Blend(x, y, c, float(hits) / (kSamples * kSamples));
            }
    }

    int m_width, m_height;
    std::vector<std::uint32_t> m_pixels; // 0xAARRGGBB
};

} // namespace artgen
