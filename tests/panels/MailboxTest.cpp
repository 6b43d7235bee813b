// The mailbox: its row forms, the offline mailbox against the emulator (which answers
// "GiftList" and "GiftReceive"), and the paging and failures with recorded answers.
#include <gtest/gtest.h>

#include <set>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "panels/kit/RowText.h"
#include "panels/mail/GiftPanel.h"
#include "panels/mail/GiftSlot.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Sprite.h"
#include "table/ChatWindow.h"
#include "tests/panels/PanelFixture.h"
#include "tests/support/WidgetCentre.h"

using panel_testing::PanelWorld;

namespace {

// The change of form lies at 2 x 1440 = 2880 minutes: 2879 still reads "47h 59m", 2880 reads "2d
// 0h". From there on minutes are no longer shown, and a negative validity reads as zero.
TEST(GiftSlotForms, ValidityReadsHoursBelowTwoDaysAndDaysFromThere) {
    const struct {
        int minutes;
        const char* text;
    } cases[] = {{0, "0h 0m"},        {59, "0h 59m"},           {23 * 60 + 59, "23h 59m"},
                 {24 * 60, "24h 0m"}, {29 * 60, "29h 0m"},      {2 * 1440 - 1, "47h 59m"},
                 {2 * 1440, "2d 0h"}, {2 * 1440 + 60, "2d 1h"}, {-5, "0h 0m"}};
    for (const auto& c : cases)
        EXPECT_EQ(GiftSlot::ValidityText(c.minutes), c.text) << c.minutes;
}

// Types 0 and 15 lie just outside the range that has icons of its own, and must fall back instead
// of reading past it. STREQ compares the characters, not the pointers.
TEST(GiftSlotForms, IconsFollowTheTypeAndUnknownTypesShareTheEventIcon) {
    EXPECT_STREQ(GiftSlot::IconOf(GiftType::Lost), "Icon_BonusM");
    EXPECT_STREQ(GiftSlot::IconOf(static_cast<GiftType>(7)), "Icon_EventRank");
    EXPECT_STREQ(GiftSlot::IconOf(static_cast<GiftType>(14)), "Icon_SendChip");
    EXPECT_STREQ(GiftSlot::IconOf(static_cast<GiftType>(0)), "Icon_EventRank");
    EXPECT_STREQ(GiftSlot::IconOf(static_cast<GiftType>(15)), "Icon_EventRank");
}

// Builds one gift as the server would send it. Doubled braces are fmt's escape for literal ones,
// and bools print as true and false, which is valid JSON. The sender goes in unescaped, so it must
// not contain quotes or backslashes.
std::string GiftJson(int sn, int type, int prize, bool chip, bool received, int validMin,
                     const std::string& sender = "") {
    return fmt::format(R"({{"nSn":{},"szDate":"2024-03-01 09:30:00","eType":{},"nPrize":{},"bUnitChip":{},)"
                       R"("bReceived":{},"nValidMin":{},"szSender":"{}"}})",
                       sn, type, prize, chip, received, validMin, sender);
}

// Wraps the gifts into a full "GiftList" answer. The count of new gifts is passed separately and
// need not match the gifts on the page, as the badge covers the whole mailbox.
std::string PageJson(const std::vector<std::string>& gifts, int newCnt) {
    std::string list;
    for (const std::string& g : gifts)
        list += (list.empty() ? "" : ",") + g;
    return fmt::format(R"({{"Cmd":"GiftList","Data":{{"nNewCnt":{},"pGifts":[{}]}}}})", newCnt, list);
}

// The table with the mailbox, the player seated; the commands named in `held` reach no emulator
// (the test answers them), every other one does.
class Mailbox : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the panel
        // without a null check.
        ASSERT_NE(env.Load(), nullptr);
        ASSERT_TRUE(env.Seat());
        env.env.tw.Frames(2);
        panel = dynamic_cast<GiftPanel*>(env.lobby->m_GiftPanel.Get());
        ASSERT_NE(panel, nullptr) << "the mailbox is not in the table's slot";
    }
    // Held commands are recorded too, so Sent and LastSent see them. The set is captured by value
    // because the callback outlives this call. Calling Hold again replaces the earlier set.
    void Hold(std::set<std::string> commands) {
        ServerManager* server = env.env.server;
        env.link->m_Parser.SetEmulator([this, server, commands](const std::string& text) {
            wire::Json json = engine::ParseJson<wire::Json>(text);
            env.sent.push_back(json);
            if (commands.count(json.value("Cmd", std::string()))) return;
            if (server) server->Parse(text);
        });
    }
    void Open() { env.Click("Top/Right/Gift/Hit"); }
    // Serials in the order of the rows, which is what the paging tests compare.
    std::vector<int> Serials() const {
        std::vector<int> out;
        for (GiftSlot* row : panel->Rows())
            out.push_back(row->serial());
        return out;
    }
    // Gives null for a serial without a row, and the tests dereference the result directly. Assert
    // the expected serials first where a row might be missing.
    GiftSlot* Row(int sn) const {
        for (GiftSlot* row : panel->Rows())
            if (row->serial() == sn) return row;
        return nullptr;
    }
    // Row objects are named after their serial, so the path stays good wherever the row stands in
    // the list.
    std::string RowPath(int sn) const { return fmt::format("GiftPanel/Window/List/Grid/{}/Receive", sn); }
    engine::ui::Label* Badge() const {
        return env.env.Widget<engine::ui::Label>("UI Root/Table/Top/Right/Gift/Count");
    }

    // Drags the list up past its end and holds it there for a few frames.
    void PullAndHold(engine::ui::UISystem& ui, glm::vec2& at) {
        at = {0, 460}; // on the first row
        ui.InjectPointerDown(at);
        env.env.tw.Frames(1);
        // Twenty steps of 30 move the pointer from 460 to 1060, with a frame after each so that
        // the list follows the drag. The pointer stays down at the end and `at` holds its
        // position; the caller has to release it there.
        for (int i = 0; i < 20; ++i) {
            at.y += 30;
            ui.InjectPointerMove(at);
            env.env.tw.Frames(1);
        }
    }

    PanelWorld env;
    GiftPanel* panel = nullptr;
};

