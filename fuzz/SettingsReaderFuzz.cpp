// Fuzz target: arbitrary bytes as the settings file, read by Settings::LoadFile as at start, then
// looked up by the typed getters the program uses.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "foundation/Settings.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path file = [] {
        engine::SetLogToStderr(false);
        fs::path dir = fs::temp_directory_path() / ("tolvane-fuzz-settings-" + std::to_string(getpid()));
        fs::create_directories(dir);
        return dir / Settings::kFileName;
    }();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Settings settings;
    settings.LoadFile(file);
    std::size_t seen = 0;
    for (const char* name : {"prefs_private_key", "prefs_check_keys", "server", "n"}) {
        seen += settings.GetString(name, "").size();
        seen += static_cast<std::size_t>(settings.GetInt(name, 0) & 1);
        seen += settings.GetStringList(name, {}).size();
    }
    return seen == static_cast<std::size_t>(-1);
}
