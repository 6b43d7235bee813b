/*
 * Buys chips with TON from a connected wallet, and shows the rate for the other direction. Text
 * from the field or the number pad is parsed as a decimal and multiplied by the rate for the
 * preview. A purchase runs in steps: OnClickExchange checks the amount, SendTrade asks the server
 * for a trade id and a receiving address, TonManager sends the payment, and its sent or error
 * event ends the trade. m_bTrading covers that whole span and keeps a second trade out. Rate,
 * wallet status and balance arrive through callbacks, which hold handles because the panel may be
 * gone by then.
 */
#include "panels/ton/ExchangeTonPanel.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "foundation/CommonManager.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/MsgBox.h"
#include "foundation/bridges/HttpManager.h"
#include "foundation/bridges/TelegramPlugin.h"
#include "foundation/money/MoneyUnits.h"
#include "foundation/ton/TonManager.h"
#include "link/WebSocketManager.h"
#include "panels/kit/PadKey.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "table/LobbyManager.h"

namespace {

constexpr const char* kInvalidNumber = "Invalid Number";
constexpr const char* kNoRate = "The exchange rate is not known yet";

// Digits kept of a product before it becomes a real for the wire: nano units.
constexpr int kProductDecimals = money::kTonDecimals;

} // namespace

engine::ComponentKind ExchangeTonPanel::Kind() {
    auto kind = engine::ComponentKind::Of<ExchangeTonPanel>("ExchangeTonPanel")
                    .Field("manifestUrl", &ExchangeTonPanel::manifestUrl)
                    .Field("redirectionUrl", &ExchangeTonPanel::redirectionUrl)
                    .Link("objNumberPad", &ExchangeTonPanel::objNumberPad)
                    .Link("inputValue", &ExchangeTonPanel::inputValue)
                    .Link("labelOutput", &ExchangeTonPanel::labelOutput)
                    .Link("labelExchangeRate", &ExchangeTonPanel::labelExchangeRate)
                    .Link("labelTotalGame", &ExchangeTonPanel::labelTotalGame)
                    .Link("labelTotalMeta", &ExchangeTonPanel::labelTotalMeta)
                    .Link("labelAddress", &ExchangeTonPanel::labelAddress)
                    .Link("transGame", &ExchangeTonPanel::transGame)
                    .Link("transMeta", &ExchangeTonPanel::transMeta)
                    .Link("objRefreshBtn", &ExchangeTonPanel::objRefreshBtn);
    return WindowPanel::Bind<ExchangeTonPanel>(kind);
}

std::string ExchangeTonPanel::DefaultManifestUrl() {
    return Global::URL_LANDING() + "/tonconnect.json";
}

std::string ExchangeTonPanel::DefaultRedirectionUrl() {
    return fmt::format("https://{0}/{1}/{2}", TelegramPlugin::LINK_HOST, TelegramPlugin::BOT_NAME,
                       TelegramPlugin::APP_NAME);
}

PanelSlot* ExchangeTonPanel::Slot(LobbyManager& lobby) {
    return &lobby.m_ExchangeTonPanel;
}

