// The table handlers, fed exact server messages: what reaches the table, what the player data
// record keeps, the waiting callbacks, the bet text's split, refused indexes, and the messages
// that arrive while no table is there to show them.
#include <optional>

#include "link/ReturnCode.h"
#include "platform/ui/Markup.h"
#include "tests/link/table/TableLinkFixture.h"

namespace table_link_testing {
namespace {

// Complete records, every field in declaration order, as the table must receive them.
constexpr const char* kLottoAnnounce =
    R"({"nSecShowTime":25,"nBallSet":1,)"
    R"("pResult":{"nRound":4,"szDate":"2026-12-27 10:00:00","nTotalPrize":9000,"nPrize_1":6000,"nWinCnt_1":1,)"
    R"("nPrize_2":1000,"nWinCnt_2":3,"szWinNumber":"3,1,4,2","nSellPaperCnt":40,"nBuyUserCnt":6},)"
    R"("pNextInfo":{"nTotalPrize":2500,"nSecToOpen":60,"szWinners":"Kim,Lee","nWinPrize":6000,"nRound":5,)"
    R"("nPriceChip":40,"nPriceMine":40,"nTransferCnt":0}})";
// The outer nTotalPrize is 12000 and the one in pInfo is 2000, so the checks on RANKER_INFO can
// tell which of the two the link kept.
constexpr const char* kRankerAnnounce =
    R"({"nSecShowTime":15,"nTotalPrize":12000,)"
    R"("pRankers_1":[{"nRank":1,"szName":"Kim","nStageCnt":120,"nScore":2400,"nPrize":3600,"bValid":true}],)"
    R"("pRankers_2":[],"pInfo":{"nTotalPrize":2000,"nSecToOpen":180},"nProfitServer":-300,"nProfitFund":700})";

// Each message that the table shows, with the operation that must receive its record unchanged.
struct Forward {
    const char* cmd;
    // The name under which the recording table notes the call, not a server command.
    const char* call;
    // Serves as the message's data and as the expected argument. A row must therefore spell out
    // every field, since a field left out would still appear in the JSON made from the record and
    // the comparison would fail.
    const char* data;
};
// Later tests depend on values in these rows: the loss of -50 sets the revival flag, the lotto
// brief carries round 5, and the ranker brief a prize of 2000 with 180 s to go. Change them
// together with those checks.
constexpr Forward kForwards[] = {
    {"BroadTimeBet", "OnChangeState_Bet",
     R"({"nSecondToBet":10,"nUserCnt":3,"nLoginCnt":2,"nGuestCnt":1,"nTotalUserCnt":40})"},
    {"BroadTimeDice", "OnChangeState_Dice",
     R"({"nDices":[3,1,4],"blocks":[11,13,28],"nTotalBet":1200,"nBetUserCnt":4,"nEventBlockNo":28,)"
     R"("szDiceRand":"300,3,18,7"})"},
    {"UserResult", "OnUserResult",
     R"({"nPrizeChip":200,"nMyChip":10100,"nTotalProfit":-50,)"
     R"("pRankLives":[{"nStageCnt":3,"nScore":150},{"nStageCnt":1,"nScore":-20}]})"},
    {"BroadJackpotList", "OnJackpotList",
     R"({"pJackpots":[{"szName":"Ann","nBlockNo":21,"nPrizeChip":3050}]})"},
    {"BroadChat", "AddChat", R"({"eType":13,"szName":"[FF0000]Kim","szMsg":"hello"})"},
    {"MissionDaily", "OnMissionDaily", R"({"nTarget":5,"nCurrent":2})"},
    {"BroadLuckyAnnounce", "OnLuckyAnnounce", R"({"nRound":7,"nPrizeMine":300})"},
    {"BroadLuckyResult", "OnLuckyReslut", R"({"pUsers":[{"nRank":1,"szName":"Kim","nPrizeMine":200}]})"},
    {"BroadLottoAnnounce", "OnLottoAnnounce", kLottoAnnounce},
    {"BroadRankerAnnounce", "OnRankerAnnounce", kRankerAnnounce},
    {"BroadLottoBuy", "OnLottoBroadBuy",
     R"({"nRound":5,"nPrize":2600,"nPriceChip":40,"nPriceMine":40,"nSellPaper":12,"nBuyUser":3,"nSumChipMine":480})"},
};

class TableHandlers : public TableLinkTest {
protected:
    // The number of rooms sets which chat types are accepted. With two rooms, 0 to 19 pass, so the
    // type 13 in the table of forwarded messages is valid and 20 is the first one too high.
    TableHandlers() { data().SetRoomInfo({Room("Table A"), Room("Table B")}); }
};

TEST_F(TableHandlers, BroadcastsAndPushesReachTheTableUnchanged) {
    auto* table = AddTable();
    for (const Forward& f : kForwards) {
        // Counting before and after ties the new call to this message, so Last below cannot pick
        // up an older one.
        const int before = table->Count(f.call);
        Feed(Msg(f.cmd, f.data));
        ASSERT_EQ(table->Count(f.call), before + 1) << f.cmd;
        EXPECT_EQ(table->Last(f.call).arg, wire::Json::parse(f.data)) << f.cmd;
    }
    // One call per row in total: no message reaches a second table operation besides its own.
    EXPECT_EQ(table->calls.size(), std::size(kForwards));
    EXPECT_EQ(log.Count("- OnBroad_UserChat"), 1);

    // What the link keeps itself before the table sees the message.
    EXPECT_TRUE(data().bRevival_Profit);
    EXPECT_EQ(data().LOTTO_INFO.nRound, 5);
    EXPECT_EQ(data().LOTTO_INFO.szWinners, "Kim,Lee");
    ASSERT_TRUE(data().DT_LOTTO_ANNOUNCE);
    // The link turns the seconds left into a local time. The equality can be exact because no
    // frame runs after the feed, so the clock still shows the moment at which the message was
    // handled.
    EXPECT_EQ(*data().DT_LOTTO_ANNOUNCE - tw.world.clock().LocalNow(), std::chrono::seconds(60));
    EXPECT_EQ(data().RANKER_INFO.nTotalPrize, 2000);
    ASSERT_TRUE(data().DT_RANKER_ANNOUNCE);
    EXPECT_EQ(*data().DT_RANKER_ANNOUNCE - tw.world.clock().LocalNow(), std::chrono::seconds(180));
}

TEST_F(TableHandlers, PushesKeepTheirValuesInThePlayerRecord) {
    auto* table = AddTable();
    Feed(Msg("UserAsset", R"({"nChip":4321,"nMine":55})"));
    EXPECT_EQ(data().pAsset.nChip, 4321);
    EXPECT_EQ(data().pAsset.nMine, 55);
    // The full list of names is compared, so an asset push causes this one call and no other.
    ASSERT_EQ(table->Names(), (std::vector<std::string>{"UpdateAsset"}));

    // A result at a profit clears the revival flag again; zero profit is no loss.
    Feed(Msg("UserResult", R"({"nPrizeChip":0,"nMyChip":9000,"nTotalProfit":-1})"));
    // The flag follows the sign of nTotalProfit alone. -1 is the smallest loss and sets it; 0 is
    // the nearest value that clears it. The prize and the chips are the same in both messages.
    EXPECT_TRUE(data().bRevival_Profit);
    Feed(Msg("UserResult", R"({"nPrizeChip":0,"nMyChip":9000,"nTotalProfit":0})"));
    EXPECT_FALSE(data().bRevival_Profit);

    Feed(Msg("GiftNew", R"({"nNewCnt":3})"));
    EXPECT_EQ(data().nGiftNewCnt, 3);
    EXPECT_EQ(table->Count("UpdateAsset"), 1) << "the gift counter is not the table's to show";
}

TEST_F(TableHandlers, RoomEntryAnswerPassesOkOnlyForASuccessWithItsRecord) {
    // A marker value: the refused answer below carries 4, and finding 9 afterwards proves that a
    // refusal does not write to the player record.
    data().nGiftNewCnt = 9;
    std::vector<std::pair<std::optional<pktGotoRoomAck>, int>> answers;
    // One request per answer: each answer goes to the request it answers.
    const auto ask = [&] {
        // The record and the result are stored as a pair because they vary independently: a
        // refusal can bring a record, and an answer without an error can lack one.
        link->Request_GotoRoom([&](const auto& room, int result) { answers.emplace_back(room, result); });
    };

    // Refused, with and without a record, and a success that lacks the record: 0, nothing stored.
    ask();
    Feed(R"({"Cmd":"GotoRoom","szError":"Full","Data":{"eStatus":3,"nGiftNewCnt":4}})");
    ask();
    Feed(R"({"Cmd":"GotoRoom","szError":"Full"})");
    ask();
    Feed(R"({"Cmd":"GotoRoom","Data":null,"szError":""})");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].second, 0);
    ASSERT_TRUE(answers[0].first);
    // A record that comes with a refusal is still passed to the caller, here with eStatus 3. The
    // caller must go by the result, not by whether a record is present.
    EXPECT_EQ(answers[0].first->eStatus, PlayStatusType::S_Result);
    EXPECT_FALSE(answers[1].first);
    EXPECT_EQ(answers[1].second, 0);
    // No error text, but no record either, so this counts as a failure too. Only an error-free
    // answer with its record gives ReturnCode::OK.
    EXPECT_EQ(answers[2].second, 0);
    EXPECT_EQ(data().nGiftNewCnt, 9);
    EXPECT_EQ(data().RANKER_INFO.nTotalPrize, 0);

