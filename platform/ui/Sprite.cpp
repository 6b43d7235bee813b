/*
 * Draws an atlas picture on a widget as a plain rectangle, nine stretched pieces or a partly
 * filled shape, all submitted as triangles. The name is resolved to a frame on first need and the
 * frame to a texture on first textured draw; both are cached until the name changes, the texture
 * also until the renderer does. Geometry is worked out in local space with y upwards, and each
 * vertex goes through ToCanvas as it is built. The opacity queries read the same frame and slice
 * lines as the drawing, so a change to one has to be matched in the other.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/res/Resources.h"
#include "platform/ui/PictureKey.h"

namespace engine::ui {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Maps local points of the widget rectangle onto the picture's place in the atlas.
struct UvMap {
    Rect rect;
    float u0, v0, u1, v1; // u0/v1 at the rectangle's left/top
    // Linear on both axes and not clamped. A rectangle without width or height maps to u0 or v0
    // instead of dividing by zero.
    glm::vec2 operator()(glm::vec2 p) const {
        float tx = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
        float ty = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
        return {u0 + (u1 - u0) * tx, v0 + (v1 - v0) * ty};
    }
};

UvMap MakeUv(const Rect& r, const SpriteFrame& f, const Texture* t) {
    if (!t) return {r, 0, 0, 0, 0}; // a plain fill reads no picture
    float tw = float(t->width()), th = float(t->height());
    // Atlas rows count downwards while local y goes up, hence the swapped v: a frame at y 10, 20
    // high, in a texture 100 high gives 0.3 at the bottom and 0.1 at the top.
    return {r, float(f.x) / tw, float(f.y + f.height) / th, float(f.x + f.width) / tw, float(f.y) / th};
}

// The outline of a filled sprite has at most its two rays' ends, the centre and four corners.
constexpr std::size_t kMaxFan = 8;

// A convex outline as a fan of triangles from its first point. A rectangle's two triangles share
// its diagonal, the form the renderer copies as a rectangle.
void DrawPolygon(DrawContext& ctx, Texture* t, const UvMap& uv, const glm::vec2* fan, std::size_t n,
                 const Color& c) {
    if (n < 3 || n > kMaxFan) return;
    Vertex v[kMaxFan];
    int idx[3 * (kMaxFan - 2)];
    for (std::size_t i = 0; i < n; ++i)
        v[i] = {ctx.ToCanvas(fan[i]), c, uv(fan[i])};
    // Triangle i joins point 0 to points i and i + 1, so n points give n - 2 triangles: a quad
    // becomes 0 1 2 and 0 2 3.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        idx[3 * (i - 1)] = 0;
        idx[3 * (i - 1) + 1] = int(i);
        idx[3 * (i - 1) + 2] = int(i + 1);
    }
    ctx.renderer.DrawTriangles(t, v, n, idx, 3 * (n - 2));
}

void DrawRect(DrawContext& ctx, Texture* t, const UvMap& uv, float left, float bottom, float right, float top,
              const Color& c) {
    const glm::vec2 quad[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    DrawPolygon(ctx, t, uv, quad, 4, c);
}

// Where a ray from a point inside (or on the edge of) a rectangle leaves it.
glm::vec2 RayToRect(glm::vec2 o, float angleDeg, const Rect& r) {
    glm::vec2 d{std::cos(angleDeg * kDegToRad), std::sin(angleDeg * kDegToRad)};
    float t = std::numeric_limits<float>::max();
    // The nearest edge ahead on either axis is the exit. The threshold drops an axis the ray
    // barely moves along: the float cosine of 90 degrees is a tiny negative number, and from an
    // origin on the left edge it would give distance 0 and collapse the upward ray.
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - o.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - o.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - o.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - o.y) / d.y);
    if (t == std::numeric_limits<float>::max() || t < 0) t = 0;
    return o + d * t;
}

} // namespace

void Sprite::SetSpriteName(std::string name) {
    if (name == m_spriteName) return;
    m_spriteName = std::move(name);
    // Both caches depend on the name. Resetting m_pictureOf to 0 makes Picture fetch again even
    // under the same renderer, as long as no renderer has serial 0.
    m_frame = nullptr;
    m_looked = false;
    m_pictureOf = 0;
}

const SpriteFrame* Sprite::frame() {
    if (!m_looked) {
        // Set before the search, so a miss is remembered too and an unknown name is not searched
        // again on each draw. It stays a miss until SetSpriteName gets a different name.
        m_looked = true;
        m_frame = m_spriteName.empty() ? nullptr : Resources::Instance().FindSprite(m_spriteName);
        static std::set<std::string> reported;
        if (!m_frame && !m_spriteName.empty() && reported.insert(m_spriteName).second)
            LogWarning("# Sprite not found : " + m_spriteName);
    }
    return m_frame;
}

bool Sprite::FillsItsRect() {
    const SpriteFrame* f = frame();
    return f && f->opaque && color.a >= 1.0f && width > 0 && height > 0 &&
           (type != SpriteType::Filled || fillAmount >= 1.0f);
}

bool Sprite::ClipsExactly() {
    const SpriteFrame* f = frame();
    return f && f->solid;
}

void Sprite::AddPictureKey(PictureKey& key) const {
    Widget::AddPictureKey(key);
    key.Add(m_spriteName);
    key.Add(type);
    key.Add(fillDirection);
    key.Add(fillAmount);
    key.Add(invert);
}

void Sprite::MakePixelPerfect() {
    if (const SpriteFrame* f = frame()) SetSize(float(f->width), float(f->height));
}

Texture* Sprite::Picture(Renderer& renderer, const SpriteFrame& f) {
    // A null image is cached like a found one, so a failed lookup is not repeated for this
    // renderer until the name changes.
    if (m_pictureOf != renderer.serial()) {
        m_pictureOf = renderer.serial();
        m_picture = renderer.Image(f.image);
    }
    return m_picture;
}

void Sprite::Draw(DrawContext& ctx) {
    const SpriteFrame* f = frame();
    if (!f || width <= 0 || height <= 0) return;
    Color c = color;
    c.a *= ctx.alpha;
    // A solid white picture tinted is the tint: a plain fill, however it is sliced.
    Texture* texture = f->solid ? nullptr : Picture(ctx.renderer, *f);
    if ((!texture && !f->solid) || c.a <= 0) return;
    // A solid frame has no texture here and falls through to the plain rectangle, which looks the
    // same because its borders hold nothing to preserve.
    if (type == SpriteType::Sliced && f->HasBorder() && texture) return DrawSliced(ctx, *f, *texture, c);
    if (type == SpriteType::Filled) return DrawFilled(ctx, *f, texture, c);
    Rect r = LocalRect();
    DrawRect(ctx, texture, MakeUv(r, *f, texture), r.x, r.y, r.x + r.width, r.y + r.height, c);
}

void Sprite::SliceLines(const SpriteFrame& f, float xs[4], float ys[4]) const {
    const Rect r = LocalRect();
    float l = float(f.border[0]), b = float(f.border[1]), rt = float(f.border[2]), tp = float(f.border[3]);
    // Corners shrink together when the widget is smaller than the two borders.
    float sx = std::min(1.0f, r.width / std::max(1.0f, l + rt)),
          sy = std::min(1.0f, r.height / std::max(1.0f, b + tp));
    // With borders of 20 and 20 on a widget 30 wide, sx is 30 / 40 = 0.75: both corners become 15
    // wide and the inner lines meet at 15. At full size sx stays 1 and only the middle stretches.
    xs[0] = r.x, xs[1] = r.x + l * sx, xs[2] = r.x + r.width - rt * sx, xs[3] = r.x + r.width;
    ys[0] = r.y, ys[1] = r.y + b * sy, ys[2] = r.y + r.height - tp * sy, ys[3] = r.y + r.height;
}

std::optional<Rect> Sprite::OpaqueLocalRect() {
    const SpriteFrame* f = frame();
    if (!f || type != SpriteType::Sliced || !f->HasBorder() || !f->opaqueCentre || color.a < 1.0f ||
        width <= 0 || height <= 0)
        return std::nullopt;
    float xs[4], ys[4];
    SliceLines(*f, xs, ys);
    // Once the borders have shrunk to meet, no centre piece is left to report.
    if (xs[2] <= xs[1] || ys[2] <= ys[1]) return std::nullopt;
    return Rect{xs[1], ys[1], xs[2] - xs[1], ys[2] - ys[1]};
}

void Sprite::DrawSliced(DrawContext& ctx, const SpriteFrame& f, Texture& t, const Color& c) {
    float xs[4], ys[4];
    SliceLines(f, xs, ys);
    float tw = float(t.width()), th = float(t.height());
    float us[4] = {float(f.x) / tw, float(f.x + f.border[0]) / tw, float(f.x + f.width - f.border[2]) / tw,
                   float(f.x + f.width) / tw};
    // Listed bottom to top to pair with ys, so the bottom border is taken off the frame's largest
    // v.
    float vs[4] = {float(f.y + f.height) / th, float(f.y + f.height - f.border[1]) / th,
                   float(f.y + f.border[3]) / th, float(f.y) / th};
    Vertex v[16];
    int idx[54];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            v[j * 4 + i] = {ctx.ToCanvas({xs[i], ys[j]}), c, {us[i], vs[j]}};
    // Each of the nine pieces as two triangles sharing a diagonal.
    int* out = idx;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Vertices lie in rows of four, so a + 1 is to the right, a + 4 above and a + 5
            // diagonally across. The first piece uses 0 1 5 and 0 5 4.
            const int a = j * 4 + i;
            for (int k : {a, a + 1, a + 5, a, a + 5, a + 4})
                *out++ = k;
        }
    ctx.renderer.DrawTriangles(&t, v, 16, idx, 54);
}

void Sprite::DrawFilled(DrawContext& ctx, const SpriteFrame& f, Texture* t, const Color& c) {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    Rect r = LocalRect();
    // Mapped over the whole rectangle, not the filled part, so a partial fill crops the picture
    // instead of squeezing it. A horizontal fill of 0.25 on a width of 100 shows the picture's
    // first quarter in 0 to 25, or its last in 75 to 100 when inverted.
    UvMap uv = MakeUv(r, f, t);
    float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
    switch (fillDirection) {
    case FillDirection::Horizontal: {
        float a = invert ? right - r.width * fill : left, b = invert ? right : left + r.width * fill;
        return DrawRect(ctx, t, uv, a, bottom, b, top, c);
    }
    case FillDirection::Vertical: {
        float a = invert ? top - r.height * fill : bottom, b = invert ? top : bottom + r.height * fill;
        return DrawRect(ctx, t, uv, left, a, right, b, c);
    }
    default:
        break;
    }
    glm::vec2 origin;
    float start, sweep;
    if (fillDirection == FillDirection::Radial90) {
        origin = {left, bottom}, start = 90, sweep = 90;
    } else if (fillDirection == FillDirection::Radial180) {
        origin = {(left + right) / 2, bottom}, start = 180, sweep = 180;
    } else {
        origin = {(left + right) / 2, (bottom + top) / 2}, start = 90, sweep = 360;
    }
    float dir = invert ? 1.0f : -1.0f; // clockwise unless inverted
    float end = start + dir * sweep * fill;
    // The sector's outline: its two rays and every rectangle corner between them.
    std::vector<float> angles{start};
    const glm::vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    std::vector<float> between;
    for (glm::vec2 k : corners) {
        glm::vec2 d = k - origin;
        // The origin can itself be a corner, as for Radial90, and has no direction from itself.
        if (glm::length(d) < 1e-4f) continue;
        float a = std::atan2(d.y, d.x) / kDegToRad;
        // Bring the corner's angle into the swept range's winding.
        float rel = (a - start) * dir;
        // The first fmod can leave a negative rest, so a turn is added and taken off again. For a
        // clockwise sweep from 90, a corner at 135 gives -45 and becomes 315: nearly a full turn
        // away.
        rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
        // Corners lying on either ray are left out, since the rays' own ends already supply those
        // points.
        if (rel > 1e-3f && rel < sweep * fill - 1e-3f) between.push_back(rel);
    }
    // The corners were visited in a fixed order; the fan needs them in sweep order or its
    // triangles would overlap.
    std::sort(between.begin(), between.end());
    for (float rel : between)
        angles.push_back(start + dir * rel);
    angles.push_back(end);
    glm::vec2 fan[kMaxFan];
    std::size_t n = 0;
    // The origin has to come first: past half a turn the outline is no longer convex, but a fan
    // from the origin still covers it. A clockwise Radial360 at 0.25 on a square gives the centre,
    // top middle, top right corner and right middle, so two triangles.
    fan[n++] = origin;
    for (float a : angles)
        if (n < kMaxFan) fan[n++] = RayToRect(origin, a, r);
    DrawPolygon(ctx, t, uv, fan, n, c);
}

} // namespace engine::ui
