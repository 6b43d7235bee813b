// A block's chip stack from bet broadcasts read through the link, the stacking sound's limit, the
// drag that withdraws the own bet, the win marker and the sweep.
#include "foundation/SoundManager.h"
#include "foundation/TableManager.h"
#include "platform/audio/AudioClip.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/table/BlockFixture.h"

namespace {

using block_testing::BlockTable;
using Values = std::vector<std::int64_t>;
using Owners = std::vector<std::string>;

// The stack without a seated player: a room of the 10-100-1000 tier, broadcasts fed as texts.
class BlockStack : public BlockTable {
protected:
    void SetUp() override {
        pktRoomInfo room;
        room.eType = RoomType::Min_10_100_1000;
        room.szName = "Room_1";
        room.InitSet(0);
        env.data().SetRoomInfo({room});
        env.global().ROOM_ID = 0;
        block = BlockNo(11);
        ASSERT_NE(block, nullptr);
        env.tw.Frames(1);
    }

    Block* block = nullptr;
};

TEST_F(BlockStack, EachBlockShowsItsCaptionPayoutAndDiceFromTheBlockTable) {
    ASSERT_EQ(lobby->m_mapBlock.size(), 33u);
    for (const auto& [no, b] : lobby->m_mapBlock) {
        SCOPED_TRACE(no);
        EXPECT_EQ(b->m_nBlockNo, no);
        EXPECT_EQ(b->labelTimes->text(), fmt::format("x{0}", TableManager::instance()->GetTbBlockTimes(no)));
        // The plus button covers the block and is large enough for a fingertip.
        const auto* plus = b->btnPlus->gameObject().GetComponent<engine::ui::Widget>();
        EXPECT_GE(std::min(plus->width, plus->height), 90.0f);
    }
    EXPECT_EQ(block->labelName->text(), "Small");
    EXPECT_EQ(BlockNo(25)->labelName->text(), "Sum 8");
    struct Face {
        int no;
        const char* sprite;
        int shown;
    };
    for (const Face& f : {Face{44, "Dice_4", 2}, Face{53, "Dice_3", 3}}) {
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* die = BlockNo(f.no)->gameObject().Find(fmt::format("Face/Dice_{0}", i));
            ASSERT_NE(die, nullptr);
            if (!die->activeSelf()) continue;
            ++shown;
            EXPECT_EQ(die->GetComponent<engine::ui::Sprite>()->spriteName(), f.sprite);
        }
        EXPECT_EQ(shown, f.shown);
    }
}

TEST_F(BlockStack, AnAddedAmountStacksByTheDenominationSplitSmallestFirst) {
    FeedBroadBet("Ann,11,1230,1230,1230,1");
    EXPECT_EQ(StackValues(*block), (Values{10, 10, 10, 100, 100, 1000}));
    EXPECT_EQ(StackOwners(*block), Owners(6, "Ann"));
    EXPECT_EQ(block->StackChips()[3]->name(), "Chip_100_Ann");
    EXPECT_EQ(block->StackChips()[3]->GetComponent<engine::ui::Sprite>()->spriteName(), "Chip_100");
    EXPECT_EQ(block->m_nChipCnt, 6);
    EXPECT_EQ(block->labelBlockBet->text(), "1,230");
    EXPECT_EQ(lobby->labelTotalBet->text(), "1,230");
    // Laid up the grid's cells, alternating sideways, each above the last.
    const float cell = block->gridBlockChip->cellHeight;
    EXPECT_EQ(block->StackChips()[1]->transform.localPosition, glm::vec3(-1, cell, 0));
    EXPECT_EQ(block->StackChips()[2]->GetComponent<engine::ui::Sprite>()->depth,
              static_cast<int>(cell * 2) + 10);
    EXPECT_TRUE(block->sprShadow->gameObject().activeSelf());
    EXPECT_EQ(block->sprShadow->height, 5 * 6 + 52);

    // The same block total again changes nothing, whatever the added amount says.
    FeedBroadBet("Bob,11,50,1230,1280,2");
    EXPECT_EQ(block->m_nChipCnt, 6);
    EXPECT_EQ(lobby->labelTotalBet->text(), "1,280");

    // A block this table lacks is only logged.
    FeedBroadBet("Bob,99,50,50,1330,2");
    EXPECT_TRUE(env.log.Contains("> Invalid Block No : 99, Bob"));
    EXPECT_EQ(lobby->labelTotalBet->text(), "1,280");
}

