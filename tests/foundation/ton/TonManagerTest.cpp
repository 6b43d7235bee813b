// The TON Connect bridge as the page reaches it: its calls into the page, the page's callbacks by
// object and method name (PageCallbacks), the four events and the prepared transfer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/bridges/PageCallbacks.h"
#include "foundation/ton/TonCell.h"
#include "foundation/ton/TonManager.h"
#include "tests/foundation/ton/FakeTonPage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using ton_testing::FakeTonPage;
using ton_testing::WalletJson;

namespace {

// The same account twice: the wallet reports the raw form, and the page is handed the friendly
// one.
constexpr const char* kRaw = "0:83dfd552e63729b472fcbcc8c45ebcc6691702558b68ec7527e1ba403a0f31a8";
constexpr const char* kFriendly = "EQCD39VS5jcptHL8vMjEXrzGaRcCVYto7HUn4bpAOg8xqB2N";

// The member order matters: the scope refers to the page, so the page must be built before it and
// destroyed after it, and both live inside the world's lifetime.
struct TonWorld {
    testing_support::TestWorld tw;
    FakeTonPage page;
    engine::CurrentPageBridgeScope scope{page};
    testing_support::LogCapture log;

    // Delivers a callback as the page does, by object name and method name. The result says
    // whether a method was found, not whether its text was accepted or anyone listened.
    bool Call(const char* method, const std::string& text) {
        return PageCallbacks::SendMessage(TonManager::instance()->gameObject().name(), method, text);
    }
};

} // namespace

TEST(TonManager, StartsTheConnectionNamingItsObjectAndAsksThePage) {
    TonWorld w;
    TonManager::InitTonConnect("https://play.example/tonconnect.json", "https://t.me/Bot/dice");
    // The page needs this name to address its callbacks, so it must be the exact name of the
    // manager's object.
    EXPECT_EQ(w.page.callbackObject, "TonManager(Singleton)");
    EXPECT_TRUE(w.log.Contains(
        "> Ton : https://play.example/tonconnect.json, https://t.me/Bot/dice, TonManager(Singleton)"));
    EXPECT_FALSE(TonManager::IsTonConnected());
    // The answer is not remembered from the call before: it follows the page's state with no new
    // InitTonConnect.
    w.page.connected = true;
    EXPECT_TRUE(TonManager::IsTonConnected());
    TonManager::ConnectToWallet();
    TonManager::DisconnectToWallet();
    // The fake page does not record IsTonConnected, so the two questions above leave no entry in
    // this list.
    EXPECT_EQ(w.page.calls, (std::vector<std::string>{
                                "InitTonConnect https://play.example/tonconnect.json https://t.me/Bot/dice",
                                "ConnectToWallet", "DisconnectToWallet"}));
}

TEST(TonManager, EachAddedListenerIsCalledOnceEvenWhenItIsTheSameOne) {
    TonWorld w;
    int calls = 0;
    const auto listener = [&calls](const std::string&) { ++calls; };
    // Raising with no listener does nothing.
    EXPECT_TRUE(w.Call("OnConnectError", "first"));
    // Add gives an id for each registration, not for each listener. Removing one id later leaves
    // the second registration of the same listener working, so the count goes from 2 to 3 and not
    // to 4.
    const int a = TonManager::onConnectError().Add(listener);
    TonManager::onConnectError().Add(listener);
    EXPECT_TRUE(w.Call("OnConnectError", "again"));
    EXPECT_EQ(calls, 2);
    TonManager::onConnectError().Remove(a);
    EXPECT_TRUE(w.Call("OnConnectError", "once more"));
    EXPECT_EQ(calls, 3);

    std::vector<std::string> texts;
    TonManager::onSendedTransaction().Add([&](const std::string& t) { texts.push_back("sent " + t); });
    TonManager::onSendTransactionError().Add([&](const std::string& t) { texts.push_back("error " + t); });
    EXPECT_TRUE(w.Call("OnSendedTransaction", "boc"));
    EXPECT_TRUE(w.Call("OnSendTransactionError", "user rejected"));
    EXPECT_EQ(texts, (std::vector<std::string>{"sent boc", "error user rejected"}));
    EXPECT_FALSE(w.Call("OnSomethingElse", "x"));
    // Object names are matched whole: without the "(Singleton)" ending the message finds no
    // target.
    EXPECT_FALSE(PageCallbacks::SendMessage("TonManager", "OnConnectError", "x"));
}

