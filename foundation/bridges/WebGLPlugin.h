#pragma once
// WebGLPlugin: the web helpers of the page bridge (platform words, full screen, orientation, wake
// lock, opening pages, reloading, the clipboard). Its calls go into the page through
// engine::PageBridge; this program has no page, so they give the "no page" answers of a phone
// build: a mobile device, the platform word "mobile", full screen counted as on, and copying to
// the clipboard as the one call that still acts. The page's visibility and orientation changes
// come back through the callbacks below (PageCallbacks routes them here by name).
//
// A hidden page leaves the table and mutes all sound; a visible one takes the seat again and
// unmutes: only on a desktop web page, with the login chain completed, in the table scene, and
// once each way together with the mini-app events (PageAway).
#include <string>
#include <string_view>

#include "foundation/MonoSingleton.h"

class WebGLPlugin : public MonoSingleton<WebGLPlugin> {
public:
    // A browser text prompt is open: the text-input relays clear it when the prompt's text comes
    // back; the full-screen keeper waits while it is set.
    static inline bool IsNativeInputOpen = false;

    // --- calls into the page ---
    static bool IsMobile();
    static bool IsAosWebGL();
    static bool IsIosWebGL();
    static std::string GetBrowser();
    static std::string GetPlatform();
    static void OpenURL(std::string_view url);
    static void OpenWeb(std::string_view url);
    static void wakeLockOn();
    static void wakeLockOff();
    static void pReload();
    static void pCopyToClipboard(std::string_view text);
    static void Init_FullScreen();
    static int GetOrientation();
    static bool IsFullScreen();
    static void FullScreen();
    static void ExitFullScreen();
    static void ArmAutoFullScreen();
    static void ScreenLock();
    static void ScreenUnlock();

    // --- callbacks from the page ---
    // "visible" or another state ("hidden").
    void OnVisibilityChange(const std::string& state);
    void onOrientationChange(int angle);
};
