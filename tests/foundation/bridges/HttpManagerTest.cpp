/*
 * Checks the links that HttpManager opens in the companion app, the JSON payloads it builds and
 * the session token it keeps. A link is the wallet host, an action word, the GCD value, the two
 * environment words and then the action's own values; it is opened only when the companion app is
 * listed as installed. The fixture fills in those conditions and records each opened link instead
 * of leaving the program. All of this is static state, so it is put back afterwards.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/Settings.h"
#include "foundation/bridges/HttpManager.h"
#include "platform/device/DeviceId.h"
#include "platform/device/InstalledApps.h"
#include "platform/device/LaunchLink.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

// The phone build's environment words, a known companion host, and a recorder in place of the
// system's link opener.
class HttpManagerTest : public ::testing::Test {
protected:
    HttpManagerTest() : m_prefs(store) {
        Settings::Current().Clear();
        engine::LaunchLink::Set("");
        // Saved before the three are overwritten below. The destructor restores them by position,
        // so the order here and the indexes there must match.
        m_saved = {Global::WALLET_URL, Global::WEBGL_FLATFORM, Global::WEBGL_BROWSER};
        Global::WALLET_URL = "wallet.example";
        Global::WEBGL_FLATFORM = "mobile";
        Global::WEBGL_BROWSER = "mobile";
        engine::InstalledApps::Configure({Global::WALLET_ID});
        // The handler holds a pointer to this fixture, so the destructor has to remove it; a later
        // link would otherwise write into a dead object. Returning true reports the link as
        // opened.
        engine::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~HttpManagerTest() override {
        engine::UrlOpener::SetHandler({});
        engine::InstalledApps::Clear();
        Global::WALLET_URL = m_saved[0];
        Global::WEBGL_FLATFORM = m_saved[1];
        Global::WEBGL_BROWSER = m_saved[2];
        engine::LaunchLink::Reset();
    }

    static std::string Base() { return "https://wallet.example/"; }

    // Declared ahead of the scope that refers to it, so it is built before that scope and outlives
    // it.
    engine::PrefsStore store;
    testing_support::TestWorld world;
    std::vector<std::string> opened;

private:
    engine::CurrentPrefsScope m_prefs;
    std::vector<std::string> m_saved;
};

} // namespace

TEST_F(HttpManagerTest, TheFiveLinksCarryTheirValuesInOrder) {
    // Both values are read once here and expected unchanged in the links, so they must stay the
    // same from call to call.
    const std::string gcd = HttpManager::GCD();
    const std::string device = DataManager::DEVICE_UID();
    pktNft_MintAck mint;
    mint.tradeId = "TR9";
    mint.imageHash = "IMG";
    mint.metaHash = "META";
    struct Case {
        std::function<bool()> run;
        std::string link;
    };
    // Amounts appear in their shortest form, 12.5 and 100, with no padding zeros. The mint row
    // captures by reference, so the packet above must outlive the list.
    const std::vector<Case> cases = {
        {[] { return HttpManager::RunWalletApp_Login("Q1"); },
         "login/" + gcd + "/mobile/mobile/Q1/" + device},
        {[] { return HttpManager::RunWalletApp_BuyPoint(12.5, "T1"); },
         "buy-point/" + gcd + "/mobile/mobile/ORVI/12.5/T1"},
        {[] { return HttpManager::RunWalletApp_BuyPoint(100, "T2"); },
         "buy-point/" + gcd + "/mobile/mobile/ORVI/100/T2"},
        {[] { return HttpManager::RunWalletApp_ChargeChip(); }, "swap/" + gcd + "/mobile/mobile/ORVI"},
        {[&] { return HttpManager::RunWalletApp_NftMint(mint); },
         "nft-minting/" + gcd + "/mobile/mobile/TR9/IMG/META"},
        {[] { return HttpManager::RunWalletApp_NftRedeem("77"); }, "nft-burn/" + gcd + "/mobile/mobile/77"},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_TRUE(c.run());
        // Comparing the whole list also shows that each call opened exactly one link.
        EXPECT_EQ(opened, std::vector<std::string>{Base() + c.link});
    }
}

TEST_F(HttpManagerTest, LinkValuesArePercentEncoded) {
    // Left as it is, this id would add a path step, a query and a fragment to the link. Encoded,
    // the slash becomes %2F and the whole id stays one segment; the dots need no encoding.
    EXPECT_TRUE(HttpManager::RunWalletApp_NftRedeem("../admin?x=1#y"));
    EXPECT_TRUE(HttpManager::RunWalletApp_BuyPoint(0.5, "a b/c&d=e"));
    EXPECT_TRUE(HttpManager::RunWalletApp_Login("\xEA\xB0\x80"));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], Base() + "nft-burn/" + HttpManager::GCD() + "/mobile/mobile/..%2Fadmin%3Fx%3D1%23y");
    EXPECT_EQ(opened[1],
              Base() + "buy-point/" + HttpManager::GCD() + "/mobile/mobile/ORVI/0.5/a%20b%2Fc%26d%3De");
    // Characters outside ASCII are encoded byte by byte in UTF-8, so one syllable becomes three
    // groups.
    EXPECT_NE(opened[2].find("/mobile/mobile/%EA%B0%80/"), std::string::npos);

    // A number that is no amount opens nothing.
    opened.clear();
    // Not-a-number has no text form that could stand as an amount, so the call returns false
    // before anything reaches the opener.
    EXPECT_FALSE(HttpManager::RunWalletApp_BuyPoint(std::numeric_limits<double>::quiet_NaN(), "T"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(HttpManagerTest, WithoutTheCompanionAppNothingOpensAndTheLogSaysSo) {
    // Empties the list that the fixture filled; the handler stays in place, so a link opened by
    // mistake would still be recorded.
    engine::InstalledApps::Clear();
    testing_support::LogCapture log;
    EXPECT_FALSE(HttpManager::RunWalletApp_Login("SECRET_QID"));
    EXPECT_FALSE(HttpManager::RunWalletApp_BuyPoint(1, "SECRET_TRADE"));
    EXPECT_FALSE(HttpManager::RunWalletApp_ChargeChip());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.Count("the companion app (zor.Brevik.ostrela.v3) is not installed"), 3);
    EXPECT_TRUE(log.Contains("\"buy-point\""));
    // The log may name the action, but not the values handed to it, since the login id, trade id
    // and device id identify a user or a purchase.
    EXPECT_FALSE(log.Contains("SECRET"));
    EXPECT_FALSE(log.Contains(DataManager::DEVICE_UID()));
}

TEST_F(HttpManagerTest, PayloadsAreCompactJsonInFieldOrder) {
    const std::string gcd = HttpManager::GCD();
    const std::string device = DataManager::DEVICE_UID();
    // This text comes back as "name" in the mint and redeem payloads. The login and chip payloads
    // do not carry it.
    DataManager::instance()->USER_ACCOUNT = "user=%7B%22id%22%3A1%7D";

    // The test sets only the qid; the payload fills in the GCD value, the environment words and
    // the device id itself.
    HttpManager::cMetaLoginGetQid login;
    login.qid = "Q1";
    EXPECT_EQ(login.ToJson(), R"({"type":"login","qid":"Q1","gcd":")" + gcd +
                                  R"(","browser":"mobile","platform":"mobile","deviceId":")" + device +
                                  R"("})");

    HttpManager::cMetaBuyChipGetQid buy;
    // The amount travels as a quoted text and not as a JSON number, so it has to be formatted
    // before it is stored.
    buy.num = HttpManager::NumberText(12.5);
    buy.tradeId = "T1";
    EXPECT_EQ(buy.ToJson(), R"({"type":"UseToken","tokenName":"ORVI","gcd":")" + gcd +
                                R"(","num":"12.5","tradeId":"T1","browser":"mobile","platform":"mobile"})");

    HttpManager::cMetaNftMintGetQid mint;
    mint.imageHash = "IH";
    mint.metaHash = "MH";
    mint.tradeId = "T2";
    EXPECT_EQ(
        mint.ToJson(),
        R"({"type":"nft-minting","gcd":")" + gcd +
            R"(","browser":"mobile","platform":"mobile","name":"user=%7B%22id%22%3A1%7D","imageHash":"IH","metaHash":"MH","tradeId":"T2"})");

    HttpManager::cMetaNftRedeemGetQid redeem;
    // The quote inside the id must be escaped, or it would end the JSON text early.
    redeem.tokenId = "5\"x";
    EXPECT_EQ(
        redeem.ToJson(),
        R"({"type":"nft-burn","gcd":")" + gcd +
            R"(","browser":"mobile","platform":"mobile","name":"user=%7B%22id%22%3A1%7D","tokenId":"5\"x"})");
}

TEST_F(HttpManagerTest, FixedValuesAndTheSessionToken) {
    const std::string gcd = HttpManager::GCD();
    // Eight, four, four, four and twelve characters with hyphens between them make 36, the usual
    // UUID text layout. ASSERT keeps the index checks inside the text.
    ASSERT_EQ(gcd.size(), 36u);
    for (std::size_t i : {8u, 13u, 18u, 23u})
        EXPECT_EQ(gcd[i], '-');
    EXPECT_EQ(HttpManager::TOKEN_NAME, "ORVI");
    EXPECT_EQ(HttpManager::URL_LOGIN_EMAIL(), Global::URL_HTTPS() + "/api/users/emailLogin");
    EXPECT_EQ(HttpManager::URL_LOGIN_TOKEN(), Global::URL_HTTPS() + "/api/users/googleLogin");
    EXPECT_EQ(HttpManager::URL_GOOGLE_RESISTER(), Global::URL_HTTPS() + "/api/users/register");

    EXPECT_EQ(HttpManager::META_TOKEN(), "");
    HttpManager::META_TOKEN("tok-123");
    EXPECT_EQ(HttpManager::META_TOKEN(), "tok-123");
    // Each world starts without a token.
    testing_support::TestWorld other;
    EXPECT_EQ(HttpManager::META_TOKEN(), "");
    world.world.MakeCurrent();
    EXPECT_EQ(HttpManager::META_TOKEN(), "tok-123");
}

// Expects the fewest digits that still read back as the same 64-bit number: 0.1 stays "0.1"
// instead of its long binary expansion, and 100 gets neither a decimal point nor an exponent.
TEST_F(HttpManagerTest, NumberTextIsTheShortestExactForm) {
    struct Case {
        double value;
        std::string text;
    };
    for (const Case& c :
         std::vector<Case>{{12.5, "12.5"}, {100, "100"}, {0.1, "0.1"}, {-3.25, "-3.25"}, {0, "0"}})
        EXPECT_EQ(HttpManager::NumberText(c.value), c.text);
}
