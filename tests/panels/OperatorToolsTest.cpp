// The operator tools: the role checks before each operator request, the point grant with its
// balance answer, the fixed and free-text commands, and the asset ranking's pages, order and
// filter, with the server's answers recorded (the emulator answers none of them).
#include <gtest/gtest.h>

#include <set>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "foundation/DataManager.h"
#include "foundation/MsgBox.h"
#include "foundation/PlayerPrefsManager.h"
#include "foundation/Settings.h"
#include "panels/admin/AdminAssetRankPanel.h"
#include "panels/admin/AdminPanel.h"
#include "panels/admin/AssetRankSlot.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextList.h"
#include "table/ChatWindow.h"
#include "tests/panels/PanelFixture.h"
#include "wire/packets/AdminPackets.h"

using panel_testing::PanelWorld;

namespace {

// The sign and colour depend only on being above zero: 1234 gets white and a plus, while 0 shares
// the orange of a loss and carries no sign. The closing [-] ends the colour, so text after it is
// not tinted.
TEST(AssetRankSlotForms, ProfitCarriesItsColourAndSign) {
    EXPECT_EQ(AssetRankSlot::ProfitText(1234), "[FFFFFF]+1,234[-]");
    EXPECT_EQ(AssetRankSlot::ProfitText(0), "[FF7D00]0[-]");
    EXPECT_EQ(AssetRankSlot::ProfitText(-500), "[FF7D00]-500[-]");
}

// The table with the operator panels; the player seated as an operator (or not), the operator
// commands held for the test to answer.
class Operator : public ::testing::Test {
protected:
    // The order matters. Load() sets the lobby and link used below, and the role is set after the
    // login, just before the button is shown from it by hand. The scene has already been entered
    // by then, so nothing here waits for the table to do it.
    void Seat(int userType) {
        ASSERT_NE(env.Load(), nullptr);
        ASSERT_TRUE(env.Seat());
        env.env.tw.Frames(2);
        env.env.data().eUSER_TYPE = static_cast<UserType>(userType);
        // The table shows its operator button to operators when a table is entered.
        env.Object("Bottom/AssetRank")->SetActive(env.env.data().IS_ADMIN_USER());
        // A plain pointer is enough because no test of this fixture loads the scene again after
        // seating. PanelWorld::Seat() holds a Handle instead, since its hook may outlive the
        // emulator's scene.
        ServerManager* server = env.env.server;
        // Replaces the hook that env.Seat() installed, so recording into env.sent has to be
        // repeated here for Sent() and LastSent() to keep working. PanelWorld's destructor clears
        // this hook too, which matters because the lambda captures the fixture.
        env.link->m_Parser.SetEmulator([this, server](const std::string& text) {
            wire::Json json = engine::ParseJson<wire::Json>(text);
            env.sent.push_back(json);
            static const std::set<std::string> held = {"GetPoint", "OrviBalance", "AdminCheat",
                                                       "AdminUserRank"};
            // A held command is recorded and goes no further, so its request stays unanswered
            // until the test feeds an answer. Everything else still reaches the emulator.
            if (held.count(json.value("Cmd", std::string()))) return;
            if (server) server->Parse(text);
        });
        admin = dynamic_cast<AdminPanel*>(env.lobby->m_Admin.m_AdminPanel.Get());
        ranks = dynamic_cast<AdminAssetRankPanel*>(env.lobby->m_Admin.m_AssetRankPanel.Get());
        ASSERT_NE(admin, nullptr);
        ASSERT_NE(ranks, nullptr);
    }
    // Opens the panel through the lobby and not through a button, so it works for a player of any
    // role. The frame applies the panel change.
    void OpenAdmin() {
        env.lobby->OpenPanel(env.lobby->m_Admin.m_AdminPanel);
        env.env.tw.Frames(1);
    }
    void OpenRanks() {
        env.Click("Bottom/AssetRank");
        env.env.tw.Frames(1);
    }
    // Answers the question by calling the box's handler directly; the frame lets the consequences
    // run before the test looks.
    void Yes() {
        MsgBox::Find()->OnClickOk();
        env.env.tw.Frames(1);
    }
    // The text is put in the field first, because Send reads it from there. Click() already runs a
    // frame, so none is needed here.
    void Submit(const std::string& text) {
        admin->inputCheat->SetValue(text);
        env.Click("AdminPanel/Window/Cheat/Send");
    }
    std::vector<std::string> ChatLines() const {
        const auto& lines = env.lobby->m_ChatWindow->tlAll->lines();
        return {lines.begin(), lines.end()};
    }
    // Builds an answer in the server's form. The offset counts from zero, as nFromRank does:
    // RankPage(10, 10) holds ranks 11 to 20. Odd ranks have a profit equal to the rank, even ranks
    // the same as a loss, and every third rank is live, so a row's expected look follows from its
    // rank. Doubled braces in the format strings come out as single ones.
    static std::string RankPage(int from, int count) {
        std::string rows;
        for (int rank = from + 1; rank <= from + count; ++rank)
            rows += fmt::format(R"({}{{"szName":"P{}","nRank":{},"nChip":{},"nProfit":{},"bLive":{}}})",
                                rows.empty() ? "" : ",", rank, rank, 1000 * rank, rank % 2 ? rank : -rank,
                                rank % 3 == 0);
        return fmt::format(R"({{"Cmd":"AdminUserRank","Data":{{"pRanks":[{}]}}}})", rows);
    }
    // Drags the list with the pointer held, which is what asks for the next page. It moves 40
    // units in each of 30 frames, from y 320 to 1520, with a frame after every event so that the
    // UI sees a steady drag and not one jump.
    void Pull() {
        auto& ui = engine::ui::UISystem::Of(env.env.tw.world);
        glm::vec2 at{0, 320};
        ui.InjectPointerDown(at);
        env.env.tw.Frames(1);
        for (int i = 0; i < 30; ++i) {
            at.y += 40;
            ui.InjectPointerMove(at);
            env.env.tw.Frames(1);
        }
        ui.InjectPointerUp(at);
        env.env.tw.Frames(1);
    }
    // A second of virtual time between two drags, so the next pull does not start on top of the
    // last one.
    void LetGo() { env.env.tw.RunFor(1.0); }

