// The table messages against the real emulator, answering inside Emit: the connect switch logs in
// and enters the table, and a whole round, a chat line, lotto sales and a draw, and leaving the
// table reach the recording table as the emulator sent them.
#include <algorithm>
#include <optional>

#include "emulator/ServerManager.h"
#include "link/ReturnCode.h"
#include "tests/link/table/TableLinkFixture.h"

namespace {

using testing_support::RecordingTable;

class TableEmulated : public table_link_testing::TableWorldTest {
protected:
    TableEmulated() {
        tw.world.random().Seed(5);
        // The table scene opened directly with the emulator on: handlers only, no socket.
        global().IS_EMUL_SERVER = true;
        link = WebSocketManager::instance();
        link->SetSocketOn();
        table = AddTable();
        sm = tw.world.CreateObject("EmulServer")->AddComponent<ServerManager>();
        sm->AttachToLink();
        // The table scene's room entry.
        sm->SetRoomEntry([this] {
            link->Request_GotoRoom([this](const std::optional<pktGotoRoomAck>& room, int result) {
                entry = room;
                entryResult = result;
            });
        });
    }

    bool RunUntilCalled(const std::string& name, double seconds) {
        return tw.RunUntil([&] { return table->Count(name) > 0; }, seconds);
    }

    WebSocketManager* link = nullptr;
    RecordingTable* table = nullptr;
    ServerManager* sm = nullptr;
    std::optional<pktGotoRoomAck> entry;
    int entryResult = -1;
};

TEST_F(TableEmulated, ConnectLoginEntryAndAFullRoundReachTheTable) {
    sm->OnClickConnect(false);
    tw.Frames(1);
    ASSERT_TRUE(sm->IsConnected(ServerManager::szSID));
    EXPECT_EQ(data().USER_NICKNAME, "User_1");
    EXPECT_EQ(entryResult, ReturnCode::OK);
    ASSERT_TRUE(entry);

    ASSERT_TRUE(RunUntilCalled("OnChangeState_Bet", 5));
    EXPECT_EQ(table->LastAs<pktBroadPlayBet>("OnChangeState_Bet").nSecondToBet, sm->DURATION_SEC_BETTING);

    // A bet while the betting is open: the answer and the broadcast, both for this bet.
    const int block = sm->BlockTable().front().nNo;
    link->Request_BettingBlock(block, 100);
    ASSERT_EQ(table->Count("OnAckBettingBlock"), 1);
    const auto ack = table->LastAs<pktBettingAck>("OnAckBettingBlock");
    EXPECT_EQ(ack.nBlockNo, block);
    EXPECT_EQ(ack.nMyBlockBet, 100);
    EXPECT_EQ(ack.nMyChip, sm->INIT_CHIP - 100);
    ASSERT_EQ(table->Count("OnBroadBetting"), 1);
    const auto bet = table->LastAs<pktBroadBetting>("OnBroadBetting");
    EXPECT_EQ(bet.szName, "User_1");
    EXPECT_EQ((std::vector<int>{bet.nBlockNo, bet.nAddBet, bet.nBlockBet, bet.nTotalBet, bet.nBetUserCnt}),
              (std::vector<int>{block, 100, 100, 100, 1}));

    // Chat comes back as the table's broadcast, with the table index in its type.
    link->Send_UserChat("hello", 0);
    ASSERT_EQ(table->Count("AddChat"), 1);
    EXPECT_EQ(table->LastAs<pktUserChat>("AddChat").eType, 0);
    EXPECT_EQ(table->LastAs<pktUserChat>("AddChat").szMsg, "hello");

    ASSERT_TRUE(RunUntilCalled("OnUserResult", 15));
    const auto dice = table->LastAs<pktBroadPlayDice>("OnChangeState_Dice");
    EXPECT_TRUE(std::equal(dice.nDices.begin(), dice.nDices.end(), sm->Dices().begin(), sm->Dices().end()));
    EXPECT_EQ(dice.blocks, sm->AnswerBlockList());
    const auto result = table->LastAs<pktUserResult>("OnUserResult");
    EXPECT_EQ(result.nMyChip, sm->INIT_CHIP - 100 + result.nPrizeChip);
    EXPECT_EQ(result.nMyChip, sm->FindUser(ServerManager::szSID)->nChip);
    EXPECT_FALSE(data().bRevival_Profit);

    // The round in order. Between its steps come the jackpots, if any, and the bots' lotto sales.
    std::vector<std::string> names = table->Names();
    EXPECT_GT(table->Count("OnLottoBroadBuy"), 0);
    std::erase_if(
        names, [](const std::string& name) { return name == "OnJackpotList" || name == "OnLottoBroadBuy"; });
    EXPECT_EQ(names, (std::vector<std::string>{"OnChangeState_Bet", "OnAckBettingBlock", "OnBroadBetting",
                                               "AddChat", "OnChangeState_Dice", "OnUserResult"}));

    // The draw falls due during the round and follows it; the link keeps the next draw's brief.
    ASSERT_TRUE(RunUntilCalled("OnLottoAnnounce", 10));
    const auto draw = table->LastAs<pktLotto_BroadAnnounce>("OnLottoAnnounce");
    EXPECT_EQ(data().LOTTO_INFO.nRound, draw.pNextInfo.nRound);
    EXPECT_EQ(data().LOTTO_INFO.nPriceMine, draw.pNextInfo.nPriceMine);

    // Leaving: the table is cleared first, then the emulator stops broadcasting to the player.
    const std::size_t before = table->calls.size();
    link->Send_LeaveRoom(true);
    EXPECT_FALSE(sm->IsConnected(ServerManager::szSID));
    tw.RunFor(60);
    ASSERT_EQ(table->calls.size(), before + 1);
    EXPECT_EQ(table->calls.back().name, "LeaveRoom");
}

} // namespace
