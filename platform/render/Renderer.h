#pragma once
// Drawing. Everything is drawn in canvas coordinates: the 1080 x 1920 portrait design canvas with
// its origin at the centre, x to the right and y up. A backend maps the canvas onto its output
// (a window, an offscreen picture, or nothing), keeping the 9:16 shape with bars if needed.
//
// Drawing is triangles with a texture (or none, for flat colour) and a colour per corner, plus an
// optional clip rectangle. A frame is BeginFrame, the draws, EndFrame; the last finished frame can
// be saved as a PNG.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Color.h"

struct SDL_Surface;

namespace engine {

constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;

struct Vertex {
    glm::vec2 position; // canvas coordinates
    Color color;
    glm::vec2 uv; // 0..1 over the texture, (0, 0) top-left
};

// An axis-aligned rectangle in canvas coordinates (x, y: its lower-left corner).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Rect Intersect(const Rect& o) const;
    double Area() const { return double(width) * double(height); }
    bool operator==(const Rect&) const = default;
};

class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return m_width; }
    int height() const { return m_height; }

protected:
    Texture(int width, int height) : m_width(width), m_height(height) {}

private:
    int m_width, m_height;
};

struct RenderStats {
    std::size_t frames = 0, drawCalls = 0, triangles = 0;
    // Rectangles drawn as a copy of a texture rectangle (or a filled rectangle), two triangles each.
    std::size_t copies = 0;
    // Draws dropped because nothing of them falls inside the output and the clip.
    std::size_t culled = 0;
    // Output pixels handed to the backend to fill: each draw's area inside the output and its
    // clip, and what is cleared. The frame figure is the frame being drawn, or the last one
    // finished.
    double pixels = 0, framePixels = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // The clear waits for the first draw, which skips it when it covers the whole output with
    // an opaque fill (a full-screen backdrop).
    void BeginFrame(Color clear);
    void EndFrame();

    // Whether the output keeps the last frame's pixels until the next frame, so that a frame may
    // redraw and show only the areas that changed.
    virtual bool keepsFrame() const { return false; }
    // Within a frame: the later draws are clipped to this canvas area, which is cleared first
    // (as the frame's clear would) and shown at EndFrame; what lies outside every area begun
    // keeps the last frame's pixels. A frame that begins no area is drawn and shown whole. (SDL's
    // software renderer rounds the source rectangle of a clipped scaled copy, so inside an area
    // a scaled picture may be sampled up to a texel from where a whole frame samples it.)
    void BeginArea(const Rect& area);
    // Clears only these canvas rectangles (inside the current area, if any) in place of the
    // frame's clear: what no opaque draw of the frame will cover.
    void ClearOnly(const std::vector<Rect>& rects);

    // A kept layer: a second picture the size of the output, kept from frame to frame, that a
    // frame may draw into and then copy onto the output in place of the clear. Offered only
    // where the output keeps its frame.
    virtual bool offersLayer() const { return false; }
    // Changes each time the layer's picture is made anew, holding nothing drawn.
    virtual std::uint64_t layerSerial() const { return 0; }
    // Between these, the draws, clears and areas begun go to the layer; its areas are not shown.
    void BeginLayer();
    void EndLayer();
    // Copies these canvas rectangles of the layer onto the output as they are (inside the
    // current area, if any), in place of the frame's clear.
    void CopyLayer(const std::vector<Rect>& rects);

    // The smallest rectangle of whole output pixels holding a canvas rectangle, grown by a
    // margin of pixels, in canvas coordinates.
    Rect SnapOut(const Rect& canvas, int marginPixels = 0) const;
    // The largest rectangle of whole output pixels inside a canvas rectangle (empty if none).
    Rect SnapIn(const Rect& canvas) const;
    // The whole output pixels a canvas rectangle touches (top-left origin, x1 and y1 past the
    // last), not cut to the output.
    struct PixelBox {
        int x0, y0, x1, y1;
    };
    PixelBox PixelsOf(const Rect& canvas) const;