TEST_F(BlockStack, AWithdrawalHidesThatBettorsChipsWholeNameMatchedAndReLaysTheRest) {
    FeedBroadBet("Ann,11,20,20,20,1");
    FeedBroadBet("Kim_Lee,11,100,120,120,2");
    FeedBroadBet("Ann,11,1,121,121,2");
    FeedBroadBet("Bob,11,10,131,131,3");
    EXPECT_EQ(StackOwners(*block), (Owners{"Ann", "Ann", "Kim_Lee", "Ann", "Bob"}));

    FeedBroadBet("Ann,11,-21,110,110,2");
    EXPECT_EQ(StackOwners(*block), (Owners{"Kim_Lee", "Bob"}));
    EXPECT_EQ(block->m_nChipCnt, 2);
    EXPECT_EQ(block->StackChips()[0]->transform.localPosition, glm::vec3(1, 0, 0));
    EXPECT_EQ(block->StackChips()[1]->transform.localPosition, glm::vec3(-1, 8, 0));

    FeedBroadBet("Kim_Lee,11,-100,10,10,1");
    EXPECT_EQ(StackOwners(*block), (Owners{"Bob"}));

    // A new chip goes on top, even though it reuses a pool clone below the others.
    FeedBroadBet("Cy,11,100,110,110,2");
    EXPECT_EQ(StackOwners(*block), (Owners{"Bob", "Cy"}));

    // Down to 0: the stack and its shadow go.
    FeedBroadBet("Bob,11,-10,100,100,1");
    FeedBroadBet("Cy,11,-100,0,0,0");
    EXPECT_TRUE(block->StackChips().empty());
    EXPECT_EQ(block->m_nChipCnt, 0);
    EXPECT_FALSE(block->sprShadow->gameObject().activeSelf());
    EXPECT_EQ(block->labelBlockBet->text(), "");
}

TEST_F(BlockStack, AWithdrawalThatMatchesNoChipRebuildsTheStackFromTheNewTotal) {
    // A table entry rebuilds from totals, with no owner.
    block->UpdateBlockBet(300, 300, "");
    EXPECT_EQ(StackValues(*block), (Values{100, 100, 100}));
    FeedBroadBet("Ann,11,-100,200,200,1");
    EXPECT_EQ(StackValues(*block), (Values{100, 100}));
    EXPECT_EQ(StackOwners(*block), Owners(2, ""));
    EXPECT_EQ(block->m_nChipCnt, 2);
}

