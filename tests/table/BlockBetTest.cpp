// A block's bets against the emulator of the table scene: taps at the plus button's place, the
// room limit, the flight before the request, the automatic bet of a round start, refusals that
// keep the block's amounts, and delayed bets that are dropped once their round or table is gone.
#include <functional>

#include <glm/geometric.hpp>

#include "platform/ui/Tween.h"
#include "table/EffectManager.h"

#include "tests/table/BlockFixture.h"

namespace {

using block_testing::BlockTable;

class BlockBet : public BlockTable {
protected:
    void SetUp() override {
        block = BlockNo(11);
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(Seat());
        ASSERT_TRUE(RunToBetting());
        lobby->m_nBetChipUnit = 100;
    }
    ServerManager::cUser& Me() { return *env.server->FindUser(ServerManager::szSID); }

    Block* block = nullptr;
};

TEST_F(BlockBet, ATapIsRefusedWithoutAWordForAGuestOutsideBettingOrWithoutAUnit) {
    DataManager& data = env.data();
    struct Case {
        const char* what;
        std::function<void()> set, undo;
    };
    const int chips = data.pAsset.nChip;
    const Case cases[] = {
        {"guest", [&] { data.IS_GUEST = true; }, [&] { data.IS_GUEST = false; }},
        {"prolog", [&] { lobby->m_eStatus = PlayStatusType::S_Bet_Prolog; },
         [&] { lobby->m_eStatus = PlayStatusType::S_Bet_User; }},
        {"epilogue", [&] { lobby->m_eStatus = PlayStatusType::S_Bet_Epilogue; },
         [&] { lobby->m_eStatus = PlayStatusType::S_Bet_User; }},
        {"99 chips", [&] { data.pAsset.nChip = 99; }, [&] { data.pAsset.nChip = chips; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        Tap(*block);
        env.tw.RunFor(0.6);
        c.undo();
        EXPECT_TRUE(Bets().empty());
        EXPECT_EQ(block->m_nBetting, 0);
        EXPECT_FALSE(StatusShown("Limit 900"));
    }
}

TEST_F(BlockBet, AnAcceptedTapFliesHalfASecondThenSendsOneUnitAndTheAnswerSetsTheBlock) {
    Tap(*block);
    EXPECT_EQ(block->m_nBetting, 100);
    env.tw.RunFor(0.2);
    // One chip in flight from the player's seat.
    EffectManager* effects = EffectManager::Find();
    ASSERT_NE(effects, nullptr);
    auto flying = [&] {
        int n = 0;
        for (engine::GameObject* chip : effects->chipPool()->GetItemEnumerator())
            n += chip->activeSelf();
        return n;
    };
    EXPECT_EQ(flying(), 1);
    env.tw.RunFor(0.25);
    EXPECT_TRUE(Bets().empty());
    env.tw.RunFor(0.1);
    EXPECT_EQ(Bets(), (std::vector<std::pair<int, int>>{{11, 100}}));
    // The answer and the broadcast, both from the emulator.
    EXPECT_EQ(block->m_nMyBet, 100);
    EXPECT_EQ(block->m_nAutoBet, 100);
    EXPECT_EQ(env.data().pAsset.nChip, Me().GetUsableChip());
    EXPECT_EQ(env.data().MY_BET_CHIP, 100);
    EXPECT_EQ(lobby->labelMyBet->text(), "100");
    EXPECT_EQ(block->m_nBlockBet, 100);
    EXPECT_EQ(StackValues(*block), (std::vector<std::int64_t>{100}));
    EXPECT_EQ(lobby->labelTotalBet->text(), "100");
    EXPECT_TRUE(lobby->m_queueSentBet.empty());
}

TEST_F(BlockBet, TheRoomLimitCountsWhatWasRequestedAndShowsLimitForThreeSeconds) {
    // The emulated room's tier: unit 100, at most 900 on a block.
    block->m_nBetting = 800;
    Tap(*block);
    EXPECT_EQ(block->m_nBetting, 900);
    EXPECT_FALSE(StatusShown("Limit 900"));
    Tap(*block);
    EXPECT_EQ(block->m_nBetting, 900);
    EXPECT_TRUE(StatusShown("Limit 900"));
    env.tw.RunFor(0.6);
    EXPECT_EQ(Bets(), (std::vector<std::pair<int, int>>{{11, 100}}));
    env.tw.RunFor(2.3);
    EXPECT_TRUE(StatusShown("Limit 900"));
    env.tw.RunFor(0.2);
    EXPECT_FALSE(StatusShown("Limit 900"));
}

TEST_F(BlockBet, ARefusalKeepsTheBlocksAmountsAndTheRequestedAmountFallsBack) {
    Tap(*block);
    env.tw.RunFor(0.6);
    ASSERT_EQ(block->m_nMyBet, 100);

    // The emulator refuses with the success envelope and a block stake of -1.
    Me().nChip = Me().nTotalBetChip + 50;
    Tap(*block);
    env.tw.RunFor(0.6);
    ASSERT_EQ(Bets().size(), 2u);
    EXPECT_EQ(block->m_nMyBet, 100);
    EXPECT_EQ(block->m_nAutoBet, 100);
    EXPECT_EQ(block->m_nBetting, 100);
    EXPECT_TRUE(lobby->m_queueSentBet.empty());

    // A server that refuses with a failure envelope that carries no record.
    block->m_nBetting = 200;
    const double now = env.tw.world.clock().realtimeSinceStartup();
    lobby->m_queueSentBet.push_back({11, 100, lobby->m_nRoomSeq, lobby->m_nBetStartSeq, now});
    const int chipsBefore = env.data().pAsset.nChip;
    Feed(R"({"Cmd":"BlockBet","szError":"Insufficient Chip"})");
    EXPECT_TRUE(StatusShown("Insufficient Chip"));
    EXPECT_EQ(block->m_nMyBet, 100);
    EXPECT_EQ(block->m_nAutoBet, 100);
    EXPECT_EQ(block->m_nBetting, 100);
    EXPECT_EQ(env.data().pAsset.nChip, chipsBefore);
    EXPECT_TRUE(lobby->m_queueSentBet.empty());
}

TEST_F(BlockBet, ABetWhoseAnswerNeverCameIsForgottenAndDoesNotTakeALaterRefusal) {
    // A bet of another block whose answer was lost long ago.
    const double now = env.tw.world.clock().realtimeSinceStartup();
    lobby->m_queueSentBet.push_back({12, 100, lobby->m_nRoomSeq, lobby->m_nBetStartSeq, now - 20});
    Tap(*block);
    env.tw.RunFor(0.6);
    ASSERT_EQ(block->m_nMyBet, 100);
    // A refusal without a record names no block: it takes the bet of this tap.
    block->m_nBetting = 200;
    lobby->m_queueSentBet.push_back({11, 100, lobby->m_nRoomSeq, lobby->m_nBetStartSeq, now});
    Feed(R"({"Cmd":"BlockBet","szError":"Insufficient Chip"})");
    EXPECT_TRUE(StatusShown("Insufficient Chip"));
    EXPECT_EQ(block->m_nBetting, 100);
    EXPECT_TRUE(lobby->m_queueSentBet.empty());
}

TEST_F(BlockBet, ATapInTheCountdownsLastSecondIsSentAfterItsFlight) {
    // The client closes its countdown at 1 s left; the server takes bets to the end.
    ASSERT_TRUE(
        env.tw.RunUntil([&] { return lobby->DT_BET_DEADLINE - env.tw.world.clock().time() < 1.3; }, 20));
    ASSERT_EQ(lobby->m_eStatus, PlayStatusType::S_Bet_User);
    Tap(*block);
    env.tw.RunFor(0.3);
    ASSERT_EQ(lobby->m_eStatus, PlayStatusType::S_Bet_Epilogue);
    EXPECT_TRUE(Bets().empty());
    env.tw.RunFor(0.3);
    EXPECT_EQ(Bets(), (std::vector<std::pair<int, int>>{{11, 100}}));
    EXPECT_EQ(block->m_nMyBet, 100) << "the server took it";
    EXPECT_EQ(block->m_nBetting, 100);
    EXPECT_EQ(env.log.Count("> Bet dropped"), 0);
}

TEST_F(BlockBet, ADelayedBetIsDroppedWhenItsRoundItsTableOrItsDiceHaveComeAndItsChipFliesBack) {
    EffectManager* effects = EffectManager::Find();
    ASSERT_NE(effects, nullptr);
    const glm::vec3 seat = effects->PlaceIn(*lobby->transMyDummy.Get(), effects->transCloneRoot.Get());
    // The chips flying now towards the seat.
    auto flyingHome = [&] {
        int n = 0;
        for (engine::GameObject* chip : effects->chipPool()->GetItemEnumerator())
            if (chip->activeSelf())
                if (auto* tween = chip->GetComponent<engine::ui::TweenPosition>())
                    n += glm::distance(tween->to, seat) < 1e-3f;
        return n;
    };
    struct Case {
        const char* what;
        std::function<void()> change, undo;
        std::int64_t betting; // requested amount once dropped
    };
    const Case cases[] = {
        {"next round", [&] { ++lobby->m_nBetStartSeq; }, [&] { --lobby->m_nBetStartSeq; }, 100},
        {"other table", [&] { ++lobby->m_nRoomSeq; }, [&] { --lobby->m_nRoomSeq; }, 100},
        {"dice arrived", [&] { ++lobby->m_nRoundSeq; }, [&] { --lobby->m_nRoundSeq; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        block->m_nBetting = 0;
        Tap(*block);
        env.tw.RunFor(0.2);
        EXPECT_EQ(flyingHome(), 0);
        c.change();
        env.tw.RunFor(0.4);
        EXPECT_EQ(flyingHome(), 1) << "the chip goes back to the seat";
        env.tw.RunFor(0.6);
        c.undo();
        EXPECT_EQ(flyingHome(), 0);
        EXPECT_TRUE(Bets().empty());
        EXPECT_EQ(block->m_nMyBet, 0);
        // In a changed round the round start has reset the block already; once the dice have
        // come only what was confirmed is left.
        EXPECT_EQ(block->m_nBetting, c.betting);
        EXPECT_EQ(block->m_nInFlight, 0);
    }
    EXPECT_EQ(env.log.Count("> Bet dropped : block 11, 100"), 3);
}

TEST_F(BlockBet, TheRoundStartRepeatsTheAutoBetAfterItsDelayWhenAUnitIsInHand) {
    DataManager& data = env.data();
    data.pAsset.nChip = 150;
    block->m_nAutoBet = 300;
    EXPECT_TRUE(block->StageBetInit(true, 0.2f));
    EXPECT_EQ(block->m_nBetting, 300);
    EXPECT_EQ(block->m_nMyBet, 0);
    env.tw.RunFor(0.6);
    EXPECT_TRUE(Bets().empty());
    env.tw.RunFor(0.2);
    EXPECT_EQ(Bets(), (std::vector<std::pair<int, int>>{{11, 300}}));
    EXPECT_EQ(block->m_nMyBet, 300);

    // Fewer chips than a unit: nothing goes out, the amount to repeat stays, and it still counts.
    data.pAsset.nChip = 50;
    block->m_nBetting = 7;
    EXPECT_TRUE(block->StageBetInit(true, 0.0f));
    env.tw.RunFor(1.0);
    EXPECT_EQ(Bets().size(), 1u);
    EXPECT_EQ(block->m_nBetting, 7);
    EXPECT_EQ(block->m_nAutoBet, 300);
    EXPECT_FALSE(block->StageBetInit(false, 0.0f));
    EXPECT_EQ(block->m_nBetting, 0);
}

TEST_F(BlockBet, ADragOfMoreThanSeventyUnitsWithdrawsEvenOnceBettingHasClosed) {
    Tap(*block);
    env.tw.RunFor(0.6);
    ASSERT_EQ(block->m_nMyBet, 100);
    ASSERT_TRUE(block->objBetRoot->activeSelf());
    const glm::vec3 origin = block->objBetRoot->transform.localPosition;
    const glm::vec2 pile = CanvasOf(*block, "MyBet");

    // 70 units: the pile follows and fades, then comes back; nothing is withdrawn.
    Ui().InjectPointerDown(pile);
    env.tw.Frames(1);
    Ui().InjectPointerMove(pile + glm::vec2(35, 0));
    env.tw.Frames(1);
    EXPECT_EQ(block->objBetRoot->transform.localPosition, origin + glm::vec3(35, 0, 0));
    EXPECT_FLOAT_EQ(block->sprBetRoot->alpha(), 0.5f);
    Ui().InjectPointerMove(pile + glm::vec2(0, -70));
    env.tw.Frames(1);
    EXPECT_FLOAT_EQ(block->sprBetRoot->alpha(), 0.1f);
    Ui().InjectPointerUp(pile + glm::vec2(0, -70));
    env.tw.Frames(2);
    EXPECT_EQ(block->objBetRoot->transform.localPosition, origin);
    EXPECT_FLOAT_EQ(block->sprBetRoot->alpha(), 1.0f);
    EXPECT_EQ(Bets().size(), 1u);
    EXPECT_EQ(block->m_nMyBet, 100);

    // 71 units, released after the table's betting phase has ended: withdrawn.
    Ui().InjectPointerDown(pile);
    env.tw.Frames(1);
    Ui().InjectPointerMove(pile + glm::vec2(-71, 0));
    env.tw.Frames(1);
    lobby->m_eStatus = PlayStatusType::S_Bet_Epilogue;
    Ui().InjectPointerUp(pile + glm::vec2(-71, 0));
    env.tw.Frames(2);
    EXPECT_EQ(Bets().back(), (std::pair<int, int>{11, -1}));
    EXPECT_EQ(block->m_nMyBet, 0);
    EXPECT_EQ(block->m_nBetting, 0);
    EXPECT_FALSE(block->objBetRoot->activeSelf());
    EXPECT_EQ(block->objBetRoot->transform.localPosition, origin);

    // A press outside the table's betting phase starts no drag.
    block->SetMyBet(100);
    Ui().InjectPointerDown(pile);
    env.tw.Frames(1);
    EXPECT_FALSE(block->m_bDragging);
    Ui().InjectPointerUp(pile);
    env.tw.Frames(1);
}

TEST_F(BlockBet, ClearAllWithdrawsEveryOwnBetOutsideTheResultAndLeavingWithdrawsAtOnce) {
    Block* other = BlockNo(12);
    Tap(*block);
    Tap(*other);
    env.tw.RunFor(0.6);
    ASSERT_EQ(Bets().size(), 2u);

    lobby->m_eStatus = PlayStatusType::S_Result;
    lobby->OnClickAllBetClear();
    env.tw.Frames(2);
    EXPECT_EQ(Bets().size(), 2u);

    lobby->m_eStatus = PlayStatusType::S_Bet_User;
    lobby->OnClickAllBetClear();
    env.tw.Frames(2);
    EXPECT_EQ(Bets(), (std::vector<std::pair<int, int>>{{11, 100}, {12, 100}, {11, -1}, {12, -1}}));
    EXPECT_EQ(block->m_nMyBet, 0);
    EXPECT_EQ(other->m_nMyBet, 0);

    // Leaving with the clean flag: the withdrawal goes out inside the call, and everything goes.
    Tap(*block);
    env.tw.RunFor(0.6);
    ASSERT_EQ(block->m_nMyBet, 100);
    block->CleanNow(true);
    EXPECT_EQ(Bets().back(), (std::pair<int, int>{11, -1}));
    EXPECT_EQ(block->m_nMyBet, 0);
    EXPECT_EQ(block->m_nAutoBet, 0);
    EXPECT_EQ(block->m_nChipCnt, 0);
    // In S_Result the stakes are being settled: leaving keeps them on the server.
    block->SetMyBet(100);
    lobby->m_eStatus = PlayStatusType::S_Result;
    const std::size_t before = Bets().size();
    block->CleanNow(true);
    EXPECT_EQ(Bets().size(), before);
}

} // namespace
