#pragma once
// The program's log. Every line carries its prefix as part of the text, the way the program writes
// it ("> " information, "# " warning or failure, "- " request trace, "$ " emulator, "### " error),
// so the level only decides where a line goes and how a test filters it. Lines go to stderr, to
// the log file once one is opened, and to any sinks a test installs.
//
// What stderr and the file get is kept to lines the program wrote: control characters other than
// the line break and the tab are escaped ("\x1B"), and the second and later lines of one entry are
// indented by a tab, so no text inside an entry can start a line of its own. An entry repeated
// back to back is written once, then "# (the line above came N more times)" when another entry
// comes or a second has passed. The file is kept under a size: past kLogFileBytes it is renamed to
// "<name>.1" (replacing an older one) and a new file is started, so the log and its one rotated
// copy never hold more than twice that.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogLine(LogLevel level, std::string_view text);

// Outside text (a server's command name, message or failure text) as a log line may hold it: cut
// to `limit` bytes (at a character boundary, with "...(N bytes)" saying how long it was) and every
// control character, line breaks included, escaped as "\xNN".
inline constexpr std::size_t kLogTextBytes = 512;
std::string TextForLog(std::string_view text, std::size_t limit = kLogTextBytes);

// Opens (appending) the log file; lines written before it opened are not copied into it. The file
// is made owner-only; a symbolic link, a file with a second hard link, a folder, a pipe or a device
// in its place is refused. A file left at or above the size limit is rotated first.
inline constexpr std::size_t kLogFileBytes = 4 * 1024 * 1024;
bool OpenLogFile(const std::string& path);
// The size limit of the file (tests use a small one); 0 restores kLogFileBytes.
void SetLogFileLimit(std::size_t bytes);
void CloseLogFile();
// Stderr output can be silenced (tests keep the captured copy only, benchmarks run quiet).
void SetLogToStderr(bool on);

using LogSink = std::function<void(LogLevel, std::string_view)>;
int AddLogSink(LogSink sink);
void RemoveLogSink(int id);

} // namespace engine
