/*
 * Rasterises shapes, text and other canvases into a row-major array of packed pixels, with y
 * growing downwards. The shape methods hand a bounding box and a point-inside test to the Shape
 * template, which turns the share of samples hit into a coverage for Blend. Blend is where colours
 * are mixed and where writes off the canvas are dropped, so shapes may hang over the edges. Fill,
 * VerticalGradient and Paste bypass it and overwrite pixels, alpha included. Drawing order
 * therefore decides what ends up on top.
 */
#include "tools/artgen/Canvas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// The channels are widened before shifting because a byte would promote to a signed int, which an
// alpha of 128 or more would overflow at 24 bits. Half-transparent red {255, 0, 0, 128} packs to
// 0x80FF0000.
std::uint32_t Pack(Rgba c) {
    return (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

Rgba Unpack(std::uint32_t p) {
    return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24)};
}

} // namespace

// Moves all four channels, alpha too, from a at t = 0 to b at t = 1; 0 and 255 at 0.5 give 128.
// Keep t within 0..1, as the result is not clamped before it is cut to a byte.
Rgba Mix(Rgba a, Rgba b, float t) {
    auto lerp = [t](std::uint8_t x, std::uint8_t y) {
        return std::uint8_t(std::lround(float(x) + (float(y) - float(x)) * t));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

Rgba WithAlpha(Rgba c, std::uint8_t a) {
    c.a = a;
    return c;
}

// Pixels start as zero, which is fully transparent, so areas nobody paints stay see-through in the
// finished picture.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width * height), 0u) {}

void Canvas::Fill(Rgba c) {
    std::fill(m_pixels.begin(), m_pixels.end(), Pack(c));
}

void Canvas::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0) return;
    Rgba dst = Unpack(m_pixels[static_cast<size_t>(y * m_width + x)]);
    float sa = float(c.a) / 255.f * std::min(coverage, 1.f);
    float da = float(dst.a) / 255.f;
    float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    // Dividing by the resulting alpha keeps the stored colour straight: over an empty pixel the
    // result is exactly c's colour, with no dark fringe at soft edges.
    auto channel = [&](std::uint8_t s, std::uint8_t d) {
        return std::uint8_t(std::lround((float(s) * sa + float(d) * da * (1 - sa)) / oa));
    };
    Rgba out{channel(c.r, dst.r), channel(c.g, dst.g), channel(c.b, dst.b),
             std::uint8_t(std::lround(oa * 255))};
    m_pixels[static_cast<size_t>(y * m_width + x)] = Pack(out);
}

void Canvas::Disc(float cx, float cy, float radius, Rgba c) {
    Shape(cx - radius, cy - radius, cx + radius, cy + radius, c,
          [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; });
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    Shape(cx - rx, cy - ry, cx + rx, cy + ry, c, [=](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1;
    });
}

void Canvas::Glow(float cx, float cy, float radius, Rgba c) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            // Measured from the pixel's centre, once per pixel, since the falloff is smooth
            // already. Halfway out, the strength is 0.5 to the power 1.5, about 0.35.
            float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / radius;
            if (d < 1) Blend(x, y, c, std::pow(1 - d, 1.5f));
        }
}

void Canvas::Ring(float cx, float cy, float outer, float inner, Rgba c) {
    Shape(cx - outer, cy - outer, cx + outer, cy + outer, c, [=](float x, float y) {
        float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    });
}

void Canvas::RoundRect(float x, float y, float w, float h, float radius, Rgba c) {
    // A radius of 8 on a bar 4 wide becomes 2. Without this limit the clamps below would get a
    // lower bound above their upper one.
    radius = std::min({radius, w / 2, h / 2});
    Shape(x, y, x + w, y + h, c, [=](float px, float py) {
        if (px < x || py < y || px > x + w || py > y + h) return false;
        // (qx, qy) is the nearest point of the rectangle shrunk by the radius, so the distance
        // test rounds the corners and leaves straight sides alone.
        float qx = std::clamp(px, x + radius, x + w - radius);
        float qy = std::clamp(py, y + radius, y + h - radius);
        return (px - qx) * (px - qx) + (py - qy) * (py - qy) <= radius * radius;
    });
}

void Canvas::Polygon(const std::vector<float>& xy, Rgba c) {
    if (xy.size() < 6) return;
    float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        x0 = std::min(x0, xy[i]);
        x1 = std::max(x1, xy[i]);
        y0 = std::min(y0, xy[i + 1]);
        y1 = std::max(y1, xy[i + 1]);
    }
    size_t n = xy.size() / 2;
    Shape(x0, y0, x1, y1, c, [&](float px, float py) {
        bool in = false;
        // j trails i and starts at the last point, which closes the outline without repeating the
        // first point.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            // Counts the edges crossed to the right of the point. The first half also rules out
            // horizontal edges, so yj - yi is never zero in the division.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    });
}

void Canvas::Text(TTF_Font* font, const std::string& text, float cx, float cy, Rgba c) {
    if (!font || text.empty()) return;
    // Rendered in white because just the glyph's alpha is used afterwards; the wanted colour comes
    // in through Blend.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return;
    int ox = int(std::lround(cx - float(surface->w) / 2));
    int oy = int(std::lround(cy - float(surface->h) / 2));
    // Rows are found through the pitch, in bytes, because a surface's rows may be padded beyond
    // their width.
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            float coverage = float(row[x] >> 24) / 255.f;
            Blend(ox + x, oy + y, c, coverage);
        }
    }
    SDL_FreeSurface(surface);
}

void Canvas::VerticalGradient(Rgba top, Rgba bottom) {
    for (int y = 0; y < m_height; ++y) {
        // Dividing by the height less one makes the last row exactly the bottom colour; a canvas
        // one row high would divide by zero and takes the top colour.
        Rgba c = Mix(top, bottom, m_height > 1 ? float(y) / float(m_height - 1) : 0.f);
        for (int x = 0; x < m_width; ++x)
            m_pixels[static_cast<size_t>(y * m_width + x)] = Pack(c);
    }
}

// Replaces pixels outright, so transparent parts of the other canvas erase what was here. It clips
// for itself because it writes without Blend.
void Canvas::Paste(const Canvas& other, int x, int y) {
    for (int sy = 0; sy < other.m_height; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= m_height) continue;
        for (int sx = 0; sx < other.m_width; ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= m_width) continue;
            m_pixels[static_cast<size_t>(ty * m_width + tx)] =
                other.m_pixels[static_cast<size_t>(sy * other.m_width + sx)];
        }
    }
}

void Canvas::Over(const Canvas& other, int x, int y) {
    for (int sy = 0; sy < other.m_height; ++sy)
        for (int sx = 0; sx < other.m_width; ++sx) {
            Rgba p = Unpack(other.m_pixels[static_cast<size_t>(sy * other.m_width + sx)]);
            // The pixel's alpha is passed as coverage and the colour made opaque, so the alpha
            // counts once. Leaving both in would turn 128 into about a quarter.
            Blend(x + sx, y + sy, WithAlpha(p, 255), float(p.a) / 255.f);
        }
}

} // namespace artgen
