// The feature senders: the exact request each one writes, who gets the waiting callback, and the
// amounts that never leave the client.
#include <functional>

#include "foundation/Settings.h"
#include "foundation/bridges/HttpManager.h"
#include "tests/link/table/TableLinkFixture.h"

namespace table_link_testing {
namespace {

// One sender call and the whole text it must write. The text is compared as a string, so the order
// of keys, the form of numbers and a null all count. The label is only for failure output and may
// differ from the command, as in "ChargeChipQr small".
struct Golden {
    const char* what;
    std::function<void(WebSocketManager&)> send;
    const char* text;
};

TEST_F(TableLinkTest, EachFeatureSenderWritesItsRequestExactly) {
    // Set before the table runs, because the OrviBalance request takes its szIdToken from here and
    // not from an argument.
    HttpManager::META_TOKEN("tok-7");
    // Shared by the mint and the redeem entries: the mint request writes both numbers, the redeem
    // request only nSn, under the key tokenId.
    pktItem nft;
    nft.nSn = 812;
    nft.nItemNo = 31;
    // Where a sender takes only a callback, a count such as the 24 of LottoHistory comes from the
    // sender itself. Distinct arguments expose a swap: Request_LottoRankList(20, 10, 1) must give
    // nFromRank 20 and nCount 10. ChargeChipQr writes its amounts as plain decimal strings, so
    // 0.000001 must not turn into exponent form, while BuyPointWithTonToken writes numbers, 300
    // becoming 300.0.
    const Golden kGolden[] = {
        {"LottoBuy", [](auto& l) { l.Request_LottoBuy("2,5,9,14", false, 40, {}); },
         R"({"Cmd":"LottoBuy","Data":{"szLottoNumber":"2,5,9,14","bByChip":false,"nPrice":40}})"},
        {"LottoHistory", [](auto& l) { l.Send_LottoHistoryReq({}); },
         R"({"Cmd":"LottoHistory","Data":{"nCount":24}})"},
        {"LottoBuyerList", [](auto& l) { l.Request_LottoBuyerList({}); },
         R"({"Cmd":"LottoBuyerList","Data":{}})"},
        {"RankList", [](auto& l) { l.Request_RankerList({}); }, R"({"Cmd":"RankList","Data":{"nCount":50}})"},
        {"RankerReset", [](auto& l) { l.Request_RankerReset(2, {}); },
         R"({"Cmd":"RankerReset","Data":{"eType":2}})"},
        {"JackpotRankList", [](auto& l) { l.Request_JackpotRankList(PeriodType::Monthly, {}); },
         R"({"Cmd":"JackpotRankList","Data":{"nCount":30,"nFromRank":0,"eType":1}})"},
        {"LottoRankList", [](auto& l) { l.Request_LottoRankList(20, 10, 1, {}); },
         R"({"Cmd":"LottoRankList","Data":{"nCount":10,"nFromRank":20,"eType":1}})"},
        {"DailyJackpotRank", [](auto& l) { l.Request_DailyJackpotRank(true, 30, {}); },
         R"({"Cmd":"DailyJackpotRank","Data":{"nCount":30,"bAdminReverse":true}})"},
        {"AdminUserRank", [](auto& l) { l.Request_AdminUserRank(3, 10, true, false, {}); },
         R"({"Cmd":"AdminUserRank","Data":{"nCount":10,"nFromRank":10,"eType":3,"bAdminReverse":true,"bLive":false}})"},
        {"MateBet", [](auto& l) { l.Send_MateBetReq(4, 500, {}); },
         R"({"Cmd":"MateBet","Data":{"nMyCount":4,"nMyBetChip":500}})"},
        {"MateHistory", [](auto& l) { l.Request_MateHistoryReq({}); },
         R"({"Cmd":"MateHistory","Data":{"nCount":24}})"},
        {"MentorSet", [](auto& l) { l.Request_MentorSet("Kim", {}); },
         R"({"Cmd":"MentorSet","Data":{"szMentorName":"Kim"}})"},
        {"GiftList", [](auto& l) { l.Request_GiftList(77, {}); },
         R"({"Cmd":"GiftList","Data":{"nCount":20,"nFromSn":77}})"},
        {"SendChip", [](auto& l) { l.Request_SendChip("Lee", 2500, {}); },
         R"({"Cmd":"SendChip","Data":{"szName":"Lee","nChip":2500}})"},
        {"SendChipLog", [](auto& l) { l.Request_SendChipLog({}); },
         R"({"Cmd":"SendChipLog","Data":{"nCount":20}})"},
        {"ChipboxUnpack", [](auto& l) { l.Request_ChiboxUnpack(61, {}); },
         R"({"Cmd":"ChipboxUnpack","Data":{"nItemNo":61}})"},
        {"UserNftItemList", [](auto& l) { l.Request_NftInven({}); },
         R"({"Cmd":"UserNftItemList","Data":{"action":null,"data":null}})"},
        {"ItemMintQrStart", [&](auto& l) { l.Request_Nft_Mint(nft, {}); },
         R"({"Cmd":"ItemMintQrStart","Data":{"nSn":812,"nItemNo":31}})"},
        {"ItemBurnQrStart", [&](auto& l) { l.Request_Nft_Redeem(nft, {}); },
         R"({"Cmd":"ItemBurnQrStart","Data":{"tokenId":812}})"},
        {"OrviBalance", [](auto& l) { l.Request_OrviBalance({}); },
         R"({"Cmd":"OrviBalance","Data":{"szIdToken":"tok-7"}})"},
        {"ChargeChipQr", [](auto& l) { l.Request_BuyChip_QR(12.5, 1000000, {}); },
         R"({"Cmd":"ChargeChipQr","Data":{"szAmountIn":"12.5","szAmountOut":"1000000"}})"},
        {"ChargeChipQr small", [](auto& l) { l.Request_BuyChip_QR(0.1, 0.000001, {}); },
         R"({"Cmd":"ChargeChipQr","Data":{"szAmountIn":"0.1","szAmountOut":"0.000001"}})"},
        {"GetAmountOut", [](auto& l) { l.Request_ExchangeRate({}); },
         R"({"Cmd":"GetAmountOut","Data":{"type":"TonToPoint","quantity":1.0}})"},
        {"BuyPointWithTonToken", [](auto& l) { l.Request_TonTradeToken(2.5, 300, {}); },
         R"({"Cmd":"BuyPointWithTonToken","Data":{"amountIn":2.5,"amountOut":300.0}})"},
        {"GetPoint", [](auto& l) { l.SendPacket_AdminGetPoint({}); },
         R"({"Cmd":"GetPoint","Data":{"eventCode":"qnmf-TxcBslwkOnnlr"}})"},
        {"AdminCheat", [](auto& l) { l.Request_AdminCheat("chip 100", {}); },
         R"({"Cmd":"AdminCheat","Data":{"szCheat":"chip 100"}})"},
    };
    for (const Golden& g : kGolden) {
        // The list of sent texts grows through the loop, so each entry is measured against its own
        // start. A sender that writes nothing or writes twice fails the size check, which also
        // stops the test before back() could read the text of an earlier entry.
        const std::size_t before = Sent().size();
        g.send(*link);
        ASSERT_EQ(Sent().size(), before + 1) << g.what;
        EXPECT_EQ(Sent().back(), g.text) << g.what;
    }
    // The token is reached through a static call and not through the fixture, so it is emptied
    // here rather than left for a later test.
    HttpManager::META_TOKEN("");
}

// Sends the same request as five user types and expects only bAdminAll to change. USER_ADMIN still
// gives false; USER_ADMIN_USER and USER_ADMIN_SUPER give true.
TEST_F(TableLinkTest, OnlyTheTwoOperatorSuperTypesAskForEveryPlayersProfit) {
    const struct {
        UserType type;
        bool all;
    } kCases[] = {
        {UserType::USER_NORMAL, false},    {UserType::USER_ADMIN, false},      {UserType::USER_GUEST, false},
        {UserType::USER_ADMIN_USER, true}, {UserType::USER_ADMIN_SUPER, true},
    };
    for (const auto& c : kCases) {
        // The type is read when the request is written, so one link can serve all cases without a
        // new login.
        data().eUSER_TYPE = c.type;
        link->Request_ProfitRankList(30, true, {});
        EXPECT_EQ(Sent().back(),
                  std::string(R"({"Cmd":"ProfitRankList","Data":{"nCount":30,"nFromRank":0,"bAdminAll":)") +
                      (c.all ? "true" : "false") + R"(,"bAdminReverse":true}})")
            << static_cast<int>(c.type);
    }
}

TEST_F(TableLinkTest, TheEventCodeOfThePointGrantIsASetting) {
    // Stored under the name the packet itself declares, so the test follows if that name changes.
    Settings::Current().Set(pktAdminGetPointReq::kSettingName, "site-code");
    link->SendPacket_AdminGetPoint({});
    // The request is already written at this point. Removing the setting before the check keeps it
    // from other tests and cannot change the text compared below.
    Settings::Current().Remove(pktAdminGetPointReq::kSettingName);
    EXPECT_EQ(Sent().back(), R"({"Cmd":"GetPoint","Data":{"eventCode":"site-code"}})");
}

// Amounts that cannot be written into the request are refused before anything is stored or sent.
TEST_F(TableLinkTest, AmountsTheRequestCannotCarryAreNotSent) {
    std::vector<bool> mate;
    std::vector<std::string> chip, trade;
    // 3,000,000,000 is above the largest signed 32-bit number, 2,147,483,647, and its negative is
    // below the smallest. The third amount is not a number at all, so it has no decimal text.
    link->Send_MateBetReq(1, 3'000'000'000LL, [&](bool ok) { mate.push_back(ok); });
    link->Request_SendChip("Lee", -3'000'000'000LL, [&](const std::string& error) { chip.push_back(error); });
    link->Request_BuyChip_QR(std::numeric_limits<double>::quiet_NaN(), 10,
                             [&](const std::string& id) { trade.push_back(id); });
    EXPECT_TRUE(Sent().empty());
    // The callbacks have run by now although no frame has passed. Each sender reports a refusal in
    // its own way: the mate bet answers false once, the chip transfer passes an error text, and
    // the chip purchase does not call back.
    EXPECT_EQ(mate, std::vector<bool>{false});
    ASSERT_EQ(chip.size(), 1u);
    EXPECT_FALSE(chip[0].empty()) << "a refusal names itself";
    EXPECT_TRUE(trade.empty());
    // A refused purchase must leave no callback behind under its command, since no answer to it
    // can come.
    EXPECT_FALSE(link->m_mapKept.Has("ChargeChipQr"));
}

} // namespace
} // namespace table_link_testing
