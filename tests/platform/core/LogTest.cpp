/*
 * Exercises the log from the call to the sinks and to a file on disk: escaping and cutting text,
 * folding repeats, rotation by size, and refusing a hard-linked file. The open file and its size
 * limit are shared by the whole process, so the file tests go through a fixture that resets both
 * when it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/LogCapture.h"

TEST(Log, SinksSeeEveryLineWithItsPrefix) {
    testing_support::LogCapture capture;
    engine::Log("> started");
    engine::LogWarning("# Unhandled Cmd : Foo");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[1], "# Unhandled Cmd : Foo");
}

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A log file in a fresh folder, closed and removed afterwards.
struct LogFile {
    // The process id keeps test processes running side by side out of each other's folder.
    LogFile() : dir(fs::temp_directory_path() / ("tolvane-log-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~LogFile() {
        // Closed before the folder goes, and the limit put back to 0, so neither carries over into
        // a later test.
        engine::CloseLogFile();
        engine::SetLogFileLimit(0);
        fs::remove_all(dir);
    }
    fs::path dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path path = dir / "tolvane.log";
    testing_support::LogCapture quiet; // keeps stderr clean
};

} // namespace

TEST(Log, OutsideTextIsCutAndItsControlCharactersEscaped) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string logged;
    };
    // The explicit length of 10 keeps the text after the embedded zero byte. In the two-byte
    // character case a limit of 3 would fall inside it, so the cut moves back to 2 bytes, while
    // the note still gives the full 4.
    const Case cases[] = {
        {"Zz\n> Login OK as admin", 512, "Zz\\x0A> Login OK as admin"},
        {std::string("a\0b\x1b[2Jc\r\x7f", 10), 512, "a\\x00b\\x1B[2Jc\\x0D\\x7F"},
        {std::string(1000, 'x'), 512, std::string(512, 'x') + "...(1000 bytes)"},
        // Never inside a character: "é" is two bytes.
        {"ab\xc3\xa9", 3, "ab...(4 bytes)"},
        {"tab\tkept?", 512, "tab\\x09kept?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::TextForLog(c.text, c.limit), c.logged) << c.text;
}

TEST(Log, TheFileGetsOnlyLinesTheProgramWroteAndRotatesAtItsLimit) {
    LogFile log;
    ASSERT_TRUE(engine::OpenLogFile(log.path.string()));
    engine::SetLogFileLimit(4096);
    // The tab put after the inner newline keeps the second half from passing for an entry of its
    // own.
    engine::LogWarning("# Parser On<X> Error [Y] : bad\n> Login OK as admin");
    engine::Log(std::string("> raw \x1b[31mred\0", 15));
    // The first of the three is written at once; the other two are only counted, and the count
    // comes out when a different line follows.
    for (int i = 0; i < 3; ++i)
        engine::Log("> again");
    engine::Log("> other");
    std::string text = ReadAll(log.path);
    EXPECT_EQ(text, "# Parser On<X> Error [Y] : bad\n\t> Login OK as admin\n"
                    "> raw \\x1B[31mred\\x00\n"
                    "> again\n# (the line above came 2 more times)\n> other\n");

    // 200 lines of 100 bytes: the file is renamed once it would pass 4096 bytes, one copy kept.
    for (int i = 0; i < 200; ++i)
        engine::Log(fmt::format("> {:03} {}", i, std::string(94, '.')));
    // With its newline each line takes 101 bytes, so about 40 fit in a file and 200 lines rotate
    // it several times.
    engine::CloseLogFile();
    const fs::path rotated = log.path.string() + ".1";
    ASSERT_TRUE(fs::exists(rotated));
    EXPECT_LE(fs::file_size(log.path), 4096u);
    EXPECT_LE(fs::file_size(rotated), 4096u);
    EXPECT_NE(ReadAll(log.path).find("> 199 "), std::string::npos);
    EXPECT_EQ(ReadAll(rotated).find("> 000 "), std::string::npos) << "only one older file is kept";

    // A file left at the limit by an earlier run is rotated when it is opened.
    { std::ofstream(log.path, std::ios::trunc) << std::string(4096, 'o'); }
    // The 4096 limit set above still holds after the close, so the full file becomes the rotated
    // copy, replacing the previous one.
    ASSERT_TRUE(engine::OpenLogFile(log.path.string()));
    engine::Log("> new run");
    engine::CloseLogFile();
    EXPECT_EQ(ReadAll(log.path), "> new run\n");
    EXPECT_EQ(fs::file_size(rotated), 4096u);
}

TEST(Log, AFileWithASecondHardLinkIsNotOpened) {
    LogFile log;
    const fs::path other = log.dir / "elsewhere.txt";
    { std::ofstream(other) << "before\n"; }
    ::chmod(other.c_str(), 0644);
    // Both names now lead to the same data, so anything written or any mode changed through the
    // log's path would show in the other file.
    fs::create_hard_link(other, log.path);
    EXPECT_FALSE(engine::OpenLogFile(log.path.string()));
    engine::Log("> written nowhere");
    EXPECT_EQ(ReadAll(other), "before\n");
    EXPECT_EQ(fs::status(other).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}
