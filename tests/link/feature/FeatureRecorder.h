#pragma once
// What the feature messages reach beyond the player data record, recorded: the table's hub (the
// top bar's chips, a received gift) and chat (system lines), the mate panel and the QR hand-off
// panel. One component registers itself as all of them when it is created and keeps each call as
// its name and its argument written as JSON.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PanelHooks.h"
#include "foundation/TableHooks.h"
#include "platform/core/Component.h"
#include "wire/Record.h"

namespace feature_testing {

class FeatureRecorder : public engine::Component,
                        public TableHub,
                        public TableChat,
                        public PanelMate,
                        public PanelQrEncode {
public:
    struct Call {
        std::string name;
        wire::Json arg;
    };

    void UpdateAsset() override { calls.push_back({"UpdateAsset", nullptr}); }
    void OnGiftReceived(int nSn) override { calls.push_back({"OnGiftReceived", nSn}); }
    void AddSystemMsg(const std::string& text) override { calls.push_back({"AddSystemMsg", text}); }
    void OnBroadBuy(const pktMate_BroadBet& pkt) override {
        calls.push_back({"OnBroadBuy", wire::ToJson(pkt)});
    }
    void OnNft_MintFinish(const std::optional<pktNft_MintFinished>& pkt) override {
        calls.push_back({"OnNft_MintFinish", pkt ? wire::ToJson(*pkt) : wire::Json(nullptr)});
    }
    void OnNft_RedeemFinish(bool bSuccess) override { calls.push_back({"OnNft_RedeemFinish", bSuccess}); }
    void OnChargeChipFinish(bool bSuccess) override { calls.push_back({"OnChargeChipFinish", bSuccess}); }

    // The rest of the hub and the chat is not what the feature messages reach.
    bool DoEscape() override { return false; }
    void GotoRoom() override {}
    void RoomInOut(bool, bool) override {}
    void LeaveRoom(bool) override {}
    void UpdateGiftNew(bool) override {}
    void OnMissionDaily(const pktMissionDaily&) override {}
    void UpdateRankerLive() override {}
    void AddChat(const pktUserChat&) override {}

    void Awake() override;

    int Count(std::string_view name) const;
    // The arguments of the calls of one name, in order.
    std::vector<wire::Json> Args(std::string_view name) const;

    std::vector<Call> calls;
};

} // namespace feature_testing
