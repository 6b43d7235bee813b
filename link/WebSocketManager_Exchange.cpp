// The companion-token balance, the chip charge and the TON exchange.
#include "foundation/bridges/HttpManager.h"
#include "link/WebSocketManager.h"

void WebSocketManager::Request_OrviBalance(RecordCallback<pktOrviBalanceAck> callback) {
    m_cbBalance = std::move(callback);
    pktOrviBalanceReq req;
    req.szIdToken = HttpManager::META_TOKEN();
    m_Parser.Send<cmd::ORVI_BALANCE>(req);
}

void WebSocketManager::Request_BuyChip_QR(double fAmountIn, double fAmountOut, StringCallback callback) {
    m_cbBuyPointStart = std::move(callback);
    pktBuyChipStartReq req;
    req.szAmountIn = std::to_string(fAmountIn);
    req.szAmountOut = std::to_string(fAmountOut);
    m_Parser.Send<cmd::CHARGECHIP_QR>(req);
}

void WebSocketManager::Request_ExchangeRate(RateCallback callback) {
    m_cbExchangeRate = std::move(callback);
    pktExchangeRateReq req;
    req.type = "TonToPoint";
    req.quantity = 1;
    m_Parser.Send<cmd::EXCHANGE_RATE>(req);
}

void WebSocketManager::Request_TonTradeToken(double fAmountIn, double fAmountOut,
                                             RecordCallback<pktTonTokenAck> callback) {
    m_cbTonToken = std::move(callback);
    pktTonTokenReq req;
    req.amountIn = fAmountIn;
    req.amountOut = fAmountOut;
    m_Parser.Send<cmd::TON_TRADE_TOKEN>(req);
}