void ExchangeTonPanel::OnAwake() {
    m_bMeta2Game = true;
    // The defaults fill in only for fields that were left empty; a value set on the component is
    // kept. Both must be ready before InitTonConnect below.
    if (manifestUrl.empty()) manifestUrl = DefaultManifestUrl();
    if (redirectionUrl.empty()) redirectionUrl = DefaultRedirectionUrl();
    if (engine::GameObject* pad = objNumberPad.Get()) pad->SetActive(Global::instance()->IS_MOBILE_WEBGL);
    if (engine::GameObject* window = objWindow.Get()) {
        m_Qr.objRoot = window->Find("Qr");
        if (engine::GameObject* qr = m_Qr.objRoot.Get()) {
            m_Qr.objUiRoot = qr->Find("Ui");
            if (engine::GameObject* image = qr->Find("Image"))
                m_Qr.txImage = image->GetComponent<engine::ui::RawImage>();
            auto* encoder = qr->GetComponent<engine::qr::QrEncoder>();
            // An encoder already on the object is reused; one is added only when there is none.
            if (!encoder) encoder = qr->AddComponent<engine::qr::QrEncoder>();
            m_Qr.m_qrController = encoder;
            encoder->onFinished = [self =
                                       engine::Handle<ExchangeTonPanel>(this)](const engine::SurfacePtr& p) {
                if (ExchangeTonPanel* me = self.Get()) me->OnQrEncodeFinished(p);
            };
        }
    }
    BindButtons();

    const auto self = engine::Handle<ExchangeTonPanel>(this);
    // The ids returned by the four Add calls are kept, as OnDestroy needs them to take the
    // handlers off again.
    m_onStatusId = TonManager::onStatusChanged().Add([self](const std::optional<Wallet>& wallet) {
        if (ExchangeTonPanel* me = self.Get()) me->OnWalletStatus(wallet);
    });
    m_onConnectErrorId = TonManager::onConnectError().Add([](const std::string& error) {
        engine::LogWarning(fmt::format("> Wallet connect error : {0}", error));
    });
    m_onSentId = TonManager::onSendedTransaction().Add([self](const std::string& result) {
        if (ExchangeTonPanel* me = self.Get()) me->OnTransferSent(result);
    });
    m_onSendErrorId = TonManager::onSendTransactionError().Add([self](const std::string& error) {
        if (ExchangeTonPanel* me = self.Get()) me->OnTransferError(error);
    });
    // Comes after the subscriptions, so a status or error raised while the connection is being set
    // up already finds its handler.
    TonManager::InitTonConnect(manifestUrl, redirectionUrl);
    RequestRate();
}

void ExchangeTonPanel::OnDestroy() {
    // Only a manager that is still there: the world may be closing.
    if (TonManager* ton = TonManager::Find(); ton && m_onStatusId) {
        TonManager::onStatusChanged().Remove(m_onStatusId);
        TonManager::onConnectError().Remove(m_onConnectErrorId);
        TonManager::onSendedTransaction().Remove(m_onSentId);
        TonManager::onSendTransactionError().Remove(m_onSendErrorId);
    }
    // Makes a second call do nothing.
    m_onStatusId = 0;
}

void ExchangeTonPanel::BindButtons() {
    engine::GameObject* window = objWindow.Get();
    if (!window) return;
    OnClick(window->Find("Close"), &ExchangeTonPanel::OnClickClose);
    OnClick(window->Find("Disconnect"), &ExchangeTonPanel::OnClickWalletDisconnect);
    OnClick(window->Find("Way"), &ExchangeTonPanel::OnClickWay);
    OnClick(window->Find("ChargeChip"), &ExchangeTonPanel::OnClickChargeChip);
    OnClick(window->Find("Max"), &ExchangeTonPanel::OnClickMaxInput);
    // Kept beyond the binding because SetTrading switches this button off and on.
    m_objExchange = engine::Handle<engine::GameObject>(window->Find("Exchange"));
    OnClick(m_objExchange.Get(), &ExchangeTonPanel::OnClickExchange);
    OnClick(objRefreshBtn.Get(), &ExchangeTonPanel::OnClickRefresh);
    if (engine::GameObject* pad = objNumberPad.Get()) {
        for (engine::GameObject* key : pad->children()) {
            const std::string name = key->name();
            // With a search position of 0, rfind can match only at the start of the name, so this
            // is a prefix test. Children such as "Dot" and "Back" fail it and are bound by name
            // below.
            if (name.rfind("Num_", 0) == 0) {
                AddClick(key, [self = engine::Handle<ExchangeTonPanel>(this), name] {
                    if (ExchangeTonPanel* me = self.Get()) me->OnClickNumber(name);
                });
            }
        }
        OnClick(pad->Find("Dot"), &ExchangeTonPanel::OnClickDot);
        OnClick(pad->Find("Back"), &ExchangeTonPanel::OnClickBackSpace);
    }
    if (engine::ui::InputField* input = inputValue.Get()) {
        const auto self = engine::Handle<ExchangeTonPanel>(this);
        input->onChange.Add([self](const std::string& text) {
            if (ExchangeTonPanel* me = self.Get()) {
                // Pad keys append to this copy, so typed text has to be mirrored here; otherwise
                // the next pad key would bring back the text from before the typing.
                me->m_szInputPwd = text;
                me->OnChangeInput();
            }
        });
        input->onSubmit.Add([self](const std::string&) {
            if (ExchangeTonPanel* me = self.Get()) me->OnClickExchange();
        });
    }
}

