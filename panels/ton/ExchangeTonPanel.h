#pragma once
// ExchangeTonPanel: buys chips with TON from a TON Connect wallet (template
// "Panels/ExchangeTonPanel", the table's m_ExchangeTonPanel slot, opened by the chip button for a
// player inside Telegram who is not a guest). It listens to TonManager's four events for as long as
// it exists (also while hidden), shows the connected wallet's short address and TON balance (from
// the public TON HTTP API, TonBalanceQuery) and the server's rate ("GetAmountOut", chips per TON),
// takes a TON amount, asks the server for a trade ("BuyPointWithTonToken") and then has the wallet
// transfer that amount to the server's receiving address with the trade id as the comment. The
// chips arrive later as a mailbox gift.
//
// Amounts are exact: the typed text is read as a decimal, the balance is kept in nano units apart
// from the Orvi balance of the chip charge, and the transfer carries the typed amount's own text,
// so the wallet pays exactly what the player typed (a TON amount finer than the nano unit is
// refused before anything is sent). The server's real rate is kept as it came and must be above 0
// before an exchange.
//
// One trade at a time: from the trade's request until the wallet reports the transfer (or the
// trade is refused, or the wallet goes), the Exchange button is disabled and Return in the input
// does nothing, so a double tap never pays twice. Each trade's transfer is of its own request's
// amount.
//
// Without a wallet page (this program's case) no wallet is ever connected: a status report takes
// the "Disconnected Wallet" path, and the balance stays 0, so no exchange passes the amount check.
#include <optional>
#include <string>

#include "foundation/money/Decimal.h"
#include "foundation/ton/TonRecords.h"
#include "panels/kit/WindowPanel.h"
#include "panels/ton/TonBalanceQuery.h"
#include "platform/qr/QrEncoder.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"

class ExchangeTonPanel : public WindowPanel {
public:
    struct cWallets {
        engine::Handle<engine::GameObject> objRoot;
        engine::Handle<engine::ui::Grid> gridData;
        std::string pfSlot;
    };
    struct cQr {
        engine::Handle<engine::GameObject> objRoot;
        engine::Handle<engine::qr::QrEncoder> m_qrController;
        engine::Handle<engine::ui::RawImage> txImage;
        engine::Handle<engine::GameObject> objUiRoot;
    };

    static constexpr float kStatusSeconds = 3.0f;

    std::string manifestUrl;    // empty: the play page's "/tonconnect.json"
    std::string redirectionUrl; // empty: the game's Telegram mini-app link
    engine::Handle<engine::GameObject> objNumberPad;
    engine::Handle<engine::ui::InputField> inputValue;
    engine::Handle<engine::ui::Label> labelOutput;
    engine::Handle<engine::ui::Label> labelExchangeRate;
    engine::Handle<engine::ui::Label> labelTotalGame;
    engine::Handle<engine::ui::Label> labelTotalMeta;
    engine::Handle<engine::ui::Label> labelAddress;
    engine::Handle<engine::GameObject> transGame;
    engine::Handle<engine::GameObject> transMeta;
    engine::Handle<engine::GameObject> objRefreshBtn;
    cWallets m_Wallets;
    double m_fExchanageRate = 0;
    double m_fP2TRate = 0;
    bool m_bMeta2Game = true;
    std::string m_szWalletAddr;
    int m_nCursor = 0;
    std::string m_szInputPwd;
    cQr m_Qr;

    static engine::ComponentKind Kind();
    static std::string DefaultManifestUrl();
    static std::string DefaultRedirectionUrl();

    void OnDestroy() override;

    // --- buttons and the input ---
    void OnClickWalletDisconnect();
    void OnClickWay();
    void OnClickChargeChip();
    void OnClickMaxInput();
    void OnChangeInput();
    void OnClickExchange();
    void OnClickNumber(const std::string& buttonName);
    void OnClickBackSpace();
    void OnClickDot();
    void OnClickClose();
    void OnClickRefresh();

    // --- results ---
    void OnRate(double rate);
    void OnWalletStatus(const std::optional<Wallet>& wallet);
    void OnBuyPointFinish(bool bSuccess);
    // The panel's own QR area: shows it and encodes the link into it.
    void TonWalletLogin(const std::string& link);
    void OnQrEncodeFinished(const engine::SurfacePtr& picture);

    // Redraws the rate, the balances and the table's asset labels.
    void UpdateStatus();
    // The shortened address: fewer than 8 characters unchanged, else "abcd...wxyz".
    static std::string ShortAddress(const std::string& address);
    // A real cut to hundredths toward zero, in the shortest text (1.239 -> "1.23").
    static std::string Truncate(double value);

    const money::Decimal& TonBalance() const { return m_tonBalance; }
    // A trade waits for its answer or for the wallet.
    bool IsTrading() const { return m_bTrading; }
    const TonBalanceQuery& BalanceQuery() const { return m_balance; }

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    // The rate in use as an exact decimal (chips per TON, or TON per chip the other way); none
    // while the server's rate is not above 0.
    std::optional<money::Decimal> RateInUse() const;
    // The paying side's balance: the TON balance, or the chips the other way.
    money::Decimal PayingBalance() const;
    void SetInput(const std::string& text);
    void RequestRate();
    void StartBalanceQuery();
    void SendTrade(const money::Decimal& amountIn);
    void OnTransferSent(const std::string& result);
    void OnTransferError(const std::string& error);
    void ShowStatus(const std::string& text);
    void SetTrading(bool bTrading);
    void BindButtons();

    money::Decimal m_tonBalance;
    bool m_bTrading = false;
    engine::Handle<engine::GameObject> m_objExchange;
    TonBalanceQuery m_balance;
    int m_onStatusId = 0, m_onConnectErrorId = 0, m_onSentId = 0, m_onSendErrorId = 0;
};
