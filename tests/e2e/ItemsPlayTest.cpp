// The item and friends windows in the program's own start, opened from their table buttons and
// used with the pointer and the keyboard. The emulator answers none of their requests, so what a
// server would answer comes in as recorded messages through the link's reading path; the shop
// list and the inventory are the ones a server's login reply would have brought.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "link/WebSocketManager.h"
#include "panels/friends/FriendPanel.h"
#include "panels/items/ItemPanel.h"
#include "table/LobbyManager.h"
#include "tests/e2e/TableSession.h"
#include "tests/support/WidgetCentre.h"

namespace e2e {
namespace {

// Saves the current picture under the system's temp directory and prints its path, so a run leaves
// images to look at. A failed screenshot marks the test as failed but does not stop it.
void Shot(TableSession& s, const std::string& name) {
    const std::string file = (std::filesystem::temp_directory_path() / name).string();
    EXPECT_TRUE(s.Screenshot(file));
    std::cout << "[ screenshot ] " << file << "\n";
}

// Hands the text to the parser's receive entry directly, so no socket is involved. The test runs
// at least a frame after each call before it reads the widgets.
void ServerSays(const std::string& text) {
    WebSocketManager::instance()->m_Parser.OnMessageReceived(text);
}

// A missing object, one without a label and one that is inactive anywhere up its hierarchy all
// give "<hidden>". Comparing with the expected text therefore also checks that the label is
// switched on.
std::string LabelText(TableSession& s, const std::string& path) {
    engine::GameObject* object = s.Object(path);
    auto* label = object ? object->GetComponent<engine::ui::Label>() : nullptr;
    return label && object->activeInHierarchy() ? label->text() : "<hidden>";
}

// The dialog's OK or Cancel, tapped where it is drawn.
void AnswerDialog(TableSession& s, bool ok) {
    MsgBox* box = MsgBox::Layer();
    // A failed ASSERT here leaves only this helper, not the test that called it; the test goes on
    // with the dialog unanswered.
    ASSERT_TRUE(box && box->IsActiveMsg());
    engine::GameObject* button = ok ? box->m_Box.objOkBtn.Get() : box->m_Box.objCancelBtn.Get();
    s.Tap(testing_support::WidgetCentre(button, ok ? "OK" : "Cancel"));
    s.Frame();
}

// Gives an empty string when no message is active or when the box tab is not the one shown, so a
// comparison with a question also proves that the dialog is up.
std::string DialogText() {
    MsgBox* box = MsgBox::Layer();
    return box && box->IsActiveMsg() && box->objTab[MsgBox::TAB_BOX]->activeSelf()
               ? box->m_Box.labelMsgText->text()
               : std::string();
}

TEST(ItemsPlay, TheShopAndTheFriendsWindowOpenFromTheirButtonsAndBuyAndSendChips) {
    TableSession s(29);
    ASSERT_TRUE(
        s.RunUntil([&] { return s.lobby() && s.lobby()->m_eStatus == PlayStatusType::S_Bet_User; }, 30));
    LobbyManager& lobby = *s.lobby();
    DataManager& data = *DataManager::instance();
    data.SetShopItem(std::vector<int>{51, 52, 53, 61, 71, 73, 81, 82});
    // The two numbers address different things below: nSn names the inventory row (Item_7,
    // Item_9), while nItemNo names the shop card (Shop_52).
    pktItem shouts;
    shouts.nSn = 7;
    shouts.nItemNo = 52;
    shouts.nCount = 3;
    pktItem box;
    box.nSn = 8;
    box.nItemNo = 81;
    pktItem history;
    history.nSn = 9;
    history.nItemNo = 61;
    history.nRemainMin = 10080;
    data.SetInven({shouts, box, history});

    // --- the item window ---
    s.Tap(s.CentreOf("Bottom/Items"));
    auto* items = dynamic_cast<ItemPanel*>(lobby.m_ItemPanel.Get());
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(items->IsOpen());
    // A request the emulator cannot answer ends up in the log as a parse error with its text.
    // Counting those lines is how this test sees that a request went out, and how often.
    EXPECT_EQ(s.log().Count("$ Parse Error : {\"Cmd\":\"UserNftItemList\""), 1)
        << "the NFT list is asked for";
    ServerSays(
        R"({"Cmd":"UserNftItemList","szError":"","Data":{"pItems":[{"nSn":90,"nItemNo":11,"nCount":1,"nRemainMin":0}]}})");
    s.Frame();
    // Three seeded items plus the one NFT from the reply make four, with the NFT last. The ASSERT
    // also guards the index 3 used next.
    ASSERT_EQ(items->InvenSlots().size(), 4u);
    // The reply has no such flag; the item has to be marked while the NFT list is taken in.
    EXPECT_TRUE(items->InvenSlots()[3]->m_pItem->bNft);
    Shot(s, "tolvane-e2e-shop.png");

    s.Tap(s.CentreOf("ItemPanel/Window/Shop/Grid/Shop_52/Bg"));
    ASSERT_TRUE(items->m_ItemInfo->IsOpen());
    EXPECT_EQ(LabelText(s, "ItemPanel/Window/Info/Frame/Name"), "Shout");
    s.Tap(s.CentreOf("ItemPanel/Window/Info/Counts/Count_x5/Hit"));
    // Five pieces at 300 each. This label groups the thousands, while the dialog's question below
    // writes plain 1500.
    EXPECT_EQ(LabelText(s, "ItemPanel/Window/Info/Cost"), "Cost 1,500Chip");
    Shot(s, "tolvane-e2e-item-info.png");
    s.Tap(s.CentreOf("ItemPanel/Window/Info/Buy"));
    EXPECT_EQ(DialogText(), "Are you sure you want to Buy?\n(Cost 1500Chip)");
    AnswerDialog(s, true);
    // The searched text stops before the outer closing brace, so it matches whatever follows the
    // Data object.
    EXPECT_EQ(s.log().Count("$ Parse Error : {\"Cmd\":\"ItemBuy\",\"Data\":{\"nItemNo\":52,\"nCount\":5}"),
              1);
    // The reply carries totals, not changes: the stack with nSn 7 held 3 and 5 were bought, so
    // nCount is 8. The balance is worked out from the current chips because no server deducts the
    // cost here.
    ServerSays(
        R"({"Cmd":"ItemBuy","szError":"","Data":{"pItem":{"nSn":7,"nItemNo":52,"nCount":8,"nRemainMin":0},"nMyChip":)" +
        std::to_string(data.pAsset.nChip - 1500) + "}}");
    s.Frame();
    EXPECT_FALSE(items->m_ItemInfo->IsOpen());
    EXPECT_EQ(LabelText(s, "ItemPanel/Window/Inven/Grid/Item_7/Count"), "X8");

    // A mint goes through the shell's QR panel: its code shows over the window until the push.
    s.Tap(s.CentreOf("ItemPanel/Window/Inven/Grid/Item_9/Bg"));
    ASSERT_TRUE(items->m_ItemInfo->IsOpen());
    s.Tap(s.CentreOf("ItemPanel/Window/Info/Minting"));
    EXPECT_EQ(DialogText(), "Are you sure you want to Minting?\n(Cost 300Chip)");
    AnswerDialog(s, true);
    EXPECT_EQ(
        s.log().Count("$ Parse Error : {\"Cmd\":\"ItemMintQrStart\",\"Data\":{\"nSn\":9,\"nItemNo\":61}"), 1);
    // The start reply only brings up the waiting state. The info window closes with the finish
    // message below, which also takes item 9 out of the grid.
    ServerSays(
        R"({"Cmd":"ItemMintQrStart","szError":"","Data":{"tradeId":"t-77","imageHash":"ih","metaHash":"mh"}})");
    s.Frames(2);
    EXPECT_EQ(LabelText(s, "ItemPanel/Window/Info/Nfting"), "Waiting for the wallet app...");
    Shot(s, "tolvane-e2e-mint-qr.png");
    ServerSays(R"({"Cmd":"ItemMintQrFinish","szError":"","Data":{"nSn":9,"nItemNo":61,"nMyChip":)" +
               std::to_string(data.pAsset.nChip - 300) + "}}");
    s.Frame();
    EXPECT_FALSE(items->m_ItemInfo->IsOpen());
    EXPECT_EQ(s.Object("ItemPanel/Window/Inven/Grid/Item_9"), nullptr);

    // The keyboard's back key closes the window.
    engine::ui::UISystem::Of(s.world()).InjectKey(engine::ui::Key::Escape);
    s.Frames(2);
    EXPECT_FALSE(items->IsOpen());

    // --- the friends window ---
    data.USER_NICKNAME = "User_1";
    s.Tap(s.CentreOf("Bottom/Friend"));
    auto* friends = dynamic_cast<FriendPanel*>(lobby.m_FriendPanel.Get());
    ASSERT_NE(friends, nullptr);
    ASSERT_TRUE(friends->IsOpen());
    EXPECT_EQ(s.log().Count("$ Parse Error : {\"Cmd\":\"FriendList\""), 1);
    // Mira has eType 2 and no logout time, and shows as Online. Tomas has eType 1 and a time that
    // cannot be read, which must still give a plain "Offline".
    ServerSays(R"({"Cmd":"FriendList","szError":"","Data":{"nInviteCnt":4,"nRewardChip":2500,"pFriends":[)"
               R"({"szName":"Mira","szLastLogout":"","eType":2},)"
               R"({"szName":"[ff0000]Eve","szLastLogout":"2020-01-01 00:00:00","eType":1},)"
               R"({"szName":"Tomas","szLastLogout":"garbled","eType":1}]}})");
    s.Frame();
    EXPECT_EQ(LabelText(s, "FriendPanel/Window/Reward/Chip"), "+2,500");
    EXPECT_EQ(LabelText(s, "FriendPanel/Window/Views/Friends/List/Grid/Mira/Status"), "Online");
    EXPECT_EQ(LabelText(s, "FriendPanel/Window/Views/Friends/List/Grid/Tomas/Status"), "Offline");
    Shot(s, "tolvane-e2e-friends.png");

    // A friend's row picks the receiver; the amount is typed; the send asks first.
    s.Tap(s.CentreOf("FriendPanel/Window/Views/Friends/List/Grid/Mira/Bg"));
    s.Frame();
    // The tap on the row both switches the view and confirms the receiver, so no name has to be
    // typed before the amount.
    EXPECT_EQ(friends->m_nSel, 2);
    ASSERT_TRUE(friends->IsReceiverConfirmed());
    s.Tap(s.CentreOf("FriendPanel/Window/Views/Send/Amount"));
    engine::ui::UISystem::Of(s.world()).InjectText("250");
    s.Frame();
    engine::ui::UISystem::Of(s.world()).InjectKey(engine::ui::Key::Return);
    s.Frame();
    EXPECT_EQ(DialogText(), "Are you sure you want to send chips to Mira?");
    AnswerDialog(s, true);
    EXPECT_EQ(
        s.log().Count("$ Parse Error : {\"Cmd\":\"SendChip\",\"Data\":{\"szName\":\"Mira\",\"nChip\":250}"),
        1);
    // Read before the reply is fed in, since the reply sets the new balance itself.
    const int before = data.pAsset.nChip;
    ServerSays(R"({"Cmd":"SendChip","szError":"","Data":{"nMyChip":)" + std::to_string(before - 250) + "}}");
    s.Frame();
    EXPECT_EQ(data.pAsset.nChip, before - 250);
    EXPECT_EQ(MsgBox::Layer()->m_Bar.labelText->text(), "The chip was sent successfully");
    // The log is never cleared, so the count covers the whole session: one request on opening the
    // window and one after the successful send.
    EXPECT_EQ(s.log().Count("$ Parse Error : {\"Cmd\":\"FriendList\""), 2) << "the list is asked for again";
    ServerSays(
        R"({"Cmd":"SendChipLog","szError":"","Data":{"pLogs":[{"szName":"Mira","szDate":"2024-05-09 23:15:00","nChip":250}]}})");
    s.Frame();
    Shot(s, "tolvane-e2e-send-chips.png");
    s.Tap(s.CentreOf("FriendPanel/Window/Close"));
    s.Frame();
    EXPECT_FALSE(friends->IsOpen());
}

} // namespace
} // namespace e2e
