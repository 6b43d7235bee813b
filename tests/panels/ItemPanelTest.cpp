// The item window on the table scene: opened from its table button, the shop slots bound by name,
// the inventory rows, the pop-up's buttons by origin and type, buying against the chips held, the
// chip box, and mint and redeem through a recording stand-in of the QR panel.
#include <gtest/gtest.h>

#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "foundation/TableManager.h"
#include "panels/items/ItemPanel.h"
#include "panels/money/QrEncodePanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "tests/panels/PanelFixture.h"

using panel_testing::PanelWorld;

namespace {

// The QR panel's item side as the item panel sees it: records the starts and the listeners.
class QrRecorder : public engine::Component, public PanelQrNft {
public:
    std::vector<pktItem> mints, redeems;
    engine::ui::Event<> actionClosed;

    void Awake() override { RegisterShellHook<PanelQrNft>(this); }
    void Nft_Minting(const pktItem& item) override { mints.push_back(item); }
    void Nft_Redeem(const pktItem& item) override { redeems.push_back(item); }
    int AddActionClosed(std::function<void()> listener) override {
        return actionClosed.Add(std::move(listener));
    }
    void RemoveActionClosed(int id) override { actionClosed.Remove(id); }
};

pktItem Item(int serial, int number, int count = 1, bool nft = false) {
    pktItem item;
    item.nSn = serial;
    item.nItemNo = number;
    item.nCount = count;
    item.bNft = nft;
    return item;
}

class ItemPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(env.Load(), nullptr);
        ASSERT_TRUE(env.Seat());
        DataManager& data = *DataManager::instance();
        data.SetShopItem(std::vector<int>{52, 81});
        data.SetInven({Item(7, 52, 2), Item(8, 81, 1), Item(9, 53, 0), Item(10, 51, 3), Item(11, 61, 1)});
        data.mapInven.insert_or_assign(20, Item(20, 11, 1, true));
        data.mapInven.insert_or_assign(21, Item(21, 105, 1, true));
        env.Click("Bottom/Items");
        panel = dynamic_cast<ItemPanel*>(env.lobby->m_ItemPanel.Get());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->IsOpen());
    }

    ItemInfo& info() { return *panel->m_ItemInfo.Get(); }
    ItemSlot* Row(int serial) {
        for (ItemSlot* slot : panel->InvenSlots())
            if (slot->m_pItem && slot->m_pItem->nSn == serial) return slot;
        return nullptr;
    }
    // Chooses a row or a shop slot with a finger.
    void ChooseRow(int serial) {
        env.Click("ItemPanel/Window/Inven/Grid/Item_" + std::to_string(serial) + "/Bg");
    }
    void ChooseShop(int number) {
        env.Click("ItemPanel/Window/Shop/Grid/Shop_" + std::to_string(number) + "/Bg");
    }
    void Press(const std::string& button) { env.Click("ItemPanel/Window/Info/" + button); }
    bool Shown(const engine::Handle<engine::GameObject>& object) {
        return object.Get() && object.Get()->activeSelf();
    }

    MsgBox& box() { return *MsgBox::Layer(); }
    std::string Dialog() { return box().IsActiveMsg() ? box().m_Box.labelMsgText->text() : std::string(); }
    void Answer(bool yes) {
        yes ? box().OnClickOk() : box().OnClickCancel();
        env.env.tw.Frames(1);
    }
    QrRecorder& Qr() {
        if (!qr) qr = env.lobby->gameObject().AddComponent<QrRecorder>();
        return *qr;
    }

    PanelWorld env;
    ItemPanel* panel = nullptr;
    QrRecorder* qr = nullptr;
};

} // namespace

