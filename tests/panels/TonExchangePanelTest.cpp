// The TON exchange panel in the table scene, with a page that runs a wallet (FakeTonPage) and the
// public balance API on a loopback HTTPS server polled by the world's frames: the way the chip
// button opens it, the wallet's address and balance, the rate and the preview, the exchange up to
// the wallet's transfer, the direction, the number pad, and the failures.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "foundation/Settings.h"
#include "foundation/bridges/PageCallbacks.h"
#include "foundation/ton/TonCell.h"
#include "foundation/ton/TonManager.h"
#include "panels/ton/ExchangeTonPanel.h"
#include "platform/net/CurrentNet.h"
#include "platform/ui/Button.h"
#include "tests/foundation/ton/FakeTonPage.h"
#include "tests/panels/PanelFixture.h"
#include "tests/support/GameServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OffscreenRenderer.h"

using testing_support::GameServer;
using ton_testing::FakeTonPage;

namespace {

// The page reports the wallet in this raw form, while the panel is expected to keep kFriendly and
// to show its first and last four characters, "EQCD...qB2N".
constexpr const char* kRaw = "0:83dfd552e63729b472fcbcc8c45ebcc6691702558b68ec7527e1ba403a0f31a8";
constexpr const char* kFriendly = "EQCD39VS5jcptHL8vMjEXrzGaRcCVYto7HUn4bpAOg8xqB2N";
// Fed as receiveAddress in the trade answers; the transfer handed to the wallet must name it
// letter for letter.
constexpr const char* kReceive = "UQCD39VS5jcptHL8vMjEXrzGaRcCVYto7HUn4bpAOg8xqEBI";

// Runs the whole path of an exchange in one process: Page() speaks for the wallet page, Rate() and
// panels.Feed() for the game server, and api for the balance service. Only the balance crosses a
// real socket, so only it needs WaitBalance(); the other answers are handed over directly.
class TonPanelWorld {
public:
    // The certificate, the host and a first balance are set before Load() makes the panel, so
    // whatever the scene asks for on creation already finds them. The port is known here because
    // api is a member, built before this body runs.
    TonPanelWorld() {
        EXPECT_TRUE(net.AddTrustedCertificate(api.Cert().authorityPem));
        Settings::Current().Set("TonApiHost", "localhost:" + std::to_string(api.Port()));
        SetBalance("2500000000");
        // Client and server are both driven by the world's frames, so a request moves forward
        // while Frames() runs and a plain sleep would not bring its answer.
        panels.env.tw.world.AddFrameHook(engine::FramePhase::Poll, [this] {
            net.Poll();
            api.Poll();
        });
        panels.Load();
        EXPECT_TRUE(panels.Seat());
        panel = panels.Object("ExchangeTonPanel")->GetComponent<ExchangeTonPanel>();
    }
    // The setting outlives this object, but its port belongs to this world's server; left behind,
    // it would send a later user of the setting to a closed port.
    ~TonPanelWorld() { Settings::Current().Remove("TonApiHost"); }

