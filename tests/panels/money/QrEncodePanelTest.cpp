// The QR hand-off panel in its four modes against scripted server answers: the opening requests,
// the code on screen read back to its payload, the login polling, the expiry, the finish pushes
// matched to their hand-off, and refused openings.
#include <gtest/gtest.h>

#include "foundation/Global.h"
#include "foundation/bridges/HttpManager.h"
#include "link/WebSocketManager.h"
#include "tests/panels/money/MoneyFixture.h"

namespace {

using money_testing::Failed;
using money_testing::Msg;

class QrEncodePanelTest : public money_testing::MoneyTest {
protected:
    static pktItem Item(int serial, int number) {
        pktItem item;
        item.nSn = serial;
        item.nItemNo = number;
        item.bNft = true;
        return item;
    }
    void TearDown() override {
        // Nothing secret reached the log: every secret these tests hand the panel (the launch
        // data, the session token, the QR login's code).
        for (const char* secret : kSecrets)
            for (const std::string& line : world.env.log.Lines())
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    static constexpr const char* kSecrets[] = {"LAUNCH-SECRET", "tok-secret", "q-secret"};
};

TEST_F(QrEncodePanelTest, LoginShowsItsCodeAndPollsOneAtATimeUntilAToken) {
    qr->Login();
    EXPECT_EQ(world.Sent("GetQid"), 1);
    EXPECT_FALSE(qr->IsShown()) << "hidden until the answer";
    world.Feed(Msg("GetQid", R"({"szQid":"q-secret"})"));
    ASSERT_TRUE(qr->IsShown());
    EXPECT_EQ(QrLabel("Title"), "Login");

    HttpManager::cMetaLoginGetQid expected;
    expected.qid = "q-secret";
    EXPECT_EQ(ShownCode(), expected.ToJson());
    // Reading the code back has run a frame, so a little of the three minutes is gone, and the
    // rest shows in whole seconds, rounded down.
    EXPECT_EQ(QrLabel("RemainTime"), "02:59");

    // 0.5 s apart, and never a second poll while one is unanswered.
    world.env.tw.RunFor(2.05);
    // 2.05 s would have room for several polls half a second apart; the count stays at one because
    // the first has no answer yet.
    EXPECT_EQ(world.Sent("QrPolling"), 1);
    // An empty token means that nobody has logged in yet. It ends the wait for this poll, so the
    // next may go out, but not the login.
    world.Feed(Msg("QrPolling", R"({"szToken":""})"));
    world.env.tw.RunFor(0.55);
    EXPECT_EQ(world.Sent("QrPolling"), 2);
    EXPECT_EQ(world.LastSent("QrPolling")->at("Data").at("szQid"), "q-secret");
    world.Feed(Msg("QrPolling", R"({"szToken":""})"));
    world.env.tw.RunFor(0.51);
    EXPECT_EQ(world.Sent("QrPolling"), 3);

    // A real token ends the login in one go: it is stored, sent on to the table, and the panel
    // closes and stops polling.
    world.Feed(Msg("QrPolling", R"({"szToken":"tok-secret"})"));
    EXPECT_EQ(HttpManager::META_TOKEN(), "tok-secret");
    // The token login (the operator's form of it, in this direct start of the table).
    ASSERT_EQ(world.Sent("AdminLogin"), 1);
    EXPECT_EQ(world.LastSent("AdminLogin")->at("Data").at("szToken"), "tok-secret");
    EXPECT_FALSE(qr->IsShown());
    EXPECT_FALSE(qr->IsPolling());
    world.env.tw.RunFor(2);
    // Four poll intervals later the count is still three, so the polling has ended and is not just
    // waiting for its next turn.
    EXPECT_EQ(world.Sent("QrPolling"), 3);
}

TEST_F(QrEncodePanelTest, AnUnansweredPollNoLongerHoldsTheNextOneBack) {
    qr->Login();
    world.Feed(Msg("GetQid", R"({"szQid":"q-secret"})"));
    world.env.tw.RunFor(0.1);
    ASSERT_TRUE(qr->IsPollInFlight());
    // With the 0.1 s above, this stops 0.9 s short of the time-out, where the first poll must
    // still hold back the second. The 2 s that follow cross it.
    Wait(QrEncodePanel::kPollTimeoutSeconds - 1);
    EXPECT_EQ(world.Sent("QrPolling"), 1);
    world.env.tw.RunFor(2);
    // Exactly two, since the second poll goes unanswered as well and blocks the ones after it.
    EXPECT_EQ(world.Sent("QrPolling"), 2) << "the poll after the time-out";

    // A new connection empties the link's waiting callbacks: that answer will not come either.
    ASSERT_TRUE(qr->IsPollInFlight());
    // The panel must not sit out the full time-out here: one frame after the reconnect the lost
    // poll no longer counts as under way.
    world.link->ConnectServer(CommonManager::CONNECT_FROM_RECONNECT);
    world.env.tw.Frames(1);
    EXPECT_FALSE(qr->IsPollInFlight());
}

TEST_F(QrEncodePanelTest, TheCodeExpiresOnTheRealTimeClock) {
    qr->Login();
    world.Feed(Msg("GetQid", R"({"szQid":"q-secret"})"));
    world.Feed(Msg("QrPolling", R"({"szToken":""})"));
    // A paused game does not stop the expiry.
    world.env.tw.world.clock().SetTimeScale(0);
    // With a time scale of 0 the game clock stands still, so a countdown on game time would still
    // show almost the full three minutes after this wait.
    Wait(179);
    world.env.tw.RunFor(0.2);
    // After 179.2 s less than a second is left, which shows as 00:00 while the code is still valid
    // and polled for. The next full second takes it past 180 s and expires it.
    EXPECT_EQ(QrLabel("RemainTime"), "00:00");
    EXPECT_TRUE(qr->IsPolling());
    world.env.tw.RunFor(1.0);
    EXPECT_EQ(QrLabel("RemainTime"), "Expired");
    EXPECT_EQ(QrLabel("Status"), "Expired");
    EXPECT_FALSE(qr->IsPolling());
    const int polls = world.Sent("QrPolling");
    world.env.tw.RunFor(3);
    EXPECT_EQ(world.Sent("QrPolling"), polls);
    EXPECT_EQ(ShownCode(), std::nullopt) << "the image is hidden";
    EXPECT_TRUE(qr->IsShown()) << "open until the player closes it";
}

TEST_F(QrEncodePanelTest, MintAndRedeemShowTheirPayloadsAndEndOnTheirOwnPush) {
    data().USER_ACCOUNT = "query_id=LAUNCH-SECRET";
    std::vector<std::optional<int>> minted;
    qr->Nft_Minting(Item(21, 32), [&](const std::optional<pktNft_MintFinished>& pkt) {
        minted.push_back(pkt ? std::optional<int>(pkt->nSn) : std::nullopt);
    });
    EXPECT_EQ(world.LastSent("ItemMintQrStart")->at("Data").at("nSn"), 21);
    world.Feed(Msg("ItemMintQrStart", R"({"tradeId":"t-1","imageHash":"ih","metaHash":"mh"})"));
    EXPECT_EQ(QrLabel("Title"), "Minting");
    HttpManager::cMetaNftMintGetQid mint;
    mint.tradeId = "t-1";
    mint.imageHash = "ih";
    mint.metaHash = "mh";
    EXPECT_EQ(mint.name, "query_id=LAUNCH-SECRET") << "the companion app reads the launch data";
    EXPECT_EQ(ShownCode(), mint.ToJson());
    EXPECT_TRUE(world.env.log.Contains("> Mint QR : {\"type\":\"nft-minting\""));

    world.Feed(Msg("ItemMintQrFinish", R"({"nSn":99,"nItemNo":32,"nMyChip":900})"));
    EXPECT_TRUE(minted.empty()) << "another serial";
    EXPECT_TRUE(qr->IsShown());
    world.Feed(Msg("ItemMintQrFinish", R"({"nSn":21,"nItemNo":32,"nMyChip":900})"));
    EXPECT_EQ(minted, (std::vector<std::optional<int>>{21}));
    EXPECT_FALSE(qr->IsShown());

    std::vector<bool> redeemed;
    qr->Nft_Redeem(Item(20, 31), [&](bool ok, int) { redeemed.push_back(ok); });
    world.Feed(Msg("ItemBurnQrStart", R"({"tokenId":4711})"));
    EXPECT_EQ(QrLabel("Title"), "Redeem");
    HttpManager::cMetaNftRedeemGetQid redeem;
    redeem.tokenId = "4711";
    EXPECT_EQ(ShownCode(), redeem.ToJson());
    world.Feed(Msg("ItemBurnQrFinish", R"({"addItem":{"nSn":55,"nItemNo":31,"nCount":1,"nRemainMin":0}})"));
    EXPECT_EQ(redeemed, std::vector<bool>{true});

    // A token id of 0 fails at once, without a code.
    qr->Nft_Redeem(Item(20, 31), [&](bool ok, int) { redeemed.push_back(ok); });
    world.Feed(Msg("ItemBurnQrStart", R"({"tokenId":0})"));
    EXPECT_EQ(redeemed, (std::vector<bool>{true, false}));
    EXPECT_FALSE(qr->IsShown());
}

// A hand-off the player closed stops its countdown, but its finish push is still applied until
// its code would have expired; a push for another trade or serial stays ignored.
TEST_F(QrEncodePanelTest, AClosedHandOffIsStillFinishedByItsOwnPushUntilItsCodeWouldHaveExpired) {
    struct Case {
        const char* what;
        double wait;
        const char* push;
        bool applied;
    };
    for (const Case& c :
         {Case{"its own trade", 1, R"({"szTradeId":"t-7","szMyChip":"1500"})", true},
          Case{"a push naming no trade", 1, R"({"szMyChip":"1500"})", true},
          Case{"another trade", 1, R"({"szTradeId":"t-8","szMyChip":"1500"})", false},
          Case{"after the code's time", 181, R"({"szTradeId":"t-7","szMyChip":"1500"})", false}}) {
        SCOPED_TRACE(c.what);
        std::vector<bool> charged;
        qr->Exchange(*money::QuoteChips(*money::Decimal::Parse("1.5"), 100),
                     [&](bool ok) { charged.push_back(ok); });
        world.Feed(Msg("ChargeChipQr", R"({"szTradeId":"t-7"})"));
        qr->OnClickClose();
        EXPECT_FALSE(qr->IsPolling());
        Wait(c.wait);
        world.Feed(Msg("ChargeChipFinish", c.push));
        EXPECT_EQ(charged, c.applied ? std::vector<bool>{true} : std::vector<bool>{});
        // A later push for the same trade is not applied twice.
        world.Feed(Msg("ChargeChipFinish", c.push));
        EXPECT_EQ(charged.size(), c.applied ? 1u : 0u);
    }

    // A mint closed, another serial's push ignored, its own applied.
    std::vector<int> minted;
    qr->Nft_Minting(Item(21, 32), [&](const auto& pkt) { minted.push_back(pkt ? pkt->nSn : 0); });
    world.Feed(Msg("ItemMintQrStart", R"({"tradeId":"t-1","imageHash":"ih","metaHash":"mh"})"));
    qr->OnClickClose();
    world.Feed(Msg("ItemMintQrFinish", R"({"nSn":99,"nItemNo":32,"nMyChip":900})"));
    EXPECT_TRUE(minted.empty());
    world.Feed(Msg("ItemMintQrFinish", R"({"nSn":21,"nItemNo":32,"nMyChip":900})"));
    EXPECT_EQ(minted, std::vector<int>{21});
}

// A redeem's push names no item: it is applied to the redeem it can belong to, with the serial
// that redeem started with; when redeems of two items wait, nothing is guessed.
TEST_F(QrEncodePanelTest, ARedeemFinishGoesToTheRedeemItCanBelongToOrToNone) {
    std::vector<std::pair<bool, int>> redeemed;
    auto record = [&](bool ok, int nSn) { redeemed.emplace_back(ok, nSn); };
    qr->Nft_Redeem(Item(20, 31), record);
    world.Feed(Msg("ItemBurnQrStart", R"({"tokenId":20})"));
    qr->OnClickClose();
    qr->Nft_Redeem(Item(21, 31), record);
    world.Feed(Msg("ItemBurnQrStart", R"({"tokenId":21})"));
    world.sent.clear();
    world.Feed(Msg("ItemBurnQrFinish", R"({"addItem":{"nSn":55,"nItemNo":31,"nCount":1,"nRemainMin":0}})"));
    EXPECT_TRUE(redeemed.empty()) << "20's or 21's: neither is finished";
    EXPECT_TRUE(qr->IsShown()) << "21's code stays up";
    EXPECT_EQ(world.Sent("UserNftItemList"), 1) << "the items are asked from the server instead";

    // Once 20's code would have expired, the push can only be 21's.
    Wait(181);
    world.Feed(Msg("ItemBurnQrFinish", R"({"addItem":{"nSn":56,"nItemNo":31,"nCount":1,"nRemainMin":0}})"));
    EXPECT_EQ(redeemed, (std::vector<std::pair<bool, int>>{{true, 21}}));
    EXPECT_FALSE(qr->IsShown());

    // Closed and alone: its push lands with its own serial.
    qr->Nft_Redeem(Item(22, 31), record);
    world.Feed(Msg("ItemBurnQrStart", R"({"tokenId":22})"));
    qr->OnClickClose();
    world.Feed(Msg("ItemBurnQrFinish", R"({"addItem":{"nSn":57,"nItemNo":31,"nCount":1,"nRemainMin":0}})"));
    EXPECT_EQ(redeemed.back(), (std::pair<bool, int>{true, 22}));
}

TEST_F(QrEncodePanelTest, RefusedOpeningsCloseThePanelAndTellTheOpener) {
    std::vector<std::string> ends;
    qr->Exchange(*money::QuoteChips(*money::Decimal::Parse("1.5"), 100),
                 [&](bool ok) { ends.push_back(ok ? "charge ok" : "charge failed"); });
    EXPECT_TRUE(qr->IsShown()) << "the exchange shows at once";
    world.Feed(Failed("ChargeChipQr", "Closed", R"({"szTradeId":"t-0"})"));
    qr->Nft_Minting(Item(21, 32), [&](const auto& pkt) { ends.push_back(pkt ? "minted" : "mint failed"); });
    world.Feed(Failed("ItemMintQrStart", "Busy", R"({"tradeId":"t-1","imageHash":"ih","metaHash":"mh"})"));
    qr->Nft_Redeem(Item(20, 31), [&](bool ok, int) { ends.push_back(ok ? "redeemed" : "redeem failed"); });
    world.Feed(Failed("ItemBurnQrStart", "Busy"));
    EXPECT_EQ(ends, (std::vector<std::string>{"charge failed", "mint failed", "redeem failed"}));
    EXPECT_FALSE(qr->IsShown());

    qr->Login();
    world.Feed(Failed("GetQid", "Busy", R"({"szQid":"q-secret"})"));
    EXPECT_FALSE(qr->IsShown());
    EXPECT_FALSE(qr->IsPolling());
    world.env.tw.RunFor(1);
    EXPECT_EQ(world.Sent("QrPolling"), 0);
}

TEST_F(QrEncodePanelTest, TheCloseButtonStopsTheHandOffAndTellsItsListeners) {
    int closed = 0;
    QrEncodePanel::ActionClosedListener listener = QrEncodePanel::ListenActionClosed([&] { ++closed; });
    std::vector<bool> ends;
    qr->Exchange(*money::QuoteChips(*money::Decimal::Parse("2"), 100), [&](bool ok) { ends.push_back(ok); });
    world.Feed(Msg("ChargeChipQr", R"({"szTradeId":"t-9"})"));
    world.Feed(Msg("ChargeChipFinish", R"({"szTradeId":"t-8","szMyChip":"100"})"));
    EXPECT_TRUE(ends.empty()) << "another trade";

    const glm::vec2 at = testing_support::WidgetCentre(qr->UiRoot()->Find("Close"), "Close");
    engine::ui::UISystem::Of(world.env.tw.world).InjectClick(at);
    world.env.tw.Frames(1);
    EXPECT_FALSE(qr->IsShown());
    EXPECT_EQ(closed, 1);
    world.Feed(Msg("ChargeChipFinish", R"({"szTradeId":"t-9","szMyChip":"300"})"));
    EXPECT_EQ(ends, std::vector<bool>{true}) << "a push after the close is still the trade's end";
    EXPECT_EQ(data().pAsset.nChip, 300);

    listener.Reset();
    qr->Login();
    world.Feed(Msg("GetQid", R"({"szQid":"q-secret"})"));
    engine::ui::UISystem::Of(world.env.tw.world).InjectKey(engine::ui::Key::Escape);
    world.env.tw.Frames(1);
    EXPECT_FALSE(qr->IsShown());
    EXPECT_FALSE(qr->IsPolling()) << "the back key closes through the close action";
    EXPECT_EQ(closed, 1) << "a reset listener hears nothing";
}

} // namespace