    PanelWorld env;
    AdminPanel* admin = nullptr;
    AdminAssetRankPanel* ranks = nullptr;
};

// The panels themselves open for any player; the role is checked at each request. Every route is
// tried: the grant, which does not even ask its question, a fixed command, a typed one, the
// ranking's first page and its reload by order.
TEST_F(Operator, APlayerWhoIsNotAnOperatorSendsNoOperatorRequest) {
    Seat(0);
    OpenAdmin();
    ASSERT_TRUE(admin->IsOpen());
    env.Click("AdminPanel/Window/GetChip");
    EXPECT_FALSE(MsgBox::Find()->IsActiveMsg());
    env.Click("AdminPanel/Window/FreeUser");
    Submit("Give 5");
    env.lobby->OpenPanel(env.lobby->m_Admin.m_AssetRankPanel);
    env.env.tw.Frames(3);
    env.Click("AdminAssetRankPanel/Window/Order");
    for (const char* cmd : {"GetPoint", "AdminCheat", "AdminUserRank"})
        EXPECT_EQ(env.Sent(cmd), 0) << cmd;
}

TEST_F(Operator, TheGrantAsksFirstSendsTheSetEventCodeAndClosesWhateverTheAnswer) {
    Seat(1001);
    Settings::Current().Set(pktAdminGetPointReq::kSettingName, "site-code-42");
    OpenAdmin();
    env.Click("AdminPanel/Window/GetChip");
    ASSERT_TRUE(MsgBox::Find()->IsActiveMsg());
    // The click alone only raises the question; the request leaves after Yes().
    EXPECT_EQ(env.Sent("GetPoint"), 0);
    Yes();
    ASSERT_EQ(env.Sent("GetPoint"), 1);
    EXPECT_EQ((*env.LastSent("GetPoint"))["Data"]["eventCode"], "site-code-42");
    // The grant is answered once the balance is in.
    env.Feed(R"({"Cmd":"GetPoint","Data":{"eventCode":"site-code-42"}})");
    // A successful grant is followed by a balance request, and the panel stays open until that
    // second answer arrives with the new chip count.
    EXPECT_TRUE(admin->IsOpen());
    ASSERT_EQ(env.Sent("OrviBalance"), 1);
    env.Feed(R"({"Cmd":"OrviBalance","Data":{"fOrvi":12.5,"nMyChip":777}})");
    env.env.tw.Frames(1);
    EXPECT_FALSE(admin->IsOpen());
    EXPECT_EQ(env.env.data().pAsset.nChip, 777);
    EXPECT_TRUE(env.env.log.Contains("> GetPoint 100 : True"));

    // Refused: closed all the same. The code reaches no log line either way.
    OpenAdmin();
    env.Click("AdminPanel/Window/GetChip");
    Yes();
    // A refusal needs no balance answer: this one message is enough to close the panel.
    env.Feed(R"({"Cmd":"GetPoint","szError":"refused","Data":{"eventCode":"site-code-42"}})");
    env.env.tw.Frames(1);
    EXPECT_FALSE(admin->IsOpen());
    EXPECT_TRUE(env.env.log.Contains("> GetPoint 100 : False"));
    // The search covers the whole log, so it checks the granted and the refused run together.
    EXPECT_FALSE(env.env.log.Contains("site-code-42"));
}

// Type 1005 passes the role check as 1001 does. The last count stays at 1 from the accepted
// question.
TEST_F(Operator, TheDefaultEventCodeIsSentWhenNothingIsSet) {
    Seat(1005);
    OpenAdmin();
    env.Click("AdminPanel/Window/GetChip");
    Yes();
    ASSERT_NE(env.LastSent("GetPoint"), nullptr);
    EXPECT_EQ((*env.LastSent("GetPoint"))["Data"]["eventCode"], pktAdminGetPointReq::kDefaultEventCode);
    // Declining the question sends nothing.
    env.Click("AdminPanel/Window/GetChip");
    MsgBox::Find()->OnClickCancel();
    env.env.tw.Frames(1);
    EXPECT_EQ(env.Sent("GetPoint"), 1);
}

TEST_F(Operator, CommandsAreSentWithoutMarkupAndASuccessIsEchoedInTheChat) {
    Seat(1001);
    OpenAdmin();
    env.Click("AdminPanel/Window/FreeUser");
    ASSERT_EQ(env.Sent("AdminCheat"), 1);
    EXPECT_EQ((*env.LastSent("AdminCheat"))["Data"]["szCheat"], "FreeUser 1");
    // Answered in the order asked.
    env.Feed(R"({"Cmd":"AdminCheat","Data":{"szResult":"freed"}})");

    // Only markup: nothing to send.
    Submit("[ff0000][-]");
    EXPECT_EQ(env.Sent("AdminCheat"), 1);

    Submit("[00ff00]SetChip [[]7][-]");
    ASSERT_EQ(env.Sent("AdminCheat"), 2);
    EXPECT_EQ((*env.LastSent("AdminCheat"))["Data"]["szCheat"], "SetChip [7]");
    EXPECT_EQ(admin->inputCheat->value(), "");
    EXPECT_FALSE(admin->inputCheat->isSelected());
    env.Feed(R"({"Cmd":"AdminCheat","Data":{"szResult":"done"}})");
    const auto lines = ChatLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "# SetChip [[]7]");

