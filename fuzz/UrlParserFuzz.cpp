// Fuzz target: arbitrary text as an address for both network clients, and as a log line's
// address. A parsed address must be one the request line and the Host header can carry; the log
// form must hold no control character and no query value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/Url.h"

namespace {

bool HasControl(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (auto kind : {engine::net::UrlKind::WebSocket, engine::net::UrlKind::Http}) {
        std::string error;
        if (auto url = engine::net::ParseUrl(text, kind, error)) {
            if (url->target.empty() || url->target.front() != '/' || url->host.empty() || url->port == 0)
                __builtin_trap();
            if (HasControl(url->target) || HasControl(url->HostHeader())) __builtin_trap();
        } else if (error.empty() || HasControl(error)) {
            __builtin_trap();
        }
    }
    const std::string logged = engine::net::UrlForLog(text);
    if (HasControl(logged)) __builtin_trap();
    if (const auto query = logged.find('?'); query != std::string::npos) {
        // Every value after the query mark is the mask.
        for (auto equals = logged.find('=', query); equals != std::string::npos;
             equals = logged.find('=', equals + 1))
            if (logged.compare(equals, 4, "=***") != 0) __builtin_trap();
    }
    return 0;
}