TEST_F(BlockStack, AStackShowsAtMostFiftyTwoChipsWhateverTheTotal) {
    FeedBroadBet("Ann,11,99999,99999,99999,1");
    EXPECT_EQ(block->StackChips().size(), 52u);
    EXPECT_EQ(block->labelBlockBet->text(), "99,999");
    FeedBroadBet("Ann,11,10,100009,100009,1");
    EXPECT_EQ(block->StackChips().size(), 52u);
    // A total beyond 32 bits (a table entry) is counted whole.
    block->UpdateBlockBet(5'000'000'000, 5e9, "");
    EXPECT_EQ(block->m_nBlockBet, 5'000'000'000);
    EXPECT_EQ(block->labelBlockBet->text(), "5,000,000,000");
    EXPECT_LE(block->StackChips().size(), 52u);
}

TEST_F(BlockStack, TheStackingSoundPlaysOncePerHundredMillisecondsAcrossTheTable) {
    auto [audio, guard] = testing_support::RecordingAudioBackend::Install();
    auto& clips = SoundManager::instance()->audioClips;
    const auto index = static_cast<std::size_t>(eSound::CHIP_STATCK);
    if (clips.size() <= index) clips.resize(index + 1);
    if (!clips[index]) clips[index] = engine::AudioClip::Make("Sound/Stack", 0.3);
    const std::string stack = clips[index]->path();
    Block* other = BlockNo(12);
    auto stackSounds = [&] {
        int n = 0;
        for (const auto& e : audio->events())
            if (e.kind == testing_support::RecordingAudioBackend::Kind::Play && e.clip == stack) ++n;
        return n;
    };
    for (int i = 1; i <= 10; ++i)
        FeedBroadBet(fmt::format("Ann,{0},10,{1},{1},1", i % 2 ? 11 : 12, i * 10));
    EXPECT_EQ(stackSounds(), 1);
    env.tw.RunFor(0.05);
    FeedBroadBet("Ann,12,10,1000,1000,1");
    EXPECT_EQ(stackSounds(), 1);
    env.tw.RunFor(0.06);
    FeedBroadBet("Ann,11,10,1000,1010,1");
    EXPECT_EQ(stackSounds(), 2);
    EXPECT_GT(other->m_nChipCnt, 0);
}

TEST_F(BlockStack, TheWinMarkerRunsTheOutlineOneEdgeEveryFifthOfASecond) {
    // One frame of 1/60 s goes a twelfth of the way along the first edge; the corners are
    // reached 0.2 s apart (give or take the frame on which a new edge begins).
    auto at = [&] { return glm::vec2(block->objAnswer->transform.localPosition); };
    block->Answer(true);
    env.tw.Frames(1);
    const glm::vec2 edge0 = block->pcEdge[1] - block->pcEdge[0];
    EXPECT_LT(glm::length(at() - (block->pcEdge[0] + edge0 / 12.0f)), 0.01f);
    env.tw.Frames(11);
    EXPECT_LT(glm::length(at() - block->pcEdge[1]), 0.5f);
    env.tw.Frames(26);
    EXPECT_LT(glm::length(at() - block->pcEdge[3]), 30.0f);
    // Hidden, it stays where it is.
    block->Answer(false);
    const glm::vec2 stopped = at();
    env.tw.Frames(5);
    EXPECT_EQ(at(), stopped);
}

TEST_F(BlockStack, TheSweepSlidesALosingStackToTheDealerWhereItFadesAndItStaysGone) {
    FeedBroadBet("Ann,11,100,100,100,1");
    Block* winner = BlockNo(12);
    FeedBroadBet("Ann,12,100,100,200,1");
    winner->Answer(true);
    const glm::vec3 home = block->twPosChip->gameObject().transform.localPosition;
    ASSERT_TRUE(lobby->transDelaerDummy);
    ASSERT_TRUE(lobby->twBlockClean);
    EXPECT_NE(block->twPosChip->to, home);
    // What a player sees of a stack: its chips, the shadow under them and the total over them.
    auto seen = [](Block& b) {
        float most = 0;
        for (engine::GameObject* chip : b.StackChips())
            most = std::max(most, chip->GetComponent<engine::ui::Sprite>()->alpha());
        most = std::max(most, b.labelBlockBet->alpha() * (b.labelBlockBet->text().empty() ? 0.0f : 1.0f));
        if (b.sprShadow->gameObject().activeSelf()) most = std::max(most, b.sprShadow->alpha());
        return most;
    };
    ASSERT_EQ(seen(*block), 1.0f);

    // The sweep as the table runs it: the table chips' fade, then every block's sweep.
    lobby->twBlockClean->PlayForward();
    block->Clean();
    winner->Clean();
    env.tw.RunFor(1.0);
    EXPECT_EQ(block->twPosChip->gameObject().transform.localPosition, block->twPosChip->to);
    EXPECT_EQ(seen(*block), 0.0f) << "the losing stack fades at the dealer";
    EXPECT_EQ(winner->twPosChip->gameObject().transform.localPosition, winner->twPosChip->from);
    EXPECT_EQ(seen(*winner), 1.0f) << "the winning stack stays";
    // Its place is reset, and it does not come back, even when the fade is rewound.
    env.tw.RunFor(0.6);
    EXPECT_EQ(block->twPosChip->gameObject().transform.localPosition, home);
    lobby->twBlockClean->ResetToBeginning();
    env.tw.Frames(2);
    EXPECT_EQ(seen(*block), 0.0f);
    EXPECT_EQ(block->m_nChipCnt, 1);

    // The next round start clears it; new chips show as ever.
    block->StageBetInit(false, 0);
    EXPECT_EQ(block->m_nChipCnt, 0);
    EXPECT_TRUE(block->StackChips().empty());
    FeedBroadBet("Bob,11,10,10,10,1");
    env.tw.Frames(1);
    EXPECT_EQ(seen(*block), 1.0f);
}

} // namespace
