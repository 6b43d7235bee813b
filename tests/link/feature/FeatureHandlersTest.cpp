// The feature handlers, fed exact server messages: what the player data record keeps, what each
// waiting callback gets, and what reaches the table, the chat and the panels.
#include <optional>

#include "foundation/bridges/HttpManager.h"
#include "platform/ui/Markup.h"
#include "tests/link/feature/FeatureRecorder.h"
#include "tests/link/table/TableLinkFixture.h"

namespace table_link_testing {
namespace {

using feature_testing::FeatureRecorder;
using wire::Json;

// A reply that failed: {"Cmd":cmd,"Data":data,"szError":error}.
std::string Failed(std::string_view cmd, std::string_view error, std::string_view data = "null") {
    // Both texts are pasted in unescaped, so error must hold no quote or backslash and data must
    // be valid JSON already. Failed("LottoBuy", "Sold out") gives
    // {"Cmd":"LottoBuy","Data":null,"szError":"Sold out"}: the key "Data" is there, but null.
    return "{\"Cmd\":\"" + std::string(cmd) + "\",\"Data\":" + std::string(data) + ",\"szError\":\"" +
           std::string(error) + "\"}";
}

// Sets just the fields these tests compare; the rest keep the defaults of pktItem. Without the
// third argument the item is a regular one.
pktItem Item(int serial, int number, bool nft = false) {
    pktItem item;
    item.nSn = serial;
    item.nItemNo = number;
    item.bNft = nft;
    return item;
}

pktGift Gift(int serial, int prize) {
    pktGift gift;
    gift.nSn = serial;
    gift.nPrize = prize;
    return gift;
}

// Adds a recorder to the table fixture. It sits on an object named "LobbyManager" and notes the
// calls that handlers make on the panels, so a test can check their number and arguments. The
// world owns the component; the pointer here is a plain view of it.
class FeatureHandlers : public TableLinkTest {
protected:
    FeatureHandlers() { recorder = tw.world.CreateObject("LobbyManager")->AddComponent<FeatureRecorder>(); }

    // The tests compare this with lists written in ascending order, so it relies on mapInven
    // iterating by serial.
    std::vector<int> InvenSerials() const {
        std::vector<int> serials;
        for (const auto& [serial, item] : DataManager::instance()->mapInven)
            serials.push_back(serial);
        return serials;
    }

    // A forwarding command given a complete record: the callback gets the record unchanged, and
    // a failure without "Data" gives it no record.
    template <class C>
    void ExpectForwards(std::function<void(WebSocketManager&, typename C::Callback)> send,
                        const char* record) {
        // The helper runs once per command from a single test, so a failure has to name the
        // command it belongs to.
        SCOPED_TRACE(std::string(C::name));
        std::vector<std::optional<Json>> got;
        for (int i = 0; i < 2; ++i)
            send(*link, [&](const auto& answer) {
                // Turning the answer into JSON lets one vector type serve every record type, and
                // the copy outlives the callback. An empty answer becomes nullopt, which stays
                // distinct from a JSON null.
                got.push_back(answer ? std::optional<Json>(wire::ToJson(*answer)) : std::nullopt);
            });
        // Both requests are already waiting here. The first reply must use up one callback and
        // leave the other for the failure; a handler that answered both at once would break the
        // size check below.
        Feed(Msg(C::name, record));
        Feed(Failed(C::name, "Busy"));
        // A failed ASSERT leaves this helper but not the test that called it, so the remaining
        // commands are still tried. It also guards the indexing of got below.
        ASSERT_EQ(got.size(), 2u);
        ASSERT_TRUE(got[0].has_value());
        // The whole value is compared, so a field lost on the way in, or one filled with a default
        // on the way out, fails here. That is why the records passed in must list every field.
        EXPECT_EQ(*got[0], Json::parse(record));
        EXPECT_FALSE(got[1].has_value());
    }