    // The amount is in nano units, 1,000,000,000 to one TON, so "2500000000" is shown as "2.50".
    // The text is captured by value because the handler runs after this call has returned. A new
    // balance shows only once the panel asks again, on a connection or a refresh.
    void SetBalance(const std::string& nano) {
        api.OnHttp("/api/v2/getAddressBalance", [nano](const std::string&) {
            return std::optional<GameServer::HttpReply>(
                GameServer::HttpReply{200, R"({"ok":true,"result":")" + nano + R"("})"});
        });
    }
    // Opens through the lobby and not through the chip button, so these tests need not set
    // IS_TELEGRAM.
    void Open() {
        panels.lobby->OpenPanel(panels.lobby->m_ExchangeTonPanel);
        panels.env.tw.Frames(2);
    }
    // Messages go to the object whose name was given to the page, so this works only after the
    // scene has loaded and registered it.
    void Page(const char* method, const std::string& text) {
        PageCallbacks::SendMessage(page.callbackObject, method, text);
    }
    // A wallet connects and its balance arrives through the frames' network poll.
    void ConnectWallet() {
        // The page's state changes before the event is sent, so code that asks the page while
        // handling the event gets an answer that agrees with it.
        page.connected = true;
        Page("OnStatusChanged", ton_testing::WalletJson(kRaw));
        WaitBalance();
    }
    // The balance comes over a real socket: frames go on while real time passes.
    void WaitBalance() {
        // The limit turns a lost answer into a failed expectation instead of an endless loop. With
        // no query in flight the loop ends at once, so the action that starts the query has to
        // come before this call.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (panel->BalanceQuery().InFlight() && std::chrono::steady_clock::now() < deadline) {
            panels.env.tw.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(panel->BalanceQuery().InFlight());
    }
    // One number fills both fields because the panel asks for the rate of quantity 1: for a single
    // TON the amount out and the rate are the same. The doubled braces are fmt's way of writing
    // literal ones.
    void Rate(double rate) {
        panels.Feed(fmt::format(
            R"({{"Cmd":"GetAmountOut","Data":{{"type":"TonToPoint","amountOut":{0},"exRate":{0}}}}})", rate));
    }
    // Calls the change handler directly, so the preview is up to date when this returns, without
    // running a frame.
    void Type(const std::string& text) {
        panel->inputValue->SetValue(text);
        panel->OnChangeInput();
    }
    std::string Text(const engine::Handle<engine::ui::Label>& label) const { return label->text(); }
    MsgBox& Box() const { return *MsgBox::Find(); }
    // Returns an empty text when no message is up or when another tab than the box is showing, so
    // comparing with "" checks that no dialog is open.
    std::string DialogText() const {
        return Box().IsActiveMsg() && Box().objTab[MsgBox::TAB_BOX]->activeSelf()
                   ? Box().m_Box.labelMsgText->text()
                   : std::string();
    }
    // Looks at the bar, the short notice used for refused input, which is separate from the dialog
    // that DialogText() reads.
    bool StatusShown(const std::string& text) const {
        return Box().IsActiveMsg() && Box().objTab[MsgBox::TAB_BAR]->activeSelf() &&
               Box().m_Bar.labelText->text() == text;
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // scene in panels goes while the page, the server and the network its frame hook uses still
    // exist.
    FakeTonPage page;
    engine::CurrentPageBridgeScope pageScope{page};
    GameServer api{GameServer::Options{.tls = true}};
    engine::net::NetService net;
    engine::net::CurrentNetScope netScope{net};
    // Built before panels so that it also catches what is logged while the scene loads.
    testing_support::LogCapture log;
    panel_testing::PanelWorld panels;
    // Points into the scene that panels holds; it is set after Load() and is not owned here.
    ExchangeTonPanel* panel = nullptr;
};

} // namespace

TEST(TonExchangePanel, TheChipButtonOpensItInsideTelegramAndAsksForTheWallet) {
    TonPanelWorld w;
    ASSERT_NE(w.panel, nullptr);
    // Made with the scene: it named the manager to the page and listens to it.
    EXPECT_EQ(w.page.callbackObject, "TonManager(Singleton)");
    EXPECT_TRUE(w.log.Contains("> Ton : " + ExchangeTonPanel::DefaultManifestUrl() +
                               ", https://t.me/TolvaneBot/dice"));
    EXPECT_FALSE(w.panel->IsOpen());

    // Set before the click, which is the moment the button's target is checked here.
    DataManager::instance()->IS_TELEGRAM = true;
    w.panels.Click("Top/Left/Chip/Hit");
    w.panels.env.tw.Frames(1);
    ASSERT_TRUE(w.panel->IsOpen());
    EXPECT_EQ(w.page.calls.back(), "ConnectToWallet");
    // The rate asked at creation went before the connection; the opening asks again.
    EXPECT_EQ(w.panels.Sent("GetAmountOut"), 1);
    EXPECT_EQ(w.panels.LastSent("GetAmountOut")->at("Data"),
              (wire::Json{{"type", "TonToPoint"}, {"quantity", 1}}));
}

TEST(TonExchangePanel, ShowsTheWalletAndExchangesItsTonForChips) {
    TonPanelWorld w;
    w.Open();
    w.Rate(2.5);
    w.ConnectWallet();
    EXPECT_EQ(w.Text(w.panel->labelAddress), "EQCD...qB2N");
    EXPECT_EQ(w.panel->m_szWalletAddr, kFriendly);
    // Amounts of TON keep two decimals, while the rate below drops its trailing zeros.
    EXPECT_EQ(w.Text(w.panel->labelTotalMeta), "2.50");
    EXPECT_EQ(w.Text(w.panel->labelExchangeRate), "2.5");

    w.Type("2");
    // 2 TON at a rate of 2.5 give 5.00 chips.
    EXPECT_EQ(w.Text(w.panel->labelOutput), "5.00");
    w.panels.Click("ExchangeTonPanel/Window/Exchange");
    const wire::Json* sent = w.panels.LastSent("BuyPointWithTonToken");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->at("Data"), (wire::Json{{"amountIn", 2.0}, {"amountOut", 5.0}}));
    // The click only asks the server for a trade. The wallet is asked to pay once the answer
    // brings a trade id and a receiving address.
    EXPECT_TRUE(w.page.transfers.empty());

