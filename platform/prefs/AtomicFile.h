#pragma once
// Whole-file replacement that never leaves a half-written file behind: the content goes to a
// temporary file in the same folder, is flushed to the disk, and is then renamed over the target,
// so a reader (or the next start after a crash) sees either the old file or the new one. The new
// file is readable and writable by its owner only.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `content` to `target` by atomic replace. Creates the folder (owner-only) when it is
// missing. On failure returns false, leaves the old file in place and puts the reason in `error`.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string& error);

// Removes the temporary files a write of `target` left when it was cut short (a crash, a kill
// between creating and renaming). The target itself is untouched. Gives how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& target);

} // namespace engine
