#include <gtest/gtest.h>

#include <filesystem>

#include "app/Program.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "tests/support/LogCapture.h"

namespace {

// A headless run of the given game seconds in a fresh data folder, removed afterwards, with the
// log captured.
struct HeadlessRun {
    HeadlessRun(const char* name, double seconds)
        : dir(std::filesystem::temp_directory_path() /
              (std::string("tolvane-") + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        options.headless = true;
        options.seconds = seconds;
        options.dataDir = dir.string();
    }
    ~HeadlessRun() { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    testing_support::LogCapture log;
    AppOptions options;
};

TEST(Program, HeadlessRunLeavesItsPreferencesAndLogInTheDataFolder) {
    HeadlessRun run("headless", 2);
    const auto& dir = run.dir;
    {
        Program program(run.options);
        EXPECT_EQ(program.Run(), 0);
        EXPECT_EQ(program.world().clock().frameCount(), 120u);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
    EXPECT_TRUE(std::filesystem::exists(dir / "tolvane.log"));
    auto perms = std::filesystem::status(dir / "prefs.json").permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(Program, HeadlessScreenshotIsWrittenFromTheLastFrame) {
    HeadlessRun run("shot", 0.5);
    run.options.screenshot = (run.dir / "last.png").string();
    Program program(run.options);
    EXPECT_EQ(program.Run(), 0);
    ASSERT_TRUE(std::filesystem::exists(run.dir / "last.png"));
    EXPECT_GT(std::filesystem::file_size(run.dir / "last.png"), 100u);
}

// The default start: the table scene with the emulator, logged in by the connect switch.
TEST(Program, DefaultStartPlaysEmulatedRoundsWithoutAClick) {
    struct Case {
        bool noConnect;
        bool entered;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        HeadlessRun run(c.noConnect ? "quiet" : "table", 120);
        const auto& log = run.log;
        run.options.noConnect = c.noConnect;
        Program program(run.options);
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
    }
}

TEST(Program, UnknownSceneFailsWithAnError) {
    HeadlessRun run("scene", 1);
    run.options.scene = "Nowhere";
    Program program(run.options);
    EXPECT_NE(program.Run(), 0);
    EXPECT_TRUE(run.log.Contains("Scene not found : Nowhere"));
}

} // namespace
