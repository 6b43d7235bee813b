// Fuzz target: arbitrary bytes as the preference file. Each input is written to a scratch folder
// and read by a fresh PrefsStore, the way the program reads it at start: the bounded parse, the
// typed entries, the warnings and, for a file that cannot be read, keeping it aside. The store is
// then written back to text, so every value the reader kept is also saved.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        engine::SetLogToStderr(false);
        fs::path made = fs::temp_directory_path() / ("tolvane-fuzz-prefs-" + std::to_string(getpid()));
        fs::create_directories(made);
        return made;
    }();
    const fs::path file = dir / engine::PrefsStore::kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        engine::PrefsStore store(file);
        const std::string text = store.ToJson();
        if (text.empty()) __builtin_trap();
    }
    // A refused file is kept aside; the next input starts from an empty folder.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        fs::remove(entry.path(), ec);
    return 0;
}
