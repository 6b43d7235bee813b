#pragma once
// Companion-token balance, chip charge and the TON exchange.
#include <string>

#include "wire/Record.h"

// "OrviBalance" request: the session token.
struct pktOrviBalanceReq {
    std::string szIdToken;
    WIRE_RECORD(pktOrviBalanceReq, WIRE_FIELD(szIdToken))
};

// fExRate is chips per Orvi.
struct pktOrviBalanceAck {
    double fOrvi = 0;
    int nMyChip = 0;
    double fExRate = 0;
    WIRE_RECORD(pktOrviBalanceAck, WIRE_FIELD(fOrvi), WIRE_FIELD(nMyChip), WIRE_FIELD(fExRate))
};

// "GetAmountOut" request: the conversion ("TonToPoint") and the amount to convert.
struct pktExchangeRateReq {
    std::string type;
    double quantity = 0;
    WIRE_RECORD(pktExchangeRateReq, WIRE_FIELD(type), WIRE_FIELD(quantity))
};

struct pktExchangeRateAck {
    std::string type;
    double amountOut = 0;
    double exRate = 0;
    WIRE_RECORD(pktExchangeRateAck, WIRE_FIELD(type), WIRE_FIELD(amountOut), WIRE_FIELD(exRate))
};

// "ChargeChipQr" request: the amount paid and the chips bought, as decimal texts.
struct pktBuyChipStartReq {
    std::string szAmountIn;
    std::string szAmountOut;
    WIRE_RECORD(pktBuyChipStartReq, WIRE_FIELD(szAmountIn), WIRE_FIELD(szAmountOut))
};

struct pktBuyChipStartAck {
    std::string szTradeId;
    WIRE_RECORD(pktBuyChipStartAck, WIRE_FIELD(szTradeId))
};

// "ChargeChipFinish" push; szMyChip is the chips after the charge as a decimal integer text.
struct pktBuyChipFinish {
    std::string szTradeId;
    std::string szMyChip;
    std::string szAmountIn;
    std::string szAmountOut;
    std::string szTxHash;
    WIRE_RECORD(pktBuyChipFinish, WIRE_FIELD(szTradeId), WIRE_FIELD(szMyChip), WIRE_FIELD(szAmountIn),
                WIRE_FIELD(szAmountOut), WIRE_FIELD(szTxHash))
};

// "BuyPointWithTonToken" request: TON to pay, chips to receive.
struct pktTonTokenReq {
    double amountIn = 0;
    double amountOut = 0;
    WIRE_RECORD(pktTonTokenReq, WIRE_FIELD(amountIn), WIRE_FIELD(amountOut))
};

// tradeId goes as the transfer's comment to receiveAddress.
struct pktTonTokenAck {
    std::string tradeId;
    double exRate = 0;
    double point = 0;
    std::string receiveAddress;
    WIRE_RECORD(pktTonTokenAck, WIRE_FIELD(tradeId), WIRE_FIELD(exRate), WIRE_FIELD(point),
                WIRE_FIELD(receiveAddress))
};
