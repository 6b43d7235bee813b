#include "app/Presentation.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Define.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/UISystem.h"

namespace {

// The window as the screen rules see it.
class WindowScreen : public ScreenAccess {
public:
    // Borrows the window, which must outlive this object; Presentation drops the screen before the
    // renderer for that reason.
    explicit WindowScreen(SDL_Window* window) : m_window(window) {}
    int width() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        return w;
    }
    int height() const override {
        int w = 0, h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        return h;
    }
    // Asked anew on each call, so the answer follows the window when it moves to another display.
    int displayWidth() const override { return DisplayMode().w; }
    int displayHeight() const override { return DisplayMode().h; }
    void SetResolution(int width, int height, bool fullScreen) override {
        // Desktop full screen takes the display's own size, so with fullScreen set these numbers
        // matter only once the window leaves it.
        SDL_SetWindowSize(m_window, width, height);
        SetFullScreen(fullScreen);
    }
    void SetFullScreen(bool fullScreen) override {
        SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    void KeepScreenOn() override { SDL_DisableScreenSaver(); }

private:
    SDL_DisplayMode DisplayMode() const {
        // Zeroed first, so a failed query reports a 0 by 0 display instead of stray values.
        SDL_DisplayMode mode{};
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_window), &mode);
        return mode;
    }
    SDL_Window* m_window;
};

// The table is a portrait picture: a window of another shape would show it shrunk between two
// empty bands (a landscape window of 960 x 540 leaves it a 304-pixel strip). So the window keeps
// the canvas's 9:16 shape: whenever its size changes, its width follows its height, and the table
// fills it. (A full-screen window cannot change its size and keeps the bands.)
int KeepPortrait(void* data, SDL_Event* event) {
    auto* window = static_cast<SDL_Window*>(data);
    if (event->type != SDL_WINDOWEVENT || event->window.event != SDL_WINDOWEVENT_SIZE_CHANGED ||
        event->window.windowID != SDL_GetWindowID(window))
        return 0;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) return 0;
    const int width = PortraitWidth(event->window.data2);
    if (std::abs(event->window.data1 - width) > 1) SDL_SetWindowSize(window, width, event->window.data2);
    return 0;
}

} // namespace

int PortraitWidth(int height) {
    return std::max(1, static_cast<int>(std::lround(height * 9.0 / 16.0)));
}

// Defined here because the header only forward-declares ScreenAccess, and unique_ptr needs the
// full type to destroy it.
Presentation::Presentation() = default;

Presentation::~Presentation() {
    Define::UseScreen(nullptr);
    engine::SetAudioBackend(std::make_unique<engine::NullAudioBackend>());
    if (m_portraitWindow) SDL_DelEventWatch(&KeepPortrait, m_portraitWindow);
    m_screen.reset();
    m_renderer.reset();
    if (m_sdlStarted) SDL_Quit();
}

bool Presentation::Open(const AppOptions& options) {
    if (!options.headless) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
            m_sdlStarted = true;
            if (auto window = engine::SdlRenderer::CreateWindow("Tolvane")) {
                m_screen = std::make_unique<WindowScreen>(window->window());
                m_portraitWindow = window->window();
                SDL_AddEventWatch(&KeepPortrait, m_portraitWindow);
                Define::UseScreen(m_screen.get());
                m_renderer = std::move(window);
                m_windowed = true;
            }
        }
        if (!m_windowed)
            engine::LogWarning(std::string("# No display, running headless : ") + SDL_GetError());
        if (m_windowed) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
                if (auto mixer = engine::MixerAudioBackend::Open()) engine::SetAudioBackend(std::move(mixer));
            } else {
                engine::LogWarning(std::string("# No audio device : ") + SDL_GetError());
            }
        }
    }
    if (!m_renderer && !options.screenshot.empty()) m_renderer = engine::SdlRenderer::CreateOffscreen();
    if (!m_renderer) m_renderer = std::make_unique<engine::NullRenderer>();
    return m_windowed;
}

void Presentation::Attach(engine::World& world) {
    auto& ui = engine::ui::UISystem::Of(world);
    ui.SetRenderer(m_renderer.get());
    ui.pumpSdlEvents = m_windowed;
    // Without a window no one sees the frames: nothing is drawn until a screenshot is taken.
    ui.drawEachFrame = m_windowed;
    // Not owned. SaveScreenshot draws through it in headless runs, so the world must still exist
    // then.
    m_world = &world;
}

bool Presentation::SaveScreenshot(const std::string& file) {
    if (!m_renderer) return false;
    if (!m_windowed && m_world) engine::ui::UISystem::Of(*m_world).Draw();
    return m_renderer->SaveScreenshot(file);
}
