#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

namespace {

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h) : Texture(w, h), texture(t) {}
    ~SdlTexture() override { SDL_DestroyTexture(texture); }
    SDL_Texture* texture;
};

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->m_width = width;
    r->m_height = height;
    r->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->m_surface) r->m_renderer = SDL_CreateSoftwareRenderer(r->m_surface);
    if (!r->m_renderer) {
        LogError(std::string("### Offscreen renderer failed : ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->m_renderer, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError(std::string("### No display : ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (r->m_window) {
        r->m_renderer = SDL_CreateRenderer(r->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!r->m_renderer) r->m_renderer = SDL_CreateRenderer(r->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->m_renderer) {
        LogError(std::string("### Window renderer failed : ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    r->ResizeTarget();
    return r;
}

SdlRenderer::~SdlRenderer() {
    if (m_target) SDL_DestroyTexture(m_target);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
    if (m_window) {
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlRenderer::ResizeTarget() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (m_target && w == m_width && h == m_height) return;
    if (m_target) SDL_DestroyTexture(m_target);
    m_width = std::max(1, w);
    m_height = std::max(1, h);
    m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
}

void SdlRenderer::BeginFrame(Color clear) {
    if (m_window) {
        ResizeTarget();
        SDL_SetRenderTarget(m_renderer, m_target);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(m_renderer);
    // Bars outside the 9:16 canvas stay black.
    ++m_stats.frames;
}

void SdlRenderer::EndFrame() {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (m_window) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
    }
    SDL_RenderPresent(m_renderer);
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(t, surface->w, surface->h);
}

std::shared_ptr<Texture> SdlRenderer::LoadImageFile(const std::string& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) return nullptr;
    auto texture = CreateTexture(surface);
    SDL_FreeSurface(surface);
    return texture;
}

namespace {

// SDL's software renderer crashes on textured triangles that span a large part of the output
// (seen with SDL 2.26 on full-screen quads), so big triangles are cut into four at their edge
// midpoints until each fits. Colour and texture coordinates are affine per triangle, so the
// pieces draw exactly what the whole would.
constexpr float kMaxTriangleSpan = 192.0f;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((int(x) + int(y) + 1) / 2); };
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
               mix(a.color.a, b.color.a)};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    return m;
}

void Subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out,
               int depth = 0) {
    float minX = std::min({a.position.x, b.position.x, c.position.x});
    float maxX = std::max({a.position.x, b.position.x, c.position.x});
    float minY = std::min({a.position.y, b.position.y, c.position.y});
    float maxY = std::max({a.position.y, b.position.y, c.position.y});
    if (depth >= 8 || (maxX - minX <= kMaxTriangleSpan && maxY - minY <= kMaxTriangleSpan)) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    Subdivide(a, ab, ca, out, depth + 1);
    Subdivide(ab, b, bc, out, depth + 1);
    Subdivide(ca, bc, c, out, depth + 1);
    Subdivide(ab, bc, ca, out, depth + 1);
}

} // namespace

void SdlRenderer::DrawTriangles(Texture* texture, const Vertex* vertices, std::size_t vertexCount, const int* indices,
                                std::size_t indexCount) {
    std::vector<SDL_Vertex> converted(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        glm::vec2 p = CanvasToPixel(vertices[i].position);
        const Color& c = vertices[i].color;
        converted[i].position = {p.x, p.y};
        converted[i].color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        converted[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    std::vector<SDL_Vertex> out;
    out.reserve(indexCount);
    for (std::size_t i = 0; i + 2 < indexCount; i += 3) {
        const int i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
        const int n = static_cast<int>(vertexCount);
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
        Subdivide(converted[static_cast<std::size_t>(i0)], converted[static_cast<std::size_t>(i1)],
                  converted[static_cast<std::size_t>(i2)], out);
    }
    SDL_Texture* t = texture ? static_cast<SdlTexture*>(texture)->texture : nullptr;
    if (!out.empty()) SDL_RenderGeometry(m_renderer, t, out.data(), static_cast<int>(out.size()), nullptr, 0);
    ++m_stats.drawCalls;
    m_stats.triangles += indexCount / 3;
}

void SdlRenderer::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    glm::vec2 a = CanvasToPixel({clip->x, clip->y + clip->height});
    glm::vec2 b = CanvasToPixel({clip->x + clip->width, clip->y});
    SDL_Rect r{int(std::floor(a.x)), int(std::floor(a.y)), int(std::ceil(b.x - a.x)), int(std::ceil(b.y - a.y))};
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(m_renderer, &r);
}

SDL_Surface* SdlRenderer::ReadFrame() {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (m_surface) {
        SDL_BlitSurface(m_surface, nullptr, out, nullptr);
        return out;
    }
    SDL_SetRenderTarget(m_renderer, m_target);
    int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
    SDL_SetRenderTarget(m_renderer, nullptr);
    if (rc != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool SdlRenderer::SaveScreenshot(const std::string& pngFile) {
    SDL_Surface* frame = ReadFrame();
    bool ok = frame && IMG_SavePNG(frame, pngFile.c_str()) == 0;
    if (!ok) LogError("### Screenshot failed : " + pngFile + " : " + SDL_GetError());
    if (frame) SDL_FreeSurface(frame);
    return ok;
}

std::vector<std::uint32_t> SdlRenderer::ReadPixels() {
    std::vector<std::uint32_t> out;
    SDL_Surface* frame = ReadFrame();
    if (!frame) return out;
    out.resize(static_cast<size_t>(m_width * m_height));
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
        std::copy(row, row + m_width, out.begin() + static_cast<std::ptrdiff_t>(y * m_width));
    }
    SDL_FreeSurface(frame);
    return out;
}

std::optional<Color> SdlRenderer::ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return std::nullopt;
    auto pixels = ReadPixels();
    if (pixels.empty()) return std::nullopt;
    Uint32 p = pixels[static_cast<size_t>(y * m_width + x)];
    return Color::Bytes(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), int(p >> 24));
}

} // namespace engine