TEST(TonManager, StatusTextBecomesAWalletOrNone) {
    TonWorld w;
    std::vector<std::optional<Wallet>> seen;
    TonManager::onStatusChanged().Add([&](const std::optional<Wallet>& wallet) { seen.push_back(wallet); });

    // The text null is a valid status meaning no wallet. It raises the event with an empty value
    // instead of an error.
    EXPECT_TRUE(w.Call("OnStatusChanged", "null"));
    EXPECT_TRUE(w.Call("OnStatusChanged", WalletJson(kRaw)));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0]);
    ASSERT_TRUE(seen[1]);
    const Wallet& wallet = *seen[1];
    // The parsed address can be written in any form, while account.address keeps the text just as
    // the wallet sent it.
    EXPECT_EQ(wallet.address.ToFriendly(), kFriendly);
    EXPECT_EQ(wallet.account.address, kRaw);
    EXPECT_EQ(wallet.device.platform, "iphone");
    EXPECT_EQ(wallet.device.maxProtocolVersion, 2);
    // Features come in two shapes, a bare string and an object with fields, and both must survive
    // in order. The second is the object, so it can be read by key.
    ASSERT_EQ(wallet.device.features.size(), 2u);
    EXPECT_EQ(wallet.device.features[1].at("maxMessages"), 4);
    EXPECT_EQ(wallet.platforms, (std::vector<std::string>{"ios", "android"}));
    EXPECT_TRUE(wallet.embedded);
    EXPECT_EQ(wallet.openMethod, "qrcode");
}

TEST(TonManager, StatusThatIsNotAWalletRaisesTheConnectErrorAndNoStatus) {
    TonWorld w;
    int statuses = 0;
    std::vector<std::string> errors;
    TonManager::onStatusChanged().Add([&](const std::optional<Wallet>&) { ++statuses; });
    TonManager::onConnectError().Add([&](const std::string& e) { errors.push_back(e); });
    // From the outside in: text that is not complete JSON, a wrong top-level type, a missing
    // account, an account that is no object, an address too short, and a good address beside a
    // flag of the wrong type. One bad field refuses the whole wallet.
    const std::string bad[] = {
        "",
        "{",
        "[1,2]",
        R"({"name":"no account"})",
        R"({"account":"0:00"})",
        WalletJson("0:1234"),
        R"({"account":{"address":")" + std::string(kRaw) + R"("},"injected":"yes"})",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(w.Call("OnStatusChanged", text));
    }
    EXPECT_EQ(statuses, 0);
    // One error for each text, so a refusal is neither silent nor reported twice.
    EXPECT_EQ(errors.size(), std::size(bad));
    // The page's text describes the player's wallet: it stays out of the log.
    EXPECT_FALSE(w.log.Contains("0:1234"));
}

TEST(TonManager, TransferIsPreparedExactlyAndHandedToThePage) {
    TonWorld w;
    std::vector<std::string> errors;
    TonManager::onSendTransactionError().Add([&](const std::string& e) { errors.push_back(e); });

    // The raw destination leaves as friendly text, 0.5 becomes 500000000 nano as text, and the
    // trade id becomes the comment cell in base64.
    EXPECT_TRUE(TonManager::SendTransaction(kRaw, "T1", "0.5"));
    ASSERT_EQ(w.page.transfers.size(), 1u);
    EXPECT_EQ(w.page.transfers[0].destination, kFriendly);
    EXPECT_EQ(w.page.transfers[0].nano, "500000000");
    EXPECT_EQ(w.page.transfers[0].body, ton::CommentCell("T1").ToBocBase64());
    // Preparing does the conversion without calling the page, which is why the number of transfers
    // is still 1 at the end of the test.
    const TonManager::Transfer t = TonManager::PrepareTransfer(kFriendly, "T1", "2.01");
    EXPECT_EQ(t.nano, 2'010'000'000ull);
    EXPECT_EQ(t.body.BitCount(), 48u);
    // A non-bounceable destination stays non-bounceable.
    EXPECT_EQ(TonManager::PrepareTransfer("UQCD39VS5jcptHL8vMjEXrzGaRcCVYto7HUn4bpAOg8xqEBI", "T1", "1")
                  .destinationText,
              "UQCD39VS5jcptHL8vMjEXrzGaRcCVYto7HUn4bpAOg8xqEBI");
    EXPECT_TRUE(errors.empty());

    struct Case {
        std::string destination, tradeId, amount;
        const char* reason;
    };
    // One case for each way to fail: destination, comment length (124 characters make 1024 bits),
    // zero amount, a part finer than a nano, and a notation that is not plain decimal.
    const Case refused[] = {
        {"EQnot-an-address", "T1", "1", "not a TON address"},
        {kRaw, std::string(124, 'x'), "1", "does not fit one cell"},
        {kRaw, "T1", "0", "above 0"},
        {kRaw, "T1", "0.0000000001", "at most 9 decimals"},
        {kRaw, "T1", "1e3", "TON amount"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.reason);
        EXPECT_FALSE(TonManager::SendTransaction(c.destination, c.tradeId, c.amount));
        // Stops here if no error was raised, because back() on an empty list is undefined.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find(c.reason), std::string::npos) << errors.back();
    }
    EXPECT_EQ(errors.size(), std::size(refused));
    // The one transfer is the successful one from the start: a refused request must not reach the
    // page even in part.
    EXPECT_EQ(w.page.transfers.size(), 1u);
}

TEST(TonManager, ShortensAddressesLongerThanSevenCharacters) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The result is the first four characters, three dots and the last four. At 8 characters it is
    // longer than the input (11), but the limit is on the input's length alone.
    const Case cases[] = {
        {"", ""},
        {"abcdefg", "abcdefg"},
        {"abcdefgh", "abcd...efgh"},
        {kFriendly, "EQCD...qB2N"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TonManager::ProcessWalletAddress(c.in), c.out) << c.in;
}
