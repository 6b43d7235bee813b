/*
 * Registers a log sink that copies each line into a vector, and searches that vector on request.
 */
#include "tests/support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture(bool quiet) : m_quiet(quiet) {
    if (m_quiet) engine::SetLogToStderr(false);
    m_sink = engine::AddLogSink([this](engine::LogLevel, std::string_view text) { m_lines.emplace_back(text); });
}

LogCapture::~LogCapture() {
    // The sink captures this, so it must be gone before m_lines is destroyed.
    engine::RemoveLogSink(m_sink);
    if (m_quiet) engine::SetLogToStderr(true);
}

bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (const auto& line : m_lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace testing_support
