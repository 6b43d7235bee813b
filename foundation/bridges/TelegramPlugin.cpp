/*
 * Forwards mini-app requests to the current page bridge, builds invite links, and passes page
 * events on to subscribers and the away state. An incoming name goes through onEvent, which
 * records it, turns it into an enum value with ParseEvent, runs the callbacks and then reports
 * activation changes to PageAway. Links are built from getReferralCode up to shareReferralLink,
 * and an empty string on the way means there is no link. The callback map is shared by the whole
 * program, while the list of received names belongs to the instance.
 */
#include "foundation/bridges/TelegramPlugin.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/bridges/PageAway.h"
#include "platform/core/Log.h"
#include "platform/device/PageBridge.h"
#include "platform/device/UrlOpener.h"

namespace {

// Names are matched exactly, so a new event needs both an enum value and a row here; without the
// row onEvent treats it as unknown.
constexpr std::array<std::pair<std::string_view, TelegramPlugin::TelegramEvent>, 8> kEvents{{
    {"Activated", TelegramPlugin::TelegramEvent::Activated},
    {"Deactivated", TelegramPlugin::TelegramEvent::Deactivated},
    {"MainButtonClicked", TelegramPlugin::TelegramEvent::MainButtonClicked},
    {"SecondaryButtonClicked", TelegramPlugin::TelegramEvent::SecondaryButtonClicked},
    {"BackButtonClicked", TelegramPlugin::TelegramEvent::BackButtonClicked},
    {"SettingsButtonClicked", TelegramPlugin::TelegramEvent::SettingsButtonClicked},
    {"FullscreenChanged", TelegramPlugin::TelegramEvent::FullscreenChanged},
    {"DeviceOrientationChanged", TelegramPlugin::TelegramEvent::DeviceOrientationChanged},
}};

engine::PageBridge& Page() {
    return engine::PageBridge::Current();
}

} // namespace

std::optional<TelegramPlugin::TelegramEvent> TelegramPlugin::ParseEvent(std::string_view name) {
    for (const auto& [text, event] : kEvents)
        if (text == name) return event;
    return std::nullopt;
}

// The map lives inside the function, so it is built at first use and is ready even for a
// subscriber added during static initialisation.
std::map<int, TelegramPlugin::EventCallback>& TelegramPlugin::Callbacks() {
    static std::map<int, EventCallback> callbacks;
    return callbacks;
}

// Ids start at 1 and are not reused, and the map is ordered by id, so callbacks run in the order
// they were added.
int TelegramPlugin::AddEventCallback(EventCallback callback) {
    static int lastId = 0;
    Callbacks().emplace(++lastId, std::move(callback));
    return lastId;
}

void TelegramPlugin::RemoveEventCallback(int id) {
    Callbacks().erase(id);
}

// --- calls into the page ---

std::string TelegramPlugin::getInitData() {
    return Page().GetInitData();
}
void TelegramPlugin::pInitEvent() {
    Page().InitEvent();
}
bool TelegramPlugin::pIsActive() {
    return Page().IsActive();
}
// Asks for Telegram's own full-screen state, a separate bridge query from the one behind
// WebGLPlugin::IsFullScreen.
bool TelegramPlugin::pIsFullScreen() {
    return Page().IsTelegramFullScreen();
}
void TelegramPlugin::pRequestFullscreen() {
    Page().RequestFullscreen();
}
void TelegramPlugin::pExitFullscreen() {
    Page().ExitFullscreen();
}
bool TelegramPlugin::pIsOrientationLocked() {
    return Page().IsOrientationLocked();
}
void TelegramPlugin::lockOrientation() {
    Page().LockOrientation();
}
void TelegramPlugin::unlockOrientation() {
    Page().UnlockOrientation();
}
bool TelegramPlugin::isExpanded() {
    return Page().IsExpanded();
}
void TelegramPlugin::expand() {
    Page().Expand();
}
void TelegramPlugin::pClose() {
    Page().Close();
}
std::string TelegramPlugin::getStartParam() {
    return Page().GetStartParam();
}
std::string TelegramPlugin::getUserId() {
    return Page().GetUserId();
}

// --- referral and share links ---

std::string TelegramPlugin::getReferrerId() {
    const std::string start = getStartParam();
    if (!start.starts_with(REFERRAL_PREFIX)) return {};
    // "ref_abc" gives "abc"; a bare "ref_" gives an empty text, which a caller cannot tell from a
    // missing prefix.
    return start.substr(REFERRAL_PREFIX.size());
}

std::string TelegramPlugin::getReferralCode() {
    const auto& code = DataManager::instance()->REFERRAL_CODE;
    return code.value_or("");
}

std::string TelegramPlugin::getTelegramReferralLink() {
    const std::string code = getReferralCode();
    if (code.empty()) return {};
    return fmt::format("https://{0}/{1}/{2}?startapp={3}{4}", LINK_HOST, BOT_NAME, APP_NAME, REFERRAL_PREFIX,
                       engine::PercentEncode(code));
}

std::string TelegramPlugin::getMyReferralLink() {
    const std::string code = getReferralCode();
    if (code.empty()) return {};
    const std::string landing = Global::URL_LANDING();
    if (DataManager::instance()->IS_TELEGRAM || landing.empty()) return getTelegramReferralLink();
    return fmt::format("{0}?ref={1}", landing, engine::PercentEncode(code));
}

bool TelegramPlugin::shareReferralLink(std::string_view message) {
    const std::string invite = getMyReferralLink();
    if (invite.empty()) {
        engine::Log("> shareReferralLink : no referral code, nothing shared");
        return false;
    }
    const std::string_view text = message.empty() ? SHARE_TEXT : message;
    // The invite is a whole link with its own query, so it is encoded again as one value. A code
    // character already encoded inside it is therefore encoded twice, and decoding the url value
    // once gives the invite back intact.
    return engine::UrlOpener::Open(fmt::format("https://{0}/share/url?url={1}&text={2}", LINK_HOST,
                                               engine::PercentEncode(invite), engine::PercentEncode(text)));
}

// --- callback from the page ---

void TelegramPlugin::onEvent(const std::string& name) {
    aa.push_back(name);
    const auto event = ParseEvent(name);
    if (!event) {
        // The page's text goes to the log only when it is one of the known names.
        engine::Log(fmt::format("> TelegramPlugin onEvent : an unknown event of {0} bytes", name.size()));
        return;
    }
    engine::Log(fmt::format("> TelegramPlugin onEvent : {0}", name));
    // Iterating over a copy lets a callback add or remove subscribers without breaking the loop;
    // one removed midway still gets this event, and one added gets the next.
    const auto callbacks = Callbacks();
    for (const auto& [id, callback] : callbacks)
        if (callback) callback(*event);
    // The seat changes after the subscribers have run; events other than these two end with the
    // subscribers.
    if (*event == TelegramEvent::Activated) {
        PageAway::instance()->SetAway(false, "onEvent Activated");
    } else if (*event == TelegramEvent::Deactivated) {
        PageAway::instance()->SetAway(true, "onEvent Deactivated");
    }
}
