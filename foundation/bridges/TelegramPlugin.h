#pragma once
// TelegramPlugin: the Telegram mini-app side of the page bridge. Its calls go into the web page
// through engine::PageBridge (this program has no page, so they give the "no page" answers: not
// inside Telegram, no start parameter, no user id); the page's mini-app events come back through
// onEvent (PageCallbacks routes them here by name). It also builds the referral links: the
// mini-app link carrying the player's own referral code, the landing-page link, and the share
// page that offers either to friends. Every value put into a link is percent-encoded.
//
// "Activated" and "Deactivated" take the player's seat again or leave the table without
// withdrawing stakes, in the table scene only and once each way (PageAway).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MonoSingleton.h"

class TelegramPlugin : public MonoSingleton<TelegramPlugin> {
public:
    enum class TelegramEvent {
        Activated = 1,
        Deactivated = 2,
        MainButtonClicked = 3,
        SecondaryButtonClicked = 4,
        BackButtonClicked = 5,
        SettingsButtonClicked = 6,
        FullscreenChanged = 7,
        DeviceOrientationChanged = 8,
    };
    using EventCallback = std::function<void(TelegramEvent)>;

    static constexpr std::string_view BOT_NAME = "TolvaneBot";
    static constexpr std::string_view APP_NAME = "dice";
    static constexpr std::string_view REFERRAL_PREFIX = "ref_";
    static constexpr std::string_view LINK_HOST = "t.me";
    static constexpr std::string_view SHARE_TEXT = "Play Tolvane with me!";
    // Launch data for runs outside Telegram. The build ships none: a developer who needs a
    // signed launch record supplies one of their own.
    static inline std::string EDITOR_TELEGRAM_ID;

    // The event name as the page sends it ("Activated", ...), or nothing for another text.
    static std::optional<TelegramEvent> ParseEvent(std::string_view name);

    // Subscribers of the mini-app events (nothing in the client subscribes).
    static int AddEventCallback(EventCallback callback);
    static void RemoveEventCallback(int id);

    // Every event name received from the page, in order.
    std::vector<std::string> aa;

    // --- calls into the page ---
    static std::string getInitData();
    static void pInitEvent();
    static bool pIsActive();
    static bool pIsFullScreen();
    static void pRequestFullscreen();
    static void pExitFullscreen();
    static bool pIsOrientationLocked();
    static void lockOrientation();
    static void unlockOrientation();
    static bool isExpanded();
    static void expand();
    static void pClose();
    static std::string getStartParam();
    static std::string getUserId();

    // --- referral and share links ---
    // The start parameter without its "ref_" prefix when it has one, else empty.
    static std::string getReferrerId();
    // The player's own code (REFERRAL_CODE of DataManager), or empty.
    static std::string getReferralCode();
    // "https://t.me/TolvaneBot/dice?startapp=ref_<code>", or empty without a code.
    static std::string getTelegramReferralLink();
    // Inside Telegram, or without a landing page, the mini-app link; otherwise
    // "<landing page>?ref=<code>". Empty without a code.
    static std::string getMyReferralLink();
    // Opens the share page "https://t.me/share/url?url=<invite link>&text=<message>" (the default
    // text for an empty message); nothing without an invite link. Returns whether it opened.
    static bool shareReferralLink(std::string_view message);

    // --- callback from the page ---
    void onEvent(const std::string& name);

private:
    static std::map<int, EventCallback>& Callbacks();
};
