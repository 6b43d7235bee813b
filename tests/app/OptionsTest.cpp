/*
 * Checks the command line parser: the switches for a direct table start, and the help text with
 * its build hints. Both tests go through Parse, which builds an argv as main would get it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

std::optional<int> Parse(std::vector<std::string> args, AppOptions& out) {
    args.insert(args.begin(), "tolvane");
    std::vector<char*> argv;
    // The pointers reach into the strings of args, which must not change or grow before
    // ParseOptions returns.
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
}

} // namespace

TEST(Options, TheDirectTableStartAgainstTheServerIsAskedForWithNoEmulator) {
    AppOptions options;
    // False means an empty optional, so the start goes on; an exit code of 0 would count as true.
    EXPECT_FALSE(Parse({"--scene", "Lobby", "--no-emulator"}, options));
    EXPECT_EQ(options.scene, "Lobby");
    EXPECT_TRUE(options.noEmulator);
    AppOptions plain;
    EXPECT_FALSE(Parse({}, plain));
    EXPECT_FALSE(plain.noEmulator);
}

TEST(Options, HelpSaysHowToBuildForTheLocalOrTestServer) {
    AppOptions options;
    testing::internal::CaptureStdout();
    const auto code = Parse({"--help"}, options);
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    for (const char* text : {"--no-emulator", "--scene Login", "-DTOLVANE_SERVER=Local",
                             "-DTOLVANE_SERVER=Test", "ws://<host>:15092/api/ws", "This program: "})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}
