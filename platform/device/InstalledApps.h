#pragma once
// Which other applications the device has installed, by package identifier. A phone asks its
// package manager; the desktop knows only what the program was told (a setting or the command
// line), so every package counts as missing unless it was configured as present.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InstalledApps {
public:
    static bool IsInstalled(std::string_view packageId);
    // Replaces the list of packages that count as installed.
    static void Configure(std::vector<std::string> packageIds);
    static void Clear() { Configure({}); }
};

} // namespace engine
