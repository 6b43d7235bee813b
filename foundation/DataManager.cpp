// The player data record: creation step, identity, the referral code and names.
#include "foundation/DataManager.h"

#include <utility>

#include "foundation/Global.h"
#include "foundation/PlayerPrefsManager.h"
#include "foundation/Settings.h"
#include "platform/device/DeviceId.h"
#include "platform/device/LaunchLink.h"
#include "platform/device/PageBridge.h"

namespace {

// Length in bytes of the character that starts at `at`: a whole UTF-8 sequence when one starts
// there, else the single byte (a stray byte counts as one character of its own).
std::size_t CharLength(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 1;
    if (at + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 1;
    return length;
}

} // namespace

void DataManager::Awake() {
    USER_ACCOUNT = engine::PageBridge::Current().GetInitData();
    IS_TELEGRAM = !USER_ACCOUNT.empty();
    USER_NICKNAME = "Guest";
    IS_GUEST = true;
    IS_GIFT_REQUEST_NEED = true;
    ADMIN_TRIPLE_NO = 0;
    m_bRankerAutoReset = PlayerPrefsManager::RANKER_AUTO_RESET();
    m_bRankerAutoStop = false;

    // The referral code: the launch link's, else one kept from an earlier launch; a code that
    // arrives while the program runs replaces it. It stays stored until a token login sends it.
    PENDING_REFERRER = ParseReferrer(engine::LaunchLink::Get());
    m_deepLinkListener = engine::LaunchLink::AddActivationListener(
        [handle = engine::Handle<DataManager>(this)](const std::string& url) {
            if (DataManager* self = handle.Get()) self->SetPendingReferrerFromLink(url);
        });
    if (!PENDING_REFERRER.empty())
        PlayerPrefsManager::PENDING_REFERRER(PENDING_REFERRER);
    else
        PENDING_REFERRER = PlayerPrefsManager::PENDING_REFERRER();
}

void DataManager::OnDestroy() {
    if (m_deepLinkListener) engine::LaunchLink::RemoveActivationListener(m_deepLinkListener);
    m_deepLinkListener = 0;
}

void DataManager::SetPendingReferrerFromLink(const std::string& url) {
    std::string code = ParseReferrer(url);
    if (code.empty()) return;
    PENDING_REFERRER = code;
    PlayerPrefsManager::PENDING_REFERRER(code);
}

void DataManager::ClearPendingReferrer() {
    PENDING_REFERRER.clear();
    PlayerPrefsManager::PENDING_REFERRER(std::string());
}

void DataManager::ClearDatas() {
    nLottosList.clear();
    mapGift.clear();
}

std::string DataManager::GetShortName(std::string_view name) {
    std::size_t count = 0, keepBytes = 0;
    for (std::size_t at = 0; at < name.size(); at += CharLength(name, at)) {
        if (++count == kShortNameKeep) keepBytes = at + CharLength(name, at);
    }
    if (count < kShortNameLimit) return std::string(name);
    return std::string(name.substr(0, keepBytes)) + "...";
}

std::string DataManager::ParseReferrer(std::string_view url) {
    // A fragment is not part of the query.
    url = url.substr(0, url.find('#'));
    auto query = url.find('?');
    if (query == std::string_view::npos) return {};
    std::string_view rest = url.substr(query + 1);
    while (true) {
        auto amp = rest.find('&');
        std::string_view piece = rest.substr(0, amp);
        auto eq = piece.find('=');
        // Only a piece of exactly two parts: "a=b=c" and a bare "a" count for nothing.
        if (eq != std::string_view::npos && piece.find('=', eq + 1) == std::string_view::npos) {
            std::string_view key = piece.substr(0, eq), value = piece.substr(eq + 1);
            if (key == "ref") return std::string(value);
            if (key == "startapp" && value.substr(0, 4) == "ref_") return std::string(value.substr(4));
        }
        if (amp == std::string_view::npos) return {};
        rest = rest.substr(amp + 1);
    }
}

std::string DataManager::DEVICE_UID() {
    return engine::DeviceId::Get();
}

std::string DataManager::GetAdminAccount() const {
    const Settings& settings = Settings::Current();
    const std::string device = settings.GetString(kAdminDeviceSetting, "");
    if (!device.empty() && device == engine::DeviceId::Get())
        return settings.GetString(kAdminAccountOnDeviceSetting, "");
    return settings.GetString(kAdminAccountSetting, "");
}
