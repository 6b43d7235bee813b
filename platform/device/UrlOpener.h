#pragma once
// Opens web links in the system's browser (or the app that claims them) through SDL_OpenURL,
// never through a shell. Only absolute http and https links made of printable ASCII go out:
// every value the program puts into a link is percent-encoded first (PercentEncode), so a space,
// a control character or a non-ASCII byte means the link was not built that way and it is
// refused. Links are not logged beyond their host: they may carry identifiers of the player.
//
// Tests replace the opener with a handler that records the links instead.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    // Says whether the link was handed over.
    using Handler = std::function<bool(const std::string& url)>;

    // False (and a warning) for a refused link or when the system could not open it.
    static bool Open(std::string_view url);
    // Whether Open would hand the link over.
    static bool IsAcceptable(std::string_view url);

    // Replaces the system opener; an empty handler puts it back.
    static void SetHandler(Handler handler);
};

// Percent-encoding of URI data (RFC 3986): every byte except the unreserved characters
// A-Z a-z 0-9 - . _ ~ becomes "%" and two upper-case hexadecimal digits. Safe for a path segment
// and for a query key or value alike.
std::string PercentEncode(std::string_view text);

} // namespace engine