// --- activation ---

void ExchangeTonPanel::OnOpen() {
    m_nCursor = 0;
    SetInput("");
    if (engine::ui::InputField* input = inputValue.Get()) input->Select();
    // OnAwake has already asked once; this asks again only while no usable rate has arrived.
    if (m_fP2TRate <= 0) RequestRate();
    UpdateStatus();
    OnChangeInput();
    // Opening the panel without a connected wallet starts the connection at once, with no further
    // click.
    if (!TonManager::IsTonConnected()) TonManager::ConnectToWallet();
}

void ExchangeTonPanel::OnClose() {
    if (engine::GameObject* qr = m_Qr.objRoot.Get()) qr->SetActive(false);
}

void ExchangeTonPanel::OnClickClose() {
    CloseSelf();
}

// --- rate and redraw ---

void ExchangeTonPanel::RequestRate() {
    WebSocketManager* link = WebSocketManager::Find();
    if (!link) {
        engine::Log("> ExchangeTonPanel : no server link, the rate is not asked");
        return;
    }
    link->Request_ExchangeRate([self = engine::Handle<ExchangeTonPanel>(this)](double rate) {
        if (ExchangeTonPanel* me = self.Get()) me->OnRate(rate);
    });
}

void ExchangeTonPanel::OnRate(double rate) {
    // A refused query answers 0; the last good rate stays.
    if (!std::isfinite(rate) || rate <= 0) {
        engine::LogWarning(
            fmt::format("# ExchangeTonPanel : the rate {0} is not above 0; kept {1}", rate, m_fP2TRate));
        return;
    }
    m_fP2TRate = rate;
    // The rate label and the preview both depend on the rate, so both are redrawn; the player may
    // have typed an amount before it came.
    UpdateStatus();
    OnChangeInput();
}

// The stored rate is chips per TON. Paying in TON uses it as it is, the other direction its
// reciprocal: 200 chips per TON become 0.005 TON per chip. Without a usable rate there is no
// value, and callers must check for that.
std::optional<money::Decimal> ExchangeTonPanel::RateInUse() const {
    // Written as !(rate > 0) so that NaN is refused too, and tested before the division below.
    if (!(m_fP2TRate > 0) || !std::isfinite(m_fP2TRate)) return std::nullopt;
    return money::Decimal::FromReal(m_bMeta2Game ? m_fP2TRate : 1.0 / m_fP2TRate);
}

// The balance in the currency being paid, which is the upper limit for the input: TON from the
// last balance query, or the player's chips.
money::Decimal ExchangeTonPanel::PayingBalance() const {
    if (m_bMeta2Game) return m_tonBalance;
    const std::int64_t chips = DataManager::instance()->pAsset.nChip;
    // A negative chip count becomes 0; cast straight to unsigned it would turn into a huge
    // balance.
    return money::Decimal::FromInteger(chips > 0 ? static_cast<std::uint64_t>(chips) : 0);
}

void ExchangeTonPanel::UpdateStatus() {
    // An unknown rate shows as 0 and is kept out of the division.
    m_fExchanageRate = m_fP2TRate > 0 ? (m_bMeta2Game ? m_fP2TRate : 1.0 / m_fP2TRate) : 0;
    if (auto* label = labelExchangeRate.Get()) label->SetText(HttpManager::NumberText(m_fExchanageRate));
    if (auto* label = labelTotalMeta.Get()) label->SetText(m_tonBalance.Fixed(money::kShownDecimals));
    if (auto* label = labelTotalGame.Get())
        label->SetText(Truncate(static_cast<double>(DataManager::instance()->pAsset.nChip)));
    if (LobbyManager* lobby = LobbyManager::Find()) lobby->UpdateAsset();
}

std::string ExchangeTonPanel::Truncate(double value) {
    if (!std::isfinite(value)) return "0";
    // Cuts toward zero at two decimals: 12.349 becomes 1234.9, then 1234, then 12.34. The total
    // shown is thus not rounded up.
    return HttpManager::NumberText(std::trunc(value * 100) / 100);
}

std::string ExchangeTonPanel::ShortAddress(const std::string& address) {
    return TonManager::ProcessWalletAddress(address);
}

// --- input ---