    // A texture from a picture file, loaded once and kept; null when unreadable.
    std::shared_ptr<Texture> LoadImage(const std::string& file);
    // The same without sharing ownership: the texture lives as long as the renderer.
    Texture* Image(const std::string& file);
    // Different for every renderer made in the run, so a texture kept by a widget can be told
    // apart from one of a renderer made later at the same address.
    std::uint64_t serial() const { return m_serial; }
    // A texture from a surface (text, generated pictures); the surface stays the caller's.
    virtual std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface) = 0;

    // Draws nothing of a mesh with an index out of range, or whose bounds miss the output or clip.
    void DrawTriangles(Texture* texture, const Vertex* vertices, std::size_t vertexCount, const int* indices,
                       std::size_t indexCount);
    // One textured quad: corners in order bottom-left, bottom-right, top-right, top-left; src in
    // texture pixels (top-left origin), or the whole texture when absent.
    void DrawQuad(Texture* texture, const glm::vec2 corners[4], Color color);
    void DrawQuad(Texture* texture, const glm::vec2 corners[4], Color color, glm::vec2 uvMin,
                  glm::vec2 uvMax);
    void FillRect(const Rect& rect, Color color);

    // Clip later draws to a canvas rectangle; none clears it.
    void SetClip(const std::optional<Rect>& clip);
    const std::optional<Rect>& clip() const { return m_clip; }
    // The output's rectangle in canvas coordinates (the canvas and the bars beside it).
    Rect OutputCanvasRect() const;

    // Saves the last finished frame as PNG; false (and a log line) on failure or when the backend
    // keeps no pixels.
    virtual bool SaveScreenshot(const std::string& pngFile) = 0;

    // Output size in pixels, and the canvas-to-pixel scale.
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    // Converts a point in output pixels (top-left origin) to canvas coordinates.
    glm::vec2 PixelToCanvas(glm::vec2 pixel) const;
    glm::vec2 CanvasToPixel(glm::vec2 canvas) const;

    const RenderStats& stats() const { return m_stats; }

protected:
    // The backend's side of the calls above.
    virtual void StartFrame() = 0;
    virtual void Clear(Color color) = 0;
    // Sets a canvas rectangle of the output to the colour (no blending), inside the clip.
    virtual void ClearRect(const Rect& rect, Color color) = 0;
    // Shows the frame: the whole output, or only these canvas areas when any are given.
    virtual void FinishFrame(const std::vector<Rect>& areas) = 0;
    virtual void Submit(Texture* texture, const Vertex* vertices, std::size_t vertexCount, const int* indices,
                        std::size_t indexCount) = 0;
    virtual void ApplyClip(const std::optional<Rect>& clip) = 0;
    virtual std::shared_ptr<Texture> LoadImageFile(const std::string& file) = 0;
    // Where offersLayer(): draws into the layer (true) or the output (false) from now on, with
    // no clip; and copies a canvas rectangle of the layer onto the output unblended.
    virtual void TargetLayer(bool /*layer*/) {}
    virtual void CopyLayerRect(const Rect& /*rect*/) {}
    // Scale and offset of the 9:16 canvas inside the output.
    float Scale() const;
    glm::vec2 Offset() const;
    RenderStats m_stats;

private:
    // Whether a draw is one opaque flat rectangle over all that the pending clear would clear.
    bool CoversClear(const Texture* texture, const Vertex* vertices, std::size_t vertexCount,
                     std::size_t indexCount) const;
    void ClearNow();
    // What the clear and the draws may reach: the output, or the current area.
    Rect Target() const;
    void CountPixels(double pixels);
    // Fills each rectangle's part inside the current target, counting its pixels.
    void FillParts(const std::vector<Rect>& rects, const std::function<void(const Rect&)>& fill);
    // Output pixels in an area of the canvas.
    double OutputPixels(double canvasArea) const;

    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_images;
    std::uint64_t m_serial = NextSerial();
    static std::uint64_t NextSerial();
    // The clip asked for, and the one applied (the asked clip inside the current area).
    std::optional<Rect> m_clip, m_applied, m_area;
    std::vector<Rect> m_areas;
    bool m_inLayer = false;
    Color m_clearColor = Color::Black();
    std::optional<Color> m_pendingClear, m_outputClear;
};

// Draws nothing and keeps no pixels; textures carry only their size. For headless runs.
class NullRenderer : public Renderer {
public:
    NullRenderer(int width = 540, int height = 960) : m_width(width), m_height(height) {}
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface) override;
    bool SaveScreenshot(const std::string& pngFile) override;
    int outputWidth() const override { return m_width; }
    int outputHeight() const override { return m_height; }

protected:
    void StartFrame() override {}
    void Clear(Color) override {}
    void ClearRect(const Rect&, Color) override {}
    void FinishFrame(const std::vector<Rect>&) override {}
    void Submit(Texture*, const Vertex*, std::size_t, const int*, std::size_t) override {}
    void ApplyClip(const std::optional<Rect>&) override {}
    std::shared_ptr<Texture> LoadImageFile(const std::string& file) override;

private:
    int m_width, m_height;
};

} // namespace engine