    // A refused command adds no "# " line (the link writes the error).
    Submit("Bad");
    env.Feed(R"({"Cmd":"AdminCheat","szError":"unknown command"})");
    for (const std::string& line : ChatLines())
        EXPECT_NE(line, "# Bad");
}

// Each case needs its own world, since the type is read from the preference without the panel
// being opened. The value is therefore stored before Load(). With five toggles, 0 becomes 1 and 9
// becomes 5.
TEST(OperatorRanking, TheStoredTypeIsClampedToTheToggles) {
    const struct {
        int stored;
        int opened;
    } cases[] = {{0, 1}, {3, 3}, {9, 5}};
    for (const auto& c : cases) {
        PanelWorld world;
        PlayerPrefsManager::TAB_ADMIN(c.stored);
        ASSERT_NE(world.Load(), nullptr);
        auto* panel = dynamic_cast<AdminAssetRankPanel*>(world.lobby->m_Admin.m_AssetRankPanel.Get());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->TypeCount(), 5);
        EXPECT_EQ(panel->m_eType, c.opened) << c.stored;
    }
}

TEST_F(Operator, TheRankingPagesByTenOnePageInFlightUntilNoRowsCome) {
    Seat(1001);
    OpenRanks();
    ASSERT_TRUE(ranks->IsOpen());
    ASSERT_EQ(env.Sent("AdminUserRank"), 1);
    // This refers into env.sent, whose elements may move when another command is recorded. The
    // type is copied to an int below, before the first pull, because it is compared again at the
    // end.
    const wire::Json& first = (*env.LastSent("AdminUserRank"))["Data"];
    EXPECT_EQ(first["nFromRank"], 0);
    EXPECT_EQ(first["nCount"], 10);
    EXPECT_EQ(first["bAdminReverse"], false);
    EXPECT_EQ(first["bLive"], false);
    const int type = first["eType"];
    env.Feed(RankPage(0, 10));
    ASSERT_EQ(ranks->Rows().size(), 10u);
    // Row 0 is rank 1, with a profit of 1; row 2 is rank 3, the first live one.
    EXPECT_EQ(ranks->Rows().front()->labelProfit->text(), "[FFFFFF]+1[-]");
    EXPECT_TRUE(ranks->Rows()[2]->objLive->activeSelf());

    Pull();
    ASSERT_EQ(env.Sent("AdminUserRank"), 2);
    EXPECT_EQ((*env.LastSent("AdminUserRank"))["Data"]["nFromRank"], 10);
    // Another pull while the page is coming asks nothing.
    LetGo();
    Pull();
    EXPECT_EQ(env.Sent("AdminUserRank"), 2);
    env.Feed(RankPage(10, 10));
    EXPECT_EQ(ranks->Rows().size(), 20u);
    EXPECT_EQ(ranks->m_nLastRank, 20);

    LetGo();
    Pull();
    ASSERT_EQ(env.Sent("AdminUserRank"), 3);
    EXPECT_EQ((*env.LastSent("AdminUserRank"))["Data"]["nFromRank"], 20);
    env.Feed(R"({"Cmd":"AdminUserRank","Data":{"pRanks":[]}})");
    EXPECT_EQ(ranks->Rows().size(), 20u);
    EXPECT_EQ((*env.LastSent("AdminUserRank"))["Data"]["eType"], type);

    // Closing stores the type.
    PlayerPrefsManager::TAB_ADMIN(1);
    // The preference was set to 1 just before, so a different type read back can only come from
    // the close.
    env.Click("AdminAssetRankPanel/Window/Close");
    EXPECT_FALSE(ranks->IsOpen());
    EXPECT_EQ(PlayerPrefsManager::TAB_ADMIN(), ranks->m_eType);
}