    FeatureRecorder* recorder = nullptr;
};

// --- the forwarders ---

TEST_F(FeatureHandlers, ForwardersPassTheRecordToTheirCaller) {
    // The second part of each call wraps one request method with fixed arguments. Those arguments
    // do not affect the outcome, as the replies are fed by hand.
    ExpectForwards<cmd::LOTTO_HISTORY>(
        [](auto& l, auto cb) { l.Send_LottoHistoryReq(cb); },
        R"({"pRounds":[{"nRound":4,"szDate":"d","nTotalPrize":9000,"nPrize_1":6000,"nWinCnt_1":1,"nPrize_2":1000,)"
        R"("nWinCnt_2":3,"szWinNumber":"3,1,4,2","nSellPaperCnt":40,"nBuyUserCnt":6}],"nMyWinRounds":[4]})");
    ExpectForwards<cmd::LOTTO_BUYER_LIST>([](auto& l, auto cb) { l.Request_LottoBuyerList(cb); },
                                          R"({"pBuyers":[{"szName":"Kim","nCount":3}]})");
    ExpectForwards<cmd::RANKER_LIST>(
        [](auto& l, auto cb) { l.Request_RankerList(cb); },
        R"({"ranklists":[{"eType":1,"nTotalPrize":500,"nMinStage":100,"pMyRank":{"nRank":3,"szName":"Me",)"
        R"("nStageCnt":120,"nScore":40,"nPrize":0,"bValid":true},"pRanks":[]}]})");
    // The negative nProfit checks that a loss keeps its sign on the way through.
    ExpectForwards<cmd::PROFIT_RANK_LIST>(
        [](auto& l, auto cb) { l.Request_ProfitRankList(30, false, cb); },
        R"({"pMyRank":{"szName":"Me","nRank":2,"nStageCnt":5,"nProfit":-40},"pRanks":[]})");
    ExpectForwards<cmd::DAILY_JACKPOT_RANK>(
        [](auto& l, auto cb) { l.Request_DailyJackpotRank(false, 30, cb); },
        R"({"szDate":"2026-12-28 00:00:00","bHide":true,"pMyRank":{"nRank":1,"szName":"Me","nPoint":9,"nPrize":90},)"
        R"("pRanks":[]})");
    ExpectForwards<cmd::ADMIN_USER_RANK>(
        [](auto& l, auto cb) { l.Request_AdminUserRank(1, 0, false, true, cb); },
        R"({"pRanks":[{"szName":"Kim","nRank":1,"nChip":9,"nMine":8,"nStageCnt":7,"nProfit":6,"nItem":5,)"
        R"("szCountryCode":"KR","bLive":true}]})");
    ExpectForwards<cmd::MATE_HISTORY>(
        [](auto& l, auto cb) { l.Request_MateHistoryReq(cb); },
        R"({"pRounds":[{"nRound":3,"szDate":"d","nPrize":100,"nBlockNo":9,"nCount":2,"szWinner":"Kim",)"
        R"("nWinnerCount":1,"nWinnerBet":50,"nUserCnt":4,"nNumberCnt":0,"nPrize_Base":0}]})");
    // A default item is enough, since the test looks at the reply and not at what was sent.
    ExpectForwards<cmd::NFT_MINT_GET_QR>([](auto& l, auto cb) { l.Request_Nft_Mint(pktItem{}, cb); },
                                         R"({"tradeId":"t-1","imageHash":"ih","metaHash":"mh"})");
    ExpectForwards<cmd::ORVI_BALANCE>([](auto& l, auto cb) { l.Request_OrviBalance(cb); },
                                      R"({"fOrvi":12.5,"nMyChip":300,"fExRate":100.0})");
    // Each answer took its request's callback.
    EXPECT_FALSE(link->m_mapKept.Has("OrviBalance"));
}

TEST_F(FeatureHandlers, ALottoRankingWithoutRanksPassesNoList) {
    // The optional tells "no list" apart from "an empty list", and the last two replies must give
    // the former.
    std::vector<std::optional<std::vector<pktLottoRank>>> got;
    for (int i = 0; i < 3; ++i)
        link->Request_LottoRankList(0, 30, 0, [&](const auto& ranks) { got.push_back(ranks); });
    // Three successful replies: a full list, a record without pRanks, and no record at all. The
    // last two must look the same to the caller.
    Feed(Msg("LottoRankList", R"({"pRanks":[{"szName":"Kim","nRank":1,"nPrize":500,"szDate":"d"}]})"));
    Feed(Msg("LottoRankList", "{}"));
    Feed(Msg("LottoRankList", "null"));
    ASSERT_EQ(got.size(), 3u);
    ASSERT_TRUE(got[0].has_value());
    ASSERT_EQ(got[0]->size(), 1u);
    EXPECT_EQ(got[0]->at(0).szName, "Kim");
    EXPECT_FALSE(got[1].has_value());
    EXPECT_FALSE(got[2].has_value());
}

// --- lotto and mate purchases ---

TEST_F(FeatureHandlers, APurchaseTakesTheConfirmedTicketAndTheAssets) {
    std::vector<bool> got;
    for (int i = 0; i < 2; ++i)
        link->Request_LottoBuy("1,2,3,4", true, 40, [&](bool ok) { got.push_back(ok); });
    // The confirmed numbers differ from the requested 1,2,3,4 on purpose: finding 2, 5, 9, 14 in
    // the list proves that the ticket was taken from the reply and not from the request.
    Feed(Msg("LottoBuy", R"({"szLottoNumber":"2,5,9,14","pAsset":{"nChip":960,"nMine":7}})"));
    ASSERT_EQ(data().nLottosList.size(), 1u);
    EXPECT_EQ(data().nLottosList[0], (DataManager::LottoTicket{2, 5, 9, 14}));
    EXPECT_EQ(data().pAsset.nChip, 960);

    // This refusal carries a complete ticket and zeroed assets. A handler that applied "Data"
    // before looking at the error would end with two tickets and nChip at 0 instead of one ticket
    // and 960.
    Feed(Failed("LottoBuy", "Sold out", R"({"szLottoNumber":"1,2,3,4","pAsset":{"nChip":0,"nMine":0}})"));
    EXPECT_EQ(data().nLottosList.size(), 1u) << "a refused ticket is not kept";
    EXPECT_EQ(data().pAsset.nChip, 960);

    // The bet answers into the same vector as the two purchases, so the final check covers all
    // three in order: bought, refused, bet placed.
    link->Send_MateBetReq(2, 100, [&](bool ok) { got.push_back(ok); });
    Feed(Msg("MateBet", R"({"pAsset":{"nChip":860,"nMine":7}})"));
    EXPECT_EQ(data().pAsset.nChip, 860);
    EXPECT_EQ(got, (std::vector<bool>{true, false, true}));
}

TEST_F(FeatureHandlers, TheMateBroadcastReachesTheMatePanelOnlyAtTheTable) {
    // A broadcast answers no request, so nothing is sent first and the panel call is the only
    // effect to look for.
    Feed(Msg("BroadMateBet", R"({"nPrize":5000,"nUserCnt":12})"));
    ASSERT_EQ(recorder->Count("OnBroadBuy"), 1);
    EXPECT_EQ(recorder->Args("OnBroadBuy")[0], Json::parse(R"({"nPrize":5000,"nUserCnt":12})"));

    // After the scene change a new recorder is set up in the login scene, so a call that still
    // went out would be counted there. The log line then shows that the message did arrive and was
    // dropped by choice.
    tw.world.LoadSceneNow("Login");
    auto* loginPanel = tw.world.CreateObject("Panels")->AddComponent<FeatureRecorder>();
    Feed(Msg("BroadMateBet", R"({"nPrize":5100,"nUserCnt":13})"));
    EXPECT_EQ(loginPanel->Count("OnBroadBuy"), 0);
    EXPECT_TRUE(log.Contains("> BroadMateBet : not in the table scene, skipped"));
}

// --- mentor and user search ---

TEST_F(FeatureHandlers, AMentorOrSearchRefusalShowsTheServersText) {
    std::vector<bool> got;
    link->Request_MentorSet("Nobody", [&](bool ok) { got.push_back(ok); });
    Feed(Failed("MentorSet", "[FF0000]No such user"));
    // The server's text could carry colour markup, so the status shows it escaped, while the log
    // keeps it raw.
    EXPECT_TRUE(StatusShown(engine::ui::EscapeMarkup("[FF0000]No such user")));
    EXPECT_TRUE(log.Contains("> MentorSet Fail : [FF0000]No such user"));

    for (int i = 0; i < 2; ++i)
        link->Request_SearchUser("Kim", [&](bool ok) { got.push_back(ok); });
    // The record holds nothing the search could use, yet the answer is true: success is judged by
    // the missing error, not by the content.
    Feed(Msg("SearchUser", R"({"anything":1})"));
    Feed(Failed("SearchUser", "Not found"));
    EXPECT_TRUE(StatusShown("Not found"));
    EXPECT_EQ(got, (std::vector<bool>{false, true, false}));
}

// --- mailbox ---

TEST_F(FeatureHandlers, AGiftPageMergesIntoTheMailboxBySerial) {
    // The starting state lets each outcome show: gift 3 is missing from the page, gift 5 is in it
    // with another prize, and the count 9 differs from the one sent.
    data().mapGift.insert_or_assign(3, Gift(3, 30));
    data().mapGift.insert_or_assign(5, Gift(5, 50));
    data().nGiftNewCnt = 9;
    std::vector<bool> got;
    for (int i = 0; i < 2; ++i)
        link->Request_GiftList(0, [&](bool ok) { got.push_back(ok); });
    // Gift 5 goes from prize 50 to 55, gift 7 is added, and gift 3 stays because a page is merged
    // and does not replace the mailbox.
    Feed(Msg("GiftList", R"({"nNewCnt":2,"pGifts":[)" + wire::Dump(wire::ToJson(Gift(5, 55))) + "," +
                             wire::Dump(wire::ToJson(Gift(7, 70))) + "]}"));
    std::vector<std::pair<int, int>> gifts;
    for (const auto& [serial, gift] : data().mapGift)
        gifts.emplace_back(serial, gift.nPrize);
    EXPECT_EQ(gifts, (std::vector<std::pair<int, int>>{{3, 30}, {5, 55}, {7, 70}}));
    EXPECT_EQ(data().nGiftNewCnt, 2);

    // A page without gifts changes nothing, the count included.
    Feed(Msg("GiftList", R"({"nNewCnt":0})"));
    // The reply says nNewCnt 0, but without pGifts it is not applied and the count stays 2. The
    // callback still gets true.
    EXPECT_EQ(data().mapGift.size(), 3u);
    EXPECT_EQ(data().nGiftNewCnt, 2);
    EXPECT_EQ(got, (std::vector<bool>{true, true}));
}

TEST_F(FeatureHandlers, AReceivedGiftIsMarkedOnlyWhenTheMailboxHoldsIt) {
    // Set once and shared by all the cases, so their order matters: the case that marks the gift
    // has to come last, or the earlier ones would find it marked already.
    data().mapGift.insert_or_assign(5, Gift(5, 50));
    const struct {
        const char* what;
        std::string message;
        bool answer;
        bool marked;
    } kCases[] = {
        {"unknown serial", Msg("GiftReceive", R"({"nSn":8,"nNewCnt":1,"pAsset":{"nChip":100,"nMine":2}})"),
         false, false},
        {"refused", Failed("GiftReceive", "Expired", R"({"nSn":5,"nNewCnt":1})"), false, false},
        {"held serial", Msg("GiftReceive", R"({"nSn":5,"nNewCnt":0,"pAsset":{"nChip":150,"nMine":2}})"), true,
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> got;
        // Every case asks for gift 5, so what differs is the reply. In the first one it names
        // serial 8, which the mailbox does not hold, and the answer is false although the server
        // reported no error.
        link->Request_GiftReceive(5, [&](bool ok) { got.push_back(ok); });
        Feed(c.message);
        EXPECT_EQ(got, std::vector<bool>{c.answer}) << "exactly one answer";
        EXPECT_EQ(data().mapGift.at(5).bReceived, c.marked);
    }
    // One entry for three replies: the panel is told of the held gift, with its serial, and hears
    // nothing of the other two.
    EXPECT_EQ(recorder->Args("OnGiftReceived"), std::vector<Json>{5});
    // This is the balance of the last case. The 100 in the first case is not checked on its own.
    EXPECT_EQ(data().pAsset.nChip, 150);
    EXPECT_EQ(data().nGiftNewCnt, 0);
}

// --- friends and chip sending ---

TEST_F(FeatureHandlers, AFriendListRebuildsTheFriendMap) {
    // A leftover from an earlier list. It must disappear, which shows that the map is rebuilt and
    // not merged as the mailbox is.
    pktFriend old;
    old.szName = "Gone";
    data().mapFriends.insert_or_assign(old.szName, old);
    std::vector<std::optional<pktFriendListAck>> got;
    for (int i = 0; i < 3; ++i)
        link->Request_FriendList([&](const auto& list) { got.push_back(list); });

    // Three entries but two names. Kim comes first with eType 2 and again with eType 1, so the map
    // ends with two friends and Kim at 1.
    Feed(Msg("FriendList",
             R"({"nInviteCnt":2,"nRewardChip":40,"pFriends":[{"szName":"Kim","szLastLogout":"",)"
             R"("eType":2},{"szName":"Lee","szLastLogout":"x","eType":1},)"
             R"({"szName":"Kim","szLastLogout":"2026-12-27 09:00","eType":1}]})"));
    ASSERT_EQ(data().mapFriends.size(), 2u);
    EXPECT_EQ(data().mapFriends.at("Kim").eType, 1) << "a later entry of a name replaces the earlier";
    EXPECT_FALSE(data().mapFriends.contains("Gone"));

    // A success without pFriends means no friends: the map is emptied and the caller still gets a
    // record. The failure after it gives the caller no record at all.
    Feed(Msg("FriendList", R"({"nInviteCnt":0,"nRewardChip":0})"));
    EXPECT_TRUE(data().mapFriends.empty());
    Feed(Failed("FriendList", "Busy"));
    ASSERT_EQ(got.size(), 3u);
    // Two things are checked before the list is read: that a record came, and that its pFriends is
    // set.
    ASSERT_TRUE(got[1] && got[1]->pFriends);
    EXPECT_TRUE(got[1]->pFriends->empty()) << "a missing list arrives as an empty one";
    EXPECT_FALSE(got[2].has_value());
}

TEST_F(FeatureHandlers, SendingChipsTakesTheChipsOnlyWhenTheReplyStatesThem) {
    data().pAsset.nChip = 5000;
    std::vector<std::string> got;
    for (int i = 0; i < 4; ++i)
        link->Request_SendChip("Lee", 100, [&](const std::string& error) { got.push_back(error); });
    // Unlike a refused lotto purchase, this refusal does change the balance, because it states
    // nMyChip: 5000 becomes 1200.
    Feed(Failed("SendChip", "Daily limit", R"({"nMyChip":1200})"));
    EXPECT_EQ(data().pAsset.nChip, 1200);
    // Two ways of leaving the balance out, an empty record and a null one. Neither may be read as
    // a balance of 0.
    Feed(Failed("SendChip", "Unknown user", "{}"));
    Feed(Failed("SendChip", "Unknown user"));
    EXPECT_EQ(data().pAsset.nChip, 1200) << "no nMyChip, no change";
    Feed(Msg("SendChip", R"({"nMyChip":1100})"));
    EXPECT_EQ(data().pAsset.nChip, 1100);
    // The callback gets the error text itself, and an empty string stands for success.
    EXPECT_EQ(got, (std::vector<std::string>{"Daily limit", "Unknown user", "Unknown user", ""}));
    // Four replies, but two refreshes: the first and the last, which are the ones that state
    // nMyChip.
    EXPECT_EQ(recorder->Count("UpdateAsset"), 2);

    std::vector<bool> logged;
    for (int i = 0; i < 2; ++i)
        link->Request_SendChipLog([&](bool ok) { logged.push_back(ok); });
    Feed(Msg("SendChipLog", R"({"pLogs":[{"szName":"Lee","szDate":"d","nChip":100}]})"));
    EXPECT_EQ(data().m_pSendChipList.size(), 1u);
    // A reply without pLogs empties the list kept from the reply before it, and still counts as a
    // success.
    Feed(Msg("SendChipLog", "{}"));
    EXPECT_TRUE(data().m_pSendChipList.empty());
    EXPECT_EQ(logged, (std::vector<bool>{true, true}));
}

// --- items and NFTs ---

TEST_F(FeatureHandlers, ShopUseAndChipBoxUpdateTheInventory) {
    std::vector<bool> got;
    auto answer = [&](bool ok) { got.push_back(ok); };
    link->Request_ItemBuy(3, 2, answer);
    // The entry is stored under its serial 41, not under the item number 3, and nMyChip is the new
    // total, not an amount to add.
    Feed(Msg("ItemBuy", R"({"pItem":{"nSn":41,"nItemNo":3,"nCount":2,"nRemainMin":0},"nMyChip":700})"));
    EXPECT_EQ(data().mapInven.at(41).nCount, 2);
    EXPECT_EQ(data().pAsset.nChip, 700);

    link->Request_ItemUse(3, answer);
    // Here the item is the record itself, not wrapped in pItem, and no balance comes with it. The
    // entry at 41 is overwritten, so the count drops from 2 to 1.
    Feed(Msg("ItemUse", R"({"nSn":41,"nItemNo":3,"nCount":1,"nRemainMin":0})"));
    EXPECT_EQ(data().mapInven.at(41).nCount, 1);
    EXPECT_TRUE(log.Contains("- Ack Item Use"));

    link->Request_ChiboxUnpack(61, answer);
    // Serial 42 was not in the inventory before, so this also shows that an item with nCount 0 is
    // not put in.
    Feed(Msg("ChipboxUnpack",
             R"({"pItem":{"nSn":42,"nItemNo":61,"nCount":0,"nRemainMin":0},"nMyChip":1700})"));
    EXPECT_FALSE(data().mapInven.contains(42)) << "an emptied box leaves the inventory";
    EXPECT_EQ(data().pAsset.nChip, 1700);
    EXPECT_EQ(got, (std::vector<bool>{true, true, true}));
}

TEST_F(FeatureHandlers, TheNftListReplacesTheNftEntriesOnSuccessOnly) {
    // Each case starts from one regular item, serial 1, and two NFTs, 20 and 21, so no case
    // depends on what the one before it left.
    auto reset = [&] {
        data().mapInven.clear();
        data().mapInven.insert_or_assign(1, Item(1, 3));
        data().mapInven.insert_or_assign(20, Item(20, 31, true));
        data().mapInven.insert_or_assign(21, Item(21, 32, true));
    };
    // An empty list and a missing record both clear the NFTs, while a refusal keeps them even
    // though its record holds an empty list.
    const struct {
        const char* what;
        std::string message;
        std::vector<int> serials;
        bool answer;
    } kCases[] = {
        {"empty list", Msg("UserNftItemList", R"({"pItems":[]})"), {1}, true},
        {"no record", Msg("UserNftItemList", "null"), {1}, true},
        {"new list",
         Msg("UserNftItemList", R"({"pItems":[{"nSn":30,"nItemNo":33,"nCount":1,"nRemainMin":0}]})"),
         {1, 30},
         true},
        // Serial 1 is a regular item: it is kept as it is, and the entry after it still comes in.
        {"a serial held already",
         Msg("UserNftItemList", R"({"pItems":[{"nSn":1,"nItemNo":34},{"nSn":31,"nItemNo":35}]})"),
         {1, 31},
         true},
        {"refused", Failed("UserNftItemList", "Busy", R"({"pItems":[]})"), {1, 20, 21}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        reset();
        std::vector<bool> got;
        link->Request_NftInven([&](bool ok) { got.push_back(ok); });
        Feed(c.message);
        EXPECT_EQ(InvenSerials(), c.serials);
        EXPECT_EQ(got, std::vector<bool>{c.answer});
        // NFT serials in these cases start at 20, so the serial tells which flag to expect. The
        // replies carry no bNft, so the handler has to set it on 30 and 31, and entry 1 must not
        // become an NFT when the list names its serial.
        for (int serial : c.serials)
            EXPECT_EQ(data().mapInven.at(serial).bNft, serial >= 20) << serial;
    }
    EXPECT_EQ(data().mapInven.at(1).nItemNo, 3);
    EXPECT_TRUE(log.Contains("# UserNftItemList : serial 1 is in the inventory already, skipped"));
}

TEST_F(FeatureHandlers, MintAndRedeemEndsUpdateTheInventoryAndTellTheQrPanel) {
    // Serial 20 is an NFT to redeem and 21 a regular item to mint.
    data().mapInven.insert_or_assign(20, Item(20, 31, true));
    data().mapInven.insert_or_assign(21, Item(21, 32));
    // The mint turns the regular item into an NFT, so serial 21 leaves the inventory and the
    // balance becomes the stated 900.
    Feed(Msg("ItemMintQrFinish", R"({"nSn":21,"nItemNo":32,"nMyChip":900})"));
    EXPECT_FALSE(data().mapInven.contains(21));
    EXPECT_EQ(data().pAsset.nChip, 900);
    EXPECT_TRUE(log.Contains("> OnPacket_NftMint Finished : 21, 32, 900"));
    // A failed mint still reaches the panel, with null in place of the record, so the panel learns
    // of both endings.
    Feed(Failed("ItemMintQrFinish", "Cancelled"));
    EXPECT_EQ(recorder->Args("OnNft_MintFinish"),
              (std::vector<Json>{Json::parse(R"({"nSn":21,"nItemNo":32,"nMyChip":900})"), nullptr}));

    std::vector<std::string> tokens;
    link->Request_Nft_Redeem(data().mapInven.at(20), [&](const std::string& id) { tokens.push_back(id); });
    // The server sends the token id as a number, and the callback gets it as text.
    Feed(Msg("ItemBurnQrStart", R"({"tokenId":20})"));
    EXPECT_EQ(tokens, std::vector<std::string>{"20"});
    // The item comes back under a serial of its own; the push names no redeemed NFT, so the link
    // leaves it to the panels (the QR panel knows which redeem ended).
    Feed(Msg("ItemBurnQrFinish", R"({"addItem":{"nSn":55,"nItemNo":31,"nCount":1,"nRemainMin":0}})"));
    EXPECT_EQ(InvenSerials(), (std::vector<int>{20, 55}));
    EXPECT_FALSE(data().mapInven.at(55).bNft);
    Feed(Failed("ItemBurnQrFinish", "Cancelled"));
    // The redeem panel gets a plain success flag, unlike the mint panel, which gets the record.
    EXPECT_EQ(recorder->Args("OnNft_RedeemFinish"), (std::vector<Json>{true, false}));
}

// --- chip charge and the TON exchange ---

TEST_F(FeatureHandlers, TheChipChargeAnswersWithTheTradeAndEndsAtTheQrPanel) {
    std::vector<std::string> trades;
    for (int i = 0; i < 2; ++i)
        link->Request_BuyChip_QR(12.5, 1250, [&](const std::string& id) { trades.push_back(id); });
    // The refusal even carries a trade id, t-0, which must not reach the caller. The second
    // request is then answered by the next reply, with t-9.
    Feed(Failed("ChargeChipQr", "Closed", R"({"szTradeId":"t-0"})"));
    EXPECT_TRUE(trades.empty()) << "a refusal only warns";
    EXPECT_TRUE(log.Contains("# OnAck_BuyChipQR Error : Closed"));
    Feed(Msg("ChargeChipQr", R"({"szTradeId":"t-9"})"));
    EXPECT_EQ(trades, std::vector<std::string>{"t-9"});

    // The balance arrives as text. "12a" is not a whole number, so the chips stay at 10 and the
    // panel is not called; "1260" is taken; a failure keeps 1260 but does tell the panel.
    data().pAsset.nChip = 10;
    const struct {
        std::string message;
        int chips;
        int panelCalls;
    } kFinishes[] = {
        {Msg("ChargeChipFinish",
             R"({"szTradeId":"t-9","szMyChip":"12a","szAmountIn":"","szAmountOut":"","szTxHash":""})"),
         10, 0},
        {Msg("ChargeChipFinish", R"({"szTradeId":"t-9","szMyChip":"1260"})"), 1260, 1},
        {Failed("ChargeChipFinish", "Timed out"), 1260, 2},
    };
    // The cases run on shared state, so the expected chips and the number of panel calls build up
    // from one to the next.
    for (const auto& f : kFinishes) {
        Feed(f.message);
        EXPECT_EQ(data().pAsset.nChip, f.chips) << f.message;
        EXPECT_EQ(recorder->Count("OnChargeChipFinish"), f.panelCalls) << f.message;
    }
    EXPECT_EQ(recorder->Args("OnChargeChipFinish"), (std::vector<Json>{true, false}));
}

// A refused rate query or trade is shown and the session goes on: no dialog that quits.
TEST_F(FeatureHandlers, ARefusedExchangeShowsItsTextAndKeepsTheSession) {
    std::vector<double> rates;
    std::vector<std::optional<pktTonTokenAck>> trades;
    for (int i = 0; i < 2; ++i)
        link->Request_ExchangeRate([&](double rate) { rates.push_back(rate); });
    link->Request_TonTradeToken(2, 200, [&](const auto& trade) { trades.push_back(trade); });
    // Both the refused query and the good one answer their caller. The refusal gives the rate 0,
    // the later reply gives 1500.5, which is exRate and not the amountOut of 1500.
    Feed(Failed("GetAmountOut", "Rate unavailable", R"({"type":"TonToPoint","amountOut":0,"exRate":0})"));
    EXPECT_TRUE(StatusShown("Rate unavailable"));
    Feed(Failed("BuyPointWithTonToken", "Trade refused"));
    EXPECT_TRUE(StatusShown("Trade refused"));
    Feed(Msg("GetAmountOut", R"({"type":"TonToPoint","amountOut":1500,"exRate":1500.5})"));

    EXPECT_EQ(rates, (std::vector<double>{0, 1500.5}));
    ASSERT_EQ(trades.size(), 1u);
    EXPECT_FALSE(trades[0].has_value());
    // The rate query and the trade write the same log prefix, so two refusals give two lines.
    EXPECT_EQ(log.Count("# GetToken Fail : "), 2);
    EXPECT_FALSE(CommonManager::IsEnding());
    EXPECT_FALSE(tw.world.QuitRequested());
}

// --- operator commands ---

TEST_F(FeatureHandlers, ThePointGrantWaitsForItsOwnBalanceAnswer) {
    // The token is set through a static call and not on an object of this test, so it is put back
    // at the end to keep it from later tests.
    HttpManager::META_TOKEN("tok-3");
    std::vector<std::optional<pktOrviBalanceAck>> panel;
    std::vector<bool> grants;
    // The panel and the grant end up waiting for the same command, OrviBalance. The panel's
    // request goes first, so that the test can tell whose callback a balance reaches.
    link->Request_OrviBalance([&](const auto& balance) { panel.push_back(balance); });
    link->SendPacket_AdminGetPoint([&](bool ok) { grants.push_back(ok); });

    Feed(Msg("GetPoint", R"({"eventCode":"x"})"));
    EXPECT_TRUE(grants.empty()) << "the grant waits for the balance";
    // The answer to GetPoint makes the link ask for the balance by itself, with the token set
    // above.
    EXPECT_EQ(Sent().back(), R"({"Cmd":"OrviBalance","Data":{"szIdToken":"tok-3"}})");

    // The panel asked first: the first balance is the panel's, the second the grant's.
    Feed(Msg("OrviBalance", R"({"fOrvi":1,"nMyChip":1,"fExRate":1})"));
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0]->fOrvi, 1);
    EXPECT_TRUE(grants.empty());
    // The second balance completes the grant: amount and chips are stored, and the assets are
    // refreshed once. The first balance, meant for the panel, caused no refresh.
    Feed(Msg("OrviBalance", R"({"fOrvi":42.5,"nMyChip":8800,"fExRate":100.0})"));
    EXPECT_EQ(grants, std::vector<bool>{true});
    EXPECT_EQ(data().OrviAmount, 42.5);
    EXPECT_EQ(data().pAsset.nChip, 8800);
    EXPECT_EQ(recorder->Count("UpdateAsset"), 1);
    EXPECT_EQ(panel.size(), 1u);

    // A refused grant answers at once.
    link->SendPacket_AdminGetPoint([&](bool ok) { grants.push_back(ok); });
    // No balance is fed after this refusal, so the false must come straight from the GetPoint
    // reply.
    Feed(Failed("GetPoint", "Not admin"));
    EXPECT_EQ(grants, (std::vector<bool>{true, false}));
    HttpManager::META_TOKEN("");
}

TEST_F(FeatureHandlers, OperatorResultsGoToTheChatAndFreeUserQuits) {
    std::vector<bool> got;
    auto answer = [&](bool ok) { got.push_back(ok); };
    link->Request_AdminCheat("stats", answer);
    link->Request_AdminCheat("stats", answer);
    EXPECT_TRUE(log.Contains(R"(- Admin Cheat Req : {"szCheat":"stats"})"));
    Feed(Msg("AdminCheat", R"({"szResult":"users 12"})"));
    // A refusal adds two chat lines, the escaped error and then the result text, so three replies
    // give the four messages checked below.
    Feed(Failed("AdminCheat", "[FF0000]Denied", R"({"szResult":"none"})"));
    // Checked before the last command, to show that the quit comes from the FreeUser reply and not
    // from the two stats replies.
    EXPECT_FALSE(tw.world.QuitRequested());

    link->Request_AdminCheat("free", answer);
    Feed(Msg("AdminCheat", R"({"szResult":"FreeUser done"})"));
    EXPECT_TRUE(tw.world.QuitRequested());
    EXPECT_EQ(
        recorder->Args("AddSystemMsg"),
        (std::vector<Json>{"users 12", engine::ui::EscapeMarkup("[FF0000]Denied"), "none", "FreeUser done"}));
    EXPECT_EQ(got, (std::vector<bool>{true, false, true}));
}

} // namespace
} // namespace table_link_testing