    w.panels.Feed(
        std::string(R"({"Cmd":"BuyPointWithTonToken","Data":{"tradeId":"T1","exRate":2.5,"point":5,)") +
        R"("receiveAddress":")" + kReceive + R"("}})");
    ASSERT_EQ(w.page.transfers.size(), 1u);
    EXPECT_EQ(w.page.transfers[0].destination, kReceive);
    // 2 TON times 1,000,000,000 nano.
    EXPECT_EQ(w.page.transfers[0].nano, "2000000000");
    // The trade id travels as the transfer's comment, which ties the payment on the chain to the
    // trade the server opened.
    EXPECT_EQ(w.page.transfers[0].body, ton::CommentCell("T1").ToBocBase64());

    // The wallet's report completes the exchange: the amount is cleared and a dialog comes up
    // whose OK closes the panel.
    w.Page("OnSendedTransaction", "te6cc");
    EXPECT_EQ(w.DialogText(), "Exchange Completed\nOpen the mailbox in a moment");
    EXPECT_EQ(w.panel->inputValue->value(), "");
    w.Box().OnClickOk();
    w.panels.env.tw.Frames(2);
    EXPECT_FALSE(w.panel->IsOpen());
}

TEST(TonExchangePanel, AmountsAboveTheBalanceOrWithoutARateAreRefused) {
    TonPanelWorld w;
    w.Open();
    w.Rate(2.5);
    // Has to precede ConnectWallet(), since the connection is what starts the balance query.
    w.SetBalance("1500000000");
    w.ConnectWallet();
    EXPECT_EQ(w.Text(w.panel->labelTotalMeta), "1.50");
    w.panel->OnClickMaxInput();
    EXPECT_EQ(w.panel->inputValue->value(), "1.5");
    // The whole balance is taken: 1.5 at 2.5 gives 3.75.
    EXPECT_EQ(w.Text(w.panel->labelOutput), "3.75");

    // "1.0000000001" is finer than the nano unit the wallet pays in: no trade is asked for it.
    for (const char* refused : {"1.51", "0", "1,5", "1e0", "abc", "1.0000000001"}) {
        // "1.51" exceeds the balance of 1.5 and "0" buys nothing. "1e0" is refused although common
        // number parsers read it as 1: only plain decimals with a point pass.
        SCOPED_TRACE(refused);
        w.Type(refused);
        w.panel->OnClickExchange();
        EXPECT_TRUE(w.StatusShown("Invalid Number"));
    }
    w.Type("");
    w.panel->OnClickExchange();
    // Counts over the whole test so far, so it covers the refused amounts above as well as the
    // empty one.
    EXPECT_EQ(w.panels.Sent("BuyPointWithTonToken"), 0);

    // A rate that is not above 0 leaves the real one in use.
    w.Rate(0);
    w.Rate(-3);
    EXPECT_EQ(w.panel->m_fP2TRate, 2.5);
    // Exactly the balance is accepted.
    w.Type("1.5");
    w.panel->OnClickExchange();
    const wire::Json* sent = w.panels.LastSent("BuyPointWithTonToken");
    ASSERT_NE(sent, nullptr);
    // 1.5, 2.5 and 3.75 are exact in binary floating point, so comparing the JSON numbers for
    // equality is reliable.
    EXPECT_EQ(sent->at("Data"), (wire::Json{{"amountIn", 1.5}, {"amountOut", 3.75}}));
}

