/*
 * Pins down the JSON form of the packet records and the small rules built into them. Writing is
 * checked against exact texts, so key order, defaults and nulls are part of the contract. Reading
 * goes through Read, which parses a literal and converts it, and the tests then look at missing
 * keys, nulls and ignored fields. The remaining tests cover values derived from other fields and
 * numbers taken from comma-separated text, where bad input must throw wire::RecordError.
 */
#include <gtest/gtest.h>

#include "link/WebPackets.h"

namespace {

using wire::Json;

// The record type must be given explicitly, as it cannot be deduced from the text. An exception
// from parsing or converting fails the calling test.
template <class T> T Read(const char* text) {
    return wire::FromJson<T>(Json::parse(text));
}

} // namespace

// Mostly default records are written, so a changed default shows here as well as a renamed or
// reordered key.
TEST(Packets, GoldenTexts) {
    pktRoomInfo room;
    room.szName = "Seoul";
    // Fills the chip list from the room type. The written nMaxChipLen of 3 is the number of digits
    // in the largest chip, 100.
    room.InitSet(0);
    EXPECT_EQ(
        wire::ToText(room),
        R"({"eType":1,"szName":"Seoul","nUser":1,"nMaxUser":10,"nChipList":[1,10,100],"nMaxChipLen":3})");

    pktLoginTokenReq admin;
    admin.ePlatform = 2;
    admin.szToken = "t";
    // An optional without a value is written as null and not left out; one that holds a string is
    // written as that string, so the receiver can tell them apart.
    EXPECT_EQ(wire::ToText(admin), R"({"nPacketVer":13,"ePlatform":2,"szToken":"t","szReferrer":null})");
    admin.szReferrer = "";
    EXPECT_EQ(wire::ToText(admin), R"({"nPacketVer":13,"ePlatform":2,"szToken":"t","szReferrer":""})");

    EXPECT_EQ(
        wire::ToText(pktBroadPlayDice{}),
        R"({"nDices":[0,0,0],"blocks":[],"nTotalBet":0,"nBetUserCnt":0,"nEventBlockNo":0,"szDiceRand":""})");
    EXPECT_EQ(
        wire::ToText(pktGotoRoomAck{}),
        R"({"eStatus":0,"nSecondToBet":0,"myBet":[],"TotalBet":[],)"
        R"("pLottoInfo":{"nTotalPrize":0,"nSecToOpen":0,"szWinners":"","nWinPrize":0,"nRound":0,)"
        R"("nPriceChip":0,"nPriceMine":0,"nTransferCnt":0},"pRankerInfo":{"nTotalPrize":0,"nSecToOpen":0},)"
        R"("nGiftNewCnt":0,"nMyLottoCnt":0})");
    EXPECT_EQ(wire::ToText(pktItem{}), R"({"nSn":0,"nItemNo":0,"nCount":1,"nRemainMin":0})");
    EXPECT_EQ(wire::ToText(pktAdminGetPointReq{}), R"({"eventCode":"qnmf-TxcBslwkOnnlr"})");
    EXPECT_EQ(wire::ToText(pktGetTokenWithTelegramAck{}),
              R"({"accessToken":"","accessExpire":60,"refreshToken":"","refreshExpire":10840})");

    pktJackpotRankAck jackpots;
    // A whole day plus seven hours, written in UTC with seconds and a closing Z.
    jackpots.dtLast = std::chrono::sys_days{std::chrono::year{2024} / 5 / 6} + std::chrono::hours{7};
    EXPECT_EQ(wire::ToText(jackpots), R"({"pRanks":[],"dtLast":"2024-05-06T07:00:00Z"})");
}