    ask();
    Feed(
        Msg("GotoRoom",
            R"({"eStatus":2,"nSecondToBet":7,"myBet":[{"nBlockNo":23,"nBetChip":100}],)"
            R"("TotalBet":[{"nBlockNo":23,"nBetChip":300}],"pLottoInfo":{"nTotalPrize":800,"nSecToOpen":30},)"
            R"("pRankerInfo":{"nTotalPrize":1500,"nSecToOpen":90},"nGiftNewCnt":2,"nMyLottoCnt":1})"));
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[3].second, ReturnCode::OK);
    ASSERT_TRUE(answers[3].first);
    EXPECT_EQ(answers[3].first->nSecondToBet, 7);
    EXPECT_EQ(answers[3].first->TotalBet.at(0).nBetChip, 300);
    // Only now is the 9 replaced. The same success also fills the lotto and ranker briefs, and the
    // 90 s of the ranker brief become its local announce time.
    EXPECT_EQ(data().nGiftNewCnt, 2);
    EXPECT_EQ(data().LOTTO_INFO.nTotalPrize, 800);
    EXPECT_EQ(data().RANKER_INFO.nTotalPrize, 1500);
    EXPECT_EQ(*data().DT_RANKER_ANNOUNCE - tw.world.clock().LocalNow(), std::chrono::seconds(90));
}

