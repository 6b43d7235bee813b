/*
 * Checks what the shared Resources instance hands back for text, sprites, audio clips and
 * templates, and how it answers a request it can't meet. Text and clips are asked for by path
 * without extension, sprites and templates by name; a miss gives an empty optional or a null
 * pointer. Nothing here sets a root, so the tests read from whichever asset root the instance
 * already has. The tests for refused paths and unknown templates also capture the log, because the
 * return value alone doesn't tell the reason.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/res/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using engine::Resources;

TEST(Resources, TextAssetsLoadByPathWithoutExtension) {
    auto text = Resources::Instance().LoadText("Table/tb_Dice_Block");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("<Object"), std::string::npos);
    EXPECT_FALSE(Resources::Instance().LoadText("Table/tb_Missing").has_value());
}

TEST(Resources, PathsLeavingTheRootAreRefused) {
    testing_support::LogCapture log;
    // These cover a leading "..", an absolute path, a path that enters Table and then climbs two
    // levels to end one above the root, and a path that names nothing.
    for (const char* path : {"../CMakeCache", "/etc/passwd", "Table/../../CMakeCache", ""}) {
        EXPECT_FALSE(Resources::Instance().LoadText(path).has_value()) << path;
    }
    EXPECT_GE(log.Count("# Resource path refused"), 3);
}

TEST(Resources, GeneratedSpritesCarryTheNamesTheGameBuilds) {
    std::vector<std::string> names = {"digital_Num_Empty", "Unit_Chip", "Unit_Mileage", "Icon_EventRank",
                                      "Icon_BonusM", "Icon_SendChip", "White", "RoundRect", "Button",
                                      // the table's
                                      "Felt_Green", "Felt_Blue", "Block_Edge", "Block_Answer", "GetInChip",
                                      "Bell", "Mark_Exchange", "Mark_Complete", "Icon_Gift", "Icon_Ticket",
                                      "Icon_Mine", "Wait_Sign"};
    for (int n = 1; n <= 7; ++n)
        names.push_back(fmt::format("ChipPile_{}", n));
    // Steps through the powers of ten from Chip_1 to Chip_1000000000, ten names. The counter is
    // long long because the last step reaches 10000000000, which a 32-bit int can't hold.
    for (long long v = 1; v <= 1000000000; v *= 10)
        names.push_back(fmt::format("Chip_{}", v));
    for (int v = 1; v <= 6; ++v)
        for (const char* c : {"R", "B", "G"})
            names.push_back(fmt::format("Dice_{}_{}", v, c));
    for (int d = 0; d <= 9; ++d)
        names.push_back(fmt::format("digital_Num_{}", d));
    // The width of two pads with a zero, so the names run from imoticon_00 to imoticon_09, unlike
    // the unpadded digits above.
    for (int e = 0; e <= 9; ++e)
        names.push_back(fmt::format("imoticon_{:02}", e));
    for (int n = 1; n <= 4; ++n)
        names.push_back(fmt::format("BackGround_BG_{}", n));
    for (const std::string& name : names) {
        const engine::SpriteFrame* f = Resources::Instance().FindSprite(name);
        // Fatal because the size checks read through the pointer; the first missing name ends the
        // test and is printed.
        ASSERT_NE(f, nullptr) << name;
        EXPECT_GT(f->width, 0);
        EXPECT_GT(f->height, 0);
    }
    // 5 is not a power of ten, so the lookup must miss rather than settle for a nearby chip.
    EXPECT_EQ(Resources::Instance().FindSprite("Chip_5"), nullptr);
    // Nine-slice pictures keep their border.
    for (const char* sliced : {"RoundRect", "Block_Edge", "Felt_Green", "Felt_Blue"})
        EXPECT_TRUE(Resources::Instance().FindSprite(sliced)->HasBorder()) << sliced;
}

TEST(Resources, AudioClipsLoadByPathWithTheirLength) {
    for (const char* path :
         {"Sound/Bgm/Bgm_Lobby", "Sound/Bgm/Bgm_Show", "Sound/Effect/UI_CLICK", "Sound/Effect/BET_START",
          "Sound/Effect/BET_END", "Sound/Effect/JACKPOT", "Sound/Effect/DICE_DROP", "Sound/Effect/CHIP_DROP",
          "Sound/Effect/CHIP_FLY", "Sound/Effect/CHIP_STATCK", "Sound/Effect/CHIP_STATCK_PRIZE",
          "Sound/Effect/MY_JACKPOT_BIG", "Sound/Effect/MY_JACKPOT_SMALL", "Sound/Effect/LUCKYBAG_SHOW"}) {
        auto clip = Resources::Instance().LoadAudioClip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->length(), 0.02) << path;
        EXPECT_EQ(clip->path(), path);
    }
    EXPECT_GT(Resources::Instance().LoadAudioClip("Sound/Bgm/Bgm_Lobby")->length(), 5.0);
    EXPECT_EQ(Resources::Instance().LoadAudioClip("Sound/Bgm/Bgm_None"), nullptr);
    // A clip is loaded once and shared.
    EXPECT_EQ(Resources::Instance().LoadAudioClip("Sound/Effect/UI_CLICK"),
              Resources::Instance().LoadAudioClip("Sound/Effect/UI_CLICK"));
}

TEST(Resources, TemplatesBuildByName) {
    testing_support::TestWorld tw;
    testing_support::LogCapture log;
    Resources::Instance().RegisterTemplate("TestPanel", [&](engine::GameObject* parent) {
        auto* root = tw.world.CreateObject("TestPanel", parent);
        tw.world.CreateObject("Label", root);
        return root;
    });
    auto* parent = tw.world.CreateObject("Parent");
    // The parent given here is handed to the builder, which creates the root beneath it; the
    // checks below confirm both that link and the child the builder added.
    engine::GameObject* made = Resources::Instance().Instantiate("TestPanel", parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), parent);
    EXPECT_NE(parent->Find("TestPanel/Label"), nullptr);
    EXPECT_EQ(Resources::Instance().Instantiate("NoSuchPanel"), nullptr);
    EXPECT_TRUE(log.Contains("### Template not found : NoSuchPanel"));
}