TEST(TonExchangePanel, OneTradeAtATimeAndItsTransferIsOfItsOwnAmount) {
    TonPanelWorld w;
    w.Open();
    w.Rate(2.5);
    w.ConnectWallet();
    auto* exchange = w.panels.Object("ExchangeTonPanel/Window/Exchange")->GetComponent<engine::ui::Button>();
    ASSERT_NE(exchange, nullptr);
    w.Type("1");
    w.panels.Click("ExchangeTonPanel/Window/Exchange");
    EXPECT_TRUE(w.panel->IsTrading());
    // The trade holds the button from the click on, before any answer has come.
    EXPECT_FALSE(exchange->isEnabled());
    // A second amount, by the button and by Return, while the first trade waits.
    w.Type("2");
    w.panels.Click("ExchangeTonPanel/Window/Exchange");
    // Return reaches the exchange through the selected input, a path that does not depend on the
    // disabled button.
    w.panel->inputValue->Select();
    engine::ui::UISystem::Of(w.panels.env.tw.world).InjectKey(engine::ui::Key::Return);
    w.panels.env.tw.Frames(1);
    EXPECT_EQ(w.panels.Sent("BuyPointWithTonToken"), 1);

    const std::string answer = std::string(R"({"Cmd":"BuyPointWithTonToken","Data":{"tradeId":"T1",)") +
                               R"("receiveAddress":")" + kReceive + R"("}})";
    w.panels.Feed(answer);
    w.panels.Feed(answer); // no second trade waits: nothing more is paid
    ASSERT_EQ(w.page.transfers.size(), 1u);
    // The answer names no amount and the input now reads "2", so the payment must come from the
    // amount kept when the trade was asked: 1 TON.
    EXPECT_EQ(w.page.transfers[0].nano, "1000000000");
    EXPECT_TRUE(w.panel->IsTrading()) << "until the wallet reports the transfer";

    w.Page("OnSendedTransaction", "te6cc");
    EXPECT_FALSE(w.panel->IsTrading());
    EXPECT_TRUE(exchange->isEnabled());
}

TEST(TonExchangePanel, WithoutARateNothingIsSentAndTheRateIsAskedAgain) {
    TonPanelWorld w;
    w.Open();
    w.ConnectWallet();
    // Counted after the opening, which asks for the rate itself, so that only the request made by
    // the refused exchange is measured.
    const int asked = w.panels.Sent("GetAmountOut");
    w.Type("1");
    EXPECT_EQ(w.Text(w.panel->labelOutput), "0.00");
    w.panel->OnClickExchange();
    EXPECT_TRUE(w.StatusShown("The exchange rate is not known yet"));
    EXPECT_EQ(w.panels.Sent("BuyPointWithTonToken"), 0);
    EXPECT_EQ(w.panels.Sent("GetAmountOut"), asked + 1);
}

TEST(TonExchangePanel, TheOtherDirectionShowsTheInverseRateAndSendsNothing) {
    TonPanelWorld w;
    w.Open();
    w.Rate(2.5);
    // Set before the direction changes, because the switch is expected to show this chip count as
    // the total.
    DataManager::instance()->pAsset.nChip = 1000;
    const glm::vec3 game = w.panel->transGame->transform.localPosition;
    const glm::vec3 meta = w.panel->transMeta->transform.localPosition;
    w.Type("12");
    w.panels.Click("ExchangeTonPanel/Window/Way");
    EXPECT_FALSE(w.panel->m_bMeta2Game);
    // The inverse of the fed rate: 1 / 2.5 = 0.4.
    EXPECT_EQ(w.Text(w.panel->labelExchangeRate), "0.4");
    EXPECT_EQ(w.Text(w.panel->labelTotalGame), "1000");
    EXPECT_EQ(w.panel->inputValue->value(), "");
    EXPECT_EQ(w.panel->transGame->transform.localPosition, meta);
    EXPECT_EQ(w.panel->transMeta->transform.localPosition, game);
    // The next digit starts a new number.
    w.panel->OnClickNumber("Num_5");
    // The switch also empties what the pad had collected; otherwise the digit would continue the
    // old "12".
    EXPECT_EQ(w.panel->inputValue->value(), "5");
    // 5 chips at 0.4 give 2.00 TON.
    EXPECT_EQ(w.Text(w.panel->labelOutput), "2.00");
    w.panel->OnClickExchange();
    EXPECT_EQ(w.panels.Sent("BuyPointWithTonToken"), 0);
    w.panel->OnClickMaxInput();
    // In this direction the maximum is the chip count, not the wallet's balance.
    EXPECT_EQ(w.panel->inputValue->value(), "1000");
}

