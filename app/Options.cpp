/*
 * Turns the command line into an AppOptions and builds the help text, whose footer reports the
 * server settings in force. ParseOptions binds each option to a field of the caller's struct, so
 * options not given keep the values the struct came with. An empty result means carry on, and a
 * number means exit with that code.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "foundation/Global.h"
#include "foundation/Patcher.h"

namespace {

// Service leaves the switch by break and shares the final return, which also gives a value outside
// the enum a name.
const char* ServerName(ServerType server) {
    switch (server) {
    case ServerType::Local:
        return "Local";
    case ServerType::Test:
        return "Test";
    case ServerType::Service:
        break;
    }
    return "Service";
}

// How the server is chosen: at build time, so a shipped program cannot be pointed elsewhere.
std::string ServerFooter() {
    // The text is a fmt format string: {0} to {2} are filled from the arguments below, and a
    // literal brace added to it must be doubled.
    return fmt::format(
        "Starts: no options open the emulated table (no server); --scene Login is the player's way in\n"
        "(login, QR or guest, then the table); --scene Lobby --no-emulator logs the operator in and\n"
        "opens the table directly. Both reach the server this program was built for.\n\n"
        "The server is chosen when the program is built (CMake setting TOLVANE_SERVER):\n"
        "  Local    a server on this machine: cmake -DTOLVANE_SERVER=Local [-DTOLVANE_HOST_LOCAL=127.0.0.1]\n"
        "           reaches ws://<host>:15092/api/ws\n"
        "  Test     the test deployment: cmake -DTOLVANE_SERVER=Test [-DTOLVANE_HOST_TEST=<host>]\n"
        "           reaches wss://<host>:15092/api/ws\n"
        "  Service  the live deployment (the default)\n"
        "then build again. A login completes only after the remote configuration has answered; its\n"
        "address is the setting TOLVANE_REMOTE_CONFIG_URL (https://..., or http:// to loopback; the\n"
        "Local build's default is http://<host>:15092/remote-config).\n"
        "This program: {0}, {1}, configuration from {2}",
        ServerName(Global::m_eServer), Global::URL_WSS(), Patcher::REMOTE_CONFIG_URL());
}

} // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Tolvane: the dice table client. With no options it opens the emulated table."};
    cli.add_flag("--headless", out.headless, "Run without a window or sound, as fast as the CPU allows");
    // The field is optional, so 0 differs from leaving the option out: 0 ends the run after its
    // first frame, while no value sets no time limit. A negative number is refused during the
    // parse.
    cli.add_option("--seconds", out.seconds, "Run this many seconds of game time, then exit (0: one frame)")
        ->check(CLI::NonNegativeNumber);
    // Being optional, a seed of 0 is used as given and does not fall back to the clock.
    cli.add_option("--seed", out.seed, "Seed of the random source, to repeat a run exactly");
    cli.add_option("--data-dir", out.dataDir, "Folder for preferences and the log");
    // Any text passes here; a name that cannot be loaded shows up only in Program::Run, which then
    // returns 2.
    cli.add_option("--scene", out.scene, "Scene to start in (Login, Lobby)");
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
    cli.add_flag("--no-connect", out.noConnect, "Do not log in to the emulated table at start");
    cli.add_flag("--no-emulator", out.noEmulator,
                 "With --scene Lobby: switch the table's emulator off and log in to the build's server");
    cli.add_option("--launch-url", out.launchUrl, "Launch link carrying a referral code");
    // Built on every call, not just for help, so the server address and configuration URL are read
    // before parsing.
    cli.footer(ServerFooter());
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help arrives here as an exception too, and exit prints it and returns 0. Callers must
        // therefore test whether a value is present, not whether it is nonzero.
        return cli.exit(e);
    }
    return std::nullopt;
}