void ExchangeTonPanel::SetInput(const std::string& text) {
    if (engine::ui::InputField* input = inputValue.Get()) input->SetValue(text);
    // Read back from the field, so the copy holds what the field really kept of the text.
    m_szInputPwd = inputValue.Get() ? inputValue.Get()->value() : text;
}

void ExchangeTonPanel::OnChangeInput() {
    const std::string text = inputValue.Get() ? inputValue.Get()->value() : m_szInputPwd;
    // Empty text counts as zero and unreadable text as no amount; either way the preview ends at
    // zero.
    const std::optional<money::Decimal> amount =
        text.empty() ? money::Decimal() : money::Decimal::Parse(text);
    const std::optional<money::Decimal> rate = RateInUse();
    money::Decimal preview;
    // Rounded down, so the preview does not show more than the amount is worth. Without an amount,
    // a rate or a product, it keeps its initial zero.
    if (amount && rate)
        if (auto units = amount->TimesToUnits(*rate, money::kShownDecimals, money::Rounding::Down))
            preview = money::Decimal::FromUnits(*units, money::kShownDecimals);
    if (auto* label = labelOutput.Get()) label->SetText(preview.Fixed(money::kShownDecimals));
}

void ExchangeTonPanel::OnClickMaxInput() {
    // Cut, not rounded, to the shown decimals: a rounded-up amount could exceed the balance and be
    // refused by OnClickExchange.
    SetInput(PayingBalance().Truncated(money::kShownDecimals).ToString());
    OnChangeInput();
}

void ExchangeTonPanel::OnClickWay() {
    // Turned first, because the calls below read it for the rate and the preview. The input is
    // emptied since its number was an amount of the other currency.
    m_bMeta2Game = !m_bMeta2Game;
    UpdateStatus();
    SetInput("");
    OnChangeInput();
    engine::GameObject* game = transGame.Get();
    engine::GameObject* meta = transMeta.Get();
    if (game && meta) {
        // The two blocks trade places on each click, so a second click restores the layout.
        std::swap(game->transform.localPosition, meta->transform.localPosition);
    }
}

void ExchangeTonPanel::OnClickNumber(const std::string& buttonName) {
    const std::optional<std::string> digit = PadKey(buttonName);
    if (!digit) return;
    // The digit goes to the end of the text, wherever the caret of the field stands.
    m_szInputPwd += *digit;
    ++m_nCursor;
    SetInput(m_szInputPwd);
    OnChangeInput();
    engine::Log(fmt::format("> Cursor + : {0}", m_nCursor));
}

void ExchangeTonPanel::OnClickDot() {
    // No check for an earlier dot here; whether the text is a number is decided by the parse in
    // OnChangeInput and OnClickExchange.
    m_szInputPwd += ".";
    ++m_nCursor;
    SetInput(m_szInputPwd);
    OnChangeInput();
    engine::Log(fmt::format("> Cursor (Dot) - : {0}", m_nCursor));
}

void ExchangeTonPanel::OnClickBackSpace() {
    engine::Log(fmt::format("> Cursor (Back) - : {0}", m_nCursor));
    // pop_back on an empty string is undefined, so this return has to come first.
    if (m_szInputPwd.empty()) return;
    m_szInputPwd.pop_back();
    --m_nCursor;
    SetInput(m_szInputPwd);
    OnChangeInput();
}

// --- wallet ---

void ExchangeTonPanel::OnClickWalletDisconnect() {
    TonManager::DisconnectToWallet();
}

void ExchangeTonPanel::OnClickChargeChip() {
    HttpManager::RunWalletApp_ChargeChip();
}

