#include "platform/core/Log.h"

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::FILE* file = nullptr;
    bool toStderr = true;
    int nextSink = 1;
    std::map<int, LogSink> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void LogLine(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.toStderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
    }
    // Copied first: a sink may remove itself while it runs.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, text);
}

void Log(std::string_view text) { LogLine(LogLevel::Info, text); }
void LogWarning(std::string_view text) { LogLine(LogLevel::Warning, text); }
void LogError(std::string_view text) { LogLine(LogLevel::Error, text); }

bool OpenLogFile(const std::string& path) {
    CloseLogFile();
    // Never through a link, never into a device or a pipe (non-blocking, so a pipe cannot hold the
    // start), and owner-only whether the file is new or was left by an older run: the mode is set
    // on the open descriptor, so it lands on the file that is written and nothing else.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        ::close(fd);
        return false;
    }
    State().file = ::fdopen(fd, "a");
    if (!State().file) ::close(fd);
    return State().file != nullptr;
}

void CloseLogFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void SetLogToStderr(bool on) { State().toStderr = on; }

int AddLogSink(LogSink sink) {
    int id = State().nextSink++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void RemoveLogSink(int id) { State().sinks.erase(id); }

} // namespace engine