TEST_F(TableHandlers, RepliesReachTheirWaitingCallbacks) {
    std::vector<pktRoom> rooms;
    link->Request_RoomData([&](const std::vector<pktRoom>& got) { rooms = got; });
    Feed(Msg("RoomInfo", R"({"pRooms":[{"pInfo":{"eType":2,"szName":"Table B","nUser":10,"nMaxUser":10},)"
                         R"("szTriple":"1a,2","szSum":"9"},{"pInfo":null,"szTriple":null,"szSum":null}]})"));
    // A room whose fields are all null still takes its place in the list, with pInfo empty, so
    // positions in the list match those the server sent.
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0].pInfo.value().szName, "Table B");
    EXPECT_EQ(rooms[0].szTriple, "1a,2");
    EXPECT_FALSE(rooms[1].pInfo);

    std::vector<std::optional<pktBlockCountListAck>> counts;
    for (int i = 0; i < 2; ++i)
        link->Request_BlockCountList([&](const auto& got) { counts.push_back(got); });
    Feed(Msg("BlockCountList", R"({"pBlocks":[{"nBlockNo":23,"nCount":4},{"nBlockNo":11,"nCount":1}]})"));
    // The second request is answered by a refusal and its callback hears an empty record. Unlike
    // the room list, this command tells its caller about a failure.
    Feed(R"({"Cmd":"BlockCountList","szError":"busy"})");
    ASSERT_EQ(counts.size(), 2u);
    ASSERT_TRUE(counts[0]);
    EXPECT_EQ(counts[0]->pBlocks.at(1).nBlockNo, 11);
    EXPECT_FALSE(counts[1]);

    // Today's record is kept whenever the answer brings one; the callback hears the success flag.
    std::vector<bool> today;
    for (int i = 0; i < 3; ++i)
        link->Request_TodayInfo([&](bool ok) { today.push_back(ok); });
    Feed(Msg("TodayInfo", R"({"szDate":"2026-12-27","nMateBlockNo":23,"bEventNow":false,"nMissionTarget":5,)"
                          R"("nMissionCurrent":1})"));
    // An error without data leaves the earlier record alone, so the date is still the 27th.
    Feed(R"({"Cmd":"TodayInfo","szError":"late"})");
    EXPECT_EQ(data().pTodayInfo.szDate, "2026-12-27");
    // An error with data: the record is replaced, yet the callback hears false. A false therefore
    // does not mean that pTodayInfo is unchanged.
    Feed(R"({"Cmd":"TodayInfo","szError":"late","Data":{"szDate":"2026-12-28","nMissionTarget":6}})");
    EXPECT_EQ(today, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(data().pTodayInfo.szDate, "2026-12-28");
    EXPECT_EQ(data().pTodayInfo.nMissionTarget, 6);
}

