// The feature requests the emulator answers (a lotto ticket, the draw history, the ranker list,
// the mailbox), played against the real emulator inside Emit: what the player data record keeps
// is what the emulator holds.
#include <optional>

#include "emulator/ServerManager.h"
#include "tests/link/table/TableLinkFixture.h"

namespace table_link_testing {
namespace {

// Requests here are answered by a ServerManager in the same world, not by messages the test feeds
// in. The constructor brings the session up in a fixed order, so the test body starts with the
// emulator connected.
class FeatureEmulated : public TableWorldTest {
protected:
    FeatureEmulated() {
        // The fixed seed keeps whatever the emulator draws from the world's random source the same
        // from run to run.
        tw.world.random().Seed(7);
        global().IS_EMUL_SERVER = true;
        link = WebSocketManager::instance();
        link->SetSocketOn();
        sm = tw.world.CreateObject("EmulServer")->AddComponent<ServerManager>();
        sm->AttachToLink();
        // The hook is set before connecting, so the connect can already use it; the answer to its
        // room request is ignored.
        sm->SetRoomEntry([this] { link->Request_GotoRoom([](const auto&, int) {}); });
        sm->OnClickConnect(false);
        tw.Frames(1);
    }

    WebSocketManager* link = nullptr;
    ServerManager* sm = nullptr;
};

TEST_F(FeatureEmulated, ATicketAndTheMailboxPlayThroughToThePlayerData) {
    ASSERT_TRUE(sm->IsConnected(ServerManager::szSID));
    // The ticket price is not stated here, so the old balance is kept and the test checks just
    // that it falls.
    const int chips = data().pAsset.nChip;
    std::vector<bool> bought;
    link->Request_LottoBuy("3,7,9,12", true, 0, [&](bool ok) { bought.push_back(ok); });
    EXPECT_EQ(bought, std::vector<bool>{true}) << "answered inside the call";
    ASSERT_EQ(data().nLottosList.size(), 1u);
    EXPECT_EQ(data().nLottosList[0], (DataManager::LottoTicket{3, 7, 9, 12}));
    EXPECT_LT(data().pAsset.nChip, chips);

    std::optional<pktLotto_HistoryAck> history;
    std::optional<pktRankerAck> ranks;
    link->Send_LottoHistoryReq([&](const auto& h) { history = h; });
    link->Request_RankerList([&](const auto& r) { ranks = r; });
    EXPECT_TRUE(history.has_value());
    EXPECT_TRUE(ranks.has_value());

    sm->MakeSendNewGift(GiftType::SYSTEM, 500);
    std::vector<bool> listed, received;
    link->Request_GiftList(0, [&](bool ok) { listed.push_back(ok); });
    ASSERT_EQ(listed, std::vector<bool>{true});
    ASSERT_EQ(data().mapGift.size(), 1u);
    EXPECT_EQ(data().nGiftNewCnt, 1);
    // The emulator chooses the serial, so it is read back from the one gift in the mailbox.
    const int serial = data().mapGift.begin()->first;

    const int before = data().pAsset.nChip;
    // Both calls name the same gift: the first adds 500 and the second is refused, so the balance
    // ends at before + 500, not before + 1000.
    link->Request_GiftReceive(serial, [&](bool ok) { received.push_back(ok); });
    link->Request_GiftReceive(serial, [&](bool ok) { received.push_back(ok); });
    EXPECT_EQ(received, (std::vector<bool>{true, false})) << "a gift is received once";
    EXPECT_TRUE(data().mapGift.at(serial).bReceived);
    EXPECT_EQ(data().pAsset.nChip, before + 500);
    EXPECT_EQ(data().nGiftNewCnt, 0);
}

} // namespace
} // namespace table_link_testing
