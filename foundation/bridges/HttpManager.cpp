/*
 * Builds the companion app's links and the QR payload texts from the same identifier, platform and
 * browser values. Each RunWalletApp_ operation lists its values for WalletPath, which encodes
 * them, and RunWalletApp_Common checks for the app before opening the link. For QR codes, a
 * record's constructor fills the known fields, the caller adds the rest, and ToJson passes the
 * field list to WritePayload.
 */
#include "foundation/bridges/HttpManager.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "platform/core/Log.h"
#include "platform/device/InstalledApps.h"
#include "platform/device/UrlOpener.h"

#ifndef TOLVANE_COMPANION_CLIENT_ID
// Applies only when the build does not define the identifier itself.
#define TOLVANE_COMPANION_CLIENT_ID "00000000-0000-0000-0000-000000000000"
#endif

std::string HttpManager::GCD() {
    return TOLVANE_COMPANION_CLIENT_ID;
}

// Returns a reference to the stored string, so a caller that keeps it sees later changes of the
// token.
const std::string& HttpManager::META_TOKEN() {
    return instance()->m_metaToken;
}

void HttpManager::META_TOKEN(std::string token) {
    instance()->m_metaToken = std::move(token);
}

std::string HttpManager::URL_LOGIN_EMAIL() {
    return Global::URL_HTTPS() + "/api/users/emailLogin";
}
std::string HttpManager::URL_LOGIN_TOKEN() {
    return Global::URL_HTTPS() + "/api/users/googleLogin";
}
std::string HttpManager::URL_GOOGLE_RESISTER() {
    return Global::URL_HTTPS() + "/api/users/register";
}

// The shortest form of a double takes at most 24 characters, so the buffer of 32 cannot run out
// and the error code needs no check.
std::string HttpManager::NumberText(double value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The action is added as it stands and only the values are encoded: "swap" with the value "a/b"
// gives "swap/a%2Fb".
std::string HttpManager::WalletPath(std::string_view action, std::initializer_list<std::string_view> values) {
    std::string path(action);
    for (std::string_view value : values) {
        path += '/';
        path += engine::PercentEncode(value);
    }
    return path;
}

std::string HttpManager::WalletLink(std::string_view path) {
    return fmt::format("https://{}/{}", Global::WALLET_URL, path);
}

bool HttpManager::RunWalletApp_Common(std::string_view path) {
    const std::string link = WalletLink(path);
    if (!engine::InstalledApps::IsInstalled(Global::WALLET_ID)) {
        // The path's first segment names the action; its values stay out of the log.
        engine::Log(
            fmt::format("> RunWalletApp : the companion app ({}) is not installed; no link for \"{}\"",
                        Global::WALLET_ID, path.substr(0, path.find('/'))));
        return false;
    }
    return engine::UrlOpener::Open(link);
}

// The app receives values by position, without names, so their order is part of the link format.
// The views of temporaries such as GCD() stay valid until the full expression ends, and by then
// WalletPath has copied them.
bool HttpManager::RunWalletApp_Login(std::string_view requestId) {
    const std::string device = DataManager::DEVICE_UID();
    return RunWalletApp_Common(
        WalletPath("login", {GCD(), Global::WEBGL_FLATFORM, Global::WEBGL_BROWSER, requestId, device}));
}

bool HttpManager::RunWalletApp_BuyPoint(double amount, std::string_view tradeId) {
    // Keeps NaN and infinity out, which NumberText would otherwise write as words such as "inf".
    if (!std::isfinite(amount)) {
        engine::LogWarning("# RunWalletApp_BuyPoint : the amount is not a number");
        return false;
    }
    return RunWalletApp_BuyPoint(std::string_view(NumberText(amount)), tradeId);
}

bool HttpManager::RunWalletApp_BuyPoint(std::string_view amount, std::string_view tradeId) {
    return RunWalletApp_Common(WalletPath(
        "buy-point", {GCD(), Global::WEBGL_FLATFORM, Global::WEBGL_BROWSER, TOKEN_NAME, amount, tradeId}));
}

bool HttpManager::RunWalletApp_ChargeChip() {
    return RunWalletApp_Common(
        WalletPath("swap", {GCD(), Global::WEBGL_FLATFORM, Global::WEBGL_BROWSER, TOKEN_NAME}));
}

// The trade id comes before the two hashes here, while the QR payload for minting lists it last.
bool HttpManager::RunWalletApp_NftMint(const pktNft_MintAck& ack) {
    return RunWalletApp_Common(
        WalletPath("nft-minting", {GCD(), Global::WEBGL_FLATFORM, Global::WEBGL_BROWSER, ack.tradeId,
                                   ack.imageHash, ack.metaHash}));
}

bool HttpManager::RunWalletApp_NftRedeem(std::string_view tokenId) {
    return RunWalletApp_Common(
        WalletPath("nft-burn", {GCD(), Global::WEBGL_FLATFORM, Global::WEBGL_BROWSER, tokenId}));
}

std::string HttpManager::WritePayload(std::span<const PayloadField> fields) {
    // ordered_json keeps insertion order, where the default json type would sort the keys. Every
    // value is written as a string, so an amount appears as "12.5" in quotes.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : fields)
        object[std::string(key)] = *value;
    // Launch data from the page may carry bytes that are not UTF-8; they are replaced, not thrown on.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

HttpManager::cMetaLoginGetQid::cMetaLoginGetQid()
    : gcd(GCD()), browser(Global::WEBGL_BROWSER), platform(Global::WEBGL_FLATFORM),
      deviceId(DataManager::DEVICE_UID()) {}

HttpManager::cMetaBuyChipGetQid::cMetaBuyChipGetQid()
    : tokenName(TOKEN_NAME), gcd(GCD()), browser(Global::WEBGL_BROWSER), platform(Global::WEBGL_FLATFORM) {}

// The account name is copied at construction, so a record made earlier does not follow a later
// change of USER_ACCOUNT.
HttpManager::cMetaNftMintGetQid::cMetaNftMintGetQid()
    : gcd(GCD()), browser(Global::WEBGL_BROWSER), platform(Global::WEBGL_FLATFORM),
      name(DataManager::instance()->USER_ACCOUNT) {}

HttpManager::cMetaNftRedeemGetQid::cMetaNftRedeemGetQid()
    : gcd(GCD()), browser(Global::WEBGL_BROWSER), platform(Global::WEBGL_FLATFORM),
      name(DataManager::instance()->USER_ACCOUNT) {}
