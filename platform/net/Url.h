#pragma once
// Addresses the network clients open. ParseUrl reads an absolute "scheme://host[:port]/path?query"
// address and applies the client's transport rule: the TLS schemes (wss, https) go anywhere, the
// plain ones (ws, http) only to this machine's loopback interface.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

enum class UrlKind { WebSocket, Http };

struct Url {
    std::string scheme;  // "ws", "wss", "http" or "https", lower case
    std::string host;    // lower case; an IPv6 address without its brackets
    std::uint16_t port = 0;
    std::string target;  // path and query, at least "/"; the fragment is dropped

    bool Secure() const { return scheme == "wss" || scheme == "https"; }
    // True when the host is an IPv4 or IPv6 address rather than a name.
    bool HostIsAddress() const;
    // The Host header: the host (bracketed when IPv6) and the port unless it is the scheme's default.
    std::string HostHeader() const;
};

// Parses an address of the given kind. On failure returns nothing and puts the reason in `error`.
std::optional<Url> ParseUrl(std::string_view text, UrlKind kind, std::string& error);

// The address as a log line may show it: every query value and any user part masked ("***"),
// the fragment dropped and control characters percent-encoded. The address may come from outside
// and carry a token ("?token=..."); the log gets only where it points.
std::string UrlForLog(std::string_view text);

// "localhost", or an address in 127.0.0.0/8 or ::1.
bool IsLoopbackHost(std::string_view host);

} // namespace engine::net
