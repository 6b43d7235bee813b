#pragma once
// A page that runs a TON Connect wallet for tests: it records the calls made into it and answers
// IsTonConnected as told. Install it with engine::CurrentPageBridgeScope.
#include <string>
#include <vector>

#include "platform/device/PageBridge.h"

namespace ton_testing {

class FakeTonPage : public engine::PageBridge {
public:
    struct SentTransfer {
        std::string destination, nano, body;
    };

    bool connected = false;
    std::vector<std::string> calls;
    std::vector<SentTransfer> transfers;
    std::string callbackObject;

    void InitTonConnect(std::string_view manifest, std::string_view redirect,
                        std::string_view object) override {
        calls.push_back("InitTonConnect " + std::string(manifest) + " " + std::string(redirect));
        callbackObject = object;
    }
    bool IsTonConnected() override { return connected; }
    void ConnectToWallet() override { calls.push_back("ConnectToWallet"); }
    void DisconnectToWallet() override { calls.push_back("DisconnectToWallet"); }
    void SendTonTransaction(std::string_view destination, std::string_view nano,
                            std::string_view body) override {
        calls.push_back("SendTonTransaction");
        transfers.push_back({std::string(destination), std::string(nano), std::string(body)});
    }
};

// The status text of a connected wallet whose account is `rawAddress`.
inline std::string WalletJson(const std::string& rawAddress) {
    return R"({"device":{"platform":"iphone","appName":"Keeper","appVersion":"3.1","maxProtocolVersion":2,)"
           R"("features":["SendTransaction",{"name":"SendTransaction","maxMessages":4}]},)"
           R"("provider":"http","account":{"address":")" +
           rawAddress +
           R"(","chain":"-239","walletStateInit":"te6c","publicKey":"ab12"},"name":"Keeper",)"
           R"("appName":"keeper","imageUrl":"https://wallet.example/i.png","aboutUrl":"https://wallet.example",)"
           R"("platforms":["ios","android"],"injected":false,"embedded":true,"openMethod":"qrcode"})";
}

} // namespace ton_testing
