/*
 * Answers from one process-wide list of identifiers, empty until Configure replaces it as a whole.
 */
#include "platform/device/InstalledApps.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

std::vector<std::string>& Installed() {
    static std::vector<std::string> ids;
    return ids;
}

} // namespace

bool InstalledApps::IsInstalled(std::string_view packageId) {
    // An empty identifier never counts, even if the list holds one.
    if (packageId.empty()) return false;
    const auto& ids = Installed();
    return std::find(ids.begin(), ids.end(), packageId) != ids.end();
}

void InstalledApps::Configure(std::vector<std::string> packageIds) {
    Installed() = std::move(packageIds);
}

} // namespace engine