TEST(TonExchangePanel, NumberPadBuildsTheAmountFromItsKeys) {
    TonPanelWorld w;
    w.Open();
    // Hidden outside a mobile browser.
    EXPECT_FALSE(w.panel->objNumberPad->activeSelf());
    w.panel->OnClickNumber("Num_1");
    w.panel->OnClickDot();
    // The digit comes from the key's name after "Num_"; the trailing "_x" must not reach the
    // amount.
    w.panel->OnClickNumber("Num_2_x");
    EXPECT_EQ(w.panel->inputValue->value(), "1.2");
    w.panel->OnClickBackSpace();
    EXPECT_EQ(w.panel->inputValue->value(), "1.");
    // Three presses on "1.": the first two remove the point and the digit, and the third finds an
    // empty text and must leave it so.
    w.panel->OnClickBackSpace();
    w.panel->OnClickBackSpace();
    w.panel->OnClickBackSpace();
    EXPECT_EQ(w.panel->inputValue->value(), "");
    EXPECT_TRUE(w.log.Contains("> Cursor (Back) - : 0"));
    // Typed on the keyboard, then continued on the pad.
    w.Type("3");
    // The pad builds on m_szInputPwd, so the typed "3" is copied there before Num_0 makes it "30".
    w.panel->m_szInputPwd = w.panel->inputValue->value();
    w.panel->OnClickNumber("Num_0");
    EXPECT_EQ(w.panel->inputValue->value(), "30");
}

TEST(TonExchangePanel, ADisconnectedWalletIsSaidAndItsOkClosesThePanel) {
    TonPanelWorld w;
    w.Open();
    w.ConnectWallet();
    ASSERT_EQ(w.Text(w.panel->labelTotalMeta), "2.50");
    w.page.connected = false;
    // "null" is the status of a page without a wallet, unlike the malformed text further down,
    // which must not count as a disconnection.
    w.Page("OnStatusChanged", "null");
    EXPECT_EQ(w.DialogText(), "Disconnected Wallet");
    EXPECT_TRUE(w.log.Contains("> Wallet Change Cancel"));
    // What was shown of the wallet went with it.
    EXPECT_EQ(w.Text(w.panel->labelAddress), "");
    EXPECT_EQ(w.Text(w.panel->labelTotalMeta), "0.00");
    w.Box().OnClickOk();
    w.panels.env.tw.Frames(2);
    EXPECT_FALSE(w.panel->IsOpen());

    // A status the page cannot describe as a wallet is only logged.
    w.Open();
    w.Page("OnStatusChanged", "{not json");
    EXPECT_EQ(w.DialogText(), "");
    EXPECT_TRUE(w.panel->IsOpen());
    w.panel->OnClickWalletDisconnect();
    EXPECT_EQ(w.page.calls.back(), "DisconnectToWallet");
}

TEST(TonExchangePanel, RefusedTradesAndFailedTransfersPayNothing) {
    TonPanelWorld w;
    w.Open();
    w.Rate(2.5);
    w.ConnectWallet();
    // Typed once for all three attempts: a refused or failed trade keeps the amount, whereas a
    // completed one clears it.
    w.Type("1");
    w.panel->OnClickExchange();
    // A refusal carrying data opens no transfer.
    w.panels.Feed(std::string(R"({"Cmd":"BuyPointWithTonToken","szError":"Closed","Data":{"tradeId":"T2",)") +
                  R"("receiveAddress":")" + kReceive + R"("}})");
    EXPECT_TRUE(w.page.transfers.empty());

    // A receiving address that is not one: the wallet is never asked, the player is told.
    w.Box().HideMsg();
    // A new trade can start only because the refusal ended the one before it.
    w.panel->OnClickExchange();
    w.panels.Feed(R"({"Cmd":"BuyPointWithTonToken","Data":{"tradeId":"T3","receiveAddress":"nowhere"}})");
    EXPECT_TRUE(w.page.transfers.empty());
    EXPECT_EQ(w.DialogText(), "Exchange Failed");

    // The wallet refuses the transfer.
    w.Box().HideMsg();
    w.panel->OnClickExchange();
    w.panels.Feed(std::string(R"({"Cmd":"BuyPointWithTonToken","Data":{"tradeId":"T4","receiveAddress":")") +
                  kReceive + R"("}})");
    // Exactly one transfer in the whole test: the first two attempts ended before the wallet was
    // asked.
    ASSERT_EQ(w.page.transfers.size(), 1u);
    w.Page("OnSendTransactionError", "user declined");
    EXPECT_EQ(w.DialogText(), "Exchange Failed");
    EXPECT_TRUE(w.panel->IsOpen());
}