TEST_F(TableHandlers, BetAnswerGoesToTheTableAndARefusalToTheStatusBar) {
    auto* table = AddTable();
    Feed(Msg("BlockBet", R"({"nBlockNo":23,"nMyBlockBet":300,"nMyTotalBet":500,"nMyChip":9500})"));
    ASSERT_EQ(table->Count("OnAckBettingBlock"), 1);
    // The message carries no bSuccess. The field is added on the client's side, true for an answer
    // with its record and false for a refusal, and it is how the table tells the two apart.
    EXPECT_EQ(table->Last("OnAckBettingBlock").arg,
              wire::Json::parse(
                  R"({"nBlockNo":23,"nMyBlockBet":300,"nMyTotalBet":500,"nMyChip":9500,"bSuccess":true})"));

    // A refusal is shown, and the table hears of it (with no record) to keep its amounts.
    Feed(R"({"Cmd":"BlockBet","szError":"Insufficient Chip"})");
    EXPECT_TRUE(StatusShown("Insufficient Chip"));
    ASSERT_EQ(table->Count("OnAckBettingBlock"), 2);
    EXPECT_EQ(table->Last("OnAckBettingBlock").arg["bSuccess"], false);
    // The refusal is shown as the server wrote it, never read as colours.
    Feed(R"({"Cmd":"BlockBet","szError":"[ff0000]Closed[-]"})");
    ASSERT_TRUE(MsgBox::Find());
    // Reading the label through StripMarkup gives the text as the player sees it. If the server's
    // brackets were taken as colour tags, only "Closed" would be left.
    EXPECT_EQ(engine::ui::StripMarkup(MsgBox::Find()->m_Bar.labelText->text()), "[ff0000]Closed[-]");

    // A success without its record is logged and goes no further.
    const int heard = table->Count("OnAckBettingBlock");
    // Neither an error text nor data. It must not be passed on as a refusal, because the table
    // would then be told of an outcome the server never gave.
    Feed(R"({"Cmd":"BlockBet"})");
    EXPECT_EQ(log.Count("# Parser On<pktBettingAck> Error [BlockBet]"), 1);
    EXPECT_EQ(table->Count("OnAckBettingBlock"), heard);
}