void ExchangeTonPanel::OnWalletStatus(const std::optional<Wallet>& wallet) {
    // Either sign is enough: a manager that reports no connection, or a status without a wallet.
    if (!TonManager::IsTonConnected() || !wallet) {
        engine::Log("> Wallet Change Cancel");
        // The wallet that was shown is gone: so are its address and balance, and no transfer of
        // it is awaited any more.
        SetTrading(false);
        m_szWalletAddr.clear();
        m_tonBalance = money::Decimal();
        if (auto* label = labelAddress.Get()) label->SetText("");
        // Follows the clearing above, so that the labels show the emptied balance.
        UpdateStatus();
        if (MsgBox* box = MsgBox::Layer())
            box->Admin_DialogOk("Disconnected Wallet", [self = engine::Handle<ExchangeTonPanel>(this)](bool) {
                if (ExchangeTonPanel* me = self.Get()) me->CloseSelf();
            });
        return;
    }
    // Stored before StartBalanceQuery, which does nothing while the address is empty.
    m_szWalletAddr = wallet->address.ToFriendly();
    engine::Log(fmt::format("> Wallet Addr : {0}", m_szWalletAddr));
    if (auto* label = labelAddress.Get()) label->SetText(ShortAddress(m_szWalletAddr));
    StartBalanceQuery();
    engine::Log(fmt::format("> Wallet connected. Address: {0}. Platform: {1},{2},{3}", m_szWalletAddr,
                            wallet->device.platform, wallet->device.appName, wallet->device.appVersion));
    // A connected wallet needs no hand-off QR any more.
    if (ShellQrPanel* qr = FindShellHook<ShellQrPanel>();
        qr && qr->UiRoot() && qr->UiRoot()->activeInHierarchy())
        qr->OnClickClose();
}

void ExchangeTonPanel::StartBalanceQuery() {
    if (m_szWalletAddr.empty()) return;
    m_balance.Start(TonBalanceQuery::DefaultHost(), m_szWalletAddr,
                    [self = engine::Handle<ExchangeTonPanel>(this)](const money::Decimal& ton) {
                        ExchangeTonPanel* me = self.Get();
                        if (!me) return;
                        // Until this answer arrives, the previous balance stays on screen and
                        // remains the limit for the input.
                        me->m_tonBalance = ton;
                        me->UpdateStatus();
                    });
}

void ExchangeTonPanel::OnClickRefresh() {
    RequestRate();
    StartBalanceQuery();
    // Redraws at once with the values at hand; the rate and balance answers each redraw again when
    // they come.
    UpdateStatus();
}

// --- exchange ---

void ExchangeTonPanel::ShowStatus(const std::string& text) {
    if (MsgBox* box = MsgBox::Layer()) box->ShowStatusBar(text, kStatusSeconds);
}

void ExchangeTonPanel::SetTrading(bool bTrading) {
    // The flag stops a submit from the input field, the disabled button stops the click; both have
    // to change together.
    m_bTrading = bTrading;
    if (engine::GameObject* exchange = m_objExchange.Get())
        if (auto* button = exchange->GetComponent<engine::ui::Button>()) button->SetEnabled(!bTrading);
}

void ExchangeTonPanel::OnClickExchange() {
    // The button is disabled meanwhile; Return in the input lands here too.
    if (m_bTrading) return;
    const std::string text = inputValue.Get() ? inputValue.Get()->value() : m_szInputPwd;
    if (text.empty()) return;
    const std::optional<money::Decimal> amount = money::Decimal::Parse(text);
    // The whole balance may be spent: with 2.5 TON, 2.5 passes and 2.51 is refused. The comparison
    // is made on decimals, so no binary rounding can tip it. It comes before the direction test,
    // so a bad chip amount is reported as well.
    if (!amount || amount->IsZero() || *amount > PayingBalance()) {
        ShowStatus(kInvalidNumber);
        return;
    }
    // Chips are not sold for TON: that direction only shows the rate.
    if (!m_bMeta2Game) return;
    // The wallet pays whole nano units: a finer amount is no transfer, and no trade is asked.
    if (!amount->ToUnits(money::kTonDecimals, money::Rounding::Exact)) {
        ShowStatus(kInvalidNumber);
        return;
    }
    if (!RateInUse()) {
        ShowStatus(kNoRate);
        // Asks for the rate again and leaves the input alone, so the player can simply press the
        // button once more when it has come.
        RequestRate();
        return;
    }
    SendTrade(*amount);
}

