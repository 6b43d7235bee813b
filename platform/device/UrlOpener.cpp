/*
 * Checks a link and hands it to the installed handler or, without one, to SDL. Open applies
 * IsAcceptable first, so a handler gets accepted links only, and its result is returned as it is,
 * without a log line here. PercentEncode stands apart and makes text fit for such links.
 */
#include "platform/device/UrlOpener.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>
#include <fmt/format.h>
#include <utility>

#include "platform/core/Log.h"

namespace engine {
namespace {

UrlOpener::Handler& Installed() {
    static UrlOpener::Handler handler;
    return handler;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The prefix must be given in lower case, as only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

// The part after "://" up to the first "/", "?" or "#".
std::string_view HostOf(std::string_view url) {
    auto start = url.find("://");
    if (start == std::string_view::npos) return {};
    std::string_view rest = url.substr(start + 3);
    // Without a delimiter the search gives npos and the whole rest is the host; "host:8080/x"
    // gives "host:8080", port included.
    return rest.substr(0, rest.find_first_of("/?#"));
}

} // namespace

bool UrlOpener::IsAcceptable(std::string_view url) {
    if (!StartsWithNoCase(url, "https://") && !StartsWithNoCase(url, "http://")) return false;
    if (HostOf(url).empty()) return false;
    for (char c : url) {
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) return false;
    }
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAcceptable(url)) {
        LogWarning("# OpenURL refused : not an absolute http(s) link of printable characters");
        return false;
    }
    // SDL needs a null-terminated text, which a string_view does not promise.
    const std::string link(url);
    if (const Handler& handler = Installed()) return handler(link);
    if (SDL_OpenURL(link.c_str()) != 0) {
        LogWarning(fmt::format("# OpenURL failed ({}) : {}", HostOf(url), SDL_GetError()));
        return false;
    }
    Log(fmt::format("> OpenURL : {}", HostOf(url)));
    return true;
}

void UrlOpener::SetHandler(Handler handler) {
    Installed() = std::move(handler);
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A plain char may be signed, and a byte such as 0xC3 would then give a negative index
        // into kHex.
        auto byte = static_cast<unsigned char>(c);
        bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                          byte == '~';
        if (unreserved) {
            out += c;
        } else {
            // A space (0x20) becomes "%20"; the two UTF-8 bytes C3 A9 become "%C3%A9".
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

} // namespace engine
