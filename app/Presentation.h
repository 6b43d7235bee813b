#pragma once
// What the player sees and hears: a window with the mixer when there is a display, an offscreen
// picture when only a screenshot is wanted, nothing at all for plain headless runs. Owns the
// renderer and the audio backend and hands them to the widget system and the screen rules.
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

class ScreenAccess;
struct SDL_Window;

// The width of the program's window at a height: the canvas's 9:16 portrait shape.
int PortraitWidth(int height);

class Presentation {
public:
    Presentation();
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    // Sets up the outputs the options ask for; falls back to headless (with a log line) when no
    // window can be opened. Returns whether a window is open.
    bool Open(const AppOptions& options);
    // Attaches the renderer to the widget system of the world (again after a new world).
    void Attach(engine::World& world);
    bool windowed() const { return m_windowed; }
    // Writes the last frame (headless: draws it first, the frames being left undrawn); false (and a
    // log line) on failure.
    bool SaveScreenshot(const std::string& file);

private:
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<ScreenAccess> m_screen;
    SDL_Window* m_portraitWindow = nullptr; // kept in the canvas's shape (KeepPortrait)
    bool m_windowed = false;
    bool m_sdlStarted = false;
    engine::World* m_world = nullptr;
};
