// The tray's reading of what the server sends, and the history row.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/ui/Sprite.h"
#include "table/DiceLog.h"
#include "tests/table/DiceTrayFixture.h"

namespace dice_testing {
namespace {

// A fifth number is ignored and blanks around the numbers are allowed. Too few fields, a fraction,
// letters or a number too large for an int refuse the whole text, so no half-read result comes
// back.
TEST(DiceRand, ReadsTheAngleAndThreeHeightsAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        std::optional<std::array<int, 4>> read;
    };
    const Case cases[] = {
        {"300,3,18,7", std::array<int, 4>{300, 3, 18, 7}},
        {"300,3,18,7,99", std::array<int, 4>{300, 3, 18, 7}},
        {" -90, 1 ,2,3", std::array<int, 4>{-90, 1, 2, 3}},
        {"300,3,18", std::nullopt},
        {"300,3,18,", std::nullopt},
        {"300,x,18,7", std::nullopt},
        {"300,3.5,18,7", std::nullopt},
        {"99999999999,3,18,7", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto rand = DicePanel::ParseDiceRand(c.text);
        // Stops at the first case where the two disagree, so past this line a value in rand means
        // c.read holds one too and may be dereferenced.
        ASSERT_EQ(rand.has_value(), c.read.has_value()) << c.text;
        if (!rand) continue;
        EXPECT_EQ(rand->nAngle, (*c.read)[0]) << c.text;
        EXPECT_EQ(rand->nHeights, (std::array<int, 3>{(*c.read)[1], (*c.read)[2], (*c.read)[3]})) << c.text;
    }
}

TEST(DiceTray, StartDiceTurnsTheTrayRaisesTheHoldersAndThrowsEachDieToItsFace) {
    TrayWorld t(5);
    // The text splits into the angle 90 and the holder heights 4, 9 and 12 for dice 0, 1 and 2.
    t.panel->StartDice({6, 1, 3}, "90,4,9,12", true);
    EXPECT_TRUE(t.panel->objTray->activeSelf());
    // Turning the x axis by 90 degrees about y gives (0, 0, -1), so z alone shows both the size
    // and the direction of the turn.
    const glm::vec3 forward = t.panel->transRotate->transform.localRotation * glm::vec3(1, 0, 0);
    EXPECT_NEAR(forward.z, -1.0f, 1e-5f); // 90 degrees of yaw
    const int heights[3] = {4, 9, 12}, faces[3] = {6, 1, 3};
    for (std::size_t i = 0; i < 3; ++i) {
        DiceControl* die = t.dice[i];
        EXPECT_EQ(die->gameObject().parent()->transform.localPosition.y, float(heights[i]));
        EXPECT_EQ(die->nValue, faces[i]);
        EXPECT_EQ(die->nRandAngle, 90);
        EXPECT_EQ(die->nRandHeight, heights[i]);
        EXPECT_TRUE(die->m_bDouble);
        EXPECT_FALSE(die->gameObject().activeSelf()) << "hidden until its drop";
    }
    t.panel->Close();
    EXPECT_FALSE(t.panel->objTray->activeSelf());
}

TEST(DiceTray, FacesOutOfRangeOrAnUnreadableRandAreShownAtRestWithoutATrace) {
    struct Case {
        std::array<int, 3> faces;
        const char* rand;
    };
    // The first case has faces 7 and 0 with a readable text, the second good faces with semicolons
    // for commas. Each builds its own tray, so the log counts start from nothing.
    for (const Case& c : {Case{{7, 2, 0}, "300,3,18,7"}, Case{{4, 5, 6}, "300;3;18;7"}}) {
        SCOPED_TRACE(c.rand);
        TrayWorld t(5);
        t.panel->StartDice(c.faces, c.rand, false);
        EXPECT_EQ(t.log.Count("# DicePanel"), 1);
        for (std::size_t i = 0; i < 3; ++i) {
            DiceControl* die = t.dice[i];
            EXPECT_TRUE(die->gameObject().activeSelf());
            EXPECT_TRUE(die->frozen());
            // For 7 and 0 there is no face to compare, so in the first case only die 1, with face
            // 2, has its top checked.
            if (DiceControl::IsFace(c.faces[i])) {
                EXPECT_EQ(die->GetTopValue(), c.faces[i]);
            }
        }
        // Time has to pass before the count, or a trace sent later in a throw would be missed.
        t.tw.RunFor(3.0);
        EXPECT_EQ(t.Traces(), 0);
    }
}

TEST(DiceLogRow, ShowsTheFacesLowestFirstEachInItsDiesColour) {
    testing_support::TestWorld tw;
    engine::GameObject* row = tw.world.CreateObject("Row");
    for (int i = 0; i < 3; ++i)
        tw.world.CreateObject("Dice_" + std::to_string(i), row)->AddComponent<engine::ui::Sprite>();
    DiceLog* log = row->AddComponent<DiceLog>();
    log->SetDice({5, 2, 5}, false);
    // Sorted, {5, 2, 5} becomes 2, 5, 5. The colour travels with the die and not with the place in
    // the row: the 2 came from die 1 and keeps its B.
    EXPECT_EQ(log->sprDices[0]->spriteName(), "Dice_2_B");
    // The two fives, from dice 0 and 2, in either order.
    const std::set<std::string> fives{log->sprDices[1]->spriteName(), log->sprDices[2]->spriteName()};
    EXPECT_EQ(fives, (std::set<std::string>{"Dice_5_R", "Dice_5_G"}));
}

} // namespace
} // namespace dice_testing
