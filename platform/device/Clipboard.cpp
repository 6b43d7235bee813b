/*
 * Writes text to a process-wide copy first and then to the desktop when there is one; reading
 * falls back to that copy when SDL gives nothing.
 */
#include "platform/device/Clipboard.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

std::string& ProcessCopy() {
    static std::string text;
    return text;
}

bool HasDesktopClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

bool Clipboard::SetText(std::string_view text) {
    ProcessCopy() = std::string(text);
    if (!HasDesktopClipboard()) return true;
    if (SDL_SetClipboardText(ProcessCopy().c_str()) != 0) {
        LogWarning(fmt::format("# Clipboard refused the text : {}", SDL_GetError()));
        return false;
    }
    return true;
}

std::string Clipboard::GetText() {
    if (!HasDesktopClipboard()) return ProcessCopy();
    char* text = SDL_GetClipboardText();
    if (!text) return ProcessCopy();
    // SDL hands over a buffer of its own, which must be copied and then released with SDL_free.
    std::string out(text);
    SDL_free(text);
    return out;
}

} // namespace engine
