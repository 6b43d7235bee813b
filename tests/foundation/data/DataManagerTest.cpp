/*
 * Drives the player data singleton through its public calls and checks the state it keeps: rooms,
 * login room choice, referral codes, lottery tickets, ranker and jackpot rules, inventory and
 * settings lookups. The manager is reached through instance(), which follows the current world, so
 * a test that needs to see creation again sets the link, page or preferences first and then opens
 * another TestWorld. Preferences live in a store owned by the fixture and so survive such an extra
 * world, which is how a second launch is played. Time comes from the world's clock, which tests
 * pin to a date or advance with RunFor.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/PlayerPrefsManager.h"
#include "foundation/Settings.h"
#include "foundation/TableHooks.h"
#include "platform/device/DeviceId.h"
#include "platform/device/LaunchLink.h"
#include "platform/device/PageBridge.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace std::chrono;

// A fresh world, memory store and settings, and no launch link, for each test.
class DataManagerTest : public ::testing::Test {
protected:
    // The settings and the launch link are static, so values left by an earlier test in the same
    // process would otherwise still be there when a manager is created.
    DataManagerTest() : m_scope(store) {
        Settings::Current().Clear();
        engine::LaunchLink::Set("");
    }
    // This body runs before the members are destroyed, so the store and the world still exist
    // while the statics are put back.
    ~DataManagerTest() override {
        Settings::Current().Clear();
        engine::LaunchLink::Reset();
    }

    // The instance is looked up on each call and not kept, so after MakeCurrent the same
    // expression answers for the other world's manager.
    DataManager& data() { return *DataManager::instance(); }
    Global& global() { return *Global::instance(); }

    // Builds a room as the server would send it: the room number, chip list and bet limits are
    // left for SetRoomInfo to fill in from the type.
    static pktRoomInfo Room(int users, int maxUsers, RoomType type = RoomType::Min_1_10_100) {
        pktRoomInfo info;
        info.eType = type;
        info.nUser = users;
        info.nMaxUser = maxUsers;
        return info;
    }

    // Declared before m_scope on purpose: members are destroyed in reverse order, so the store
    // outlives the scope that makes it current.
    engine::PrefsStore store;
    testing_support::TestWorld world;

private:
    engine::CurrentPrefsScope m_scope;
};

} // namespace

TEST_F(DataManagerTest, CreationSetsGuestDefaultsAndReadsThePage) {
    // A page whose init data must come back unchanged, percent signs included, as the account name
    // of the manager created under it.
    struct TelegramPage : engine::PageBridge {
        std::string GetInitData() override { return "query_id=AA&user=%7B%7D"; }
    };
    EXPECT_EQ(data().USER_NICKNAME, "Guest");
    EXPECT_TRUE(data().IS_GUEST);
    EXPECT_FALSE(data().IS_TELEGRAM);
    EXPECT_EQ(data().USER_ACCOUNT, "");
    EXPECT_TRUE(data().IS_GIFT_REQUEST_NEED);
    EXPECT_FALSE(data().REFERRAL_CODE.has_value());
    EXPECT_FALSE(data().MENTOR.has_value());

    TelegramPage page;
    // The page and the stored preference have to be in place before the second world, because its
    // manager picks both up when it is created.
    engine::CurrentPageBridgeScope pageScope(page);
    PlayerPrefsManager::RANKER_AUTO_RESET(true);
    testing_support::TestWorld second;
    EXPECT_TRUE(DataManager::instance()->IS_TELEGRAM);
    EXPECT_EQ(DataManager::instance()->USER_ACCOUNT, "query_id=AA&user=%7B%7D");
    // One preference was stored and the other left alone, so a manager that filled both flags from
    // the same key would fail here.
    EXPECT_TRUE(DataManager::instance()->m_bRankerAutoReset);
    EXPECT_FALSE(DataManager::instance()->m_bRankerAutoStop);
    // Makes the fixture's world current again while `second` still exists, so that teardown does
    // not run with a current world that is already gone.
    world.world.MakeCurrent();
}

TEST_F(DataManagerTest, RoleFlagsFollowTheUserType) {
    struct Case {
        int type;
        bool admin, super;
    };
    // Admin starts right above 1000, but the super role is no range: 1001 and 1005 have it, while
    // 1004 and 1006 are plain admins.
    const std::vector<Case> cases = {
        {0, false, false},   {1, false, false},    {100, false, false},
        {999, false, false}, {1000, false, false}, {1001, true, true},
        {1004, true, false}, {1005, true, true},   {1006, true, false},
    };
    for (const Case& c : cases) {
        data().eUSER_TYPE = static_cast<UserType>(c.type);
        EXPECT_EQ(data().IS_ADMIN_USER(), c.admin) << c.type;
        EXPECT_EQ(data().IS_ADMIN_SUPER(), c.super) << c.type;
    }
    // The user type is still 1006 from the last case, and the answer changes with the guest flag
    // alone.
    data().IS_GUEST = true;
    EXPECT_FALSE(data().IS_CASH_USER());
    data().IS_GUEST = false;
    EXPECT_TRUE(data().IS_CASH_USER());
}

TEST_F(DataManagerTest, SetRoomInfoNumbersTheRoomsAndCorrectsTheTableIndex) {
    struct Case {
        int stored, rooms, expected;
    };
    // An index equal to or above the number of rooms falls back to 0, even for an empty list: with
    // 4 rooms, 4 becomes 0 and 3 stays. A negative index is kept, so -1 can go on meaning that no
    // room is chosen.
    const std::vector<Case> cases = {
        {5, 4, 0}, {4, 4, 0}, {3, 4, 3}, {0, 4, 0}, {1, 0, 0}, {-1, 4, -1},
    };
    for (const Case& c : cases) {
        global().ROOM_ID = c.stored;
        data().SetRoomInfo(std::vector<pktRoomInfo>(static_cast<std::size_t>(c.rooms), Room(1, 10)));
        EXPECT_EQ(global().ROOM_ID, c.expected) << c.stored << " of " << c.rooms;
    }

    // A reconnect's second login replaces the list; each room is completed once.
    std::vector<pktRoomInfo> infos = {Room(1, 10), Room(1, 10, RoomType::Min_10_100_1000), Room(1, 10),
                                      Room(1, 10)};
    // The same rooms are handed over twice; a second pass that appended to the first one's result
    // would show up below as eight rooms or as doubled chip lists.
    data().SetRoomInfo(infos);
    data().SetRoomInfo(infos);
    ASSERT_EQ(data().m_pRoomList.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data().m_pRoomList[i].pInfo->nRoomId, i);
    EXPECT_EQ(data().m_pRoomList[0].pInfo->nChipList, (std::vector<int>{1, 10, 100}));
    EXPECT_EQ(data().m_pRoomList[1].pInfo->nChipList, (std::vector<int>{10, 100, 1000}));
    EXPECT_EQ(data().m_pRoomList[1].pInfo->nMaxBet, 9000);

    // Room 1 is the one built with chips 10, 100 and 1000, so a highest chip of 1000 shows that
    // ROOM_ID selects the entry.
    global().ROOM_ID = 1;
    EXPECT_EQ(data().pROOM().pInfo->nMaxChip, 1000);
    // SetRoomInfo leaves -1 alone, so pROOM can meet it and throws; callers need a chosen room
    // before they ask.
    global().ROOM_ID = -1;
    EXPECT_THROW(data().pROOM(), std::out_of_range);
}

TEST_F(DataManagerTest, LoginRoomIsTheStoredOneUnlessFull) {
    // Room 1 is full at 10 of 10. With 1 stored the answer is room 0, the first with a free place,
    // although room 2 has fewer players.
    data().SetRoomInfo({Room(3, 10), Room(10, 10), Room(2, 10)});
    global().ROOM_ID = 1;
    EXPECT_EQ(data().GetLoginRoomNo(), 0);
    global().ROOM_ID = 2;
    EXPECT_EQ(data().GetLoginRoomNo(), 2);
    // Without a stored room the choice falls to the first free one as well, and no exception is
    // raised as in pROOM.
    global().ROOM_ID = -1;
    EXPECT_EQ(data().GetLoginRoomNo(), 0);
    EXPECT_TRUE(data().IsRoomFull(1));
    EXPECT_FALSE(data().IsRoomFull(2));

    // A room above its limit, 11 of 10, counts as full too. With no free room left the result is
    // -1, which a caller must check before using it as an index.
    data().SetRoomInfo({Room(10, 10), Room(11, 10)});
    global().ROOM_ID = 1;
    EXPECT_EQ(data().GetLoginRoomNo(), -1);
    // An empty list gives the same -1 as a list of full rooms.
    data().SetRoomInfo({});
    EXPECT_EQ(data().GetLoginRoomNo(), -1);
}

TEST_F(DataManagerTest, ShortNamesCutWholeCharacters) {
    struct Case {
        std::string in, out;
    };
    const std::string hangul = "\xEA\xB0\x80"; // one syllable, three bytes
    // Repeats whole strings, so 13 repeats of the syllable are 13 characters but 39 bytes.
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += s;
        return out;
    };
    // Up to 13 characters stay as they are; from 14 on, the first 11 are kept and three dots
    // added. Lengths count characters: 39 bytes of Hangul pass uncut because they are 13
    // syllables, while 14 syllables are cut to 11.
    const std::vector<Case> cases = {
        {"", ""},
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJK..."},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJK..."},
        {times(hangul, 13), times(hangul, 13)},
        {times(hangul, 14), times(hangul, 11) + "..."},
        // An emoji of four bytes at the cut stays whole.
        {"ABCDEFGHIJ\xF0\x9F\x8E\xB2XYZ", "ABCDEFGHIJ\xF0\x9F\x8E\xB2..."},
        // A stray byte counts as a character of its own and is never glued to the next.
        {"ABCDEFGHIJ\xFFKLM", "ABCDEFGHIJ\xFF..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataManager::GetShortName(c.in), c.out) << c.in;
}

TEST_F(DataManagerTest, ParseReferrerReadsRefOrStartapp) {
    struct Case {
        std::string url, code;
    };
    // Whichever of the two keys comes first in the query decides when both carry a code. A
    // startapp value counts with the prefix ref_, which is removed, whereas ref is taken as it
    // stands. Keys are case-sensitive, a value with a second equals sign gives no code, and
    // percent escapes are not decoded.
    const std::vector<Case> cases = {
        {"", ""},
        {"https://play.example/", ""},
        {"https://play.example/?x=1&ref=ABC&startapp=ref_Z", "ABC"},
        {"https://play.example/?startapp=ref_Q7", "Q7"},
        {"https://play.example/?startapp=ref_Z&ref=ABC", "Z"},
        {"https://play.example/?startapp=Q7", ""},
        {"https://play.example/?ref=a=b", ""},
        {"https://play.example/?ref=", ""},
        {"https://play.example/?REF=ABC", ""},
        {"https://play.example/?ref", ""},
        {"https://play.example/?ref=A%20B", "A%20B"},
        // The fragment is not part of the query.
        {"https://play.example/?ref=ABC#section", "ABC"},
        {"https://play.example/?x=1#ref=ABC", ""},
        {"https://play.example/#/page?ref=ABC", ""},
        {"https://t.example/bot/dice?startapp=ref_AB12#tgWebAppData=1", "AB12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataManager::ParseReferrer(c.url), c.code) << c.url;
}

TEST_F(DataManagerTest, PendingReferrerIsKeptUntilATokenLoginSendsIt) {
    // First launch with a code: pending in memory and stored.
    engine::LaunchLink::Set("https://play.example/?ref=ABC");
    {
        // This world ends with the block, which plays the program being closed; the code then
        // survives in the fixture's store alone.
        testing_support::TestWorld run;
        EXPECT_EQ(DataManager::instance()->PENDING_REFERRER, "ABC");
    }
    EXPECT_EQ(PlayerPrefsManager::PENDING_REFERRER(), "ABC");

    // A later launch without a code takes the stored one.
    engine::LaunchLink::Set("");
    testing_support::TestWorld run;
    // Holding a reference is fine here because `run` stays alive until the end of the test.
    DataManager& later = *DataManager::instance();
    EXPECT_EQ(later.PENDING_REFERRER, "ABC");

    // Opened again through a link: a code replaces it, a link without one does not.
    engine::LaunchLink::Activate("https://play.example/?startapp=ref_NEW");
    // Set prepares the link for a manager still to be created, while Activate reaches the one
    // already running, so no new world is needed. The new code must land both in memory and in the
    // store.
    EXPECT_EQ(later.PENDING_REFERRER, "NEW");
    EXPECT_EQ(PlayerPrefsManager::PENDING_REFERRER(), "NEW");
    engine::LaunchLink::Activate("https://play.example/?x=1");
    EXPECT_EQ(later.PENDING_REFERRER, "NEW");

    // Both copies have to go: if the stored one stayed, the next launch would pick it up again, as
    // the second launch above did.
    later.ClearPendingReferrer();
    EXPECT_EQ(later.PENDING_REFERRER, "");
    EXPECT_EQ(PlayerPrefsManager::PENDING_REFERRER(), "");
    // `later` belongs to the world that is about to end, so the fixture's own world is made
    // current first.
    world.world.MakeCurrent();
}

TEST_F(DataManagerTest, ClearDatasEmptiesTicketsAndGiftsOnly) {
    data().AddLottoPaper("1,2,3,4");
    pktGift gift;
    gift.nSn = 7;
    // Gifts are keyed by their serial number, so key and nSn are given the same value.
    data().mapGift.insert_or_assign(7, gift);
    data().SetShopItem(std::vector<int>{5});
    data().SetRoomInfo({Room(1, 10)});
    data().ClearDatas();
    EXPECT_TRUE(data().nLottosList.empty());
    EXPECT_TRUE(data().mapGift.empty());
    // Shop entries and rooms outlive the clearing, so code that wants them renewed has to set them
    // again.
    EXPECT_EQ(data().mapShop.size(), 1u);
    EXPECT_EQ(data().m_pRoomList.size(), 1u);
}

TEST_F(DataManagerTest, LottoTicketsAreFourIntegers) {
    testing_support::LogCapture log;
    // Missing fields and fields that are no number become 0, and a fifth field is dropped. Each
    // text still yields a ticket, so positions in the list match those in the input: "9,x,10,11"
    // stays third as 9, 0, 10, 11.
    data().SetLottoPaperList({"1,2,3,4", "7,8", "9,x,10,11", "1,2,3,4,5"});
    ASSERT_EQ(data().nLottosList.size(), 4u);
    EXPECT_EQ(data().nLottosList[0], (DataManager::LottoTicket{1, 2, 3, 4}));
    EXPECT_EQ(data().nLottosList[1], (DataManager::LottoTicket{7, 8, 0, 0}));
    EXPECT_EQ(data().nLottosList[2], (DataManager::LottoTicket{9, 0, 10, 11}));
    EXPECT_EQ(data().nLottosList[3], (DataManager::LottoTicket{1, 2, 3, 4}));
    EXPECT_EQ(log.Count("# Lotto ticket text is malformed"), 2);
    data().ClearLottoPaperList();
    EXPECT_TRUE(data().nLottosList.empty());
}

TEST_F(DataManagerTest, BriefsSetTheirAnnounceTimes) {
    world.world.clock().SetVirtualDate(sys_days{2026y / March / 15} + 12h, 9 * 3600);
    // `now` is read from the pinned clock and no frame runs before the comparisons, so the
    // differences can be checked exactly.
    const auto now = world.world.clock().LocalNow();
    pktLotto_Brief lotto;
    lotto.nSecToOpen = 90;
    data().SetLottoInfo(lotto);
    EXPECT_EQ(*data().DT_LOTTO_ANNOUNCE - now, seconds(90));
    pktRanker_Brief ranker;
    // A negative remaining time is treated as zero: the announcement is set to now and not to five
    // seconds ago.
    ranker.nSecToOpen = -5;
    ranker.nTotalPrize = 123;
    data().SetRankerInfo(ranker);
    EXPECT_EQ(*data().DT_RANKER_ANNOUNCE, now);
    EXPECT_EQ(data().RANKER_INFO.nTotalPrize, 123);
}

TEST_F(DataManagerTest, RankerRules) {
    data().RANKER_INFO.nTotalPrize = 10000;
    struct Case {
        int kind, score;
        bool valid;
    };
    // The score must exceed a bound that depends on the kind and the total prize, and meeting it
    // is not enough. At a prize of 10000, kind 1 rejects 180 and accepts 181, and kind 2 rejects
    // 3000 and accepts 3001.
    const std::vector<Case> cases = {
        {1, 250, true}, {1, 180, false}, {1, 181, true}, {2, 3000, false}, {2, 3001, true}, {3, 3001, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data().ValidRankerScore(c.kind, c.score), c.valid) << c.kind << "/" << c.score;
    // With no prize the bounds drop but stay exclusive: 100 for kind 1 and 0 for kind 2.
    data().RANKER_INFO.nTotalPrize = 0;
    EXPECT_FALSE(data().ValidRankerScore(1, 100));
    EXPECT_TRUE(data().ValidRankerScore(1, 101));
    EXPECT_TRUE(data().ValidRankerScore(2, 1));
    EXPECT_FALSE(data().ValidRankerScore(2, 0));

    // The player's own entries need the two that a login supplies.
    data().bRevival_Profit = true;
    // No entries have been set yet, so looking up the player's first one throws and does not
    // answer false.
    EXPECT_THROW(data().ValidMyRankerStage(1), std::out_of_range);
    pktRankLive first, second;
    first.nStageCnt = 100;
    first.nScore = 500;
    second.nStageCnt = 99;
    // Kinds count from 1 and the list from 0: kind 1 reads `first` with 100 stages and passes,
    // kind 2 reads `second` with 99 and fails, and kind 3 is past the end.
    data().pRankerLives = {first, second};
    data().bRevival_Profit = false;
    EXPECT_FALSE(data().ValidMyRankerStage(1));
    EXPECT_FALSE(data().ValidMyRankerScore(1));
    data().bRevival_Profit = true;
    EXPECT_TRUE(data().ValidMyRankerStage(1));
    EXPECT_FALSE(data().ValidMyRankerStage(2));
    // The total prize is still 0 here, so the player's 500 points are measured against the bound
    // of 100.
    EXPECT_TRUE(data().ValidMyRankerScore(1));
    EXPECT_THROW(data().ValidMyRankerScore(3), std::out_of_range);

    data().m_bRankerAutoStop = true;
    EXPECT_TRUE(data().IsChekRankerAutoStop());
    // The player's own auto-stop flag is still on; without bRevival_Profit the check answers false
    // all the same.
    data().bRevival_Profit = false;
    EXPECT_FALSE(data().IsChekRankerAutoStop());
}

TEST_F(DataManagerTest, RankerAutoResetNeedsThirtyMinutesLeft) {
    data().bRevival_Profit = true;
    data().m_bRankerAutoReset = true;
    EXPECT_FALSE(data().IsChekRankerAutoReset()); // no announcement known yet
    pktRanker_Brief brief;
    // Exactly 30 minutes is enough. The brief is set and asked about without a frame in between,
    // so none of the remaining time has passed.
    for (auto [minutes, expected] : {std::pair{29, false}, {30, true}, {31, true}}) {
        brief.nSecToOpen = minutes * 60;
        data().SetRankerInfo(brief);
        EXPECT_EQ(data().IsChekRankerAutoReset(), expected) << minutes;
    }
    data().m_bRankerAutoReset = false;
    EXPECT_FALSE(data().IsChekRankerAutoReset());
}

TEST_F(DataManagerTest, JackpotListsGoStaleByPeriod) {
    auto& clock = world.world.clock();
    // Caches a list whose single row, 500, is also its lowest prize; the CheckJackpotRank calls
    // further down are measured against it.
    auto fetchedAt = [&](PeriodType period, sys_seconds when) {
        pktJackpotRankAck ack;
        pktJackpotRank low;
        low.nReward = 500;
        ack.pRanks = {low};
        ack.dtLast = when;
        data().m_mapJackpotRank[period] = ack;
    };
    // Sets the virtual date so that now is `when`.
    auto at = [&](sys_seconds when) {
        // The clock adds the time since startup to the virtual date, so that time is taken off
        // first. With 3 seconds elapsed, the date is set 3 seconds before `when`.
        clock.SetVirtualDate(
            when - duration_cast<system_clock::duration>(duration<double>(clock.realtimeSinceStartup())));
    };

    EXPECT_TRUE(data().IsNeedDownLoad_JackpotRank(PeriodType::Monthly)); // not cached

    const sys_seconds march15 = sys_days{2025y / March / 15} + 10h;
    fetchedAt(PeriodType::Daily, march15);
    fetchedAt(PeriodType::Monthly, march15);
    fetchedAt(PeriodType::Annually, march15);
    struct Case {
        sys_seconds now;
        bool daily, monthly, annually;
    };
    // Daily lists age by seconds, fresh at 30 and stale at 31. The others follow the calendar: a
    // monthly list from March 15 holds through March 31 and is stale on April 1, and an annual one
    // holds until the year changes.
    const std::vector<Case> cases = {
        {march15 + 30s, false, false, false},
        {march15 + 31s, true, false, false},
        {sys_days{2025y / March / 31} + 23h, true, false, false},
        {sys_days{2025y / April / 1}, true, true, false},
        // The same month a year later: stale by month too.
        {sys_days{2026y / March / 20}, true, true, true},
        {sys_days{2026y / January / 1}, true, true, true},
    };
    for (const Case& c : cases) {
        at(c.now);
        EXPECT_EQ(data().IsNeedDownLoad_JackpotRank(PeriodType::Daily), c.daily);
        EXPECT_EQ(data().IsNeedDownLoad_JackpotRank(PeriodType::Monthly), c.monthly);
        EXPECT_EQ(data().IsNeedDownLoad_JackpotRank(PeriodType::Annually), c.annually);
    }
    // A period the client has no rule for never asks, once something is cached under it.
    EXPECT_TRUE(data().IsNeedDownLoad_JackpotRank(static_cast<PeriodType>(7)));
    fetchedAt(static_cast<PeriodType>(7), march15);
    EXPECT_FALSE(data().IsNeedDownLoad_JackpotRank(static_cast<PeriodType>(7)));

    // Across the year boundary: fetched in December, read in January.
    fetchedAt(PeriodType::Monthly, sys_days{2025y / December / 31} + 23h);
    // Two hours have passed, but the month is another one, and that is what counts.
    at(sys_days{2026y / January / 1} + 1h);
    EXPECT_TRUE(data().IsNeedDownLoad_JackpotRank(PeriodType::Monthly));

    // A prize that would enter a list marks it stale, in January as in any month.
    at(sys_days{2026y / January / 10});
    fetchedAt(PeriodType::Monthly, sys_days{2026y / January / 9});
    fetchedAt(PeriodType::Annually, sys_days{2026y / January / 9});
    EXPECT_FALSE(data().IsNeedDownLoad_JackpotRank(PeriodType::Monthly));
    // One below the lowest row leaves the lists alone, while an equal prize of 500 already counts
    // as entering and marks both the monthly and the annual list.
    data().CheckJackpotRank(499);
    EXPECT_FALSE(data().IsNeedDownLoad_JackpotRank(PeriodType::Monthly));
    data().CheckJackpotRank(500);
    EXPECT_TRUE(data().IsNeedDownLoad_JackpotRank(PeriodType::Monthly));
    EXPECT_TRUE(data().IsNeedDownLoad_JackpotRank(PeriodType::Annually));

    // A cached period without rows is left alone.
    data().m_mapJackpotRank[PeriodType::Daily].pRanks.clear();
    // The fetch time is set to the present, so the daily limit of 30 seconds cannot be what makes
    // the list stale.
    data().m_mapJackpotRank[PeriodType::Daily].dtLast = sys_days{2026y / January / 10};
    data().CheckJackpotRank(1'000'000);
    EXPECT_FALSE(data().IsNeedDownLoad_JackpotRank(PeriodType::Daily));
}

TEST_F(DataManagerTest, InventoryAndShopKeepArrivalOrder) {
    auto item = [](int sn, int no, int count, int minutes = 0) {
        pktItem i;
        i.nSn = sn;
        i.nItemNo = no;
        i.nCount = count;
        i.nRemainMin = minutes;
        return i;
    };
    // Serial numbers are deliberately out of order, so a container sorted by key would give 10,
    // 20, 30 and fail.
    data().SetInven({item(30, 51, 2), item(10, 52, 1), item(20, 53, 5)});
    data().UpdateInven(item(10, 52, 3));     // replaced where it stands
    data().UpdateInven(item(40, 60, 1));     // added at the end
    // An item leaves the inventory when both its count and its remaining minutes are 0; the next
    // line shows that minutes alone keep it.
    data().UpdateInven(item(20, 53, 0, 0));  // used up
    data().UpdateInven(item(30, 51, 0, 15)); // a period item with time left stays
    std::vector<int> serials;
    for (const auto& [sn, entry] : data().mapInven)
        serials.push_back(sn);
    EXPECT_EQ(serials, (std::vector<int>{30, 10, 40}));
    EXPECT_EQ(data().GetItemCountStr(10), "X3");
    // Serial 20 has just been removed, and an unknown serial reads as "X0" without an error.
    EXPECT_EQ(data().GetItemCountStr(20), "X0");
    data().RemoveItem(40);
    // Removing a serial that is not there has no effect, so items 30 and 10 remain.
    data().RemoveItem(99);
    EXPECT_EQ(data().mapInven.size(), 2u);

    data().SetShopItem(std::vector<int>{9, 3, 5});
    // Had the absent list been taken for an empty one, the shop would be empty in the loop below.
    data().SetShopItem(std::nullopt); // an absent list changes nothing
    std::vector<int> numbers;
    for (const auto& [no, entry] : data().mapShop) {
        numbers.push_back(no);
        EXPECT_EQ(entry.nItemNo, no);
        EXPECT_EQ(entry.nCount, 1);
    }
    EXPECT_EQ(numbers, (std::vector<int>{9, 3, 5}));
}

namespace {

// The table's hub as the gift counter reaches it: counts the badge refreshes.
class BadgeTable : public engine::Component, public TableHub {
public:
    bool DoEscape() override { return false; }
    void GotoRoom() override {}
    void RoomInOut(bool, bool) override {}
    void LeaveRoom(bool) override {}
    void UpdateAsset() override {}
    void UpdateGiftNew(bool bNew) override {
        EXPECT_TRUE(bNew);
        ++refreshed;
    }
    void OnMissionDaily(const pktMissionDaily&) override {}
    void UpdateRankerLive() override {}
    void Awake() override { RegisterShellHook<TableHub>(this); }
    int refreshed = 0;
};

} // namespace

TEST_F(DataManagerTest, GiftNewRefreshesTheTableBadgeASecondLater) {
    // Lowered first, so that the later check proves UpdateGiftNew raises it.
    data().IS_GIFT_REQUEST_NEED = false;
    data().UpdateGiftNew(3); // not in the table scene: no refresh
    EXPECT_EQ(data().nGiftNewCnt, 3);
    EXPECT_TRUE(data().IS_GIFT_REQUEST_NEED);
    // Lets the time of a delayed refresh run out before a table exists, so that nothing from this
    // first call can be counted on the badge later.
    world.RunFor(2.0);

    world.world.RegisterScene("Lobby", [](engine::World&) {});
    world.world.LoadSceneNow("Lobby");
    auto* table = world.world.CreateObject("Table")->AddComponent<BadgeTable>();
    data().UpdateGiftNew(4);
    // 0.9 seconds and then 0.2 more, 1.1 in all, enclose the delay of one second from both sides.
    world.RunFor(0.9);
    EXPECT_EQ(table->refreshed, 0);
    world.RunFor(0.2);
    EXPECT_EQ(table->refreshed, 1);
}

TEST_F(DataManagerTest, AdminAccountComesFromTheSettings) {
    EXPECT_EQ(data().GetAdminAccount(), ""); // nothing built in
    // The settings are changed after the manager has already answered once, so the account is
    // looked up on each call and not kept from creation.
    Settings::Current().Set(DataManager::kAdminAccountOnDeviceSetting, "dev@example.org");
    Settings::Current().Set(DataManager::kAdminAccountSetting, "ops@example.org");
    Settings::Current().Set(DataManager::kAdminDeviceSetting, std::string(40, '0'));
    EXPECT_EQ(data().GetAdminAccount(), "ops@example.org");
    // The on-device account wins as soon as the device setting equals this device's own id; until
    // then the general account is returned.
    Settings::Current().Set(DataManager::kAdminDeviceSetting, engine::DeviceId::Get());
    EXPECT_EQ(data().GetAdminAccount(), "dev@example.org");
    EXPECT_EQ(DataManager::DEVICE_UID(), engine::DeviceId::Get());
}
