#include "app/Options.h"

#include <CLI/CLI.hpp>

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Tolvane: the dice table client. With no options it opens the emulated table."};
    cli.add_flag("--headless", out.headless, "Run without a window or sound, as fast as the CPU allows");
    cli.add_option("--seconds", out.seconds, "Run this many seconds of game time, then exit (0: one frame)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", out.seed, "Seed of the random source, to repeat a run exactly");
    cli.add_option("--data-dir", out.dataDir, "Folder for preferences and the log");
    cli.add_option("--scene", out.scene, "Scene to start in (Login, Lobby)");
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
    cli.add_flag("--no-connect", out.noConnect, "Do not log in to the emulated table at start");
    cli.add_option("--launch-url", out.launchUrl, "Launch link carrying a referral code");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}
