#pragma once
// The calls a browser build makes into its web page: the Telegram mini-app functions and the web
// helpers (full screen, orientation, wake lock, opening pages, the clipboard, native text
// prompts). This program runs without a page, so the base class gives the "no page" answers, the
// ones a phone build gives: not inside Telegram, a mobile device, full screen counted as on, and
// every page action a no-op. Copying to the clipboard is the one call that still does something.
//
// One bridge is current at a time (Current()); a test that needs a page (a Telegram launch, for
// example) installs a subclass with CurrentPageBridgeScope.
#include <string>
#include <string_view>

namespace engine {

class PageBridge {
public:
    virtual ~PageBridge() = default;

    static PageBridge& Current();

    // Telegram mini-app.
    virtual std::string GetInitData() { return {}; } // the launch data; empty outside Telegram
    virtual void InitEvent() {}                      // start sending mini-app events
    virtual bool IsActive() { return false; }
    virtual bool IsTelegramFullScreen() { return false; }
    virtual void RequestFullscreen() {}
    virtual void ExitFullscreen() {}
    virtual bool IsOrientationLocked() { return false; }
    virtual void LockOrientation() {}
    virtual void UnlockOrientation() {}
    virtual bool IsExpanded() { return false; }
    virtual void Expand() {}
    virtual void Close() {}
    virtual std::string GetStartParam() { return {}; }
    virtual std::string GetUserId() { return {}; }

    // Web helpers.
    virtual bool IsMobile() { return true; }
    virtual bool IsAosWebGL() { return false; }
    virtual bool IsIosWebGL() { return false; }
    virtual std::string GetBrowser() { return "mobile"; }
    virtual std::string GetPlatform() { return "mobile"; }
    virtual void OpenURL(std::string_view) {}
    virtual void OpenWeb(std::string_view) {}
    virtual void WakeLockOn() {}
    virtual void WakeLockOff() {}
    virtual void Reload() {}
    virtual void CopyToClipboard(std::string_view text);
    virtual void InitFullScreen() {}
    virtual int GetOrientation() { return 0; }
    virtual bool IsFullScreen() { return true; }
    virtual void FullScreen() {}
    virtual void ExitFullScreen() {}
    virtual void ArmAutoFullScreen() {}
    virtual void ScreenLock() {}
    virtual void ScreenUnlock() {}
    // A native text prompt for the input `objectId` (description, current text).
    virtual void RequestNativePopUp(std::string_view, std::string_view, std::string_view) {}

    // TON Connect. The page runs the wallet connection and calls the object named in
    // InitTonConnect back by method name. A transfer comes prepared: the destination in its
    // user-friendly form, the amount in nano units as decimal text, the body as a base64 bag of
    // cells. Without a page no wallet is ever connected and nothing is handed over.
    virtual void InitTonConnect(std::string_view /*manifestUrl*/, std::string_view /*redirectUrl*/,
                                std::string_view /*callbackObject*/) {}
    virtual bool IsTonConnected() { return false; }
    virtual void ConnectToWallet() {}
    virtual void SendTonTransaction(std::string_view /*destination*/, std::string_view /*nanoAmount*/,
                                    std::string_view /*bodyBoc*/) {}
    virtual void DisconnectToWallet() {}
};

// Makes a bridge the current one while the scope lives; the previous one comes back after.
class CurrentPageBridgeScope {
public:
    explicit CurrentPageBridgeScope(PageBridge& bridge);
    ~CurrentPageBridgeScope();
    CurrentPageBridgeScope(const CurrentPageBridgeScope&) = delete;
    CurrentPageBridgeScope& operator=(const CurrentPageBridgeScope&) = delete;

private:
    PageBridge* m_previous;
};

} // namespace engine
