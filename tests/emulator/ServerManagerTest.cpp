// Routing, replies, sessions, broadcast gating and bet acceptance of the emulated server, through
// a real WebParser in emulated mode.
#include <fmt/format.h>
#include <utility>
#include <gtest/gtest.h>

#include "link/WebSocketManager.h"
#include "tests/emulator/EmulFixture.h"

namespace {

using emul_test::EmulatorTest;

// The answer is kept in an optional, so a missing reply can be told from a default-built one.
// Nothing advances a frame between the request and the check, so the whole trip from request to
// registered handler has to finish inside Send.
TEST_F(EmulatorTest, RepliesArriveInsideEmitThroughTheReadingPath) {
    Start();
    std::optional<pAck<pktRoomDataAck>> seen;
    parser.On<pktRoomDataAck>(PacketCmd::ROOM_DATA, [&](const pAck<pktRoomDataAck>& ack) { seen = ack; });
    Send(PacketCmd::ROOM_DATA, pktRoomDataReq{true, true});
    ASSERT_TRUE(seen.has_value()) << "answered before Emit returned";
    EXPECT_TRUE(seen->bSuccess);
    const auto& rooms = seen->Record().pRooms;
    ASSERT_EQ(rooms.size(), 2u);
    for (const pktRoom& room : rooms) {
        EXPECT_EQ(room.pInfo->eType, RoomType::Min_1_10_100);
        EXPECT_EQ(room.pInfo->nUser, 1);
        EXPECT_EQ(room.pInfo->nMaxUser, 10);
    }
    // The envelope: Cmd, Data, szError in that order, compact.
    const std::string& text = Last(PacketCmd::ROOM_DATA).text;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test that also pins the order of the keys.
    EXPECT_EQ(text.rfind(R"({"Cmd":"RoomInfo","Data":{"pRooms":[{"pInfo":{"eType":1,)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("nMaxChipLen":)"), std::string::npos);
    // The expected ending is 14 characters long, which fixes szError as the last key and shows
    // that it is present, though empty, on success.
    EXPECT_EQ(text.substr(text.size() - 14), R"(,"szError":""})");
}

TEST_F(EmulatorTest, UnknownOrUnreadableRequestsAreLoggedAndUnanswered) {
    Start();
    // Emptied so that the check below covers only the six requests that follow and not what came
    // before them.
    heard.clear();
    Send(PacketCmd::GUEST_IN, pktGuestInReq{});
    pktLoginTokenReq admin;
    admin.szToken = "secret-token-value";
    Send(PacketCmd::ADMIN_LOGIN, admin);
    Send(PacketCmd::ITEM_BUY, pktItemBuyReq{});
    sm->Parse("not json at all");
    // The command is a real one and the JSON is well formed, but the block number is a text where
    // a number belongs, so the request fails while its data is read.
    sm->Parse(R"({"Cmd":"BlockBet","Data":{"nBlockNo":"eleven"}})");
    // Nesting past the reader's depth limit refuses the request, whatever it would route to.
    sm->Parse(R"({"Cmd":"TodayInfo","Data":{"x":)" + std::string(20000, '[') + std::string(20000, ']') + "}}");
    EXPECT_TRUE(heard.empty());
    // One message for each request above: three commands without an answer, one text that is not
    // JSON, one field of the wrong type and one nested too deeply.
    EXPECT_EQ(log.Count("$ Parse Error : "), 6);
    EXPECT_TRUE(log.Contains(R"($ Parse Error : {"Cmd":"GuestIn")"));
    // The administrator login's token never reaches the log.
    EXPECT_FALSE(log.Contains("secret-token-value"));
}

// Two of the codes have a wording of their own; the third shows the fallback, the word Error
// followed by the number. ErrorPacking is static, so no server is started here.
TEST_F(EmulatorTest, ErrorEnvelopesCarryNoData) {
    const struct {
        int code;
        const char* text;
    } cases[] = {{ReturnCode::Insufficient_Chip, "Insufficient Chip"},
                 {ReturnCode::GiftEmptyError, "Gift Empty"},
                 {ReturnCode::Invalid_Betting_Time, "Error 30007"}};
    for (const auto& c : cases) {
        auto envelope = wire::Json::parse(ServerManager::ErrorPacking("LottoBuy", c.code));
        // The text is parsed and dumped again, so the comparison does not depend on the spacing
        // ErrorPacking chose. In the format string the doubled braces stand for single ones, and
        // only the inner pair is replaced by the wording.
        EXPECT_EQ(wire::Dump(envelope), fmt::format(R"({{"Cmd":"LottoBuy","szError":"{}"}})", c.text));
    }
}

// The counts add up over the whole test: 0 before login, 1 after it, still 1 once the player has
// left, 2 after entering again. A new step in the middle therefore shifts the numbers after it.
TEST_F(EmulatorTest, BroadcastsReachTheTableOnlyWhileThePlayerIsSeated) {
    Start();
    pktUserChat chat{21, "User_1", "hello"};
    Send(PacketCmd::USER_CHAT, chat);
    EXPECT_EQ(Count(PacketCmd::BROAD_USER_CHAT), 0) << "not connected yet";

    Login();
    EXPECT_TRUE(sm->IsConnected("User_1"));
    Send(PacketCmd::USER_CHAT, chat);
    // Fatal on failure, because the two checks below read the recorded broadcast and need one to
    // exist.
    ASSERT_EQ(Count(PacketCmd::BROAD_USER_CHAT), 1);
    EXPECT_EQ(Data<pktUserChat>(PacketCmd::BROAD_USER_CHAT).eType, 21);
    EXPECT_TRUE(Last(PacketCmd::BROAD_USER_CHAT).broadcast);

    Send(PacketCmd::LEAVE_ROOM, pktLeaveRoom{});
    Send(PacketCmd::USER_CHAT, chat);
    EXPECT_EQ(Count(PacketCmd::BROAD_USER_CHAT), 1) << "echo stops after leaving";
    // The player is not seated when this request is sent, yet it is answered: only broadcasts
    // depend on the seat, replies do not.
    Send(PacketCmd::GOTO_ROOM, pktGotoRoomReq{});
    EXPECT_EQ(Count(PacketCmd::GOTO_ROOM), 1) << "replies still arrive";
    // Entering a table seats the player again.
    Send(PacketCmd::USER_CHAT, chat);
    EXPECT_EQ(Count(PacketCmd::BROAD_USER_CHAT), 2);
}

TEST_F(EmulatorTest, LoginAnswersWithThePlayerAndItsTickets) {
    Start();
    // Tickets are bought by calling the server directly, before any login, so the login answer has
    // to pick up what the user already owns.
    sm->OnPacket_LottoBuy({"1,2,3,4", true, 30}, "User_1");
    sm->OnPacket_LottoBuy({"5,6,7,8", true, 30}, "User_1");
    Login();
    const auto ack = Data<pktLoginAck>(PacketCmd::LOGIN_TOKEN);
    EXPECT_EQ(ack.szNickname, "User_1");
    // Two tickets at 30 chips each come off the starting 10000, leaving 9940.
    EXPECT_EQ(ack.pAsset->nChip, 10000 - 60);
    EXPECT_EQ(ack.pAsset->nMine, 20);
    EXPECT_EQ(ack.szLottosList, (std::vector<std::string>{"1,2,3,4", "5,6,7,8"}));
    EXPECT_EQ(ack.pRankLives.size(), 2u);
    ASSERT_EQ(ack.pRooms.size(), 1u);
    EXPECT_EQ(ack.pRooms[0].eType, RoomType::Min_1_10_100);
    EXPECT_EQ(ack.eUserType, 0);
}

TEST_F(EmulatorTest, ConnectSwitchLogsInOnTheNextFrameAndEntersTheTable) {
    Start();
    // Stands in for the link's token login: send the request, call back on its answer.
    std::function<void()> waiting;
    parser.On<pktLoginAck>(PacketCmd::LOGIN_TOKEN, [&](const pAck<pktLoginAck>&) {
        // The stored callback is taken out before it runs, so a login answer that nobody waits for
        // does nothing and one callback cannot run twice.
        if (auto done = std::exchange(waiting, {})) done();
    });
    sm->SetTokenLogin([&](std::function<void()> done) {
        // Stored before the request goes out, because the answer arrives inside Send. In the other
        // order the handler would find nothing to call and the login would never complete.
        waiting = std::move(done);
        Send(PacketCmd::LOGIN_TOKEN, pktLoginTokenReq{});
    });
    int entered = 0;
    sm->SetRoomEntry([&] {
        ++entered;
        Send(PacketCmd::GOTO_ROOM, pktGotoRoomReq{});
    });
    // The argument false begins a login, and true, further down, ends the connection. The login is
    // put off until the next frame, so right after this call the user is still not connected.
    sm->OnClickConnect(false);
    EXPECT_FALSE(sm->IsConnected("User_1")) << "not inside the toggle's event";
    tw.Frames(1);
    EXPECT_TRUE(sm->IsConnected("User_1"));
    // Entry happens once per login, and the single table reply counted below comes from the
    // request that this entry callback sends.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(Count(PacketCmd::GOTO_ROOM), 1);

    sm->OnClickConnect(true);
    EXPECT_FALSE(sm->IsConnected("User_1"));
    EXPECT_EQ(log.Count("> Logout"), 1);
    // Switching off while already disconnected changes nothing and adds no second logout message.
    sm->OnClickConnect(true);
    EXPECT_EQ(log.Count("> Logout"), 1);
}

// The usual wiring: the table scene attaches the emulator to the link, whose token login the
// switch sends; the login's answer goes through the link's own handler.
TEST(EmulatorLink, TheSwitchLogsInThroughTheLinkAndEntersTheTable) {
    // The log capture and the preferences are declared ahead of the world, so they are destroyed
    // after it and still exist while the world is torn down.
    testing_support::LogCapture log;
    engine::PrefsStore prefs;
    engine::CurrentPrefsScope prefsScope(prefs);
    testing_support::TestWorld tw;
    // An empty scene is enough here, since the test creates the server object itself.
    tw.world.RegisterScene("Lobby", [](engine::World&) {});
    ASSERT_TRUE(tw.world.LoadSceneNow("Lobby"));
    Global::instance()->IS_EMUL_SERVER = true;
    WebSocketManager::instance()->SetSocketOn();
    ServerManager* sm = tw.world.CreateObject("EmulServer")->AddComponent<ServerManager>();
    // Takes the place of the hand-made token login of the test above: no SetTokenLogin call is
    // made here, so the login has to travel through the link.
    sm->AttachToLink();
    int entered = 0;
    sm->SetRoomEntry([&] { ++entered; });
    sm->OnClickConnect(false);
    tw.Frames(1);
    EXPECT_TRUE(sm->IsConnected("User_1"));
    EXPECT_EQ(entered, 1);
}

// No frame runs between the start and the request, so the answer shows the initial state: play is
// stopped with no betting time left, while the two countdowns already hold their full 5 and 15
// seconds.
TEST_F(EmulatorTest, RoomEntryBeforeTheFirstRoundIsSane) {
    Start();
    Send(PacketCmd::GOTO_ROOM, pktGotoRoomReq{});
    const auto ack = Data<pktGotoRoomAck>(PacketCmd::GOTO_ROOM);
    EXPECT_EQ(ack.eStatus, PlayStatusType::Stop);
    EXPECT_EQ(ack.nSecondToBet, 0);
    EXPECT_EQ(ack.pLottoInfo.nSecToOpen, 5);
    EXPECT_EQ(ack.pRankerInfo.nSecToOpen, 15);
    EXPECT_EQ(ack.pRankerInfo.nTotalPrize, 1000);
    EXPECT_EQ(ack.pLottoInfo.nPriceMine, 30);
}

// Bets: one table of requests in one betting phase, each with the reply it must get.
TEST_F(EmulatorTest, BetAcceptance) {
    Start();
    Login();
    ASSERT_TRUE(RunUntilPhase(PlayStatusType::S_Bet_Prolog));
    sm->FindUser("User_1")->nChip = 1000;
    // In order, since each check depends on what came before.
    auto bet = [&](int block, int amount) {
        Send(PacketCmd::BETTING_BLOCK, pktBettingReq{block, amount});
        return Last(PacketCmd::BETTING_BLOCK);
    };
    auto ack = [&] { return Data<pktBettingAck>(PacketCmd::BETTING_BLOCK); };

    // A refusal is the success envelope with a block stake of -1 and the totals as they stood.
    auto refused = [&](int block, int amount, std::int64_t total, std::int64_t chip) {
        EXPECT_EQ(Error(bet(block, amount).Cmd()), "") << block << " " << amount;
        const auto a = ack();
        EXPECT_EQ(a.nBlockNo, block);
        EXPECT_EQ(a.nMyBlockBet, -1) << block << " " << amount;
        EXPECT_EQ(a.nMyTotalBet, total);
        EXPECT_EQ(a.nMyChip, chip);
    };

    EXPECT_EQ(Error(bet(11, 80).Cmd()), "");
    EXPECT_EQ(ack().nMyBlockBet, 80);
    EXPECT_EQ(ack().nMyChip, 920);
    bet(11, 80);
    EXPECT_EQ(ack().nMyBlockBet, 160);
    EXPECT_EQ(ack().nMyTotalBet, 160);
    refused(12, 841, 160, 840);
    // Neither the room's maximum nor the block table is the emulator's check: a stake above the
    // maximum is taken, and one on a block the table lacks is settled as a loss.
    bet(12, 830);
    EXPECT_EQ(ack().nMyBlockBet, 830);
    bet(99, 10);
    EXPECT_EQ(ack().nMyBlockBet, 10);
    EXPECT_EQ(ack().nMyChip, 0);
    refused(13, 1, 1000, 0);

    // Withdrawal: the stake on the block goes back to 0.
    bet(11, -1);
    EXPECT_EQ(ack().nMyBlockBet, 0);
    EXPECT_EQ(ack().nMyTotalBet, 840);
    EXPECT_EQ(ack().nMyChip, 160);
    EXPECT_EQ(sm->TotalBet(), 840.0);

    // Each accepted bet is broadcast: bettor, block, added, block total, table total, bettors.
    std::vector<std::string> texts;
    for (const auto& h : Of(PacketCmd::BROAD_BLOCK_BET))
        texts.push_back(wire::FromJson<pktBroadBlockBet>(h.envelope.at("Data")).szBet);
    EXPECT_EQ(texts, (std::vector<std::string>{"User_1,11,80,80,80,1", "User_1,11,80,160,160,1",
                                               "User_1,12,830,830,990,1", "User_1,99,10,10,1000,1",
                                               "User_1,11,-160,0,840,1"}));

    sm->ResultDice({1, 1, 2}); // block 11 wins, withdrawn; 12 loses; 99 never wins
    EXPECT_EQ(sm->FindUser("User_1")->nChip, 160);
    refused(11, 10, 0, 160); // outside the betting phase
}

// The table may bet again from inside a reply (an auto-bet, a second tap handled at once): each
// bet's broadcast still shows its own totals, and they go out in the order of the bets.
TEST_F(EmulatorTest, ABetPlacedInsideTheReplyGetsItsOwnBroadcastInOrder) {
    Start();
    Login();
    ASSERT_TRUE(RunUntilPhase(PlayStatusType::S_Bet_Prolog));
    std::vector<std::string> heardInOrder;
    bool betAgain = true;
    // The first callback receives the replies, the second the broadcasts; both write to one list
    // so that their relative order can be checked.
    sm->SetPeer({[&](const std::string& text) {
                     const auto envelope = wire::Json::parse(text);
                     if (envelope.value("Cmd", std::string()) != PacketCmd::BETTING_BLOCK) return;
                     const auto ack = wire::FromJson<pktBettingAck>(envelope.at("Data"));
                     heardInOrder.push_back("reply " + std::to_string(ack.nMyTotalBet));
                     // The flag is cleared before the inner bet is sent, because its reply comes
                     // back through this same callback while the outer call is still running.
                     // Clearing it afterwards would make the bets nest without end.
                     if (std::exchange(betAgain, false)) Send(PacketCmd::BETTING_BLOCK, pktBettingReq{12, 20});
                 },
                 [&](const std::string& text) {
                     const auto envelope = wire::Json::parse(text);
                     if (envelope.value("Cmd", std::string()) != PacketCmd::BROAD_BLOCK_BET) return;
                     heardInOrder.push_back("broadcast " +
                                            wire::FromJson<pktBroadBlockBet>(envelope.at("Data")).szBet);
                 }});
    Send(PacketCmd::BETTING_BLOCK, pktBettingReq{11, 10});
    // The inner bet of 20 is answered before the outer bet's broadcast goes out, hence both
    // replies first. The first broadcast still reports a table total of 10 although the table
    // already holds 30, so its figures must be fixed when the bet is accepted, not when it is sent
    // out.
    EXPECT_EQ(heardInOrder, (std::vector<std::string>{"reply 10", "reply 30", "broadcast User_1,11,10,10,10,1",
                                                      "broadcast User_1,12,20,20,30,1"}));
}

TEST_F(EmulatorTest, RoomEntryMidRoundCarriesTheTableAndThePlayersStakes) {
    Start();
    Login();
    ASSERT_TRUE(RunUntilPhase(PlayStatusType::S_Bet_Prolog));
    // The odd half second keeps the whole-second count below away from a boundary, where a single
    // frame could tip it.
    tw.RunFor(2.5);
    // Block 23 is bet on before block 11, yet the answer lists 11 first: the player's stakes come
    // back ordered by block number, not by time.
    Send(PacketCmd::BETTING_BLOCK, pktBettingReq{23, 30});
    Send(PacketCmd::BETTING_BLOCK, pktBettingReq{11, 5});
    sm->OnPacket_LottoBuy({"1,2,3,4", true, 30}, "User_1");
    Send(PacketCmd::GOTO_ROOM, pktGotoRoomReq{});
    auto ack = Data<pktGotoRoomAck>(PacketCmd::GOTO_ROOM);
    EXPECT_EQ(ack.eStatus, PlayStatusType::S_Bet_Prolog);
    EXPECT_EQ(ack.nSecondToBet, 7);
    ASSERT_EQ(ack.myBet.size(), 2u);
    EXPECT_EQ(ack.myBet[0].nBlockNo, 11);
    EXPECT_EQ(ack.myBet[1].nBetChip, 30);
    EXPECT_EQ(ack.TotalBet.size(), 2u);
    EXPECT_EQ(ack.nMyLottoCnt, 1);

    // During the result phase: a negative count of seconds since the deadline, last round's stakes.
    ASSERT_TRUE(RunUntilPhase(PlayStatusType::S_Result));
    tw.RunFor(3.5);
    Send(PacketCmd::GOTO_ROOM, pktGotoRoomReq{});
    ack = Data<pktGotoRoomAck>(PacketCmd::GOTO_ROOM);
    EXPECT_EQ(ack.eStatus, PlayStatusType::S_Result);
    // After 3.5 seconds the count is -3 and not -4, so the fraction is cut off toward zero.
    EXPECT_EQ(ack.nSecondToBet, -3);
    // The table's totals outlast the round while the player's own stakes are already gone, so the
    // two lists must not be expected to match in this phase.
    EXPECT_EQ(ack.TotalBet.size(), 2u);
    EXPECT_TRUE(ack.myBet.empty());
}

} // namespace