TEST_F(Operator, OrderLiveAndTypeReloadFromTheFirstPageAndAStalePageIsDropped) {
    Seat(1001);
    OpenRanks();
    env.Feed(RankPage(0, 10));
    const int type = ranks->m_eType;

    env.Click("AdminAssetRankPanel/Window/Order");
    ASSERT_EQ(env.Sent("AdminUserRank"), 2);
    EXPECT_EQ((*env.LastSent("AdminUserRank"))["Data"]["bAdminReverse"], true);
    EXPECT_EQ((*env.LastSent("AdminUserRank"))["Data"]["nFromRank"], 0);
    // The rows go as soon as the reload is asked for, not when its answer comes.
    EXPECT_TRUE(ranks->m_pRankList.empty());
    // glm::angle works from the quaternion's w, so a three-quarter turn reads 270 only while w is
    // negative; a turn of -90 would read 90.
    EXPECT_NEAR(glm::degrees(glm::angle(ranks->transAdminOrder->transform.localRotation)), 90.0f, 0.01f);

    // A type picked while the reversed page is coming waits for it; that page is dropped.
    const int other = type == 1 ? 2 : 1;
    env.Click(fmt::format("AdminAssetRankPanel/Window/Types/Type_{}", other));
    EXPECT_EQ(env.Sent("AdminUserRank"), 2);
    // This answers the reversed request for the old type. Its rows are discarded, and its arrival
    // frees the waiting reload to be sent for the new type.
    env.Feed(RankPage(0, 10));
    EXPECT_TRUE(ranks->m_pRankList.empty());
    ASSERT_EQ(env.Sent("AdminUserRank"), 3);
    EXPECT_EQ((*env.LastSent("AdminUserRank"))["Data"]["eType"], other);
    env.Feed(RankPage(0, 4));
    EXPECT_EQ(ranks->m_pRankList.size(), 4u);

    // The order again: back to the first order; the live filter likewise.
    env.Click("AdminAssetRankPanel/Window/Order");
    EXPECT_EQ((*env.LastSent("AdminUserRank"))["Data"]["bAdminReverse"], false);
    EXPECT_NEAR(glm::degrees(glm::angle(ranks->transAdminOrder->transform.localRotation)), 270.0f, 0.01f);
    // Answered before the next click because only one page may be in flight; otherwise the live
    // reload would wait and the checks below would read the older request.
    env.Feed(RankPage(0, 3));
    env.Click("AdminAssetRankPanel/Window/Live");
    EXPECT_EQ((*env.LastSent("AdminUserRank"))["Data"]["bLive"], true);
    EXPECT_EQ((*env.LastSent("AdminUserRank"))["Data"]["bAdminReverse"], false);

    // The arrow keys step through the types, within the toggles.
    env.Feed(RankPage(0, 2));
    auto& ui = engine::ui::UISystem::Of(env.env.tw.world);
    // Puts the type on the last toggle directly, without a reload. Right then has nowhere to go
    // and sends nothing, while Left steps to 4 and asks for the first page.
    ranks->m_eType = 5;
    const int sent = env.Sent("AdminUserRank");
    ui.InjectKey(engine::ui::Key::Right);
    env.env.tw.Frames(1);
    EXPECT_EQ(env.Sent("AdminUserRank"), sent);
    ui.InjectKey(engine::ui::Key::Left);
    env.env.tw.Frames(1);
    ASSERT_EQ(env.Sent("AdminUserRank"), sent + 1);
    EXPECT_EQ((*env.LastSent("AdminUserRank"))["Data"]["eType"], 4);
    EXPECT_EQ((*env.LastSent("AdminUserRank"))["Data"]["nFromRank"], 0);
}

} // namespace
