#pragma once
// Collects the log lines written while it lives, and keeps them off stderr, so a test can assert
// on what the program logged.
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace testing_support {

class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    // True when some line contains the text.
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;
    void Clear() { m_lines.clear(); }

private:
    int m_sink = 0;
    bool m_quiet;
    std::vector<std::string> m_lines;
};

} // namespace testing_support
