// The mailbox and the operator tools in the program's own start. The player loses chips in a
// round, waits for the next lotto show (the emulator files the lost-chip gift when the show
// ends), opens the mailbox from the gift button and takes the gift: the Mine count and the gift
// badge follow. An operator opens the hidden operator panel with the code and the asset ranking
// from its button; the emulator answers no operator request, so the ranking's page comes in as a
// recorded message through the link's reading path.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include <fmt/format.h>

#include "emulator/ServerManager.h"
#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "link/WebSocketManager.h"
#include "panels/admin/AdminAssetRankPanel.h"
#include "panels/kit/RowText.h"
#include "panels/mail/GiftPanel.h"
#include "panels/mail/GiftSlot.h"
#include "platform/ui/Label.h"
#include "table/LobbyManager.h"
#include "tests/e2e/TableSession.h"
#include "tests/support/WidgetCentre.h"

namespace e2e {
namespace {

void Shot(TableSession& s, const std::string& name) {
    const std::string file = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(s.Screenshot(file));
    std::cout << "[ screenshot ] " << file << "\n";
}

std::string Shown(TableSession& s, const std::string& path) {
    engine::GameObject* object = s.Object(path);
    auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
    return label && object->activeInHierarchy() ? label->text() : "<hidden>";
}

bool Betting(TableSession& s) {
    return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User;
}

TEST(MailboxPlay, ALostRoundBringsAMineGiftAfterTheLottoShowAndTakingItMovesMineAndTheBadge) {
    TableSession s(41);
    ASSERT_TRUE(s.RunUntil([&] { return Betting(s); }, 30));
    LobbyManager& lobby = *s.lobby();
    ServerManager& server = *s.server();
    DataManager& data = *DataManager::instance();

    // Lose at least 20 chips in one round: 10-chip bets on two single triples.
    s.Tap(s.CentreOf("Bottom/ChipUnits/10"));
    ASSERT_EQ(lobby.m_nBetChipUnit, 10);
    const std::int64_t before = data.pAsset.nChip;
    for (int no : {51, 52, 51, 52})
        s.Tap(s.CentreOf(fmt::format("Board/Blocks/Block_{}/Plus", no)));
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus == PlayStatusType::S_Result; }, 20));
    // Settled: the next round opens, or the lotto show comes first.
    ASSERT_TRUE(s.RunUntil([&] { return Betting(s) || lobby.m_eStatus == PlayStatusType::S_Lotto; }, 30));
    const std::int64_t lost = before - data.pAsset.nChip;
    ASSERT_GE(lost, 20) << "the dice paid a triple; the run needs another seed";

    // The next lotto show; its end files the lost-chip gift and pushes it.
    const auto gifts = [&] { return server.Gifts().size(); };
    const std::size_t giftsBefore = gifts();
    ASSERT_TRUE(s.RunUntil([&] { return lobby.m_eStatus == PlayStatusType::S_Lotto; }, 120));
    ASSERT_TRUE(s.RunUntil([&] { return gifts() > giftsBefore && Betting(s); }, 90));
    s.Frames(90);
    const std::string badge = Shown(s, "Top/Right/Gift/Count");
    ASSERT_NE(badge, "<hidden>");
    const int newCount = std::stoi(badge);
    ASSERT_GE(newCount, 1);

    // The mailbox from the gift button lists the Lost gift.
    s.Tap(s.CentreOf("Top/Right/Gift/Hit"));
    auto* mailbox = dynamic_cast<GiftPanel*>(lobby.m_GiftPanel.Get());
    ASSERT_NE(mailbox, nullptr);
    ASSERT_TRUE(mailbox->IsOpen());
    GiftSlot* lostGift = nullptr;
    for (GiftSlot* row : mailbox->Rows())
        if (row->sprType->spriteName() == "Icon_BonusM" && row->objReceiveBtn->activeSelf()) lostGift = row;
    ASSERT_NE(lostGift, nullptr);
    const pktGift gift = *data.mapGift.find(lostGift->serial());
    EXPECT_EQ(gift.eType, GiftType::Lost);
    EXPECT_FALSE(gift.bUnitChip);
    EXPECT_EQ(gift.nPrize, static_cast<int>(lost * 5 / 100));
    EXPECT_EQ(lostGift->labelExpire->text(), "2d 0h");
    const std::int64_t mine = data.pAsset.nMine;
    EXPECT_EQ(Shown(s, "GiftPanel/Window/Assets/Mine/Amount"), RowText::N0(mine));
    s.Frames(10);
    Shot(s, "tolvane-e2e-mailbox.png");

    s.Tap(testing_support::WidgetCentre(lostGift->objReceiveBtn.Get(), "the gift's receive button"));
    EXPECT_EQ(data.pAsset.nMine, mine + gift.nPrize);
    EXPECT_TRUE(lostGift->objReceived->activeSelf());
    EXPECT_EQ(Shown(s, "Top/Left/Mine/Amount"), RowText::N0(mine + gift.nPrize));
    EXPECT_EQ(Shown(s, "GiftPanel/Window/Assets/Mine/Amount"), RowText::N0(mine + gift.nPrize));
    EXPECT_EQ(Shown(s, "Top/Right/Gift/Count"), newCount > 1 ? std::to_string(newCount - 1) : "<hidden>");
    Shot(s, "tolvane-e2e-mailbox-received.png");

    // The close button puts the window away.
    s.Tap(s.CentreOf("GiftPanel/Window/Close"));
    s.Frame();
    EXPECT_FALSE(mailbox->IsOpen());
}

