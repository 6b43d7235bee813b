#pragma once
// The SDL2 drawing backend. Offscreen, it draws into a picture in memory with the software
// renderer and needs no display (headless runs, screenshots, tests); windowed, it opens a window
// and draws into a picture of the window's size that is then shown, so the last frame can always
// be saved.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"

#include <SDL_render.h>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlTexture;

class SdlRenderer : public Renderer {
public:
    // Null (and a log line) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width = 540, int height = 960);
    static std::unique_ptr<SdlRenderer> CreateWindow(const std::string& title, int width = 540,
                                                     int height = 960);
    ~SdlRenderer() override;

    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface) override;
    bool SaveScreenshot(const std::string& pngFile) override;
    int outputWidth() const override { return m_width; }
    int outputHeight() const override { return m_height; }
    // The offscreen picture and the window's frame picture both last from frame to frame, as
    // long as the window keeps its size.
    bool keepsFrame() const override;
    bool offersLayer() const override { return !m_layerFailed && keepsFrame(); }
    std::uint64_t layerSerial() const override { return m_layerSerial; }

    // The colour of one output pixel of the last frame (tests check drawn pixels).
    std::optional<Color> ReadPixel(int x, int y);
    // The whole last frame, row by row, as 0xAARRGGBB; empty on failure.
    std::vector<std::uint32_t> ReadPixels();
    SDL_Window* window() const { return m_window; }

protected:
    void StartFrame() override;
    void Clear(Color color) override;
    void ClearRect(const Rect& rect, Color color) override;
    void FinishFrame(const std::vector<Rect>& areas) override;
    void Submit(Texture* texture, const Vertex* vertices, std::size_t vertexCount, const int* indices,
                std::size_t indexCount) override;
    void ApplyClip(const std::optional<Rect>& clip) override;
    std::shared_ptr<Texture> LoadImageFile(const std::string& file) override;
    void TargetLayer(bool layer) override;
    void CopyLayerRect(const Rect& rect) override;

private:
    SdlRenderer() = default;
    SDL_Surface* ReadFrame();
    // The whole output pixels holding a canvas rectangle, cut to the output.
    SDL_Rect PixelRect(const Rect& canvas) const;
    void ResizeTarget();
    // One rectangle of a texture, tinted, or of flat colour without one.
    void Copy(SdlTexture* picture, const SDL_Rect& dst, const SDL_Rect& src, const SDL_Color& color);
    // A rectangle of a picture scaled to w x h once and kept while it is drawn so, so that a copy
    // cut by a clip shows exactly the pixels of the whole copy; null where it is not kept.
    SDL_Texture* Scaled(SdlTexture& picture, const SDL_Rect& src, int w, int h);
    void ForgetUnusedScaled();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr; // offscreen picture
    SDL_Texture* m_target = nullptr;  // windowed: the frame before it is shown
    SDL_Texture* m_layer = nullptr;   // the kept layer, made when first drawn into
    int m_layerWidth = 0, m_layerHeight = 0;
    std::uint64_t m_layerSerial = 0;
    bool m_layerFailed = false;
    int m_width = 0, m_height = 0;
    // SDL's software renderer draws the window into the window's own picture, which stays as
    // drawn, so a frame can show only the parts it changed.
    bool m_software = false;
    std::vector<SDL_Rect> m_shown;
    SDL_Rect m_clipRect{};
    bool m_clipOn = false;
    struct ScaledKey {
        std::uint64_t serial;
        int x, y, w, h, toW, toH;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct ScaledCopy {
        SDL_Texture* texture;
        std::size_t lastFrame;
    };
    std::unordered_map<ScaledKey, ScaledCopy, ScaledKeyHash> m_scaled;
    std::size_t m_frame = 0;
    // Reused from draw to draw.
    std::vector<SDL_Vertex> m_converted, m_triangles;
};

} // namespace engine
