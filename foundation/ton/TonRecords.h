#pragma once
// The records of the TON Connect bridge. Wallet, DeviceInfo and Account describe the connected
// wallet as the page reports it (JSON keys are the field names); a Wallet's `address` is not read
// from the text but parsed from its account's raw address afterwards (TonManager). TonTokenValue
// is the answer of the public TON HTTP API's balance query: `result` is the balance in nano units.
//
//   {"device":{"platform":"iphone","appName":"Wallet","appVersion":"1.0","maxProtocolVersion":2,
//    "features":[...]}, "provider":"http", "account":{"address":"0:83df...","chain":"-239",
//    "walletStateInit":"te6c...","publicKey":"a1b2..."}, "name":"Wallet", ...}
//   {"ok":true,"result":"1500000000"}
#include <string>
#include <vector>

#include "foundation/ton/TonAddress.h"
#include "wire/Record.h"

struct DeviceInfo {
    std::string platform;
    std::string appName;
    std::string appVersion;
    int maxProtocolVersion = 0;
    std::vector<wire::Json> features;
    WIRE_RECORD(DeviceInfo, WIRE_FIELD(platform), WIRE_FIELD(appName), WIRE_FIELD(appVersion),
                WIRE_FIELD(maxProtocolVersion), WIRE_FIELD(features))
};

struct Account {
    std::string address; // raw, as the wallet reports it
    std::string chain;
    std::string walletStateInit;
    std::string publicKey;
    WIRE_RECORD(Account, WIRE_FIELD(address), WIRE_FIELD(chain), WIRE_FIELD(walletStateInit),
                WIRE_FIELD(publicKey))
};

struct Wallet {
    DeviceInfo device;
    std::string provider;
    Account account;
    std::string name;
    std::string appName;
    std::string imageUrl;
    std::string aboutUrl;
    std::vector<std::string> platforms;
    std::string jsBridgeKey;
    bool injected = false;
    bool embedded = false;
    std::string bridgeUrl;
    std::string universalLink;
    std::string openMethod;
    // Not in the list: set from account.address after reading.
    ton::TonAddress address;
    WIRE_RECORD(Wallet, WIRE_FIELD(device), WIRE_FIELD(provider), WIRE_FIELD(account), WIRE_FIELD(name),
                WIRE_FIELD(appName), WIRE_FIELD(imageUrl), WIRE_FIELD(aboutUrl), WIRE_FIELD(platforms),
                WIRE_FIELD(jsBridgeKey), WIRE_FIELD(injected), WIRE_FIELD(embedded), WIRE_FIELD(bridgeUrl),
                WIRE_FIELD(universalLink), WIRE_FIELD(openMethod))
};

struct TonTokenValue {
    bool ok = false;
    std::string result;
    std::string error;
    int code = 0;
    WIRE_RECORD(TonTokenValue, WIRE_FIELD(ok), WIRE_FIELD(result), WIRE_FIELD(error), WIRE_FIELD(code))
};