TEST(OperatorPlay, TheCodeOpensTheOperatorPanelAndTheAssetButtonTheRanking) {
    TableSession s(43);
    ASSERT_TRUE(s.RunUntil([&] { return Betting(s); }, 30));
    LobbyManager& lobby = *s.lobby();
    // An operator account, as an operator's login would bring it; the table shows the asset
    // button to operators when a table is entered.
    DataManager::instance()->eUSER_TYPE = UserType::USER_ADMIN_USER;
    s.Object("Bottom/AssetRank")->SetActive(true);

    for (int i = 0; i < 4; ++i)
        s.Tap(s.CentreOf("Top/Right/AdminEntry"));
    MsgBox* box = MsgBox::Layer();
    ASSERT_TRUE(box && box->IsActiveMsg());
    engine::GameObject* input = box->objTab[MsgBox::TAB_INPUT].Get();
    s.Tap(testing_support::WidgetCentre(input->Find("Field"), "the code field"));
    engine::ui::UISystem::Of(s.world()).InjectText(LobbyManager::kAdminCodeDefault);
    s.Frame();
    s.Tap(testing_support::WidgetCentre(input->Find("OkBtn"), "OK"));
    s.Frame();
    ASSERT_TRUE(lobby.m_Admin.m_AdminPanel.IsOpen());
    Shot(s, "tolvane-e2e-operator.png");
    // The back key closes it.
    engine::ui::UISystem::Of(s.world()).InjectKey(engine::ui::Key::Escape);
    s.Frames(2);
    EXPECT_FALSE(lobby.m_Admin.m_AdminPanel.IsOpen());

    s.Tap(s.CentreOf("Bottom/AssetRank"));
    s.Frames(2);
    auto* ranks = dynamic_cast<AdminAssetRankPanel*>(lobby.m_Admin.m_AssetRankPanel.Get());
    ASSERT_NE(ranks, nullptr);
    ASSERT_TRUE(ranks->IsOpen());
    std::string rows;
    for (int rank = 1; rank <= 8; ++rank)
        rows +=
            fmt::format(R"({}{{"szName":"{}","nRank":{},"nChip":{},"nMine":{},"nStageCnt":{},"nProfit":{},)"
                        R"("nItem":{},"szCountryCode":"KR","bLive":{}}})",
                        rows.empty() ? "" : ",", rank == 2 ? "[ff0000]Red" : fmt::format("Player{}", rank),
                        rank, 100000 / rank, 900 - rank * 50, rank * 3, rank % 2 ? 1234 * rank : -500 * rank,
                        rank, rank % 3 == 0);
    WebSocketManager::instance()->m_Parser.OnMessageReceived(
        fmt::format(R"({{"Cmd":"AdminUserRank","Data":{{"pRanks":[{}]}}}})", rows));
    s.Frames(2);
    ASSERT_EQ(ranks->Rows().size(), 8u);
    EXPECT_EQ(Shown(s, "AdminAssetRankPanel/Window/List/Grid/1/Profit"), "[FFFFFF]+1,234[-]");
    Shot(s, "tolvane-e2e-asset-rank.png");
    s.Tap(s.CentreOf("AdminAssetRankPanel/Window/Close"));
    s.Frame();
    EXPECT_FALSE(ranks->IsOpen());
}

} // namespace
} // namespace e2e