TEST(ItemInfoButtons, FollowTheOriginAndTheItemType) {
    using B = ItemInfo::Buttons;
    struct Case {
        ItemFromType from;
        bool nft;
        ItemType type;
        B want;
    } cases[] = {
        {ItemFromType::Shop, false, ItemType::ChipIn_Only, {false, true, false, false}},
        {ItemFromType::Shop, false, ItemType::Nft_Shop, {false, true, false, false}},
        {ItemFromType::Inven, true, ItemType::Nft_Shop, {false, false, false, true}},
        {ItemFromType::Inven, true, ItemType::ChipIn_Only, {false, false, false, true}},
        {ItemFromType::Inven, false, ItemType::ChipIn_Only, {true, false, false, false}},
        {ItemFromType::Inven, false, ItemType::ChipIn_Trade, {true, false, true, false}},
        {ItemFromType::Inven, false, ItemType::Chipbox, {true, false, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemInfo::ButtonsFor(c.from, c.nft, c.type), c.want)
            << static_cast<int>(c.from) << " nft " << c.nft << " type " << static_cast<int>(c.type);
}

TEST(ItemInfoCount, IsReadAfterTheFirstX) {
    EXPECT_EQ(ItemInfo::CountOf("Count_x10"), 10);
    EXPECT_EQ(ItemInfo::CountOf("Count_x3x"), 3);
    EXPECT_EQ(ItemInfo::CountOf("Count_10"), std::nullopt);
    EXPECT_EQ(ItemInfo::CountOf("Count_x0"), std::nullopt);
    EXPECT_EQ(ItemInfo::CountOf("Count_xab"), std::nullopt);
}

TEST_F(ItemPanelTest, ShopSlotsTakeTheirItemsByNameAndAreBoundOnce) {
    auto slot = [&](int number) {
        return env.Object("ItemPanel/Window/Shop/Grid/Shop_" + std::to_string(number))
            ->GetComponent<ItemSlot>();
    };
    ASSERT_TRUE(slot(52)->m_pItem);
    EXPECT_EQ(slot(52)->m_pItem->nItemNo, 52);
    EXPECT_EQ(slot(52)->m_eFrom, ItemFromType::Shop);
    // In the item table but not on sale now: no item, and a tap opens nothing.
    EXPECT_FALSE(slot(51)->m_pItem);
    ChooseShop(51);
    EXPECT_FALSE(info().IsOpen());

    // Opening again rereads the shop list but adds no second click handler.
    env.lobby->ClosePanel(env.lobby->m_ItemPanel);
    env.env.tw.Frames(1);
    DataManager::instance()->SetShopItem(std::vector<int>{51});
    env.Click("Bottom/Items");
    EXPECT_TRUE(slot(51)->m_pItem);
    EXPECT_FALSE(slot(52)->m_pItem);
    EXPECT_EQ(slot(51)->objBgBtn.Get()->GetComponent<engine::ui::Button>()->onClick.size(), 1u);
}

TEST_F(ItemPanelTest, InventoryListsHeldItemsWithTheirIconsAndThePopUpOffersTheirButtons) {
    // The item of count 0 is left out; the map's order is kept.
    std::vector<int> serials;
    for (ItemSlot* slot : panel->InvenSlots())
        serials.push_back(slot->m_pItem->nSn);
    EXPECT_EQ(serials, (std::vector<int>{7, 8, 10, 11, 20, 21}));
    EXPECT_EQ(Row(7)->sprItem->spriteName(), "ItemIcon_52");
    EXPECT_EQ(Row(21)->sprItem->spriteName(), "ItemIconSet_5");
    EXPECT_EQ(ItemSlot::IconName(Item(1, 105)), "ItemIcon_5");
    EXPECT_EQ(Row(21)->gameObject().Find("Tag") != nullptr, true); // the NFT row template
    EXPECT_EQ(Row(10)->labelName->text(), "Premium Emoticon");

    ChooseRow(10); // ChipIn_Only: use only
    EXPECT_TRUE(info().IsOpen());
    EXPECT_TRUE(Shown(Row(10)->objSelected));
    EXPECT_TRUE(Shown(info().objUseBtn));
    EXPECT_FALSE(Shown(info().objMintingBtn));
    EXPECT_FALSE(Shown(info().objBuyBtn));
    EXPECT_FALSE(Shown(info().objRedeemBtn));
    Press("Close");
    EXPECT_FALSE(info().IsOpen());
    EXPECT_FALSE(Shown(Row(10)->objSelected));

    ChooseRow(20); // an NFT: redeem only
    EXPECT_TRUE(Shown(info().objRedeemBtn));
    EXPECT_FALSE(Shown(info().objUseBtn));
    EXPECT_FALSE(Shown(info().objMintingBtn));
}

TEST_F(ItemPanelTest, BuyingChecksTheCostAgainstTheChipsThenAsksAndSends) {
    DataManager::instance()->pAsset.nChip = 999;
    ChooseShop(52); // priced 300
    ASSERT_TRUE(info().IsOpen());
    EXPECT_TRUE(Shown(info().objBuyBtn));

    Press("Counts/Count_x5/Hit");
    EXPECT_EQ(info().m_nCount, 5);
    Press("Buy");
    EXPECT_EQ(Dialog(), "Not Enough Chip");
    Answer(true);
    EXPECT_EQ(env.Sent("ItemBuy"), 0);

    DataManager::instance()->pAsset.nChip = 1500;
    Press("Buy");
    EXPECT_EQ(Dialog(), "Are you sure you want to Buy?\n(Cost 1500Chip)");
    Answer(false);
    EXPECT_EQ(env.Sent("ItemBuy"), 0);

    Press("Buy");
    Answer(true);
    ASSERT_EQ(env.Sent("ItemBuy"), 1);
    EXPECT_EQ(env.LastSent("ItemBuy")->at("Data"), (wire::Json{{"nItemNo", 52}, {"nCount", 5}}));
    // A refusal leaves the pop-up and the inventory as they were.
    env.Feed(R"({"Cmd":"ItemBuy","Data":null,"szError":"Insufficient Chip"})");
    EXPECT_TRUE(info().IsOpen());
    EXPECT_EQ(DataManager::instance()->mapInven.find(7)->nCount, 2);

    Press("Buy");
    Answer(true);
    env.Feed(
        R"({"Cmd":"ItemBuy","Data":{"pItem":{"nSn":7,"nItemNo":52,"nCount":7,"nRemainMin":0},"nMyChip":0},"szError":""})");
    env.env.tw.Frames(1);
    EXPECT_FALSE(info().IsOpen());
    ASSERT_NE(Row(7), nullptr);
    EXPECT_EQ(Row(7)->labelPrice->text(), "X7");
    // The count stays for the next pop-up.
    ChooseShop(81);
    EXPECT_EQ(info().m_nCount, 5);
}

TEST_F(ItemPanelTest, TheCostIsComputedInSixtyFourBits) {
    TableManager::instance()->m_mapItem.find(52)->nPrice = 1'000'000'000;
    DataManager::instance()->pAsset.nChip = 2'000'000'000; // 5 x 10^9 wraps to 705,032,704 in 32 bits
    ChooseShop(52);
    Press("Counts/Count_x5/Hit");
    Press("Buy");
    EXPECT_EQ(Dialog(), "Not Enough Chip");
    Answer(true);
    Press("Counts/Count_x1/Hit");
    Press("Buy");
    EXPECT_EQ(Dialog(), "Are you sure you want to Buy?\n(Cost 1000000000Chip)");
    Answer(false);
    TableManager::instance()->m_mapItem.find(52)->nPrice = 300;
}

TEST_F(ItemPanelTest, AChipBoxIsUnpackedFromItsUseButton) {
    ChooseRow(8);
    Press("Use");
    EXPECT_EQ(Dialog(), "Are you sure you want to Unpack?");
    Answer(true);
    ASSERT_EQ(env.Sent("ChipboxUnpack"), 1);
    EXPECT_EQ(env.Sent("ItemUse"), 0);
    env.Feed(
        R"({"Cmd":"ChipboxUnpack","Data":{"pItem":{"nSn":8,"nItemNo":81,"nCount":0,"nRemainMin":0},"nMyChip":26000},"szError":""})");
    env.env.tw.Frames(1);
    EXPECT_EQ(DataManager::instance()->pAsset.nChip, 26000);
    EXPECT_EQ(Row(8), nullptr);
    EXPECT_FALSE(info().IsOpen());

    ChooseRow(7);
    Press("Use");
    EXPECT_EQ(Dialog(), "Are you sure you want to Use?");
    Answer(true);
    EXPECT_EQ(env.Sent("ItemUse"), 1);
}

TEST_F(ItemPanelTest, ARedeemRemovesTheItemItStartedWithEvenWhenAnotherSlotWasChosen) {
    QrRecorder& qr = Qr();
    env.env.tw.Frames(1);
    ChooseRow(20);
    Press("Redeem");
    ASSERT_EQ(qr.redeems.size(), 1u);
    EXPECT_EQ(qr.redeems[0].nSn, 20);
    EXPECT_TRUE(info().IsNfting());
    EXPECT_EQ(qr.actionClosed.size(), 1u);

    // Meanwhile the player picks the other NFT.
    Press("Close");
    ChooseRow(21);
    panel->OnNftRedeemFinished(true, 20);
    env.env.tw.Frames(1);
    const DataManager& data = *DataManager::instance();
    EXPECT_FALSE(data.mapInven.contains(20));
    EXPECT_TRUE(data.mapInven.contains(21));
    EXPECT_FALSE(info().IsOpen());
    EXPECT_FALSE(info().IsNfting());
    EXPECT_TRUE(qr.actionClosed.empty());
    EXPECT_GE(env.Sent("UserNftItemList"), 2);
}

TEST_F(ItemPanelTest, ARedeemKeepsTheReturnedItemThatSharesTheSerial) {
    QrRecorder& qr = Qr();
    env.env.tw.Frames(1);
    ChooseRow(20);
    Press("Redeem");
    ASSERT_EQ(qr.redeems.size(), 1u);
    // What the link leaves on success: the NFT gone and the item it turned into, same serial.
    DataManager::instance()->mapInven.erase(20);
    DataManager::instance()->UpdateInven(Item(20, 21, 1));
    panel->OnNftRedeemFinished(true, 20);
    ASSERT_TRUE(DataManager::instance()->mapInven.contains(20));
    EXPECT_EQ(DataManager::instance()->mapInven.find(20)->nItemNo, 21);
}

TEST_F(ItemPanelTest, AFailedMintIsReportedAndRemovesNothing) {
    QrRecorder& qr = Qr();
    env.env.tw.Frames(1);
    ChooseRow(11);
    Press("Minting");
    EXPECT_EQ(Dialog(), "Are you sure you want to Minting?\n(Cost 300Chip)");
    Answer(true);
    ASSERT_EQ(qr.mints.size(), 1u);
    EXPECT_EQ(qr.mints[0].nSn, 11);
    EXPECT_TRUE(info().IsNfting());

    pktNft_MintFinished failed;
    failed.nSn = 11;
    failed.nItemNo = 61;
    panel->OnNftMintFinished(failed);
    EXPECT_EQ(Dialog(), "Minting failed");
    EXPECT_TRUE(DataManager::instance()->mapInven.contains(11));
    EXPECT_FALSE(info().IsNfting());
    EXPECT_TRUE(qr.actionClosed.empty());
    Answer(true);

    // A push without a record is a failure too.
    panel->OnNftMintFinished(std::nullopt);
    EXPECT_EQ(Dialog(), "Minting failed");
    Answer(true);

    // A success: the link's push handler takes the minted item out, the panel redraws.
    env.Feed(R"({"Cmd":"ItemMintQrFinish","Data":{"nSn":11,"nItemNo":61,"nMyChip":700},"szError":""})");
    failed.nMyChip = 700;
    panel->OnNftMintFinished(failed);
    env.env.tw.Frames(1);
    EXPECT_EQ(Dialog(), "");
    EXPECT_EQ(Row(11), nullptr);
    EXPECT_EQ(DataManager::instance()->pAsset.nChip, 700);
}

TEST_F(ItemPanelTest, TheQrPanelsCloseListenerLivesOnlyWhileTheActionWaitsAndNeverPastThePanel) {
    QrRecorder& qr = Qr();
    env.env.tw.Frames(1);
    ChooseRow(20);
    Press("Redeem");
    ASSERT_EQ(qr.actionClosed.size(), 1u);
    // The user closes the QR panel: the mark goes and so does the listener.
    qr.actionClosed.Invoke();
    EXPECT_FALSE(info().IsNfting());
    EXPECT_TRUE(qr.actionClosed.empty());
    EXPECT_FALSE(panel->RedeemItem());

    // A second tap while one waits starts nothing; destroying the panel removes the listener.
    Press("Redeem");
    Press("Redeem");
    EXPECT_EQ(qr.redeems.size(), 2u);
    EXPECT_EQ(qr.actionClosed.size(), 1u);
    env.env.tw.world.Destroy(&panel->gameObject());
    env.env.tw.Frames(1);
    EXPECT_TRUE(qr.actionClosed.empty());
}

TEST_F(ItemPanelTest, AnInventoryRedrawUnderAnOpenPopUpKeepsItOnTheSameItem) {
    ChooseRow(7);
    ASSERT_TRUE(info().IsOpen());
    // The NFT list asked on opening comes in now and the rows are made again.
    env.Feed(R"({"Cmd":"UserNftItemList","Data":{"pItems":[]},"szError":""})");
    env.env.tw.Frames(1);
    ASSERT_TRUE(info().IsOpen());
    ASSERT_NE(info().m_pSlot.Get(), nullptr);
    EXPECT_EQ(info().m_pSlot.Get()->m_pItem->nSn, 7);
    EXPECT_TRUE(Shown(info().m_pSlot.Get()->objSelected));
    Press("Use");
    EXPECT_EQ(Dialog(), "Are you sure you want to Use?");
    Answer(false);

    // The item is gone from the list: the pop-up closes.
    DataManager::instance()->RemoveItem(7);
    panel->UpdateList();
    env.env.tw.Frames(1);
    EXPECT_FALSE(info().IsOpen());
}

// Through the shell's own QR panel and the link, with recorded answers and pushes.
// Redeem 20, close its code, redeem 21, then the push of 20's burn: which redeem ended cannot be
// told, so neither item is removed and the items are asked from the server again. A mint whose
// code was closed still takes its row off when its push comes.
TEST_F(ItemPanelTest, AFinishAfterTheCodeWasClosedLandsOnItsOwnItemAndNeverOnAGuess) {
    QrEncodePanel* qrPanel = QrEncodePanel::Find();
    ASSERT_NE(qrPanel, nullptr);
    ChooseRow(20);
    Press("Redeem");
    env.Feed(R"({"Cmd":"ItemBurnQrStart","Data":{"tokenId":20},"szError":""})");
    qrPanel->OnClickClose();
    env.env.tw.Frames(1);
    Press("Close");
    ChooseRow(21);
    Press("Redeem");
    ASSERT_EQ(env.LastSent("ItemBurnQrStart")->at("Data"), (wire::Json{{"tokenId", 21}}));
    env.Feed(R"({"Cmd":"ItemBurnQrStart","Data":{"tokenId":21},"szError":""})");
    const int asked = env.Sent("UserNftItemList");
    env.Feed(
        R"({"Cmd":"ItemBurnQrFinish","Data":{"addItem":{"nSn":30,"nItemNo":21,"nCount":1,"nRemainMin":0}},"szError":""})");
    env.env.tw.Frames(1);
    const DataManager& data = *DataManager::instance();
    EXPECT_TRUE(data.mapInven.contains(20));
    EXPECT_TRUE(data.mapInven.contains(21));
    EXPECT_TRUE(qrPanel->IsShown()) << "21's code is not closed as redeemed";
    EXPECT_TRUE(info().IsNfting());
    EXPECT_EQ(env.Sent("UserNftItemList"), asked + 1);
    qrPanel->OnClickClose();
    env.env.tw.Frames(1);
    Press("Close");

    ChooseRow(11);
    Press("Minting");
    Answer(true);
    env.Feed(
        R"({"Cmd":"ItemMintQrStart","Data":{"tradeId":"t-1","imageHash":"ih","metaHash":"mh"},"szError":""})");
    qrPanel->OnClickClose();
    env.env.tw.Frames(1);
    ASSERT_NE(Row(11), nullptr);
    env.Feed(R"({"Cmd":"ItemMintQrFinish","Data":{"nSn":11,"nItemNo":61,"nMyChip":700},"szError":""})");
    env.env.tw.Frames(1);
    EXPECT_EQ(Row(11), nullptr);
}

TEST_F(ItemPanelTest, MintAndRedeemRunThroughTheQrPanelToTheirFinishPushes) {
    QrEncodePanel* qrPanel = QrEncodePanel::Find();
    ASSERT_NE(qrPanel, nullptr);
    ChooseRow(11);
    Press("Minting");
    Answer(true);
    ASSERT_NE(env.LastSent("ItemMintQrStart"), nullptr);
    EXPECT_EQ(env.LastSent("ItemMintQrStart")->at("Data"), (wire::Json{{"nSn", 11}, {"nItemNo", 61}}));
    env.Feed(
        R"({"Cmd":"ItemMintQrStart","Data":{"tradeId":"t-1","imageHash":"ih","metaHash":"mh"},"szError":""})");
    EXPECT_TRUE(qrPanel->IsShown());
    EXPECT_TRUE(info().IsNfting());
    env.Feed(R"({"Cmd":"ItemMintQrFinish","Data":{"nSn":11,"nItemNo":61,"nMyChip":700},"szError":""})");
    env.env.tw.Frames(1);
    EXPECT_FALSE(qrPanel->IsShown());
    EXPECT_FALSE(info().IsOpen());
    EXPECT_FALSE(info().IsNfting());
    EXPECT_EQ(Row(11), nullptr);
    EXPECT_EQ(Dialog(), "");
    EXPECT_FALSE(panel->IsListeningToQr());

    // A redeem whose code the player closes: the mark goes, nothing is removed.
    ChooseRow(20);
    Press("Redeem");
    EXPECT_EQ(env.LastSent("ItemBurnQrStart")->at("Data"), (wire::Json{{"tokenId", 20}}));
    env.Feed(R"({"Cmd":"ItemBurnQrStart","Data":{"tokenId":20},"szError":""})");
    ASSERT_TRUE(qrPanel->IsShown());
    qrPanel->OnClickClose();
    env.env.tw.Frames(1);
    EXPECT_FALSE(info().IsNfting());
    EXPECT_FALSE(panel->IsListeningToQr());
    EXPECT_TRUE(DataManager::instance()->mapInven.contains(20));

    // Again, to its push. Until the server's answer the code is not up, and the player picks the
    // other NFT meanwhile.
    Press("Redeem");
    EXPECT_EQ(env.Sent("ItemBurnQrStart"), 2);
    EXPECT_FALSE(qrPanel->IsShown());
    Press("Close");
    ChooseRow(21);
    env.Feed(R"({"Cmd":"ItemBurnQrStart","Data":{"tokenId":20},"szError":""})");
    EXPECT_TRUE(qrPanel->IsShown());
    env.Feed(
        R"({"Cmd":"ItemBurnQrFinish","Data":{"addItem":{"nSn":30,"nItemNo":21,"nCount":1,"nRemainMin":0}},"szError":""})");
    env.env.tw.Frames(1);
    const DataManager& data = *DataManager::instance();
    EXPECT_FALSE(data.mapInven.contains(20));
    EXPECT_TRUE(data.mapInven.contains(21));
    EXPECT_TRUE(data.mapInven.contains(30));
    EXPECT_NE(Row(30), nullptr);
}
