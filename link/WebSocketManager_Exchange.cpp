// The companion-token balance, the chip charge and the TON exchange. The charge and the exchange
// answer the QR hand-off panel and the exchange panel through the callbacks they gave; the
// charge's end reaches the QR panel through its seam (foundation/PanelHooks.h).
#include <charconv>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/PanelHooks.h"
#include "foundation/bridges/HttpManager.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "wire/Redact.h"

namespace {

// A real amount as plain decimal text: '.' as the separator whatever the locale, no exponent, the
// fewest digits that read back as the same value ("0.5", "1000000"). No value for an amount
// that is not a finite number.
std::optional<std::string> AmountText(double amount) {
    if (!std::isfinite(amount)) return std::nullopt;
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, amount, std::chars_format::fixed);
    if (error != std::errc()) return std::nullopt;
    return std::string(text, end);
}

// A decimal integer text that fits the chips' field, with nothing else in it.
int ParseChips(const std::string& text) {
    int chips = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), chips);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw HandlerFailure(fmt::format("szMyChip \"{0}\" is not a decimal integer", text));
    return chips;
}

// A refused rate query or trade: the player reads the server's text, and the session goes on.
void ExchangeFailed(std::string_view error) {
    engine::LogWarning(fmt::format("# GetToken Fail : {0}", engine::TextForLog(Redact(error))));
}

} // namespace

void WebSocketManager::SetSocketOn_Exchange() {
    m_Parser.Handle<cmd::ORVI_BALANCE>([this](const auto& ack) { OnAck_OrviBalance(ack); });
    m_Parser.Handle<cmd::CHARGECHIP_QR>([this](const auto& ack) { OnAck_BuyChipQR(ack); });
    m_Parser.Handle<cmd::CHARGECHIP_FINISH>([this](const auto& ack) { OnPacket_BuyChipFinish(ack); });
    m_Parser.Handle<cmd::EXCHANGE_RATE>([this](const auto& ack) { OnAck_ExchangeRate(ack); });
    m_Parser.Handle<cmd::TON_TRADE_TOKEN>([this](const auto& ack) { OnAck_TonTradeToken(ack); });
}

// --- senders ---

void WebSocketManager::Request_OrviBalance(RecordCallback<pktOrviBalanceAck> callback) {
    Wait<cmd::ORVI_BALANCE>(std::move(callback));
    pktOrviBalanceReq req;
    req.szIdToken = HttpManager::META_TOKEN();
    m_Parser.Send<cmd::ORVI_BALANCE>(req);
}

void WebSocketManager::Request_BuyChip_QR(double fAmountIn, double fAmountOut, StringCallback callback) {
    const std::optional<std::string> in = AmountText(fAmountIn), out = AmountText(fAmountOut);
    if (!in || !out) {
        engine::LogWarning("# Request_BuyChip_QR not sent : an amount is not a number");
        return;
    }
    Request_BuyChip_QR(*in, *out, std::move(callback));
}

void WebSocketManager::Request_BuyChip_QR(const std::string& szAmountIn, const std::string& szAmountOut,
                                          StringCallback callback) {
    Wait<cmd::CHARGECHIP_QR>(std::move(callback));
    pktBuyChipStartReq req;
    req.szAmountIn = szAmountIn;
    req.szAmountOut = szAmountOut;
    m_Parser.Send<cmd::CHARGECHIP_QR>(req);
    engine::Log("- Request_BuyChip_QR : " + Redact(wire::Dump(wire::ToJson(req))));
}

void WebSocketManager::Request_ExchangeRate(RateCallback callback) {
    Wait<cmd::EXCHANGE_RATE>(std::move(callback));
    pktExchangeRateReq req;
    req.type = "TonToPoint";
    req.quantity = 1;
    m_Parser.Send<cmd::EXCHANGE_RATE>(req);
}

void WebSocketManager::Request_TonTradeToken(double fAmountIn, double fAmountOut,
                                             RecordCallback<pktTonTokenAck> callback) {
    Wait<cmd::TON_TRADE_TOKEN>(std::move(callback));
    pktTonTokenReq req;
    req.amountIn = fAmountIn;
    req.amountOut = fAmountOut;
    m_Parser.Send<cmd::TON_TRADE_TOKEN>(req);
}

// --- balance ---

void WebSocketManager::OnAck_OrviBalance(const pAck<pktOrviBalanceAck>& ack) {
    Waiting<cmd::ORVI_BALANCE>()(ack.Data);
}

// --- chip charge ---

void WebSocketManager::OnAck_BuyChipQR(const pAck<pktBuyChipStartAck>& ack) {
    if (!ack.bSuccess) {
        engine::LogWarning(
            fmt::format("# OnAck_BuyChipQR Error : {0}", engine::TextForLog(Redact(ack.Error()))));
        if (PanelQrEncode* panel = FindPanelHook<PanelQrEncode>(PacketCmd::CHARGECHIP_QR, false))
            panel->OnHandOffRefused(PacketCmd::CHARGECHIP_QR);
        return;
    }
    const std::string& tradeId = ack.Record().szTradeId;
    engine::Log(fmt::format("> OnAck_BuyChipGetQR : {0}", tradeId));
    Waiting<cmd::CHARGECHIP_QR>()(tradeId);
}

void WebSocketManager::OnPacket_BuyChipFinish(const pAck<pktBuyChipFinish>& ack) {
    if (ack.bSuccess) {
        DataManager& data = *DataManager::instance();
        data.pAsset.nChip = ParseChips(ack.Record().szMyChip);
        engine::Log(
            fmt::format("> Packet_Buy Point Completed : {0} -> {1}", data.OrviAmount, data.pAsset.nChip));
    } else {
        engine::LogWarning(
            fmt::format("> Buy Point Completed Error : {0}", engine::TextForLog(Redact(ack.Error()))));
    }
    if (PanelQrEncode* panel = FindPanelHook<PanelQrEncode>(PacketCmd::CHARGECHIP_FINISH, false))
        panel->OnChargeChipTradeFinish(ack.bSuccess, ack.Data ? ack.Data->szTradeId : std::string());
}

// --- TON exchange ---

void WebSocketManager::OnAck_ExchangeRate(const pAck<pktExchangeRateAck>& ack) {
    if (!ack.bSuccess) {
        ExchangeFailed(ack.Error());
        ShowFailure(ack.Error());
    }
    Waiting<cmd::EXCHANGE_RATE>()(ack.Record().exRate);
}

void WebSocketManager::OnAck_TonTradeToken(const pAck<pktTonTokenAck>& ack) {
    if (!ack.bSuccess) {
        ExchangeFailed(ack.Error());
        ShowFailure(ack.Error());
    }
    // A refused trade reaches the panel without its data, whatever "Data" carried: nothing is paid
    // for a trade the server did not open.
    Waiting<cmd::TON_TRADE_TOKEN>()(ack.bSuccess ? ack.Data : std::nullopt);
}
