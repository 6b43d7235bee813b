#include "platform/prefs/ReadRegularFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

ReadFileStatus ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& content,
                               std::string& error) {
    content.clear();
    error.clear();
    // Non-blocking, so opening a pipe returns at once; the kind is then checked on the descriptor,
    // which is the file that is read whatever happens to the name meanwhile. Never through a
    // symbolic link: the file is the data folder's own.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) return ReadFileStatus::Missing;
        if (errno == ELOOP) {
            error = "a symbolic link";
            return ReadFileStatus::NotRegular;
        }
        error = std::strerror(errno);
        return ReadFileStatus::Failed;
    }
    struct stat info {};
    ReadFileStatus status = ReadFileStatus::Read;
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        status = ReadFileStatus::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        status = ReadFileStatus::NotRegular;
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        status = ReadFileStatus::TooLarge;
    } else {
        // The file may grow while it is read: reading stops one chunk past the limit.
        content.reserve(static_cast<std::size_t>(info.st_size));
        char chunk[65536];
        while (content.size() <= maxBytes) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = std::strerror(errno);
                status = ReadFileStatus::Failed;
                break;
            }
            if (n == 0) break;
            content.append(chunk, static_cast<std::size_t>(n));
        }
        if (status == ReadFileStatus::Read && content.size() > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            status = ReadFileStatus::TooLarge;
        }
        if (status != ReadFileStatus::Read) content.clear();
    }
    ::close(fd);
    return status;
}

} // namespace engine
