#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#include "app/Options.h"
#include "app/Program.h"
#include "platform/core/StopRequest.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "table/LobbyManager.h"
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
        options.seed = 1; // a test run repeats exactly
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

// The frame benchmarks' seam: told once after each frame, its interval spanning the frame before.
TEST(Program, FrameObserverIsToldEachFrameAfterItRan) {
    HeadlessRun run("observer", 1);
    Program program(run.options);
    std::vector<FrameTiming> timings;
    std::vector<std::uint64_t> frameCounts;
    program.SetFrameObserver([&](const FrameTiming& timing) {
        timings.push_back(timing);
        frameCounts.push_back(program.world().clock().frameCount());
    });
    ASSERT_EQ(program.Run(), 0);
    ASSERT_EQ(timings.size(), 60u);
    for (std::size_t i = 0; i < timings.size(); ++i) {
        EXPECT_EQ(frameCounts[i], i + 1);
        EXPECT_GE(timings[i].work, 0.0);
        if (i > 0) {
            EXPECT_GE(timings[i].interval, timings[i - 1].work);
        }
    }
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
        auto* panel = program.world().Find("UI Root")->Find("Table/EmulServer/Panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->Find("Body/Status")->GetComponent<engine::ui::Label>()->text().empty());
        EXPECT_EQ(
            panel->Find("Body/Lotto/Round")->GetComponent<engine::ui::Label>()->text().rfind("Round : ", 0),
            0u);
        EXPECT_EQ(panel->Find("Connect")->GetComponent<engine::ui::Toggle>()->value(), !c.entered);
        // Each round the seated table saw leaves a row in its dice history.
        LobbyManager* table = LobbyManager::Find();
        ASSERT_NE(table, nullptr);
        ASSERT_NE(table->m_DiceLog.gridDiceLog.Get(), nullptr);
        const std::size_t rows = table->m_DiceLog.gridDiceLog->GetChildList().size();
        if (c.entered)
            EXPECT_GE(rows, 2u);
        else
            EXPECT_EQ(rows, 0u);
    }
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The log of one headless run in a fresh data folder, and its dice readouts. The remote
// configuration's answer (here: its failure, as the test machine reaches no such host) arrives in
// real time, at whatever frame the network gives it, so its lines and the version gate's reaction
// to it are left out of the text that must repeat.
struct RunLog {
    std::string text;
    std::vector<std::string> dice;
};
bool FromTheRemoteConfig(const std::string& line) {
    for (const char* mark :
         {"Remote config", "> Remote :", "Patcher", "RecheckRemoteVersion", "Download base"})
        if (line.find(mark) != std::string::npos) return true;
    return false;
}
RunLog LogOfRun(std::optional<std::uint64_t> seed, double seconds) {
    HeadlessRun run("seeded", seconds);
    run.options.seed = seed;
    { Program(run.options).Run(); }
    RunLog out;
    std::istringstream lines(ReadText(run.dir / "tolvane.log"));
    for (std::string line; std::getline(lines, line);) {
        if (FromTheRemoteConfig(line)) continue;
        out.text += line + "\n";
        if (line.find("$ Dice : ") != std::string::npos) out.dice.push_back(line);
    }
    return out;
}

TEST(Program, TheSeedIsLoggedAndRepeatsARunExactly) {
    const RunLog first = LogOfRun(7, 120), second = LogOfRun(7, 120);
    EXPECT_NE(first.text.find("> Random seed 7\n"), std::string::npos);
    EXPECT_GE(first.dice.size(), 3u);
    EXPECT_EQ(first.text, second.text);

    // Without a seed each run takes one from the clock: the dice differ (three rounds agree by
    // chance once in ten million runs).
    const RunLog a = LogOfRun(std::nullopt, 120), b = LogOfRun(std::nullopt, 120);
    EXPECT_NE(a.text.find("> Random seed "), std::string::npos);
    EXPECT_NE(a.dice, b.dice);
}

TEST(Program, ZeroSecondsRunsOneFrame) {
    std::vector<std::string> args = {"tolvane", "--headless", "--seconds", "0", "--seed", "7"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    AppOptions parsed;
    ASSERT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), parsed), std::nullopt);
    EXPECT_EQ(parsed.seconds, 0.0);
    EXPECT_EQ(parsed.seed, 7u);

    HeadlessRun run("zero", 0);
    run.options.screenshot = (run.dir / "first.png").string();
    Program program(run.options);
    EXPECT_EQ(program.Run(), 0);
    EXPECT_EQ(program.world().clock().frameCount(), 1u);
    EXPECT_TRUE(std::filesystem::exists(run.dir / "first.png")) << "the one frame is drawn";
}

