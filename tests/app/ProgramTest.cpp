#include <gtest/gtest.h>

#include <filesystem>

#include "app/Program.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "tests/support/LogCapture.h"

namespace {

std::filesystem::path FreshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("tolvane-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(Program, HeadlessRunLeavesItsPreferencesAndLogInTheDataFolder) {
    auto dir = FreshDir("headless");
    testing_support::LogCapture log;
    {
        AppOptions options;
        options.headless = true;
        options.seconds = 2;
        options.dataDir = dir.string();
        Program program(options);
        EXPECT_EQ(program.Run(), 0);
        EXPECT_EQ(program.world().clock().frameCount(), 120u);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
    EXPECT_TRUE(std::filesystem::exists(dir / "tolvane.log"));
    auto perms = std::filesystem::status(dir / "prefs.json").permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    std::filesystem::remove_all(dir);
}

TEST(Program, HeadlessScreenshotIsWrittenFromTheLastFrame) {
    auto dir = FreshDir("shot");
    testing_support::LogCapture log;
    AppOptions options;
    options.headless = true;
    options.seconds = 0.5;
    options.dataDir = dir.string();
    options.screenshot = (dir / "last.png").string();
    Program program(options);
    EXPECT_EQ(program.Run(), 0);
    ASSERT_TRUE(std::filesystem::exists(dir / "last.png"));
    EXPECT_GT(std::filesystem::file_size(dir / "last.png"), 100u);
    std::filesystem::remove_all(dir);
}

// The default start: the table scene with the emulator, logged in by the connect switch.
TEST(Program, DefaultStartPlaysEmulatedRoundsWithoutAClick) {
    struct Case {
        bool noConnect;
        bool entered;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        auto dir = FreshDir(c.noConnect ? "quiet" : "table");
        testing_support::LogCapture log;
        AppOptions options;
        options.headless = true;
        options.seconds = 120;
        options.dataDir = dir.string();
        options.noConnect = c.noConnect;
        Program program(options);
        EXPECT_EQ(program.Run(), 0);
        EXPECT_EQ(log.Contains("> Table 0 entered"), c.entered) << c.noConnect;
        // Rounds reach the link only while the player sits at the table.
        EXPECT_GE(log.Count("$ Dice : "), 2) << "the emulator plays whether or not the player sits";
        // The operator panel shows the readouts; its switch is off (logged in) once turned.
        auto* panel = program.world().Find("UI Root")->Find("EmulPanel");
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->Find("Status")->GetComponent<engine::ui::Label>()->text().empty());
        EXPECT_EQ(panel->Find("Lotto/Round")->GetComponent<engine::ui::Label>()->text().rfind("Round : ", 0), 0u);
        EXPECT_EQ(panel->Find("Connect")->GetComponent<engine::ui::Toggle>()->value(), !c.entered);
        if (c.entered)
            EXPECT_GE(log.Count("BroadTimeDice"), 2);
        else
            EXPECT_EQ(log.Count("BroadTimeDice"), 0);
        std::filesystem::remove_all(dir);
    }
}

TEST(Program, UnknownSceneFailsWithAnError) {
    auto dir = FreshDir("scene");
    testing_support::LogCapture log;
    AppOptions options;
    options.headless = true;
    options.seconds = 1;
    options.dataDir = dir.string();
    options.scene = "Nowhere";
    Program program(options);
    EXPECT_NE(program.Run(), 0);
    EXPECT_TRUE(log.Contains("Scene not found : Nowhere"));
    std::filesystem::remove_all(dir);
}

} // namespace