TEST(Packets, RoomInfoFieldsThatNeverTravel) {
    // The keys are present in the text but must have no effect. nMaxChipLen is derived from the
    // largest chip, so the 9 is ignored as well.
    auto room = Read<pktRoomInfo>(R"({"eType":2,"nMaxBet":5,"nMaxChip":6,"nRoomId":7,"nMaxChipLen":9})");
    EXPECT_EQ(room.eType, RoomType::Min_10_100_1000);
    EXPECT_EQ(room.nMaxBet, 0);
    EXPECT_EQ(room.nMaxChip, 0);
    EXPECT_EQ(room.nRoomId, 0);
    EXPECT_EQ(room.nUser, 1);
    EXPECT_EQ(room.nMaxUser, 10);
    // IsEmpty is about free places, not about an unused room: it is true with 1 of 10 users and
    // false with 10 of 10.
    EXPECT_TRUE(room.IsEmpty());
    EXPECT_FALSE(Read<pktRoomInfo>(R"({"nUser":10})").IsEmpty());

    // Set to a non-zero value, so that the missing key cannot be explained by a default being left
    // out.
    room.nMaxBet = 5;
    Json written = wire::ToJson(room);
    for (const char* key : {"nMaxBet", "nMaxChip", "nRoomId"})
        EXPECT_FALSE(written.contains(key)) << key;
}

// The room type decides the chips, the largest chip follows from them, the bet limit is nine times
// that chip, and the length is its digit count. Type 2 gives 1000, 9000 and 4; with no chips the
// largest is 0, which still counts as one digit.
TEST(Packets, InitSetByRoomType) {
    struct Case {
        int eType;
        std::vector<int> chips;
        int maxChip, maxBet, digits;
    };
    const Case cases[] = {
        {1, {1, 10, 100}, 100, 900, 3},
        {2, {10, 100, 1000}, 1000, 9000, 4},
        {5, {}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eType);
        pktRoomInfo room;
        room.eType = static_cast<RoomType>(c.eType);
        room.InitSet(3);
        EXPECT_EQ(room.nRoomId, 3);
        EXPECT_EQ(room.nChipList, c.chips);
        EXPECT_EQ(room.nMaxChip, c.maxChip);
        EXPECT_EQ(room.nMaxBet, c.maxBet);
        EXPECT_EQ(room.nMaxChipLen(), c.digits);
        // A second call, or a list the server sent, does not make the denominations pile up.
        room.InitSet(3);
        EXPECT_EQ(room.nChipList, c.chips);
    }
    // The received list is replaced by the one for the type, not extended.
    auto sent = Read<pktRoomInfo>(R"({"eType":1,"nChipList":[5]})");
    sent.InitSet(0);
    EXPECT_EQ(sent.nChipList, (std::vector<int>{1, 10, 100}));

    // A type without chips of its own keeps the nMaxChip it had: 50 stays, the limit becomes 450
    // and the length 2.
    pktRoomInfo odd;
    odd.eType = static_cast<RoomType>(7);
    odd.nMaxChip = 50;
    odd.InitSet(1);
    EXPECT_EQ(odd.nMaxBet, 450);
    EXPECT_EQ(odd.nMaxChipLen(), 2);
}

TEST(Packets, DefaultsKeptWhenKeysAreMissing) {
    EXPECT_EQ(Read<pktBroadPlayDice>(R"({"blocks":[4]})").nDices, (std::vector<int>{0, 0, 0}));
    auto mission = Read<pktMissionDaily>(R"({"nTarget":5,"nCurrent":2})");
    EXPECT_EQ(mission.nTarget, 5);
    EXPECT_EQ(mission.nCurrent, 2);

    // A missing nested record and a null one both end up as the default record.
    auto mate = Read<pktMate_InfoAck>(R"({"pYesterday":{"nPrize":9},"pTomorrow":null})");
    EXPECT_EQ(mate.pYesterday.nPrize, 9);
    EXPECT_EQ(wire::ToText(mate.pToday), wire::ToText(pktMate{}));
    EXPECT_EQ(wire::ToText(mate.pTomorrow), wire::ToText(pktMate{}));

    // bNft is not taken from the text and stays false, while the missing nCount keeps its default
    // of 1.
    auto item = Read<pktItem>(R"({"nSn":4,"bNft":true})");
    EXPECT_EQ(item.nCount, 1);
    EXPECT_FALSE(item.bNft);

    // For optional members a missing key means no value, whereas an empty list is a value with
    // nothing in it.
    auto login = Read<pktLoginAck>(R"({"szNickname":"Ann","pInvens":[]})");
    EXPECT_FALSE(login.pAsset.has_value());
    EXPECT_FALSE(login.szLottosList.has_value());
    ASSERT_TRUE(login.pInvens.has_value());
    EXPECT_TRUE(login.pInvens->empty());

    // A number without a known enumerator is kept and not rejected.
    auto gift = Read<pktGift>(R"({"eType":77})");
    EXPECT_EQ(static_cast<int>(gift.eType), 77);
}

