#pragma once
// Build constants: the build number the version gate compares, the game name of the download
// links, the design resolution; and the screen rules that follow from them (the long-portrait
// test and the resolution applied at start).
#include <string>
#include <string_view>

#include "foundation/Global.h"

// The window as the screen rules see it. The program registers its window; tests a recorder.
class ScreenAccess {
public:
    virtual ~ScreenAccess() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The display's current resolution.
    virtual int displayWidth() const = 0;
    virtual int displayHeight() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    // The screen never dims or sleeps.
    virtual void KeepScreenOn() = 0;
};

class Define {
public:
    static constexpr int BUNDLE_VERSION = 10405;
    static constexpr std::string_view GAME_NAME = "Dice";
    static constexpr float SCREEN_HEIGHT = 1920.0f;
    static constexpr float SCREEN_WIDTH = 1080.0f;
    static constexpr float SCREEN_RATIO_A = 9.0f;
    static constexpr float SCREEN_RATIO_B = 16.0f;
    static constexpr bool IS_FULL_SCREEN = false;

    static std::string PACKAGE_NAME(ServerType server = Global::m_eServer);
    static std::string PRODUCT_NAME(ServerType server = Global::m_eServer);

    // The screen is taller than 9:16 (width / height below 0.562). Without a registered screen
    // the design canvas is assumed, which is not.
    static bool IS_LONG_PORTRAIT();

    // On Android: keeps the screen on and re-applies the current resolution windowed when the
    // screen is no wider than 1080 pixels and no wider than 9:16, logging the change. On the
    // desktop player: leaves full-screen mode. Elsewhere, or without a screen, nothing.
    static void SetResolution();

    // The screen the rules act on (null: none); not owned.
    static void UseScreen(ScreenAccess* screen);
    static ScreenAccess* Screen();
};
