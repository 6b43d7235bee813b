/*
 * Holds the parts of drawing that need no backend: rectangle intersection, the image cache, quads
 * built from triangles and the mapping between canvas and pixels. The DrawQuad overloads and
 * FillRect all end in the backend's DrawTriangles. NullRenderer completes the interface without
 * output: its textures have only a size, and it counts the draw calls and triangles it is handed.
 */
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that do not overlap give a width or height of zero, not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::shared_ptr<Texture> Renderer::LoadImage(const std::string& file) {
    if (auto it = m_images.find(file); it != m_images.end()) return it->second;
    auto texture = LoadImageFile(file);
    if (!texture) LogError("### Image unreadable : " + file);
    // A failed load is kept as null, so the file is neither read nor logged again.
    m_images.emplace(file, texture);
    return texture;
}

void Renderer::DrawQuad(Texture* texture, const glm::vec2 corners[4], Color color) {
    // The bottom corners get v = 1 and the top ones v = 0, because texture rows count downwards.
    DrawQuad(texture, corners, color, {0, 1}, {1, 0});
}

void Renderer::DrawQuad(Texture* texture, const glm::vec2 corners[4], Color color, glm::vec2 uvMin,
                        glm::vec2 uvMax) {
    // uvMin is the bottom-left corner's uv, uvMax the top-right's.
    Vertex v[4] = {{corners[0], color, {uvMin.x, uvMin.y}},
                   {corners[1], color, {uvMax.x, uvMin.y}},
                   {corners[2], color, {uvMax.x, uvMax.y}},
                   {corners[3], color, {uvMin.x, uvMax.y}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, 4, idx, 6);
}

void Renderer::FillRect(const Rect& r, Color color) {
    const glm::vec2 c[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    DrawQuad(nullptr, c, color);
}

float Renderer::Scale() const {
    // The smaller ratio lets the whole canvas fit: an output of 1080 x 1080 gives min(1, 0.5625) =
    // 0.5625.
    return std::min(float(outputWidth()) / kCanvasWidth, float(outputHeight()) / kCanvasHeight);
}

glm::vec2 Renderer::Offset() const {
    float s = Scale();
    // Splits the space left over into two equal bars. At 1080 x 1080 the canvas is 607.5 wide, so
    // x is 236.25 and y is 0.
    return {(float(outputWidth()) - kCanvasWidth * s) / 2, (float(outputHeight()) - kCanvasHeight * s) / 2};
}

glm::vec2 Renderer::CanvasToPixel(glm::vec2 c) const {
    float s = Scale();
    glm::vec2 o = Offset();
    // Pixel rows count downwards, so the canvas y is subtracted: at 540 x 960, the point (0, 100)
    // lands on (270, 430).
    return {o.x + (c.x + kCanvasWidth / 2) * s, o.y + (kCanvasHeight / 2 - c.y) * s};
}

glm::vec2 Renderer::PixelToCanvas(glm::vec2 p) const {
    float s = Scale();
    glm::vec2 o = Offset();
    // Undoes CanvasToPixel; the output must have a size above zero, since the scale is a divisor.
    return {(p.x - o.x) / s - kCanvasWidth / 2, kCanvasHeight / 2 - (p.y - o.y) / s};
}

namespace {

class SizeOnlyTexture : public Texture {
public:
    // Texture's constructor is protected, so it takes a derived class to make one.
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
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, h) || !std::equal(h + 12, h + 16, "IHDR"))
        return std::nullopt;
    // PNG numbers are big-endian; width and height follow the 8-byte signature and the chunk's
    // 4-byte length and 4-byte type, at 16 and 20.
    auto word = [&](int at) {
        return (std::uint32_t(h[at]) << 24) | (std::uint32_t(h[at + 1]) << 16) |
               (std::uint32_t(h[at + 2]) << 8) | std::uint32_t(h[at + 3]);
    };
    const std::uint32_t w = word(16), ht = word(20);
    // Sizes beyond the int range would not survive the conversion below.
    if (w == 0 || ht == 0 || w > 0x7fffffff || ht > 0x7fffffff) return std::nullopt;
    return std::pair<int, int>(int(w), int(ht));
}

} // namespace

std::shared_ptr<Texture> NullRenderer::LoadImageFile(const std::string& file) {
    // Only the size is kept, so a PNG is not decoded; other kinds of picture are.
    if (auto size = PngSize(file)) return std::make_shared<SizeOnlyTexture>(size->first, size->second);
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) return nullptr;
    auto texture = std::make_shared<SizeOnlyTexture>(surface->w, surface->h);
    SDL_FreeSurface(surface);
    return texture;
}

void NullRenderer::DrawTriangles(Texture*, const Vertex*, std::size_t, const int*, std::size_t indexCount) {
    ++m_stats.drawCalls;
    m_stats.triangles += indexCount / 3;
}

bool NullRenderer::SaveScreenshot(const std::string& pngFile) {
    LogWarning("# Screenshot not possible without a drawing backend : " + pngFile);
    return false;
}

} // namespace engine
