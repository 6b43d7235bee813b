// tolvane: with no options, the emulated table; see --help.
#include <exception>

#include "app/Options.h"
#include "app/Program.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
    // Caught here so the program's destructor still saves the preferences and closes the log.
    try {
        Program program(std::move(options));
        return program.Run();
    } catch (const std::exception& e) {
        engine::LogError(std::string("### Tolvane stopped by an error : ") + e.what());
    } catch (...) {
        engine::LogError("### Tolvane stopped by an unknown error");
    }
    return 1;
}
