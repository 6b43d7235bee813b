/*
 * Chooses the package and product names by server and applies the screen rules through one
 * process-wide screen pointer. UseScreen has to register a screen first, since both rules return
 * early without one. SetResolution also branches on the profile held by Global, so a different
 * profile must be installed before the call.
 */
#include "foundation/Define.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace {

// Returning a reference to the function's static lets UseScreen assign through it while Screen
// reads the same slot.
ScreenAccess*& CurrentScreen() {
    static ScreenAccess* screen = nullptr;
    return screen;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

} // namespace

std::string Define::PACKAGE_NAME(ServerType server) {
    return Global::IS_SERVICE(server) ? "zor.Quenvo.Dice" : "zor.Quenvo.Dice.Test";
}

std::string Define::PRODUCT_NAME(ServerType server) {
    return Global::IS_SERVICE(server) ? "Tolvane" : "Dice Test";
}

void Define::UseScreen(ScreenAccess* screen) {
    CurrentScreen() = screen;
}
ScreenAccess* Define::Screen() {
    return CurrentScreen();
}

bool Define::IS_LONG_PORTRAIT() {
    ScreenAccess* screen = Screen();
    // The height check also protects the division below, so a screen that reports zero height
    // counts as not long.
    if (!screen || screen->height() <= 0) return false;
    // A 1080 x 1920 screen gives 0.5625 and is not long; 1080 x 2340 gives about 0.46 and is.
    return static_cast<float>(screen->width()) / static_cast<float>(screen->height()) < 0.562f;
}

void Define::SetResolution() {
    ScreenAccess* screen = Screen();
    if (!screen) return;
    const PlatformProfile& profile = Global::Profile();
    if (profile.android) {
        screen->KeepScreenOn();
        int w = screen->width();
        int h = screen->height();
        float rw = static_cast<float>(w) / SCREEN_WIDTH;
        float rh = static_cast<float>(h) / SCREEN_HEIGHT;
        float targetWidth = 0;
        // At 1080 x 2340, rw is 1.0 and rh about 1.22, so the resolution is re-applied. At 1440 x
        // 2560, rw is 1.33, so nothing is applied and the log reports 9 * 2560 / 16 = 1440 as the
        // width.
        if (rw <= 1.0f && rw <= rh) {
            screen->SetResolution(w, h, IS_FULL_SCREEN);
            targetWidth = static_cast<float>(w);
        } else {
            targetWidth = SCREEN_RATIO_A * static_cast<float>(h) / SCREEN_RATIO_B;
        }
        // The display's height comes first in this line, as it always has.
        engine::Log(fmt::format("> Change Resolution ({}) : {} x {} -> {} x {}", BoolText(rw > rh),
                                screen->displayHeight(), screen->displayWidth(), h, targetWidth));
    } else if (profile.desktopPlayer) {
        screen->SetFullScreen(false);
    }
}
