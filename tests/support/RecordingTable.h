#pragma once
// The table scene's side of the server link, recorded: a component that registers itself as every
// table seam the link calls (the round, the bets, the hub, the chat and the shows) when it is created and
// keeps every call, in order, as the operation's name and its argument written as JSON. A test reads the
// calls back by name, or as the record again.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/TableHooks.h"
#include "platform/core/Component.h"
#include "wire/Record.h"

namespace testing_support {

class RecordingTable : public engine::Component,
                       public TableRound,
                       public TableBets,
                       public TableHub,
                       public TableChat,
                       public TableShows {
public:
    struct Call {
        std::string name;
        wire::Json arg; // the record; null for UpdateAsset, a flag for LeaveRoom
    };

    void OnChangeState_Bet(const pktBroadPlayBet& pkt) override { Record("OnChangeState_Bet", pkt); }
    void OnChangeState_Dice(const pktBroadPlayDice& pkt) override { Record("OnChangeState_Dice", pkt); }
    void OnUserResult(const pktUserResult& pkt) override { Record("OnUserResult", pkt); }
    void OnJackpotList(const pktJackpotList& pkt) override { Record("OnJackpotList", pkt); }
    // The flag is kept beside the record's fields, under "bSuccess".
    void OnAckBettingBlock(const pktBettingAck& pkt, bool bSuccess) override;
    void OnBroadBetting(const pktBroadBetting& pkt) override { Record("OnBroadBetting", pkt); }
    void LeaveRoom(bool bClean) override { Keep({"LeaveRoom", bClean}); }
    void UpdateAsset() override { Keep({"UpdateAsset", nullptr}); }
    void OnMissionDaily(const pktMissionDaily& pkt) override { Record("OnMissionDaily", pkt); }
    void AddChat(const pktUserChat& pkt) override { Record("AddChat", pkt); }
    // What the link's table messages do not reach is not recorded.
    void AddSystemMsg(const std::string&) override {}
    bool DoEscape() override { return false; }
    void GotoRoom() override {}
    void RoomInOut(bool, bool) override {}
    void UpdateGiftNew(bool) override {}
    void UpdateRankerLive() override {}
    void OnLottoAnnounce(const pktLotto_BroadAnnounce& pkt) override { Record("OnLottoAnnounce", pkt); }
    void OnRankerAnnounce(const pktRanker_BroadAnnounce& pkt) override { Record("OnRankerAnnounce", pkt); }
    void OnLottoBroadBuy(const pktLotto_BroadBuy& pkt) override { Record("OnLottoBroadBuy", pkt); }
    void OnLuckyAnnounce(const pktLucky_BroadAnnounce& pkt) override { Record("OnLuckyAnnounce", pkt); }
    void OnLuckyReslut(const pktLucky_BroadResult& pkt) override { Record("OnLuckyReslut", pkt); }

    void Awake() override;

    // The names of the calls, in order.
    std::vector<std::string> Names() const;
    int Count(std::string_view name) const;
    // The last call of the name; throws when there was none.
    const Call& Last(std::string_view name) const;
    template <class T> T LastAs(std::string_view name) const {
        return wire::FromJson<T>(Last(name).arg, "arg");
    }

    std::vector<Call> calls;
    // Runs after each call is kept, for a test that looks at the world at that moment.
    std::function<void(const Call&)> onCall;

private:
    void Keep(Call call);
    template <class T> void Record(const char* name, const T& pkt) { Keep({name, wire::ToJson(pkt)}); }
};

} // namespace testing_support