TEST_F(TableHandlers, BetBroadcastTextSplitsWithTheNumbersLast) {
    auto* table = AddTable();
    struct Case {
        const char* szBet;
        const char* name;
        int block, added, blockTotal, tableTotal, bettors;
    };
    // The text is split from the right: the last five values are numbers and whatever stands
    // before them is the name, commas included. "Kim, Jr.,11,10,10,20,2" gives block 11, bet 10,
    // block total 10, table total 20 and 2 bettors, with "Kim, Jr." left over. The last row shows
    // that the name may be empty and that a number may have spaces around it or a plus sign.
    const Case cases[] = {
        {"Ann,23,100,300,1200,4", "Ann", 23, 100, 300, 1200, 4},
        {"Kim, Jr.,11,10,10,20,2", "Kim, Jr.", 11, 10, 10, 20, 2},
        {"a,,b,,12,1,1,1,1", "a,,b,", 12, 1, 1, 1, 1},
        {",5, -40 ,+0,7,1", "", 5, -40, 0, 7, 1},
    };
    for (const Case& c : cases) {
        Feed(Msg("BroadBlockBet", wire::Dump(wire::Json{{"szBet", c.szBet}})));
        // The row's index is its distance from the start of the array, which works because `c` is
        // a reference into it. After row n, counted from 0, n + 1 broadcasts must have arrived.
        ASSERT_EQ(table->Count("OnBroadBetting"), static_cast<int>(&c - cases) + 1) << c.szBet;
        const auto bet = table->LastAs<pktBroadBetting>("OnBroadBetting");
        EXPECT_EQ(bet.szName, c.name) << c.szBet;
        EXPECT_EQ(
            (std::vector<int>{bet.nBlockNo, bet.nAddBet, bet.nBlockBet, bet.nTotalBet, bet.nBetUserCnt}),
            (std::vector<int>{c.block, c.added, c.blockTotal, c.tableTotal, c.bettors}))
            << c.szBet;
    }

    // Too few values, a number that is not one, or no text at all: logged, nothing passed on.
    const char* refused[] = {"Ann,23,100,300,1200", "Ann,23,x,300,1200,4", "Ann,23,100,300,1200,4.5", ""};
    for (const char* szBet : refused)
        Feed(Msg("BroadBlockBet", wire::Dump(wire::Json{{"szBet", szBet}})));
    Feed(R"({"Cmd":"BroadBlockBet","Data":{}})");
    // Five errors: the four texts above and the message that has no szBet. One bad value drops the
    // whole broadcast, so the table never gets a partly filled bet.
    EXPECT_EQ(log.Count("# Parser On<pktBroadBlockBet> Error [BroadBlockBet]"), 5);
    EXPECT_EQ(table->Count("OnBroadBetting"), static_cast<int>(std::size(cases)));
}

TEST_F(TableHandlers, BadFacesAndTablesAreRefusedAndTheLinkStaysUp) {
    auto* table = AddTable();
    // In order: too few faces, a face below 1, a face above 6 among the first three, and no list
    // at all.
    const char* badDice[] = {
        R"({"nDices":[3,1],"blocks":[11]})",
        R"({"nDices":[0,1,4],"blocks":[11]})",
        R"({"nDices":[3,7,4,2],"blocks":[11]})",
        R"({"nDices":null})",
    };
    for (const char* dice : badDice)
        Feed(Msg("BroadTimeDice", dice));
    EXPECT_EQ(log.Count("# Parser On<pktBroadPlayDice> Error [BroadTimeDice]"), 4);

    // Two tables in the room list: eType 0 to 19 name one of them.
    const char* badChats[] = {R"({"eType":20,"szName":"Kim","szMsg":"hi"})",
                              R"({"eType":-1,"szName":"Kim","szMsg":"hi"})"};
    for (const char* chat : badChats)
        Feed(Msg("BroadChat", chat));
    EXPECT_EQ(log.Count("# Parser On<pktUserChat> Error [BroadChat]"), 2);
    // Checked before any valid message is fed, so an empty list proves that none of the six
    // refused ones got through.
    EXPECT_TRUE(table->calls.empty());

    // 19 is the highest type that two rooms allow. That this chat and the dice after it arrive
    // also shows that a refused message does not stop the handlers.
    Feed(Msg("BroadChat", R"({"eType":19,"szName":"Kim","szMsg":"hi"})"));
    Feed(Msg("BroadTimeDice", R"({"nDices":[6,6,1],"blocks":[15,99,-3],"nEventBlockNo":77})"));
    EXPECT_EQ(table->Names(), (std::vector<std::string>{"AddChat", "OnChangeState_Dice"}));
    EXPECT_EQ(table->LastAs<pktBroadPlayDice>("OnChangeState_Dice").blocks, (std::vector<int>{15, 99, -3}))
        << "block numbers are the table's to look up";
    // A longer list: its first three faces are the throw, whatever follows them.
    Feed(Msg("BroadTimeDice", R"({"nDices":[3,1,4,9,0],"blocks":[11]})"));
    EXPECT_EQ(table->Count("OnChangeState_Dice"), 2);
    // The 9 and the 0 in the message are no valid faces, but they come after the third and are cut
    // off before the table sees the list.
    EXPECT_EQ(table->LastAs<pktBroadPlayDice>("OnChangeState_Dice").nDices, (std::vector<int>{3, 1, 4}));
}