TEST_F(Mailbox, OpensOfflineListsTheEmulatorsGiftsAndReceivesOneAndThenAll) {
    ServerManager& server = *env.env.server;
    server.MakeSendNewGift(GiftType::Lost, 40);
    server.MakeSendNewGift(GiftType::Lotto_C, 300);
    server.MakeSendNewGift(GiftType::Ranker, 25);
    // The badge follows the push a second later.
    env.env.tw.RunFor(1.1);
    ASSERT_NE(Badge(), nullptr);
    // The badge already counts three before the mailbox has been opened, so the number comes from
    // the pushes and not from the list.
    EXPECT_EQ(Badge()->text(), "3");

    Open();
    ASSERT_TRUE(panel->IsOpen());
    const wire::Json* list = env.LastSent("GiftList");
    ASSERT_NE(list, nullptr);
    // Zero asks from the start of the mailbox; later pages ask from the serial of the last gift
    // held.
    EXPECT_EQ((*list)["Data"]["nFromSn"], 0);
    EXPECT_EQ((*list)["Data"]["nCount"], 20);
    ASSERT_EQ(Serials(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(panel->m_nFromSn, 3);
    // Loading the list clears the stale mark; while it stays clear, opening again has no reason to
    // reload.
    EXPECT_FALSE(env.env.data().IS_GIFT_REQUEST_NEED);

    // The Lost gift is Mine: the Mine colour and sprite; the lotto prize is chips.
    GiftSlot& lost = *Row(1);
    EXPECT_EQ(lost.labelPrize->text(), "40");
    EXPECT_EQ(lost.labelPrize->color, Global::COLOR_MINE);
    EXPECT_EQ(lost.sprUnit->spriteName(), "Unit_Mileage");
    EXPECT_EQ(lost.sprType->spriteName(), "Icon_BonusM");
    EXPECT_EQ(Row(2)->labelPrize->color, Global::COLOR_CHIP);
    EXPECT_TRUE(lost.objReceiveBtn->activeSelf());

    // Balances are compared with a value read beforehand, so the test does not depend on what the
    // emulator's player starts with.
    const std::int64_t mine = env.env.data().pAsset.nMine;
    env.Click(RowPath(1));
    const wire::Json* receive = env.LastSent("GiftReceive");
    ASSERT_NE(receive, nullptr);
    EXPECT_EQ((*receive)["Data"]["nSn"], 1);
    EXPECT_EQ(env.env.data().pAsset.nMine, mine + 40);
    // `lost` was bound before the tap, so this relies on the answer updating the existing row and
    // not building a new one.
    EXPECT_TRUE(lost.objReceived->activeSelf());
    EXPECT_FALSE(lost.objReceiveBtn->activeSelf());
    EXPECT_EQ(Badge()->text(), "2");
    EXPECT_EQ(panel->labelMyMileage->text(), RowText::N0(mine + 40));

    // Receive all takes the two left, one after the other.
    const std::int64_t chips = env.env.data().pAsset.nChip;
    env.Click("GiftPanel/Window/ReceiveAll");
    // One from the single tap and two from receive all. The gift already taken must not be asked
    // for again.
    EXPECT_EQ(env.Sent("GiftReceive"), 3);
    EXPECT_EQ(env.env.data().pAsset.nChip, chips + 300);
    // The Ranker gift pays in Mine, 25 on top of the 40 from before, while the lotto prize went to
    // chips.
    EXPECT_EQ(env.env.data().pAsset.nMine, mine + 40 + 25);
    EXPECT_TRUE(Row(2)->objReceived->activeSelf());
    EXPECT_TRUE(Row(3)->objReceived->activeSelf());
    // At zero the badge is hidden altogether instead of showing a 0.
    EXPECT_FALSE(Badge()->gameObject().activeSelf());
    // Nothing is left to take: the button sends nothing more.
    env.Click("GiftPanel/Window/ReceiveAll");
    EXPECT_EQ(env.Sent("GiftReceive"), 3);
}

TEST_F(Mailbox, ReturnTakesEveryGiftUnlessATextFieldHasTheKeys) {
    env.env.server->MakeSendNewGift(GiftType::Lost, 7);
    env.env.server->MakeSendNewGift(GiftType::Attend, 8);
    Open();
    auto& ui = engine::ui::UISystem::Of(env.env.tw.world);
    // Typing in the chat: Return is the chat's.
    ui.Select(env.lobby->m_ChatWindow->gameObject().GetComponentInChildren<engine::ui::InputField>());
    ui.InjectKey(engine::ui::Key::Return);
    env.env.tw.Frames(1);
    // The mailbox is open with two gifts waiting, so the selected text field alone explains that
    // nothing was sent.
    EXPECT_EQ(env.Sent("GiftReceive"), 0);
    ui.Select(nullptr);
    ui.InjectKey(engine::ui::Key::Return);
    env.env.tw.Frames(1);
    // With no field selected the same key takes both gifts, like the receive all button.
    EXPECT_EQ(env.Sent("GiftReceive"), 2);
    EXPECT_TRUE(Row(1)->objReceived->activeSelf());
    EXPECT_TRUE(Row(2)->objReceived->activeSelf());
}

TEST_F(Mailbox, RowsShowTheMarksTheSenderLiterallyAndTheLocalDate) {
    // With just the list held back, the test can feed gifts the emulator would not make: one
    // received, one expired and one of an unknown type.
    Hold({"GiftList"});
    Open();
    env.Feed(PageJson({GiftJson(7, 14, 500, true, false, 90, "[ff0000]Mallory"),
                       GiftJson(8, 2, 10, false, true, 90), GiftJson(9, 15, 10, false, false, 0)},
                      1));
    ASSERT_EQ(Serials(), (std::vector<int>{7, 8, 9}));
    GiftSlot& sent = *Row(7);
    EXPECT_TRUE(sent.labelSender->gameObject().activeSelf());
    // The label's text may carry escapes, so they are stripped first. The name must come back
    // whole, which shows that its bracket was not taken for a colour code.
    EXPECT_EQ(engine::ui::StripMarkup(sent.labelSender->text()), "[ff0000]Mallory");
    // Month, day, hour and minute as in the text sent; year and seconds are left out.
    EXPECT_EQ(sent.labelDate->text(), "03-01 09:30");
    EXPECT_EQ(sent.labelExpire->text(), "1h 30m");
    // Received: only its mark. Expired: the mark and no button. Unknown type: the event icon.
    GiftSlot& received = *Row(8);
    EXPECT_TRUE(received.objReceived->activeSelf());
    EXPECT_FALSE(received.objReceiveBtn->activeSelf());
    EXPECT_FALSE(received.objExpired->activeSelf());
    // An empty sender hides the label, where gift 7 shows it.
    EXPECT_FALSE(received.labelSender->gameObject().activeSelf());
    GiftSlot& expired = *Row(9);
    EXPECT_TRUE(expired.objExpired->activeSelf());
    // A validity of 0 minutes already counts as expired, although the gift was not received.
    EXPECT_FALSE(expired.objReceiveBtn->activeSelf());
    EXPECT_EQ(expired.sprType->spriteName(), "Icon_EventRank");
}

TEST_F(Mailbox, APullPastTheEndAsksOnePageAndPagesMergeInArrivalOrder) {
    Hold({"GiftList"});
    Open();
    ASSERT_EQ(env.Sent("GiftList"), 1);
    env.Feed(PageJson({GiftJson(30, 1, 1, false, false, 60), GiftJson(10, 1, 2, false, false, 60)}, 2));
    ASSERT_EQ(Serials(), (std::vector<int>{30, 10}));
    // The last gift held, in arrival order (not the highest serial).
    EXPECT_EQ(panel->m_nFromSn, 10);

    auto& ui = engine::ui::UISystem::Of(env.env.tw.world);
    glm::vec2 at;
    PullAndHold(ui, at);
    EXPECT_EQ(env.Sent("GiftList"), 2);
    // Asks from 10, the last gift to arrive. Going by the highest serial, 30, would ask from the
    // wrong place.
    EXPECT_EQ((*env.LastSent("GiftList"))["Data"]["nFromSn"], 10);
    // Held past the end, pulled further: still the one request.
    for (int i = 0; i < 5; ++i) {
        at.y += 30;
        ui.InjectPointerMove(at);
        env.env.tw.Frames(1);
    }
    // The drag has not been released since the first request, and that one is still unanswered, so
    // further movement must not ask again.
    EXPECT_EQ(env.Sent("GiftList"), 2);
    ui.InjectPointerUp(at);
    // The next page repeats a serial (kept in place) and adds two.
    env.Feed(PageJson({GiftJson(10, 1, 9, false, false, 60), GiftJson(5, 1, 3, false, false, 60),
                       GiftJson(40, 1, 4, false, false, 60)},
                      4));
    // Serial 10 keeps its second place but takes the new prize, 9 instead of 2. Then 5 and 40
    // follow as they arrived; sorting by serial would give 5, 10, 30, 40.
    EXPECT_EQ(Serials(), (std::vector<int>{30, 10, 5, 40}));
    EXPECT_EQ(Row(10)->labelPrize->text(), "9");
    EXPECT_EQ(panel->m_nFromSn, 40);
    EXPECT_EQ(Badge()->text(), "4");

    // Back within bounds, a new pull asks the next page.
    env.env.tw.RunFor(1.0);
    // Starts over from the first row with a fresh press, so this counts as a new pull.
    PullAndHold(ui, at);
    ui.InjectPointerUp(at);
    EXPECT_EQ(env.Sent("GiftList"), 3);
    EXPECT_EQ((*env.LastSent("GiftList"))["Data"]["nFromSn"], 40);
}

TEST_F(Mailbox, AFailedReceiveOrAGiftNewPushReloadsFromTheFirstPage) {
    Hold({"GiftList", "GiftReceive"});
    Open();
    env.Feed(PageJson({GiftJson(3, 1, 1, false, false, 60), GiftJson(4, 1, 2, false, false, 60),
                       GiftJson(5, 1, 1, false, false, 60)},
                      3));
    ASSERT_EQ(panel->m_nFromSn, 5);

    env.Click(RowPath(3));
    ASSERT_EQ(env.Sent("GiftReceive"), 1);
    // A second tap while the first is unanswered sends nothing.
    env.Click(RowPath(4));
    EXPECT_EQ(env.Sent("GiftReceive"), 1);
    env.Feed(R"({"Cmd":"GiftReceive","szError":"30045"})");
    EXPECT_EQ(env.Sent("GiftList"), 2);
    EXPECT_EQ((*env.LastSent("GiftList"))["Data"]["nFromSn"], 0);
    EXPECT_TRUE(env.env.data().mapGift.empty());
    env.Feed(PageJson({GiftJson(4, 1, 2, false, false, 60)}, 1));
    EXPECT_EQ(Serials(), (std::vector<int>{4}));

    // A "GiftNew" push marks the list stale: the next opening reloads it.
    env.lobby->ClosePanel(env.lobby->m_GiftPanel);
    env.env.tw.Frames(1);
    env.Feed(R"({"Cmd":"GiftNew","Data":{"nNewCnt":2}})");
    Open();
    EXPECT_EQ(env.Sent("GiftList"), 3);
    EXPECT_EQ((*env.LastSent("GiftList"))["Data"]["nFromSn"], 0);
}

TEST_F(Mailbox, AReloadAskedWhileAPageIsInFlightWaitsForIt) {
    Hold({"GiftList"});
    Open();
    env.Feed(PageJson({GiftJson(1, 1, 1, false, false, 60)}, 1));
    auto& ui = engine::ui::UISystem::Of(env.env.tw.world);
    glm::vec2 at;
    PullAndHold(ui, at);
    ui.InjectPointerUp(at);
    ASSERT_EQ(env.Sent("GiftList"), 2);
    // The list goes stale and the mailbox is opened again before the page is in.
    env.env.data().IS_GIFT_REQUEST_NEED = true;
    panel->Open();
    // The reload is put off, not sent beside the page. The answers carry no position to tell which
    // request they belong to, so two at once could be mixed up.
    EXPECT_EQ(env.Sent("GiftList"), 2);
    env.Feed(PageJson({GiftJson(2, 1, 1, false, false, 60)}, 1));
    // The page's arrival releases the waiting reload without another tap or opening, and it asks
    // from the start again.
    ASSERT_EQ(env.Sent("GiftList"), 3);
    EXPECT_EQ((*env.LastSent("GiftList"))["Data"]["nFromSn"], 0);
    env.Feed(PageJson({GiftJson(1, 1, 1, false, false, 60), GiftJson(2, 1, 1, false, false, 60)}, 2));
    // The first page of the reload makes up the whole list, with each gift in it once.
    EXPECT_EQ(Serials(), (std::vector<int>{1, 2}));
}

// The rows are kept from answer to answer: a shorter list hides the rows it has no gift for, a
// longer one makes rows only past those it holds, and a reused row's button takes the gift the row
// shows now, once. A press begun before an answer redraws the list takes nothing.
TEST_F(Mailbox, RowsAreKeptFromAnswerToAnswerAndTakeTheGiftTheyShowNow) {
    Hold({"GiftList", "GiftReceive"});
    const struct {
        std::vector<int> serials;
        std::size_t held; // the rows the grid holds after the answer
    } answers[] = {{{1, 2, 3}, 3}, {{7}, 3}, {{11, 12, 13, 14, 15}, 5}, {{21, 22}, 5}};
    std::vector<engine::InstanceId> made; // the row objects, in the order they were made
    for (const auto& a : answers) {
        SCOPED_TRACE(a.serials.size());
        // Each answer is a reload: the list went stale and the mailbox is opened again.
        if (made.empty()) {
            Open();
        } else {
            env.env.data().IS_GIFT_REQUEST_NEED = true;
            panel->Open();
        }
        std::vector<std::string> gifts;
        for (int sn : a.serials)
            gifts.push_back(GiftJson(sn, 1, sn * 10, false, false, 60));
        env.Feed(PageJson(gifts, static_cast<int>(gifts.size())));
        ASSERT_EQ(Serials(), a.serials);
        const std::vector<engine::GameObject*> rows = env.Object("GiftPanel/Window/List/Grid")->children();
        ASSERT_EQ(rows.size(), a.held);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i == made.size()) made.push_back(rows[i]->GetInstanceID());
            EXPECT_EQ(rows[i]->GetInstanceID(), made[i]) << "row " << i << " was made again";
            EXPECT_EQ(rows[i]->activeSelf(), i < a.serials.size()) << "row " << i;
        }
        // A reused row shows its new gift whole: a mark of the gift it showed before is gone.
        for (int sn : a.serials) {
            EXPECT_EQ(Row(sn)->labelPrize->text(), std::to_string(sn * 10));
            EXPECT_TRUE(Row(sn)->objReceiveBtn->activeSelf()) << sn;
            EXPECT_FALSE(Row(sn)->objReceived->activeSelf()) << sn;
        }

        // The last row's button: one request, for the gift that row shows now.
        const int before = env.Sent("GiftReceive");
        const int sn = a.serials.back();
        env.Click(RowPath(sn));
        ASSERT_EQ(env.Sent("GiftReceive"), before + 1);
        EXPECT_EQ((*env.LastSent("GiftReceive"))["Data"]["nSn"], sn);
        env.Feed(fmt::format(R"({{"Cmd":"GiftReceive","Data":{{"nSn":{},"nNewCnt":0}}}})", sn));
        EXPECT_TRUE(Row(sn)->objReceived->activeSelf());
        EXPECT_FALSE(panel->ReceiveBusy());
    }

    // A finger down on the first row, a reload under it, the release: the row shows another gift
    // now, and the tap takes neither.
    auto& ui = engine::ui::UISystem::Of(env.env.tw.world);
    const glm::vec2 at = testing_support::WidgetCentre(env.Object(RowPath(21)), RowPath(21));
    const int before = env.Sent("GiftReceive");
    ui.InjectPointerDown(at);
    env.env.tw.Frames(1);
    env.env.data().IS_GIFT_REQUEST_NEED = true;
    panel->Open();
    env.Feed(PageJson({GiftJson(31, 1, 1, false, false, 60), GiftJson(32, 1, 1, false, false, 60)}, 2));
    ASSERT_EQ(Serials(), (std::vector<int>{31, 32}));
    ui.InjectPointerUp(at);
    env.env.tw.Frames(1);
    EXPECT_EQ(env.Sent("GiftReceive"), before);
    // The next tap on it takes its gift.
    env.Click(RowPath(31));
    ASSERT_EQ(env.Sent("GiftReceive"), before + 1);
    EXPECT_EQ((*env.LastSent("GiftReceive"))["Data"]["nSn"], 31);
}

} // namespace