TEST(TonExchangePanel, IsDrawnOverTheTableWithTheWalletShown) {
    TonPanelWorld w;
    testing_support::OffscreenRenderer off{540, 960};
    // The renderer is attached before the panel opens, so the frames that follow are drawn into
    // the offscreen picture.
    engine::ui::UISystem::Of(w.panels.env.tw.world).SetRenderer(&off.renderer());
    w.Open();
    w.Rate(2.5);
    w.ConnectWallet();
    w.Type("1.2");
    w.panels.env.tw.Frames(1);
    const glm::vec3 exchange = w.panels.Object("ExchangeTonPanel/Window/Exchange")->WorldPosition();
    // Sampled 40 units off the button's centre. The checks compare channels, so any clearly green
    // shade passes.
    const engine::Color button = off.Sample(exchange.x, exchange.y - 40);
    EXPECT_GT(button.g, button.r);
    EXPECT_GT(button.g, button.b);
    const std::string file = ::testing::TempDir() + "ton_exchange_panel.png";
    EXPECT_TRUE(off->SaveScreenshot(file));
    std::cout << "screenshot: " << file << "\n";
}

TEST(TonExchangePanel, WorksFromTheKeyboard) {
    TonPanelWorld w;
    w.Open();
    w.Rate(2.5);
    w.ConnectWallet();
    auto& ui = engine::ui::UISystem::Of(w.panels.env.tw.world);
    // The amount input is selected on opening: typing goes there, Return exchanges.
    ui.InjectText("2");
    // Injected text and keys are handled by the next frame, so each injection needs one before its
    // effect is checked.
    w.panels.env.tw.Frames(1);
    EXPECT_EQ(w.panel->inputValue->value(), "2");
    EXPECT_EQ(w.Text(w.panel->labelOutput), "5.00");
    ui.InjectKey(engine::ui::Key::Return);
    w.panels.env.tw.Frames(1);
    EXPECT_EQ(w.panels.Sent("BuyPointWithTonToken"), 1);
    // The back key closes the panel.
    ui.InjectKey(engine::ui::Key::Escape);
    w.panels.env.tw.Frames(2);
    EXPECT_FALSE(w.panel->IsOpen());
}

TEST(TonExchangePanel, RefreshAsksTheRateAndTheBalanceAgain) {
    TonPanelWorld w;
    w.Open();
    w.Rate(2.5);
    w.ConnectWallet();
    ASSERT_EQ(w.Text(w.panel->labelTotalMeta), "2.50");
    const int rates = w.panels.Sent("GetAmountOut");
    // Changed before the click, because the click sends the balance request.
    w.SetBalance("4350000000");
    w.panels.Click("ExchangeTonPanel/Window/Refresh");
    EXPECT_EQ(w.panels.Sent("GetAmountOut"), rates + 1);
    w.Rate(3);
    // The rate was fed directly, but the new balance still has to arrive over the socket.
    w.WaitBalance();
    EXPECT_EQ(w.Text(w.panel->labelTotalMeta), "4.35");
    EXPECT_EQ(w.Text(w.panel->labelExchangeRate), "3");
}

TEST(TonExchangePanel, WalletLinkIsShownAsAQrCodeInThePanel) {
    TonPanelWorld w;
    w.Open();
    w.panel->TonWalletLogin("https://wallet.example/connect?v=2&id=ab12");
    ASSERT_TRUE(w.panel->m_Qr.objRoot->activeInHierarchy());
    // Keeps a handle to the first picture, so the later comparison shows that the same surface is
    // still in use.
    const engine::SurfacePtr first = w.panel->m_Qr.txImage->picture();
    ASSERT_TRUE(first);
    // A link no QR version holds leaves the picture as it was.
    w.panel->TonWalletLogin(std::string(8000, 'x'));
    EXPECT_EQ(w.panel->m_Qr.txImage->picture(), first);
    w.panel->OnClickClose();
    w.panels.env.tw.Frames(2);
    // Closing hides the code as well, so the next opening does not start with an old link.
    EXPECT_FALSE(w.panel->m_Qr.objRoot->activeSelf());
}
