/*
 * Checks how DigitalPrize turns an amount into digit sprites, a comma, a marker for big amounts
 * and an edge width. One object made from the registered template serves all cases in turn, so
 * each update must also undo what the one before it switched on. Shown reads the sprite names back
 * as text, blanks included, to compare the whole counter at once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/res/Resources.h"
#include "platform/res/SceneDescription.h"
#include "platform/ui/Sprite.h"
#include "table/DigitalPrize.h"
#include "table/TableKinds.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

// The counter's digits as text, most significant first: the digit a sprite shows, or "_" for a
// blank.
std::string Shown(const DigitalPrize& prize) {
    // The sprites are stored with the units first, so each character is inserted at the front. For
    // 7 the first sprite gives "7" and the eight blanks after it go before that, giving
    // "________7".
    std::string text;
    for (const auto& sprite : prize.sprPrizes) {
        const std::string& name = sprite->spriteName();
        text.insert(text.begin(), name == "digital_Num_Empty" ? '_' : name.back());
    }
    return text;
}

TEST(DigitalPrize, TheTemplateDrawsAmountsWithItsDigitSprites) {
    testing_support::LogCapture log;
    testing_support::TestWorld tw;
    RegisterTableKinds();
    ASSERT_TRUE(engine::RegisterTemplateFromAsset("DigitalPrize"));
    engine::GameObject* object = engine::Resources::Instance().Instantiate("DigitalPrize");
    ASSERT_NE(object, nullptr);
    auto* prize = object->GetComponent<DigitalPrize>();
    ASSERT_NE(prize, nullptr);
    ASSERT_EQ(prize->sprPrizes.size(), 9u);

    struct Case {
        std::int64_t amount;
        const char* digits;
        bool comma, big;
        // The edge widens together with the big marker: 220 up to 999,999 and 260 from 1,000,000.
        // The comma already shows from 1,000.
        float edge;
    };
    const Case cases[] = {
        {0, "________0", false, false, 220},
        {7, "________7", false, false, 220},
        {999, "______999", false, false, 220},
        {1'000, "_____1000", true, false, 220},
        {999'999, "___999999", true, false, 220},
        {1'000'000, "__1000000", true, true, 260},
        {123'456'789, "123456789", true, true, 260},
        // Beyond the nine sprites: the largest amount they can draw, not the lower digits.
        {1'234'567'890, "999999999", true, true, 260},
        {std::numeric_limits<std::int64_t>::max(), "999999999", true, true, 260},
        // Negative amounts draw as zero.
        {-5, "________0", false, false, 220},
        {std::numeric_limits<std::int64_t>::min(), "________0", false, false, 220},
    };
    // The order matters: after the largest amount comes -5, which shows that the comma, the marker
    // and the width go back.
    for (const Case& c : cases) {
        prize->UpdateAmount(c.amount);
        EXPECT_EQ(Shown(*prize), c.digits) << c.amount;
        EXPECT_EQ(prize->objComma->activeSelf(), c.comma) << c.amount;
        EXPECT_EQ(prize->objBig->activeSelf(), c.big) << c.amount;
        EXPECT_EQ(prize->sprEdge->width, c.edge) << c.amount;
    }
}

} // namespace
