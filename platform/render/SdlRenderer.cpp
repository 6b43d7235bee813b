#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h) : Texture(w, h), texture(t), serial(++s_serials) {}
    ~SdlTexture() override { SDL_DestroyTexture(texture); }
    SDL_Texture* texture;
    // Names the picture in the scaled copies kept, where an address may be reused.
    const std::uint64_t serial;

private:
    static inline std::uint64_t s_serials = 0;
};

namespace {

Uint8 Byte(float v) {
    // Clamps first, since 1.2 would become 306 and not fit a byte; 0.5 gives 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->m_width = width;
    r->m_height = height;
    r->m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->m_surface) r->m_renderer = SDL_CreateSoftwareRenderer(r->m_surface);
    // One test covers both steps, since no renderer is made without a surface. The destructor
    // frees whatever was made.
    if (!r->m_renderer) {
        LogError(std::string("### Offscreen renderer failed : ") + SDL_GetError());
        return nullptr;
    }
    // SDL starts a renderer with blending off, and untextured fills use the renderer's mode, not a
    // texture's.
    SDL_SetRenderDrawBlendMode(r->m_renderer, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError(std::string("### No display : ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (r->m_window) {
        // Drawn in software, the window's picture goes to the display through the window
        // system's own framebuffer, where only the changed parts are sent; SDL would otherwise
        // show it through a GPU texture, which without a GPU is one more software pass over the
        // whole window each frame. (The variable SDL_FRAMEBUFFER_ACCELERATION still decides.)
        const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (driver && std::string(driver) == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Presenting waits for the display where the renderer can; the run loop's sleep paces
        // the frames where it cannot, and the frames that are not drawn.
        r->m_renderer = SDL_CreateRenderer(r->m_window, -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                               SDL_RENDERER_PRESENTVSYNC);
        if (!r->m_renderer) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            r->m_renderer =
                SDL_CreateRenderer(r->m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
        }
    }
    if (!r->m_renderer) {
        LogError(std::string("### Window renderer failed : ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r->m_renderer, &info) == 0) {
        r->m_software = info.name && std::string(info.name) == "software";
        Log(std::string("> Renderer ") + (info.name ? info.name : "?") +
            ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", presents in step with the display"
                                                      : ", no vsync"));
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Flat colour blends as the offscreen picture does (a fade's see-through black).
    SDL_SetRenderDrawBlendMode(r->m_renderer, SDL_BLENDMODE_BLEND);
    r->ResizeTarget();
    return r;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, copy] : m_scaled)
        SDL_DestroyTexture(copy.texture);
    if (m_target) SDL_DestroyTexture(m_target);
    if (m_layer) SDL_DestroyTexture(m_layer);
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
    m_target =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
}

void SdlRenderer::StartFrame() {
    if (m_window) {
        ResizeTarget();
        SDL_SetRenderTarget(m_renderer, m_target);
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void SdlRenderer::Clear(Color clear) {
    // The clear ignores the clip rectangle.
    SDL_SetRenderDrawColor(m_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::ClearRect(const Rect& rect, Color clear) {
    const SDL_Rect r = PixelRect(rect);
    if (r.w <= 0 || r.h <= 0) return;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderFillRect(m_renderer, &r);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::keepsFrame() const {
    if (m_surface) return true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return m_target && w == m_width && h == m_height;
}

void SdlRenderer::FinishFrame(const std::vector<Rect>& areas) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipOn = false;
    ForgetUnusedScaled();
    if (!m_window) return SDL_RenderPresent(m_renderer);
    SDL_SetRenderTarget(m_renderer, nullptr);
    if (areas.empty() || !m_software) {
        // Other renderers leave the window's picture undefined once shown: it is copied whole.
        SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
        return;
    }
    m_shown.clear();
    for (const Rect& area : areas) {
        const SDL_Rect r = PixelRect(area);
        if (r.w <= 0 || r.h <= 0) continue;
        SDL_RenderCopy(m_renderer, m_target, &r, &r);
        m_shown.push_back(r);
    }
    // Only the changed parts go to the display; the rest of the window's picture is as shown.
    SDL_RenderFlush(m_renderer);
    if (!m_shown.empty()) SDL_UpdateWindowSurfaceRects(m_window, m_shown.data(), int(m_shown.size()));
}

void SdlRenderer::TargetLayer(bool layer) {
    if (layer && (!m_layer || m_layerWidth != m_width || m_layerHeight != m_height)) {
        if (m_layer) SDL_DestroyTexture(m_layer);
        m_layer = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width,
                                    m_height);
        m_layerWidth = m_width;
        m_layerHeight = m_height;
        ++m_layerSerial;
        if (m_layer) {
            SDL_SetTextureBlendMode(m_layer, SDL_BLENDMODE_NONE);
        } else {
            // Offered no more; the frame under way goes to the output and the next is drawn whole.
            LogError(std::string("### Layer picture failed : ") + SDL_GetError());
            m_layerFailed = true;
        }
    }
    SDL_SetRenderTarget(m_renderer, layer && m_layer ? m_layer : (m_window ? m_target : nullptr));
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clipOn = false;
}

void SdlRenderer::CopyLayerRect(const Rect& rect) {
    const SDL_Rect r = PixelRect(rect);
    if (!m_layer || r.w <= 0 || r.h <= 0) return;
    SDL_RenderCopy(m_renderer, m_layer, &r, &r);
}

SDL_Rect SdlRenderer::PixelRect(const Rect& canvas) const {
    const PixelBox p = PixelsOf(canvas);
    const int x0 = std::max(0, p.x0), y0 = std::max(0, p.y0);
    const int x1 = std::min(m_width, p.x1), y1 = std::min(m_height, p.y1);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(m_renderer, surface);
    if (!t) return nullptr;
    // A new texture takes over the surface's blend mode, so blending is set here whatever the
    // surface had.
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
    // Adding 1 rounds halves up: 0 and 255 give 128. The order of a and b does not matter, so two
    // triangles with a common edge get the same midpoint.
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
    // Each level halves both spans. A triangle of 1080 x 1920 pixels needs four levels, from 1920
    // down to 120, and gives 256 pieces. The depth limit caps the output at 4^8 = 65536 pieces per
    // triangle.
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

namespace {

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A texel edge from a texture coordinate, when the coordinate falls on one.
bool TexelEdge(float uv, int size, int& out) {
    // With 64 texels, 0.25 gives 16 and passes; 0.26 gives 16.64, which is 0.36 from the nearest
    // edge and fails.
    const float texel = uv * float(size);
    out = static_cast<int>(std::lround(texel));
    return std::fabs(texel - float(out)) < 0.01f;
}

// Two triangles that are one upright rectangle of one colour, with the picture (if any) neither
// turned, mirrored nor cut between texels: drawn as a copy of a texture rectangle or a filled
// rectangle.
struct QuadCopy {
    SDL_Rect dst{}, src{};
    SDL_Color color{};
};

// k points at six indices that the caller has already checked against the vertex count. Use out
// only when the result is true, as a late test can fail after dst is filled in.
bool AsQuadCopy(const SDL_Vertex* v, const int* k, bool textured, int textureWidth, int textureHeight,
                QuadCopy& out) {
    // The corner of a triangle that the other lacks; the two must be opposite corners, so that
    // the triangles share the diagonal and cover the rectangle once.
    auto lone = [](const int* t, const int* other) {
        // For the indices 0, 1, 2 and 0, 2, 3 the lone corners are 1 and 3. Any count but 1 means
        // that the triangles do not share exactly one edge.
        int found = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (t[i] != other[0] && t[i] != other[1] && t[i] != other[2]) found = t[i], ++count;
        return count == 1 ? found : -1;
    };
    const int l0 = lone(k, k + 3), l1 = lone(k + 3, k);
    // A triangle that repeats an index has no area, yet could pass the count above.
    if (l0 < 0 || l1 < 0 || k[0] == k[1] || k[1] == k[2] || k[0] == k[2] || k[3] == k[4] || k[4] == k[5] ||
        k[3] == k[5])
        return false;
    // Corners that share an x or a y are not opposite; past this test the rectangle has some width
    // and height.
    if (v[l0].position.x == v[l1].position.x || v[l0].position.y == v[l1].position.y) return false;
    // The last two are the shared corners, the first triangle's other two: with l0 at k[1] they
    // are k[0] and k[2].
    const int corners[4] = {l0, l1, l0 == k[0] ? k[1] : k[0], l0 == k[2] ? k[1] : k[2]};
    float x0 = v[l0].position.x, x1 = x0, y0 = v[l0].position.y, y1 = y0;
    for (int c : corners) {
        x0 = std::min(x0, v[c].position.x), x1 = std::max(x1, v[c].position.x);
        y0 = std::min(y0, v[c].position.y), y1 = std::max(y1, v[c].position.y);
    }
    // One corner at each place, all of one colour; u follows x alone and v follows y alone.
    const SDL_Vertex* at[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    for (int c : corners) {
        const SDL_Vertex& p = v[c];
        // Exact comparison works for upright quads because equal canvas coordinates convert to
        // equal pixel values; a turned quad fails below.
        const bool left = p.position.x == x0, top = p.position.y == y0;
        if ((!left && p.position.x != x1) || (!top && p.position.y != y1)) return false;
        // Column first, then row. A slot taken twice fails, so four corners that pass fill all
        // four slots and none of the pointers read below is null.
        const SDL_Vertex*& slot = at[left ? 0 : 1][top ? 0 : 1];
        if (slot || !SameColor(p.color, v[l0].color)) return false;
        slot = &p;
    }
    const SDL_Vertex &tl = *at[0][0], &tr = *at[1][0], &bl = *at[0][1], &br = *at[1][1];
    // Whole pixels on both sides, so that pieces that meet (a sliced picture) leave no seam.
    out.dst.x = static_cast<int>(std::lround(x0));
    out.dst.y = static_cast<int>(std::lround(y0));
    // Subtracts rounded edges instead of rounding the width: 10.4 to 20.6 gives x 10 and width 11,
    // and a neighbour that starts at 20.6 begins at 21.
    out.dst.w = static_cast<int>(std::lround(x1)) - out.dst.x;
    out.dst.h = static_cast<int>(std::lround(y1)) - out.dst.y;
    out.color = tl.color;
    if (!textured) return true;
    // A picture turned by 90 degrees has u changing along y and is refused here.
    if (tl.tex_coord.x != bl.tex_coord.x || tr.tex_coord.x != br.tex_coord.x ||
        tl.tex_coord.y != tr.tex_coord.y || bl.tex_coord.y != br.tex_coord.y)
        return false;
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (!TexelEdge(tl.tex_coord.x, textureWidth, u0) || !TexelEdge(tr.tex_coord.x, textureWidth, u1) ||
        !TexelEdge(tl.tex_coord.y, textureHeight, v0) || !TexelEdge(bl.tex_coord.y, textureHeight, v1))
        return false;
    // A mirrored picture stays with the rasteriser: SDL's flipped copy is a pixel off. So does
    // one texel's point stretched over the quad.
    if (u0 >= u1 || v0 >= v1) return false;
    out.src = {u0, v0, u1 - u0, v1 - v0};
    return true;
}

} // namespace

void SdlRenderer::Submit(Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                         const int* indices, std::size_t indexCount) {
    m_converted.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        glm::vec2 p = CanvasToPixel(vertices[i].position);
        const Color& c = vertices[i].color;
        m_converted[i].position = {p.x, p.y};
        m_converted[i].color = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        m_converted[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    auto* picture = static_cast<SdlTexture*>(texture);
    SDL_Texture* t = picture ? picture->texture : nullptr;
    const int tw = texture ? texture->width() : 0, th = texture ? texture->height() : 0;
    // SDL's software renderer blits a copy but fills triangles pixel by pixel, so rectangles go
    // to the copy; the rest go to the rasteriser, in order, so that what overlaps blends as drawn.
    m_triangles.clear();
    auto flush = [&] {
        if (!m_triangles.empty())
            SDL_RenderGeometry(m_renderer, t, m_triangles.data(), static_cast<int>(m_triangles.size()),
                               nullptr, 0);
        m_triangles.clear();
    };
    std::size_t i = 0;
    QuadCopy quad;
    while (i + 2 < indexCount) {
        if (i + 5 < indexCount && AsQuadCopy(m_converted.data(), indices + i, t != nullptr, tw, th, quad)) {
            flush();
            Copy(picture, quad.dst, quad.src, quad.color);
            i += 6;
            continue;
        }
        Subdivide(m_converted[static_cast<std::size_t>(indices[i])],
                  m_converted[static_cast<std::size_t>(indices[i + 1])],
                  m_converted[static_cast<std::size_t>(indices[i + 2])], m_triangles);
        i += 3;
    }
    flush();
}

void SdlRenderer::Copy(SdlTexture* picture, const SDL_Rect& dst, const SDL_Rect& src, const SDL_Color& c) {
    ++m_stats.copies;
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!picture) {
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m_renderer, &dst);
        return;
    }
    if (src.w <= 0 || src.h <= 0) return;
    SDL_Texture* texture = picture->texture;
    SDL_Rect from = src;
    if (src.w != dst.w || src.h != dst.h) {
        if (SDL_Texture* scaled = Scaled(*picture, src, dst.w, dst.h)) {
            texture = scaled;
            from = {0, 0, dst.w, dst.h};
        }
    }
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopy(m_renderer, texture, &from, &dst);
}

std::size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.serial);
    for (int v : {k.x, k.y, k.w, k.h, k.toW, k.toH})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

SDL_Texture* SdlRenderer::Scaled(SdlTexture& picture, const SDL_Rect& src, int w, int h) {
    // Only the software renderer's copies move with the clip (it rounds the source rectangle of
    // a clipped scaled copy); and a picture far larger than the output is left to SDL.
    if (!m_software && !m_surface) return nullptr;
    if (double(w) * double(h) > 4.0 * double(m_width) * double(m_height)) return nullptr;
    const ScaledKey key{picture.serial, src.x, src.y, src.w, src.h, w, h};
    if (auto it = m_scaled.find(key); it != m_scaled.end()) {
        it->second.lastFrame = m_frame;
        return it->second.texture;
    }
    SDL_Texture* scaled =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scaled) return nullptr;
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    SDL_Texture* drawingInto = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, scaled);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    // The picture's own pixels, scaled once; tint and blending come with each copy of it.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(picture.texture, &mode);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture.texture, 255);
    SDL_RenderCopy(m_renderer, picture.texture, &src, nullptr);
    SDL_SetTextureBlendMode(picture.texture, mode);
    SDL_SetRenderTarget(m_renderer, drawingInto);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // A change of target resets the clip.
    SDL_RenderSetClipRect(m_renderer, m_clipOn ? &m_clipRect : nullptr);
    m_scaled.emplace(key, ScaledCopy{scaled, m_frame});
    return scaled;
}

void SdlRenderer::ForgetUnusedScaled() {
    ++m_frame;
    // A scaled copy lives while its picture is drawn at that size; a partial frame leaves most
    // pictures undrawn, and one drawn again is scaled again to the same pixels.
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        if (it->second.lastFrame + 2 < m_frame) {
            SDL_DestroyTexture(it->second.texture);
            it = m_scaled.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::ApplyClip(const std::optional<Rect>& clip) {
    if (!clip) {
        m_clipOn = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // Every pixel the clip touches: a pixel drawn at the clip's edge is not lost.
    SDL_Rect r = PixelRect(*clip);
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
    m_clipRect = r;
    m_clipOn = true;
    SDL_RenderSetClipRect(m_renderer, &r);
}

// The caller frees the surface. Call it between frames: for a window it leaves the window as
// render target, so the remaining draws of an open frame would miss m_target.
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
    // SDL_image reports through SDL's error text, so SDL_GetError serves a failed read and a
    // failed save.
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
        // Rows are stepped by pitch, which may be larger than four bytes times the width; the
        // result has no such gaps.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
        std::copy(row, row + m_width, out.begin() + static_cast<std::ptrdiff_t>(y * m_width));
    }
    SDL_FreeSurface(frame);
    return out;
}

// Copies the whole frame for one pixel; to test many, call ReadPixels once and index it by y *
// width + x.
std::optional<Color> SdlRenderer::ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return std::nullopt;
    auto pixels = ReadPixels();
    if (pixels.empty()) return std::nullopt;
    Uint32 p = pixels[static_cast<size_t>(y * m_width + x)];
    // The word is ARGB: 0xFF336699 gives red 0x33, green 0x66, blue 0x99 and alpha 0xFF.
    return Color::Bytes(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), int(p >> 24));
}

} // namespace engine
