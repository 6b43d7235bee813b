/*
 * Turns draws in canvas coordinates into backend calls, putting off the clear and dropping what
 * cannot be seen. BeginFrame and BeginArea only note a clear in m_pendingClear; the next visible
 * draw, ClearOnly, CopyLayer or the end of the area, layer or frame settles it. DrawQuad and
 * FillRect end in DrawTriangles, which checks, culls and counts before it hands the mesh to
 * Submit. The canvas and pixel conversions rest on Scale and Offset, so they follow the output's
 * current size. The null renderer supplies textures that carry a size alone.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <utility>

#include <glm/common.hpp>

#include "platform/core/Log.h"

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that miss each other give a zero size, not a negative one: 0..10 and 20..30 give
    // x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::uint64_t Renderer::NextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

Texture* Renderer::Image(const std::string& file) {
    if (auto it = m_images.find(file); it != m_images.end()) return it->second.get();
    return LoadImage(file).get();
}

std::shared_ptr<Texture> Renderer::LoadImage(const std::string& file) {
    if (auto it = m_images.find(file); it != m_images.end()) return it->second;
    auto texture = LoadImageFile(file);
    if (!texture) LogError("### Image unreadable : " + file);
    // A failed load is kept as null too, so an unreadable file is tried and logged once, not at
    // each request.
    m_images.emplace(file, texture);
    return texture;
}

void Renderer::BeginFrame(Color clear) {
    ++m_stats.frames;
    m_stats.framePixels = 0;
    m_clip.reset();
    m_applied.reset();
    m_area.reset();
    m_areas.clear();
    // Kept apart from the pending clear, because BeginArea arms the clear again with this colour
    // for each area.
    m_clearColor = clear;
    StartFrame();
    m_pendingClear = clear;
}

void Renderer::EndFrame() {
    // A frame in which nothing visible was drawn still owes its clear.
    if (m_pendingClear) ClearNow();
    m_clip.reset();
    m_applied.reset();
    m_area.reset();
    FinishFrame(m_areas);
}

void Renderer::BeginArea(const Rect& area) {
    // An area left without a draw is cleared before m_area moves on. A pending clear of the whole
    // frame is replaced instead, since it would wipe the pixels outside the areas.
    if (m_pendingClear && m_area) ClearNow();
    m_area = area;
    if (!m_inLayer) m_areas.push_back(area);
    m_pendingClear = m_clearColor;
    // With no clip asked for, this applies the new area itself as the clip, so m_area must be set
    // before it.
    SetClip(std::nullopt);
}

void Renderer::BeginLayer() {
    if (m_inLayer || !offersLayer()) return;
    // Must run before TargetLayer, while the output is still the target, or the clear would land
    // in the layer.
    if (m_pendingClear && m_area) ClearNow();
    m_area.reset();
    m_inLayer = true;
    TargetLayer(true);
    // The output's clear is set aside until EndLayer. The layer starts with none and so keeps its
    // earlier picture wherever no area is begun.
    m_outputClear = m_pendingClear;
    m_pendingClear.reset();
    SetClip(std::nullopt);
}

void Renderer::EndLayer() {
    if (!m_inLayer) return;
    if (m_pendingClear && m_area) ClearNow();
    // The area that was current before BeginLayer is not brought back; later draws reach the whole
    // output until BeginArea is called again.
    m_area.reset();
    m_inLayer = false;
    TargetLayer(false);
    m_pendingClear = m_outputClear;
    SetClip(std::nullopt);
}

void Renderer::CopyLayer(const std::vector<Rect>& rects) {
    // The clear is dropped even if the rectangles leave gaps, so pixels they miss keep what they
    // held.
    m_pendingClear.reset();
    FillParts(rects, [&](const Rect& part) { CopyLayerRect(part); });
}

void Renderer::FillParts(const std::vector<Rect>& rects, const std::function<void(const Rect&)>& fill) {
    const Rect target = Target();
    for (const Rect& r : rects) {
        const Rect part = r.Intersect(target);
        if (part.width <= 0 || part.height <= 0) continue;
        CountPixels(OutputPixels(part.Area()));
        fill(part);
    }
}

Rect Renderer::Target() const {
    const Rect out = OutputCanvasRect();
    return m_area ? out.Intersect(*m_area) : out;
}

void Renderer::CountPixels(double pixels) {
    m_stats.pixels += pixels;
    m_stats.framePixels += pixels;
}

double Renderer::OutputPixels(double canvasArea) const {
    const double s = Scale();
    // The scale counts once for each axis: at 0.5, a 100 x 100 canvas area is 2500 pixels.
    return canvasArea * s * s;
}

void Renderer::ClearNow() {
    // Needs a pending clear; each caller tests for one first.
    const Color color = *m_pendingClear;
    m_pendingClear.reset();
    const Rect target = Target();
    CountPixels(OutputPixels(target.Area()));
    // Inside an area only its rectangle may be cleared, since the backend's Clear takes no bounds.
    if (m_area)
        ClearRect(target, color);
    else
        Clear(color);
}

void Renderer::ClearOnly(const std::vector<Rect>& rects) {
    // Once a draw has settled the clear this does nothing, so it has to come before the first
    // visible draw.
    if (!m_pendingClear) return;
    const Color color = *m_pendingClear;
    m_pendingClear.reset();
    FillParts(rects, [&](const Rect& part) { ClearRect(part, color); });
}

void Renderer::SetClip(const std::optional<Rect>& clip) {
    m_clip = clip;
    // m_clip keeps the clip as asked for, for clip() to return. A clip that misses the area
    // becomes an empty rectangle here, not an absent one, which would lift the limit.
    m_applied = m_area ? (clip ? clip->Intersect(*m_area) : *m_area) : clip;
    ApplyClip(m_applied);
}

namespace {
// A canvas edge on a pixel boundary may come back from the conversions a rounding error off it;
// it still counts as on it, so that rectangles snapped to whole pixels meet without overlapping.
constexpr float kOnEdge = 1e-3f;
} // namespace

Renderer::PixelBox Renderer::PixelsOf(const Rect& canvas) const {
    const glm::vec2 a = CanvasToPixel({canvas.x, canvas.y + canvas.height});
    const glm::vec2 b = CanvasToPixel({canvas.x + canvas.width, canvas.y});
    // An edge that comes back as 10.0004 is lowered to 9.9994 and rounds up to 10; without kOnEdge
    // it would take in pixel 11's column edge.
    return {int(std::floor(a.x + kOnEdge)), int(std::floor(a.y + kOnEdge)), int(std::ceil(b.x - kOnEdge)),
            int(std::ceil(b.y - kOnEdge))};
}

Rect Renderer::SnapIn(const Rect& canvas) const {
    const glm::vec2 a = CanvasToPixel({canvas.x, canvas.y + canvas.height});
    const glm::vec2 b = CanvasToPixel({canvas.x + canvas.width, canvas.y});
    // Rounds inward, the reverse of PixelsOf: 2.3 to 7.8 becomes 3 to 7, while 2.3 to 2.8 becomes
    // 3 to 2, which holds no whole pixel and returns empty.
    const float x0 = std::ceil(a.x - kOnEdge), y0 = std::ceil(a.y - kOnEdge);
    const float x1 = std::floor(b.x + kOnEdge), y1 = std::floor(b.y + kOnEdge);
    if (x1 <= x0 || y1 <= y0) return {};
    const glm::vec2 lo = PixelToCanvas({x0, y1});
    const glm::vec2 hi = PixelToCanvas({x1, y0});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Renderer::SnapOut(const Rect& canvas, int marginPixels) const {
    const PixelBox p = PixelsOf(canvas);
    // The margin is added in pixels before converting back, so the edges stay on pixel boundaries.
    // Pixel y grows downward, so the canvas bottom comes from y1.
    const glm::vec2 lo = PixelToCanvas({float(p.x0 - marginPixels), float(p.y1 + marginPixels)});
    const glm::vec2 hi = PixelToCanvas({float(p.x1 + marginPixels), float(p.y0 - marginPixels)});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Renderer::OutputCanvasRect() const {
    const glm::vec2 lo = PixelToCanvas({0.0f, float(outputHeight())});
    const glm::vec2 hi = PixelToCanvas({float(outputWidth()), 0.0f});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace {

float TwiceArea(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // The absolute value makes the result independent of the corners' winding.
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

} // namespace

bool Renderer::CoversClear(const Texture* texture, const Vertex* v, std::size_t vertexCount,
                           std::size_t indexCount) const {
    // A texture tells only its size, not whether it is opaque, so a textured draw does not replace
    // the clear.
    if (texture || vertexCount != 4 || indexCount != 6) return false;
    const Rect target = Target();
    // A clip narrower than what is cleared leaves the rest to the clear.
    if (m_applied && m_applied->Intersect(target) != target) return false;
    glm::vec2 lo = v[0].position, hi = v[0].position;
    for (std::size_t i = 0; i < 4; ++i) {
        if (v[i].color.a < 1.0f) return false;
        lo = glm::min(lo, v[i].position);
        hi = glm::max(hi, v[i].position);
    }
    // Upright: four corners of one box, each at a different corner.
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 p = v[i].position;
        if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (v[j].position == p) return false;
    }
    return lo.x <= target.x && lo.y <= target.y && hi.x >= target.x + target.width &&
           hi.y >= target.y + target.height;
}

void Renderer::DrawTriangles(Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                             const int* indices, std::size_t indexCount) {
    if (vertexCount == 0 || indexCount < 3) return;
    const int n = static_cast<int>(vertexCount);
    // Checked before anything is read through the indices, both below and in the backend.
    for (std::size_t i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= n) return; // a broken mesh draws nothing
    glm::vec2 lo = vertices[0].position, hi = vertices[0].position;
    for (std::size_t i = 1; i < vertexCount; ++i) {
        lo = glm::min(lo, vertices[i].position);
        hi = glm::max(hi, vertices[i].position);
    }
    Rect visible = OutputCanvasRect();
    if (m_applied) visible = visible.Intersect(*m_applied);
    if (hi.x <= visible.x || hi.y <= visible.y || lo.x >= visible.x + visible.width ||
        lo.y >= visible.y + visible.height) {
        ++m_stats.culled;
        return;
    }
    // Settled only after culling, so an unseen draw does not use up the clear, and before Submit,
    // so the clear cannot wipe the draw.
    if (m_pendingClear) {
        if (CoversClear(texture, vertices, vertexCount, indexCount))
            m_pendingClear.reset();
        else
            ClearNow();
    }
    float twice = 0;
    for (std::size_t i = 0; i + 2 < indexCount; i += 3)
        twice += TwiceArea(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                           vertices[indices[i + 2]].position);
    // The backend fills only what the output and the clip let through: the share of the mesh's
    // box inside them, of the mesh's own area.
    const Rect box{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    const Rect inside = box.Intersect(visible);
    // A 200 x 100 quad half outside has share 0.5, so 10000 of its 20000 canvas units count. This
    // is exact for upright rectangles and an estimate for other shapes. A box without area takes
    // 1.0 to avoid dividing by zero.
    const double share = box.Area() > 0 ? inside.Area() / box.Area() : 1.0;
    CountPixels(OutputPixels(double(twice) * 0.5) * share);
    ++m_stats.drawCalls;
    m_stats.triangles += indexCount / 3;
    Submit(texture, vertices, vertexCount, indices, indexCount);
}

void Renderer::DrawQuad(Texture* texture, const glm::vec2 corners[4], Color color) {
    // Texture v runs downward while the corners start at the bottom, so the bottom-left corner
    // takes v = 1 to keep the picture upright.
    DrawQuad(texture, corners, color, {0, 1}, {1, 0});
}

void Renderer::DrawQuad(Texture* texture, const glm::vec2 corners[4], Color color, glm::vec2 uvMin,
                        glm::vec2 uvMax) {
    // uvMin is the bottom-left corner's uv, uvMax the top-right's.
    Vertex v[4] = {{corners[0], color, {uvMin.x, uvMin.y}},
                   {corners[1], color, {uvMax.x, uvMin.y}},
                   {corners[2], color, {uvMax.x, uvMax.y}},
                   {corners[3], color, {uvMin.x, uvMax.y}}};
    // Both triangles share the diagonal from corner 0 to 2. Four vertices and six indices are also
    // what CoversClear requires, which lets an opaque FillRect stand in for the clear.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, 4, idx, 6);
}

void Renderer::FillRect(const Rect& r, Color color) {
    const glm::vec2 c[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    DrawQuad(nullptr, c, color);
}

float Renderer::Scale() const {
    // The smaller ratio fits the whole canvas: a 1080 x 1080 output gives 0.5625, and Offset then
    // leaves bars of 236.25 pixels at the left and right.
    return std::min(float(outputWidth()) / kCanvasWidth, float(outputHeight()) / kCanvasHeight);
}

glm::vec2 Renderer::Offset() const {
    float s = Scale();
    return {(float(outputWidth()) - kCanvasWidth * s) / 2, (float(outputHeight()) - kCanvasHeight * s) / 2};
}

glm::vec2 Renderer::CanvasToPixel(glm::vec2 c) const {
    float s = Scale();
    glm::vec2 o = Offset();
    // Moves the origin from the centre to the top left and flips y. PixelToCanvas is the inverse,
    // so the two must change together.
    return {o.x + (c.x + kCanvasWidth / 2) * s, o.y + (kCanvasHeight / 2 - c.y) * s};
}

glm::vec2 Renderer::PixelToCanvas(glm::vec2 p) const {
    float s = Scale();
    glm::vec2 o = Offset();
    return {(p.x - o.x) / s - kCanvasWidth / 2, kCanvasHeight / 2 - (p.y - o.y) / s};
}

namespace {

class SizeOnlyTexture : public Texture {
public:
    // Texture's constructor is protected; this public one lets make_shared build the object.
    SizeOnlyTexture(int w, int h) : Texture(w, h) {}
};

} // namespace

std::shared_ptr<Texture> NullRenderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    return std::make_shared<SizeOnlyTexture>(surface->w, surface->h);
}

namespace {

// The size a PNG file states in its header (the signature, then the IHDR chunk), without
// decoding the picture.
std::optional<std::pair<int, int>> PngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    // The 24 bytes reach just past the width and height in IHDR; a shorter file gives no size.
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, h) || !std::equal(h + 12, h + 16, "IHDR"))
        return std::nullopt;
    auto word = [&](int at) {
        // PNG numbers have their highest byte first: 0, 0, 2, 128 is 640. Widening before the
        // shift keeps the top byte out of a sign bit.
        return (std::uint32_t(h[at]) << 24) | (std::uint32_t(h[at + 1]) << 16) |
               (std::uint32_t(h[at + 2]) << 8) | std::uint32_t(h[at + 3]);
    };
    const std::uint32_t w = word(16), ht = word(20);
    if (w == 0 || ht == 0 || w > 0x7fffffff || ht > 0x7fffffff) return std::nullopt;
    return std::pair<int, int>(int(w), int(ht));
}

} // namespace

std::shared_ptr<Texture> NullRenderer::LoadImageFile(const std::string& file) {
    // Only the size is kept, so a PNG is not decoded; other kinds of picture are.
    if (auto size = PngSize(file)) return std::make_shared<SizeOnlyTexture>(size->first, size->second);
    // Also reached by a PNG whose header was refused above; if this fails too, LoadImage logs the
    // null.
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) return nullptr;
    auto texture = std::make_shared<SizeOnlyTexture>(surface->w, surface->h);
    SDL_FreeSurface(surface);
    return texture;
}

bool NullRenderer::SaveScreenshot(const std::string& pngFile) {
    LogWarning("# Screenshot not possible without a drawing backend : " + pngFile);
    return false;
}

} // namespace engine
