// The chip charge: opened from the table's chip button, the balance answer, the preview and the
// charge from the same exact quote, the refusals that send nothing, the hand-off to the QR panel
// (its code read back from the screen) and the finish with its fly-in and dialog.
#include <gtest/gtest.h>

#include "foundation/bridges/HttpManager.h"
#include "panels/money/ChargeChipPanel.h"
#include "platform/ui/InputField.h"
#include "tests/panels/money/MoneyFixture.h"

namespace {

using money_testing::Msg;

class ChargeChipPanelTest : public money_testing::MoneyTest {
protected:
    void SetUp() override {
        MoneyTest::SetUp();
        HttpManager::META_TOKEN("tok-7");
        world.Click("Top/Left/Chip/Hit");
        world.env.tw.Frames(1);
        panel = world.Object("ChargeChipPanel")->GetComponent<ChargeChipPanel>();
        ASSERT_TRUE(panel && panel->IsOpen());
    }
    // Asks the balance again (the refresh button) unless the panel's own request still waits,
    // and answers it.
    void Balance(std::string_view orvi, std::string_view rate) {
        if (!world.link->m_mapKept.Has("OrviBalance")) panel->OnClickRefresh();
        world.Feed(Msg("OrviBalance", "{\"fOrvi\":" + std::string(orvi) +
                                          ",\"nMyChip\":1000,\"fExRate\":" + std::string(rate) + "}"));
    }
    void Type(const std::string& text) {
        panel->inputValue->SetValue(text);
        panel->OnChangeInput();
    }
    std::string Preview() const { return Text(panel->labelOutput.Get()); }

