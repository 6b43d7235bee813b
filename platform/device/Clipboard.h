#pragma once
// The system clipboard. With a window open (SDL's video subsystem running) text goes to the
// desktop's clipboard; a headless run has none, so the text is kept in the process and read back
// from there. Clipboard contents are never logged.
#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    // False (and a warning) when the desktop refused the text; the process copy is kept anyway.
    static bool SetText(std::string_view text);
    // The desktop's clipboard text when there is a window, else the text last set here.
    static std::string GetText();
};

} // namespace engine