// The data folder is made owner-only when the program creates it; a folder that exists keeps its
// mode, whether it is reached directly or through a link.
TEST(Program, DataFolderModeIsSetOnlyOnAFolderTheProgramCreates) {
    struct Case {
        const char* name;
        unsigned existingMode; // 0: no folder yet
        bool throughLink;
        unsigned modeAfter;
    };
    const Case cases[] = {
        {"created", 0, false, 0700},
        {"existing, shared", 0755, false, 0755},
        {"existing, sticky like /tmp", 01777, false, 01777},
        {"reached through a link", 0750, true, 0750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessRun run("folder", 0);
        const auto target = run.dir / "data";
        if (c.existingMode) {
            std::filesystem::create_directories(target);
            ::chmod(target.c_str(), c.existingMode);
        }
        run.options.dataDir = target.string();
        if (c.throughLink) {
            std::filesystem::create_directory_symlink(target, run.dir / "link");
            run.options.dataDir = (run.dir / "link").string();
        }
        { EXPECT_EQ(Program(run.options).Run(), 0); }
        EXPECT_EQ(Mode(target), c.modeAfter);
        EXPECT_TRUE(std::filesystem::exists(target / "prefs.json"));
    }
}

TEST(Program, LogFileIsOwnerOnlyAndNeverWrittenThroughALink) {
    struct Case {
        const char* name;
        bool link;  // tolvane.log is a link to another file
        bool older; // left by an earlier run with a wider mode
    };
    for (const Case& c : {Case{"new", false, false}, Case{"left by an earlier run", false, true},
                          Case{"a link", true, false}}) {
        SCOPED_TRACE(c.name);
        HeadlessRun run("log", 0);
        std::filesystem::create_directories(run.dir);
        const auto log = run.dir / "tolvane.log";
        const auto other = run.dir / "other.txt";
        if (c.link || c.older) {
            { std::ofstream(c.link ? other : log) << "before\n"; }
            ::chmod((c.link ? other : log).c_str(), 0644);
        }
        if (c.link) std::filesystem::create_symlink(other, log);
        { EXPECT_EQ(Program(run.options).Run(), 0); }
        if (c.link) {
            EXPECT_EQ(ReadText(other), "before\n");
            EXPECT_EQ(Mode(other), 0644u);
            EXPECT_TRUE(run.log.Contains("# Cannot open the log file in "));
        } else {
            EXPECT_EQ(Mode(log), 0600u);
            const std::string text = ReadText(log);
            EXPECT_EQ(text.rfind(c.older ? "before\n> Random seed" : "> Random seed", 0), 0u) << text;
        }
    }
}

// A stop signal during a long run ends it at the next frame, with the preferences saved as a
// normal quit saves them.
TEST(Program, SigtermEndsTheRunAtTheNextFrameAndSavesThePreferences) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        HeadlessRun run("signal", 3600);
        // Should the signal come before the run installs its own handler (a loaded machine), this
        // one does what the program's does, rather than the default that would end the tests.
        std::signal(signal, [](int) { engine::RequestStop(); });
        std::uint64_t frames = 0;
        {
            Program program(run.options);
            std::thread stopper([signal] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                std::raise(signal);
            });
            EXPECT_EQ(program.Run(), 0);
            stopper.join();
            frames = program.world().clock().frameCount();
        }
        engine::ClearStopRequest();
        EXPECT_LT(frames, 3600u * 60u) << "the hour did not run out";
        EXPECT_TRUE(std::filesystem::exists(run.dir / "prefs.json"));
        EXPECT_TRUE(run.log.Contains("> Tolvane stopped after "));
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

TEST(Program, UnknownSceneFailsWithAnError) {
    HeadlessRun run("scene", 1);
    run.options.scene = "Nowhere";
    Program program(run.options);
    EXPECT_NE(program.Run(), 0);
    EXPECT_TRUE(run.log.Contains("Scene not found : Nowhere"));
}

} // namespace
