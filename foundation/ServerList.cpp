/*
 * Clamps a row count and touches no list, so callers must stop drawing there themselves.
 */
#include "foundation/ServerList.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

std::size_t ServerList::Shown(std::size_t count, std::string_view what) {
    // A count of 100 passes silently; 101 logs and gives 100.
    if (count <= kMaxRows) return count;
    engine::LogWarning(
        fmt::format("# {0} : the server sent {1} entries, the first {2} are shown", what, count, kMaxRows));
    return kMaxRows;
}
