#pragma once
// The program's log. Every line carries its prefix as part of the text, the way the program writes
// it ("> " information, "# " warning or failure, "- " request trace, "$ " emulator, "### " error),
// so the level only decides where a line goes and how a test filters it. Lines go to stderr, to
// the log file once one is opened, and to any sinks a test installs.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogLine(LogLevel level, std::string_view text);

// Opens (appending) the log file; lines written before it opened are not copied into it. The file
// is made owner-only; a symbolic link, a folder, a pipe or a device in its place is refused.
bool OpenLogFile(const std::string& path);
void CloseLogFile();
// Stderr output can be silenced (tests keep the captured copy only, benchmarks run quiet).
void SetLogToStderr(bool on);

using LogSink = std::function<void(LogLevel, std::string_view)>;
int AddLogSink(LogSink sink);
void RemoveLogSink(int id);

} // namespace engine