TEST(Packets, Helpers) {
    pktLotto_Result result;
    // The numbers keep the order of the text and are not sorted.
    result.szWinNumber = "3,1,4,2";
    EXPECT_EQ(result.GetWInNumber(), (std::array<int, 4>{3, 1, 4, 2}));
    // Blanks around a number are accepted and whatever follows the fourth is dropped, here the 9.
    result.szWinNumber = "5, 6,7 ,8,9";
    EXPECT_EQ(result.GetWInNumber(), (std::array<int, 4>{5, 6, 7, 8}));
    for (const char* bad : {"1,2,3", "1,x,3,4", "", "1,,3,4"}) {
        result.szWinNumber = bad;
        EXPECT_THROW(result.GetWInNumber(), wire::RecordError) << bad;
    }

    pktLotto_Brief brief;
    brief.nPriceChip = 30;
    brief.nPriceMine = 20;
    EXPECT_EQ(brief.GetPrince(true), 30);
    EXPECT_EQ(brief.GetPrince(false), 20);

    // Tests both edges of the sealed range, which runs from 11 to 49 inclusive.
    for (auto [no, sealed] : {std::pair{10, false}, {11, true}, {49, true}, {50, false}}) {
        pktItem item;
        item.nItemNo = no;
        EXPECT_EQ(item.IsSealed(), sealed) << no;
    }
}

TEST(Packets, BetTextSplitsIntoSixValues) {
    // The values are positional: name, block, added bet, bet on the block, total bet and number of
    // betting users.
    auto bet = pktBroadBetting::FromText("Ann,23,100,300,1200,4");
    EXPECT_EQ(
        wire::ToText(bet),
        R"({"szName":"Ann","nBlockNo":23,"nAddBet":100,"nBlockBet":300,"nTotalBet":1200,"nBetUserCnt":4})");
    // Signs and surrounding blanks are accepted, and a seventh value is ignored.
    auto withdrawn = pktBroadBetting::FromText(",5, -40 ,+0,7,1,extra");
    EXPECT_EQ(withdrawn.szName, "");
    EXPECT_EQ(withdrawn.nAddBet, -40);
    EXPECT_EQ(withdrawn.nBlockBet, 0);
    // Rejected are too few values, an exponent, trailing letters, a number too large for int, and
    // a comma in the name, which moves "n" to the place of the block number.
    for (const char* bad : {"Ann,23,100,300,1200", "Ann,23,1e2,300,1200,4", "Ann,23,100,300,1200,4x",
                            "Ann,23,100,300,99999999999,4", "A,n,23,100,300,1200"})
        EXPECT_THROW(pktBroadBetting::FromText(bad), wire::RecordError) << bad;
}

TEST(Packets, LoginReplyTellsAMissingMentorFromAnEmptyOne) {
    // A missing key and a null both leave the optional without a value; only a string in the text
    // sets it.
    auto missing = Read<pktLoginAck>(R"({"szNickname":"a"})");
    EXPECT_FALSE(missing.szMentorName.has_value());
    EXPECT_FALSE(missing.szReferralCode.has_value());
    auto none = Read<pktLoginAck>(R"({"szNickname":"a","szMentorName":"","szReferralCode":null})");
    ASSERT_TRUE(none.szMentorName.has_value());
    EXPECT_EQ(*none.szMentorName, "");
    EXPECT_FALSE(none.szReferralCode.has_value());
}
