#pragma once
// An RGBA picture the generator draws into: anti-aliased discs, rounded rectangles, polygons and
// text, all blended with straight alpha. Shapes are sampled 4 x 4 per pixel, which is plenty for
// flat game art of this size.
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

private:
    template <class Inside>
    void Shape(float x0, float y0, float x1, float y1, Rgba c, Inside inside);

    int m_width, m_height;
    std::vector<std::uint32_t> m_pixels; // 0xAARRGGBB
};

} // namespace artgen
