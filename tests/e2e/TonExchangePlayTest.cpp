// The TON exchange in the program's own start, for a player launched inside Telegram with a page
// that runs a wallet: the chip button opens the exchange, the page reports the wallet, its balance
// comes from the public API (a loopback HTTPS server), the amount is typed on the keyboard and the
// exchange button, tapped twice, asks the server for one trade; the wallet is then handed the
// transfer of the typed amount. The emulator does not answer the rate or the trade, so the
// server's answers come in as recorded messages through the link's reading path.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "foundation/Settings.h"
#include "foundation/bridges/PageCallbacks.h"
#include "foundation/ton/TonCell.h"
#include "link/WebSocketManager.h"
#include "panels/ton/ExchangeTonPanel.h"
#include "platform/net/CurrentNet.h"
#include "table/LobbyManager.h"
#include "tests/e2e/TableSession.h"
#include "tests/foundation/ton/FakeTonPage.h"
#include "tests/support/GameServer.h"
#include "tests/support/WidgetCentre.h"

namespace e2e {
namespace {

constexpr const char* kLaunchData = "query_id=AAE1&user=%7B%22id%22%3A7%7D&hash=5ecret";
constexpr const char* kReceive = "UQCD39VS5jcptHL8vMjEXrzGaRcCVYto7HUn4bpAOg8xqEBI";

class TelegramWalletPage : public ton_testing::FakeTonPage {
public:
    std::string GetInitData() override { return kLaunchData; }
};

std::string LabelText(TableSession& s, const std::string& path) {
    engine::GameObject* object = s.Object(path);
    auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
    return label && object->activeInHierarchy() ? label->text() : "<hidden>";
}

std::string DialogText() {
    MsgBox* box = MsgBox::Layer();
    return box && box->IsActiveMsg() && box->objTab[MsgBox::TAB_BOX]->activeSelf()
               ? box->m_Box.labelMsgText->text()
               : std::string();
}

} // namespace

TEST(TonExchangePlay, InsideTelegramTheChipButtonOpensTheExchangeAndTheWalletIsHandedTheTrade) {
    TelegramWalletPage page;
    engine::CurrentPageBridgeScope pageScope{page};
    testing_support::GameServer api{testing_support::GameServer::Options{.tls = true}};
    api.OnHttp("/api/v2/getAddressBalance", [](const std::string&) {
        return std::optional<testing_support::GameServer::HttpReply>(
            testing_support::GameServer::HttpReply{200, R"({"ok":true,"result":"2500000000"})"});
    });
    engine::net::NetService net;
    ASSERT_TRUE(net.AddTrustedCertificate(api.Cert().authorityPem));
    engine::net::CurrentNetScope netScope{net};

    {
        TableSession s(31);
        // The installation setting that points the balance query at the loopback API.
        Settings::Current().Set("TonApiHost", "localhost:" + std::to_string(api.Port()));
        struct SettingGone {
            ~SettingGone() { Settings::Current().Remove("TonApiHost"); }
        } settingGone;
        s.world().AddFrameHook(engine::FramePhase::Poll, [&] {
            net.Poll();
            api.Poll();
        });
        ASSERT_TRUE(
            s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
        ASSERT_TRUE(DataManager::instance()->IS_TELEGRAM);
        auto* panel = s.Object("ExchangeTonPanel")->GetComponent<ExchangeTonPanel>();

        s.Tap(s.CentreOf("Top/Left/Chip/Hit"));
        s.Frames(2);
        ASSERT_TRUE(panel->IsOpen());
        EXPECT_EQ(page.calls.back(), "ConnectToWallet");
        WebSocketManager::instance()->m_Parser.OnMessageReceived(
            R"({"Cmd":"GetAmountOut","Data":{"type":"TonToPoint","amountOut":2.5,"exRate":2.5}})");

        // The player approves the connection in the wallet; the page says so.
        page.connected = true;
        PageCallbacks::SendMessage(
            page.callbackObject, "OnStatusChanged",
            ton_testing::WalletJson("0:83dfd552e63729b472fcbcc8c45ebcc6691702558b68ec7527e1ba403a0f31a8"));
        // The balance comes over a real socket: frames go on while real time passes.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (LabelText(s, "ExchangeTonPanel/Window/Meta/Amount") != "2.50" &&
               std::chrono::steady_clock::now() < deadline) {
            s.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(LabelText(s, "ExchangeTonPanel/Window/Meta/Amount"), "2.50");
        EXPECT_EQ(LabelText(s, "ExchangeTonPanel/Window/Wallet/Address"), "EQCD...qB2N");
        EXPECT_EQ(LabelText(s, "ExchangeTonPanel/Window/Rate/Amount"), "2.5");

        s.Tap(s.CentreOf("ExchangeTonPanel/Window/Input"));
        engine::ui::UISystem::Of(s.world()).InjectText("2");
        s.Frame();
        EXPECT_EQ(LabelText(s, "ExchangeTonPanel/Window/Output/Amount"), "5.00");
        const std::string shot = (std::filesystem::temp_directory_path() / "ton_exchange_play.png").string();
        EXPECT_TRUE(s.Screenshot(shot));
        std::cout << "[ screenshot ] " << shot << "\n";

        // A double tap asks for one trade: the button waits for the trade and the wallet.
        s.Tap(s.CentreOf("ExchangeTonPanel/Window/Exchange"));
        s.Tap(s.CentreOf("ExchangeTonPanel/Window/Exchange"));
        EXPECT_TRUE(s.log().Contains("> Send_BuyPoint : 2 => 5"));
        EXPECT_EQ(s.log().Count("> Send_BuyPoint : "), 1);
        // Whatever the server answers beyond that one trade pays nothing more.
        for (const char* trade : {"T1", "T2"})
            WebSocketManager::instance()->m_Parser.OnMessageReceived(
                std::string(R"({"Cmd":"BuyPointWithTonToken","Data":{"tradeId":")") + trade +
                R"(","exRate":2.5,"point":5,"receiveAddress":")" + kReceive + R"("}})");
        ASSERT_EQ(page.transfers.size(), 1u);
        EXPECT_EQ(page.transfers[0].destination, kReceive);
        EXPECT_EQ(page.transfers[0].nano, "2000000000");
        EXPECT_EQ(page.transfers[0].body, ton::CommentCell("T1").ToBocBase64());

        PageCallbacks::SendMessage(page.callbackObject, "OnSendedTransaction", "te6cc");
        s.Frame();
        EXPECT_EQ(DialogText(), "Exchange Completed\nOpen the mailbox in a moment");
        MsgBox* box = MsgBox::Layer();
        s.Tap(testing_support::WidgetCentre(box->m_Box.objOkBtn.Get(), "OK"));
        s.Frames(2);
        EXPECT_FALSE(panel->IsOpen());
        // The launch data stays out of the log.
        EXPECT_FALSE(s.log().Contains("5ecret"));
    }
}

} // namespace e2e