    ChargeChipPanel* panel = nullptr;
};

TEST_F(ChargeChipPanelTest, ChargesTheChipsItPreviewsForOneExactAmount) {
    ASSERT_NE(world.LastSent("OrviBalance"), nullptr);
    EXPECT_EQ(world.LastSent("OrviBalance")->at("Data").at("szIdToken"), "tok-7");
    EXPECT_EQ(panel->inputValue->value(), "0");
    Balance("4.35", "99.9");
    EXPECT_EQ(panel->RateInUse(), 99);
    EXPECT_EQ(Text(panel->labelTotalOrvi.Get()), "4.35");
    EXPECT_EQ(data().pAsset.nChip, 1000);

    world.Click("ChargeChipPanel/Window/Max");
    EXPECT_EQ(panel->inputValue->value(), "4.35");
    EXPECT_EQ(Preview(), "430");
    Shot("charge-chip-panel.png");
    world.Click("ChargeChipPanel/Window/Charge");
    const wire::Json* request = world.LastSent("ChargeChipQr");
    ASSERT_NE(request, nullptr);
    // 430 chips at 99 cost 4.343434..., rounded up once to the Orvi unit (4.343434343 x 99 would
    // buy 429); that one text goes everywhere.
    EXPECT_EQ(request->at("Data"), wire::Json::parse(R"({"szAmountIn":"4.343434344","szAmountOut":"430"})"));
    EXPECT_EQ(panel->inputValue->value(), "4.343434344");
    EXPECT_EQ(qr->From(), FromQrType::Exchange);
    EXPECT_TRUE(qr->IsShown());

    world.Feed(Msg("ChargeChipQr", R"({"szTradeId":"t-9"})"));
    HttpManager::cMetaBuyChipGetQid payload;
    payload.num = "4.343434344";
    payload.tradeId = "t-9";
    EXPECT_EQ(ShownCode(), payload.ToJson());
    Shot("charge-chip-qr.png");

    world.Feed(Msg("ChargeChipFinish", R"({"szTradeId":"t-9","szMyChip":"1430"})"));
    EXPECT_FALSE(qr->IsShown());
    EXPECT_EQ(panel->inputValue->value(), "");
    EXPECT_FALSE(DialogShown("Charge Completed")) << "after the fly-in";
    world.env.tw.RunFor(3.5);
    EXPECT_TRUE(DialogShown("Charge Completed"));
    EXPECT_EQ(data().pAsset.nChip, 1430);
}

TEST_F(ChargeChipPanelTest, RefusesBadAmountsBeforeAnythingIsSent) {
    Balance("5", "100");
    // With 5 Orvi at 100 chips each, 5.01 is over the balance and 0.001 buys a tenth of a chip, so
    // none. "1e3" and "nan" are texts a general float parser would take, and the twenty nines
    // don't fit 64 bits.
    const struct {
        const char* input;
        const char* message;
    } cases[] = {
        {"5.01", "Invalid Number"}, {"0", "Invalid Number"},
        {"1,5", "Invalid Number"},  {"1e3", "Invalid Number"},
        {"nan", "Invalid Number"},  {"0.001", "Invalid Number"},
        {"-1", "Invalid Number"},   {"99999999999999999999", "Invalid Number"},
    };
    for (const auto& c : cases) {
        Type(c.input);
        world.Click("ChargeChipPanel/Window/Charge");
        EXPECT_TRUE(StatusShown(c.message)) << c.input;
    }
    // No message is checked for the empty input; it is covered by the count of requests below.
    Type("");
    world.Click("ChargeChipPanel/Window/Charge");

    // A rate below one chip per Orvi buys nothing.
    Balance("5", "0.5");
    // 0.5 is cut to a rate of 0, which is refused as soon as the answer comes, before anything is
    // typed.
    EXPECT_TRUE(StatusShown("Get Fail Orvi"));
    Type("2");
    EXPECT_EQ(Preview(), "0");
    world.Click("ChargeChipPanel/Window/Charge");
    EXPECT_TRUE(StatusShown("Get Fail Orvi"));
    // Counts from the opening of the panel, so it covers every charge click above.
    EXPECT_EQ(world.Sent("ChargeChipQr"), 0);
    EXPECT_FALSE(qr->IsShown());

    // A failed balance answer keeps what was there.
    Balance("9", "0");
    // A rate of 0 makes the whole answer a failure: its 9 Orvi is not taken over either.
    EXPECT_EQ(Text(panel->labelTotalOrvi.Get()), "5");
}

TEST_F(ChargeChipPanelTest, ThePreviewFollowsTheInputAndThePad) {
    Balance("50000", "100");
    Type("1.5");
    EXPECT_EQ(Preview(), "150");
    Type("12.34");
    // The preview groups thousands: 12.34 at 100 is 1234 chips.
    EXPECT_EQ(Preview(), "1,234");

    panel->OnClickRefresh();
    EXPECT_EQ(panel->inputValue->value(), "0");
    // A digit replaces a lone 0 instead of following it, so the two presses give "5" and not "05".
    panel->OnClickNumber("Num_0");
    panel->OnClickNumber("Num_5");
    EXPECT_EQ(panel->inputValue->value(), "5");
    EXPECT_EQ(Preview(), "500");
    panel->OnClickBackSpace();
    // One press more than there are digits must leave the input empty, and an empty input previews
    // as 0.
    panel->OnClickBackSpace();
    EXPECT_EQ(panel->inputValue->value(), "");
    EXPECT_EQ(Preview(), "0");

    // Counted just before the focus change, so only the request that the returning focus causes is
    // measured.
    const int asked = world.Sent("OrviBalance");
    panel->OnApplicationFocus(true);
    EXPECT_EQ(world.Sent("OrviBalance"), asked + 1);
}

// The player closes the code (the back key) and pays in the companion app all the same: the
// finish push still shows the outcome and the table's chips.
TEST_F(ChargeChipPanelTest, AChargeFinishedAfterTheCodeWasClosedIsStillShown) {
    Balance("5", "100");
    Type("1.23");
    world.Click("ChargeChipPanel/Window/Charge");
    world.Feed(Msg("ChargeChipQr", R"({"szTradeId":"t-3"})"));
    ASSERT_TRUE(qr->IsShown());
    engine::ui::UISystem::Of(world.env.tw.world).InjectKey(engine::ui::Key::Escape);
    world.env.tw.Frames(1);
    EXPECT_FALSE(qr->IsShown());
    world.Feed(Msg("ChargeChipFinish", R"({"szTradeId":"t-3","szMyChip":"1123"})"));
    world.env.tw.RunFor(3.5);
    EXPECT_TRUE(DialogShown("Charge Completed"));
    EXPECT_EQ(Text(world.lobby->m_Top.labelMyChip.Get()), "1,123");
}

TEST_F(ChargeChipPanelTest, AFailedChargeShowsItsDialog) {
    Balance("5", "100");
    Type("1.239");
    world.Click("ChargeChipPanel/Window/Charge");
    // 1.239 at 100 is 123.9, so 123 chips, which cost exactly 1.23; the amount goes out without
    // padding zeros.
    EXPECT_EQ(world.LastSent("ChargeChipQr")->at("Data"),
              wire::Json::parse(R"({"szAmountIn":"1.23","szAmountOut":"123"})"));
    world.Feed(Msg("ChargeChipQr", R"({"szTradeId":"t-1"})"));
    // This failure has null data and so no trade id, yet it must still end the running charge.
    world.Feed(money_testing::Failed("ChargeChipFinish", "Timed out"));
    EXPECT_TRUE(DialogShown("Charge Fail"));
    EXPECT_FALSE(qr->IsShown());
}

} // namespace