// The messages that only the table shows, each with a complete record.
std::vector<std::string> TableOnlyMessages() {
    // The list holds the eleven forwarded messages and the three added below, fourteen in all. The
    // tests compare log counts with its size, so each message added must cause exactly one skip
    // line.
    std::vector<std::string> messages;
    for (const Forward& f : kForwards)
        messages.push_back(Msg(f.cmd, f.data));
    messages.push_back(Msg("UserAsset", R"({"nChip":777,"nMine":7})"));
    messages.push_back(
        Msg("BlockBet", R"({"nBlockNo":23,"nMyBlockBet":300,"nMyTotalBet":500,"nMyChip":9500})"));
    messages.push_back(Msg("BroadBlockBet", R"({"szBet":"Ann,23,100,300,1200,4"})"));
    return messages;
}

TEST_F(TableHandlers, OutsideTheTableSceneOnlyThePlayerRecordChanges) {
    auto* table = AddTable(true);
    // The table was added before the scene change and is still registered after it: the text
    // expected below names the scene, not a missing table, as the reason for skipping.
    tw.world.LoadSceneNow("Login");
    const auto messages = TableOnlyMessages();
    for (const std::string& message : messages)
        Feed(message);
    EXPECT_TRUE(table->calls.empty());
    EXPECT_EQ(log.Count("not in the table scene, skipped"), static_cast<int>(messages.size()));
    // The record is written before the link looks for a table, so these values arrive although
    // nothing was shown: the chips from UserAsset, the flag from the loss of -50, and round 5 and
    // prize 2000 from the two briefs.
    EXPECT_EQ(data().pAsset.nChip, 777);
    EXPECT_TRUE(data().bRevival_Profit);
    EXPECT_EQ(data().LOTTO_INFO.nRound, 5);
    EXPECT_EQ(data().RANKER_INFO.nTotalPrize, 2000);
}

TEST_F(TableHandlers, WithoutARegisteredTableTheMessagesAreSkipped) {
    // No table has been added at this point, so each of the fourteen messages must be skipped for
    // want of one, without a call through an empty pointer.
    const auto messages = TableOnlyMessages();
    for (const std::string& message : messages)
        Feed(message);
    EXPECT_EQ(log.Count("no table is registered, skipped"), static_cast<int>(messages.size()));

    // A table that is gone is no longer called either.
    auto* table = AddTable();
    tw.world.Destroy(&table->gameObject());
    // The frame lets the destruction take effect before the next message is fed. After that the
    // link must find no table again and log the fifteenth skip, rather than call the destroyed
    // one.
    tw.Frames(1);
    Feed(messages.front());
    EXPECT_EQ(log.Count("no table is registered, skipped"), static_cast<int>(messages.size()) + 1);
}

} // namespace
} // namespace table_link_testing
