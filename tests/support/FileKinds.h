#pragma once
// Things other than a small regular file where a reader expects one: a pipe, a folder, a device
// reached through a link, a link to a readable file ("n" and "A" set), and a file above the
// reader's size limit (sparse, so it costs no disk).
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

enum class FileKind { Pipe, Folder, Device, LinkToFile, TooLarge };

struct FileKindCase {
    const char* name;
    FileKind kind;
};
inline constexpr FileKindCase kOddFileKinds[] = {
    {"pipe", FileKind::Pipe},
    {"folder", FileKind::Folder},
    {"device behind a link", FileKind::Device},
    {"link to a readable file", FileKind::LinkToFile},
    {"above the size limit", FileKind::TooLarge},
};

inline void MakeFileKind(FileKind kind, const std::filesystem::path& path, std::size_t limit) {
    switch (kind) {
    case FileKind::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case FileKind::Folder:
        std::filesystem::create_directory(path);
        break;
    case FileKind::Device:
        std::filesystem::create_symlink("/dev/null", path);
        break;
    case FileKind::LinkToFile: {
        const std::filesystem::path target = path.string() + ".elsewhere";
        std::ofstream(target) << R"({"n": 1, "A": 1})";
        std::filesystem::create_symlink(target, path);
        break;
    }
    case FileKind::TooLarge: {
        std::ofstream(path) << "{}";
    }
        std::filesystem::resize_file(path, limit + 1);
        break;
    }
}

// Runs `read`; a read that blocks on the pipe at `path` fails the test instead of hanging it: after
// 10 s the pipe gets a writer that closes at once, which ends the read.
inline void ReadWithoutHanging(const std::filesystem::path& path, const std::function<void()>& read) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return done.get();
    ADD_FAILURE() << "the read blocked on " << path;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    done.get();
}

} // namespace testing_support