// Expects a checked amount and a known rate: RateInUse() is dereferenced here without a test,
// which OnClickExchange makes just before the call.
void ExchangeTonPanel::SendTrade(const money::Decimal& amountIn) {
    // The chips are counted in nano units and rounded down: 1.5 TON at 200 gives 300 chips, or
    // 300,000,000,000 units. A 64-bit count of such units ends near 18.4 billion chips.
    const std::optional<std::uint64_t> out =
        amountIn.TimesToUnits(*RateInUse(), kProductDecimals, money::Rounding::Down);
    if (!out) {
        ShowStatus(kInvalidNumber);
        return;
    }
    // The wallet is given this decimal text, while the reals below go to the server and the log.
    // The callback holds its own copy, so editing the input while the server answers does not
    // change what is paid.
    const std::string inText = amountIn.ToString();
    const double fIn = amountIn.ToReal();
    const double fOut = money::Decimal::FromUnits(*out, kProductDecimals).ToReal();
    engine::Log(fmt::format("> Send_BuyPoint : {0} => {1}", inText, HttpManager::NumberText(fOut)));
    WebSocketManager* link = WebSocketManager::Find();
    if (!link) {
        engine::LogWarning("# ExchangeTonPanel : no server link, the trade is not asked");
        return;
    }
    // Set only once a link is found; with the early return above, the button stays usable.
    SetTrading(true);
    link->Request_TonTradeToken(
        fIn, fOut,
        [self = engine::Handle<ExchangeTonPanel>(this), inText,
         fOut](const std::optional<pktTonTokenAck>& ack) {
            // A refused (or unanswered) trade is reported by the link and gets no data: nothing is
            // paid, and the next trade may be asked.
            if (!ack) {
                if (ExchangeTonPanel* me = self.Get()) me->SetTrading(false);
                return;
            }
            engine::Log(fmt::format("> Get Ton Tradeid : {0} => {1}, {2}, {3}", inText,
                                    HttpManager::NumberText(fOut), ack->tradeId, ack->receiveAddress));
            if (ack->tradeId.empty()) {
                engine::LogWarning("# ExchangeTonPanel : the trade has no id; nothing is paid");
                // Goes through the shared error event, so OnTransferError ends the trade and shows
                // the failure just as for a wallet error.
                TonManager::onSendTransactionError().Raise(std::string("The trade has no id"));
                return;
            }
            // The trade stays marked as running here; OnTransferSent or OnTransferError clears it.
            TonManager::SendTransaction(ack->receiveAddress, ack->tradeId, inText);
        });
}

void ExchangeTonPanel::OnTransferSent(const std::string& result) {
    SetTrading(false);
    UpdateStatus();
    // Emptied so that another press does not start the same purchase again.
    SetInput("");
    OnChangeInput();
    engine::Log(fmt::format("> Ton transaction sent : {0}", result));
    if (MsgBox* box = MsgBox::Layer())
        box->Admin_DialogOk("Exchange Completed\nOpen the mailbox in a moment",
                            [self = engine::Handle<ExchangeTonPanel>(this)](bool) {
                                if (ExchangeTonPanel* me = self.Get()) me->CloseSelf();
                            });
}

void ExchangeTonPanel::OnTransferError(const std::string& error) {
    SetTrading(false);
    engine::LogWarning(fmt::format("> Ton transaction error : {0}", error));
    // No callback, so the panel stays open, and the input is kept for another attempt.
    if (MsgBox* box = MsgBox::Layer()) box->Admin_DialogOk("Exchange Failed", nullptr);
}

void ExchangeTonPanel::OnBuyPointFinish(bool bSuccess) {
    UpdateStatus();
    // The input is emptied after a failure too, unlike in OnTransferError.
    SetInput("");
    OnChangeInput();
    if (MsgBox* box = MsgBox::Layer())
        box->Admin_DialogOk(bSuccess ? "Exchange Completed" : "Exchange Fail", nullptr);
}

// --- the panel's own QR area ---

void ExchangeTonPanel::TonWalletLogin(const std::string& link) {
    engine::GameObject* qr = m_Qr.objRoot.Get();
    engine::qr::QrEncoder* encoder = m_Qr.m_qrController.Get();
    // Both are needed before anything is shown; otherwise the area would open with no code to fill
    // it.
    if (!qr || !encoder) return;
    qr->SetActive(true);
    // The picture is not taken from this call: it reaches OnQrEncodeFinished through the
    // onFinished handler set in OnAwake.
    encoder->Encode(link);
}

void ExchangeTonPanel::OnQrEncodeFinished(const engine::SurfacePtr& picture) {
    // Without a picture, the image keeps what it showed before.
    if (!picture) return;
    if (engine::ui::RawImage* image = m_Qr.txImage.Get()) image->SetPicture(picture);
}
