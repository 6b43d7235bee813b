#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    std::optional<double> seconds;     // game seconds to run before exiting; 0: one frame
    std::optional<std::uint64_t> seed; // the random source's seed; none: taken from the clock
    std::string dataDir;               // empty: the user's data folder
    std::string scene;                 // empty: the default start
    std::string screenshot;            // PNG written from the last frame
    bool noConnect = false;            // leave the emulator's connect switch to the user
    bool noEmulator = false;           // a direct table start logs in to the build's server
    std::string launchUrl;             // the launch link (referral codes)
};

// Parses argv; returns an exit code when the program should stop at once (help, bad input).
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);
