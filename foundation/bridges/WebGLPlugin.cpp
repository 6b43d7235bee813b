/*
 * Passes web helper calls to the current page bridge and turns page visibility into the player's
 * away state and the sound mute. The outgoing calls keep no state here, so each answer is what the
 * bridge gives at that moment. OnVisibilityChange is the method with logic: it checks the
 * platform, the login link and the scene before it changes anything.
 */
#include "foundation/bridges/WebGLPlugin.h"

#include <exception>

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "foundation/Global.h"
#include "foundation/SoundManager.h"
#include "foundation/bridges/PageAway.h"
#include "platform/core/Log.h"
#include "platform/device/PageBridge.h"

namespace {

engine::PageBridge& Page() {
    return engine::PageBridge::Current();
}

} // namespace

bool WebGLPlugin::IsMobile() {
    return Page().IsMobile();
}
bool WebGLPlugin::IsAosWebGL() {
    return Page().IsAosWebGL();
}
bool WebGLPlugin::IsIosWebGL() {
    return Page().IsIosWebGL();
}
std::string WebGLPlugin::GetBrowser() {
    return Page().GetBrowser();
}
std::string WebGLPlugin::GetPlatform() {
    return Page().GetPlatform();
}
void WebGLPlugin::OpenURL(std::string_view url) {
    Page().OpenURL(url);
}
void WebGLPlugin::OpenWeb(std::string_view url) {
    Page().OpenWeb(url);
}
void WebGLPlugin::wakeLockOn() {
    Page().WakeLockOn();
}
void WebGLPlugin::wakeLockOff() {
    Page().WakeLockOff();
}
void WebGLPlugin::pReload() {
    Page().Reload();
}
void WebGLPlugin::pCopyToClipboard(std::string_view text) {
    Page().CopyToClipboard(text);
}
void WebGLPlugin::Init_FullScreen() {
    Page().InitFullScreen();
}
int WebGLPlugin::GetOrientation() {
    return Page().GetOrientation();
}
bool WebGLPlugin::IsFullScreen() {
    return Page().IsFullScreen();
}
void WebGLPlugin::FullScreen() {
    Page().FullScreen();
}
void WebGLPlugin::ExitFullScreen() {
    Page().ExitFullScreen();
}
void WebGLPlugin::ArmAutoFullScreen() {
    Page().ArmAutoFullScreen();
}
void WebGLPlugin::ScreenLock() {
    Page().ScreenLock();
}
void WebGLPlugin::ScreenUnlock() {
    Page().ScreenUnlock();
}

void WebGLPlugin::OnVisibilityChange(const std::string& state) {
    // The lookups are inside the try as well, so a standard exception from any step is logged and
    // does not reach the caller.
    try {
        if (Global::instance()->IS_MOBILE_WEBGL) return;
        const ShellLink* link = FindShellHook<ShellLink>();
        if (!link || !link->IsLinkReady()) return;
        if (!CommonManager::IS_LOBBY_SCENE()) return;
        // Any state other than the exact word "visible" counts as hidden, an empty one included.
        const bool hidden = state != "visible";
        // Away is set before the mute, so if SetAway throws, the mute is left as it was.
        PageAway::instance()->SetAway(hidden, "OnVisibilityChange");
        SoundManager::instance()->AllMute(hidden);
    } catch (const std::exception& e) {
        engine::LogWarning(fmt::format("# OnVisibilityChange Fail : {0}", e.what()));
    }
}

void WebGLPlugin::onOrientationChange(int) {}
