/*
 * Replaces a file by way of a temporary sibling, and clears siblings that an interrupted write
 * left. Both functions build names from TempPrefix, so the pattern given to mkstemp and the match
 * in RemoveStaleTemporaries must change together. A temporary still being written matches as well,
 * so the cleanup must not overlap a write of the same target.
 */
#include "platform/prefs/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// Reads errno, so it has to run before another system call, such as close or unlink, can overwrite
// it.
std::string ErrnoText(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // A write may take only part of the data: if 4096 of 10000 bytes go out, the next round
        // starts at byte 4096 with 5904 left.
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder entry itself reached the disk.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported as a failure, since the new file is already in place by then.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

namespace {

constexpr std::string_view kTempInfix = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6; // mkstemp's XXXXXX

std::string TempPrefix(const std::filesystem::path& target) { return target.filename().string() + std::string(kTempInfix); }

} // namespace

int RemoveStaleTemporaries(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    // A bare file name has an empty parent path; "." names the folder it resolves to.
    if (folder.empty()) folder = ".";
    const std::string prefix = TempPrefix(target);
    std::error_code ec;
    // Paths are collected first, because whether a directory iterator notices removals made during
    // the walk is unspecified.
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "prefs.json" the prefix "prefs.json.tmp-" has 15 characters, so only names of
        // exactly 21 match.
        if (name.size() != prefix.size() + kTempSuffixLength || name.compare(0, prefix.size(), prefix) != 0) continue;
        // Only what a write leaves: a file (or a link in its place, which is removed, not followed).
        const auto kind = it->symlink_status(ec).type();
        if (kind == std::filesystem::file_type::regular || kind == std::filesystem::file_type::symlink)
            stale.push_back(it->path());
    }
    int removed = 0;
    for (const auto& path : stale)
        if (std::filesystem::remove(path, ec)) ++removed;
    return removed;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string& error) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot create " + folder.string() + ": " + ec.message();
            return false;
        }
        // Applies only to a folder created here; an existing one keeps its permissions.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    }

    std::string pattern = (folder / (TempPrefix(target) + "XXXXXX")).string();
    // mkstemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp creates the file with mode 0600 and a name no other writer can hold.
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = ErrnoText("cannot create a temporary file in", folder);
        return false;
    }
    std::filesystem::path temp(name.data());
    // The flush must succeed before the rename, or a crash could leave the target's name on
    // incomplete content.
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot write", temp);
    // Close runs even after a failure, to release the descriptor, but its own error is reported
    // only if nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("cannot close", temp);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = ErrnoText("cannot replace", target);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

} // namespace engine
