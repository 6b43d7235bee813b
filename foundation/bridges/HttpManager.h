#pragma once
// The hand-off to the companion wallet app. The client never calls the companion service itself:
// it opens a companion link that the installed app handles, or shows a QR payload (one of the
// four records below, written as compact JSON) that the app scans. HttpManager holds what that
// needs: the link formats, the installed-app test that gates every link, the payload records, the
// game's client identifier at the companion service (GCD), the companion token's ticker and the
// session token the server link stores and sends.
//
// Every value put into a link is percent-encoded, so an identifier or trade id can never add a
// path segment or a query to it. A link is opened only when the companion app is installed; when
// it is not, the log says so and nothing opens (the QR panel stays the way to reach the app).
// The session token is never logged.
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/MonoSingleton.h"
#include "wire/packets/ItemPackets.h"

class HttpManager : public MonoSingleton<HttpManager> {
public:
    // Ticker of the companion token.
    static constexpr std::string_view TOKEN_NAME = "ORVI";
    static constexpr std::string_view MARKET_URL_PATH = "market://details?id=";
    static constexpr std::string_view META_GATE_APP = "var.ovezezevazuz";

    // The game's client identifier at the companion wallet service (a build setting).
    static std::string GCD();

    // The session token: empty until a token acknowledgement arrives.
    static const std::string& META_TOKEN();
    static void META_TOKEN(std::string token);

    // Web-service addresses under the game server's https address; no request goes to them.
    static std::string URL_LOGIN_EMAIL();
    static std::string URL_LOGIN_TOKEN();
    static std::string URL_GOOGLE_RESISTER();

    // Companion links. Each returns whether a link was opened.
    static bool RunWalletApp_Login(std::string_view requestId);
    static bool RunWalletApp_BuyPoint(double amount, std::string_view tradeId);
    // The same link with the amount as the exact decimal text the request and the payload carry.
    static bool RunWalletApp_BuyPoint(std::string_view amount, std::string_view tradeId);
    static bool RunWalletApp_ChargeChip();
    static bool RunWalletApp_NftMint(const pktNft_MintAck& ack);
    static bool RunWalletApp_NftRedeem(std::string_view tokenId);
    // Opens "https://<companion host>/<path>" when the companion app is installed. The path's
    // values must already be encoded; the operations above build it so.
    static bool RunWalletApp_Common(std::string_view path);

    // The path of a companion link: the action's name and each value, percent-encoded, joined by
    // "/"; and the link of a path, "https://<companion host>/<path>".
    static std::string WalletPath(std::string_view action, std::initializer_list<std::string_view> values);
    static std::string WalletLink(std::string_view path);

    // The default text of a real in links and payloads: the shortest text that reads back as the
    // same number ("12.5", "100"), independent of the locale.
    static std::string NumberText(double value);

    // QR payload records. The constructor fills the fixed and environment fields; the QR panel
    // fills the ones marked "caller". ToJson gives the compact JSON object, keys in field order.
    template <class Record> struct Payload { std::string ToJson() const; };

    struct cMetaLoginGetQid : Payload<cMetaLoginGetQid> {
        std::string type = "login";
        std::string qid; // caller: the login request id of "GetQid"
        std::string gcd, browser, platform, deviceId;
        cMetaLoginGetQid();
        auto Fields() const {
            return std::array<std::pair<std::string_view, const std::string*>, 6>{{{"type", &type},
                                                                                   {"qid", &qid},
                                                                                   {"gcd", &gcd},
                                                                                   {"browser", &browser},
                                                                                   {"platform", &platform},
                                                                                   {"deviceId", &deviceId}}};
        }
    };

    struct cMetaBuyChipGetQid : Payload<cMetaBuyChipGetQid> {
        std::string type = "UseToken";
        std::string tokenName, gcd;
        std::string num;     // caller: the Orvi amount to spend (NumberText)
        std::string tradeId; // caller: the trade id of "ChargeChipQr"
        std::string browser, platform;
        cMetaBuyChipGetQid();
        auto Fields() const {
            return std::array<std::pair<std::string_view, const std::string*>, 7>{{{"type", &type},
                                                                                   {"tokenName", &tokenName},
                                                                                   {"gcd", &gcd},
                                                                                   {"num", &num},
                                                                                   {"tradeId", &tradeId},
                                                                                   {"browser", &browser},
                                                                                   {"platform", &platform}}};
        }
    };

    struct cMetaNftMintGetQid : Payload<cMetaNftMintGetQid> {
        std::string type = "nft-minting";
        std::string gcd, browser, platform, name;
        std::string imageHash, metaHash, tradeId; // caller: from "ItemMintQrStart"
        cMetaNftMintGetQid();
        auto Fields() const {
            return std::array<std::pair<std::string_view, const std::string*>, 8>{{{"type", &type},
                                                                                   {"gcd", &gcd},
                                                                                   {"browser", &browser},
                                                                                   {"platform", &platform},
                                                                                   {"name", &name},
                                                                                   {"imageHash", &imageHash},
                                                                                   {"metaHash", &metaHash},
                                                                                   {"tradeId", &tradeId}}};
        }
    };

    struct cMetaNftRedeemGetQid : Payload<cMetaNftRedeemGetQid> {
        std::string type = "nft-burn";
        std::string gcd, browser, platform, name;
        std::string tokenId; // caller: from "ItemBurnQrStart"
        cMetaNftRedeemGetQid();
        auto Fields() const {
            return std::array<std::pair<std::string_view, const std::string*>, 6>{{{"type", &type},
                                                                                   {"gcd", &gcd},
                                                                                   {"browser", &browser},
                                                                                   {"platform", &platform},
                                                                                   {"name", &name},
                                                                                   {"tokenId", &tokenId}}};
        }
    };

private:
    // Writes a payload's fields, in order, as one compact JSON object of strings.
    using PayloadField = std::pair<std::string_view, const std::string*>;
    static std::string WritePayload(std::span<const PayloadField> fields);

    std::string m_metaToken;
};

template <class Record> std::string HttpManager::Payload<Record>::ToJson() const {
    return HttpManager::WritePayload(static_cast<const Record&>(*this).Fields());
}
