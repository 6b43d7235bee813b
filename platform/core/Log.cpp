#include "platform/core/Log.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fmt/format.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

// One entry as written to stderr and the file: a program line may be long (a whole answer traced),
// but never without bound.
constexpr std::size_t kEntryBytes = 64 * 1024;
constexpr auto kRepeatReport = std::chrono::seconds(1);

struct LogState {
    std::FILE* file = nullptr;
    std::string path;
    std::size_t fileBytes = 0;
    std::size_t fileLimit = kLogFileBytes;
    bool toStderr = true;
    int nextSink = 1;
    std::map<int, LogSink> sinks;
    // The last entry written, and how often it came again since.
    std::string last;
    bool hasLast = false;
    long repeats = 0;
    std::chrono::steady_clock::time_point repeatSince;
};

LogState& State() {
    static LogState state;
    return state;
}

bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7f;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    out += fmt::format("\\x{:02X}", byte);
}

// The length of `text` cut to at most `limit` bytes without splitting a UTF-8 character.
std::size_t CutAt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

// An entry as the outputs get it (see the header).
std::string Shown(std::string_view text) {
    const std::size_t keep = CutAt(text, kEntryBytes);
    std::string out;
    out.reserve(keep + 16);
    for (std::size_t i = 0; i < keep; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n')
            out += "\n\t";
        else if (byte == '\t' || !IsControl(byte))
            out.push_back(static_cast<char>(byte));
        else
            AppendEscaped(out, byte);
    }
    if (keep < text.size()) out += fmt::format("...(entry of {} bytes cut)", text.size());
    out.push_back('\n');
    return out;
}

bool OpenFileAt(LogState& s);

void Rotate(LogState& s) {
    std::fclose(s.file);
    s.file = nullptr;
    const std::string rotated = s.path + ".1";
    // rename replaces a link or a file of that name itself, never what a link points at.
    if (std::rename(s.path.c_str(), rotated.c_str()) != 0 || !OpenFileAt(s)) {
        const std::string why =
            fmt::format("# The log file {} could not be rotated; it is no longer written\n", s.path);
        if (s.toStderr) std::fwrite(why.data(), 1, why.size(), stderr);
        s.path.clear();
    }
}

void WriteOut(LogState& s, const std::string& shown) {
    if (s.toStderr) std::fwrite(shown.data(), 1, shown.size(), stderr);
    if (!s.file) return;
    if (s.fileBytes > 0 && s.fileBytes + shown.size() > s.fileLimit) Rotate(s);
    if (!s.file) return;
    std::fwrite(shown.data(), 1, shown.size(), s.file);
    std::fflush(s.file);
    s.fileBytes += shown.size();
}

void FlushRepeats(LogState& s) {
    if (s.repeats == 0) return;
    WriteOut(s, fmt::format("# (the line above came {} more times)\n", s.repeats));
    s.repeats = 0;
}

// Never through a link, never into a device or a pipe (non-blocking, so a pipe cannot hold the
// start), never into a file that has another name elsewhere (a hard link), and owner-only whether
// the file is new or was left by an older run: the mode is set on the open descriptor, so it lands
// on the file that is written and nothing else.
bool OpenFileAt(LogState& s) {
    const int fd = ::open(s.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
        ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        ::close(fd);
        return false;
    }
    s.file = ::fdopen(fd, "a");
    if (!s.file) {
        ::close(fd);
        return false;
    }
    s.fileBytes = static_cast<std::size_t>(info.st_size);
    return true;
}

} // namespace

std::string TextForLog(std::string_view text, std::size_t limit) {
    const std::size_t keep = CutAt(text, limit);
    std::string out;
    out.reserve(keep + 24);
    for (std::size_t i = 0; i < keep; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsControl(byte))
            AppendEscaped(out, byte);
        else
            out.push_back(static_cast<char>(byte));
    }
    if (keep < text.size()) out += fmt::format("...({} bytes)", text.size());
    return out;
}

void LogLine(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.toStderr || s.file) {
        if (s.hasLast && text == s.last) {
            const auto now = std::chrono::steady_clock::now();
            if (s.repeats++ == 0) s.repeatSince = now;
            if (now - s.repeatSince >= kRepeatReport) FlushRepeats(s);
        } else {
            FlushRepeats(s);
            s.last.assign(text);
            s.hasLast = true;
            WriteOut(s, Shown(text));
        }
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
    LogState& s = State();
    s.path = path;
    if (!OpenFileAt(s)) {
        s.path.clear();
        return false;
    }
    if (s.fileBytes >= s.fileLimit) Rotate(s);
    return s.file != nullptr;
}

void CloseLogFile() {
    LogState& s = State();
    FlushRepeats(s);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
    s.fileBytes = 0;
    s.hasLast = false;
}

void SetLogFileLimit(std::size_t bytes) {
    State().fileLimit = bytes ? bytes : kLogFileBytes;
}

void SetLogToStderr(bool on) { State().toStderr = on; }

int AddLogSink(LogSink sink) {
    int id = State().nextSink++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void RemoveLogSink(int id) { State().sinks.erase(id); }

} // namespace engine
