/*
 * Splits an address into scheme, host, port and target, and decides whether it may be opened.
 * ParseUrl works from left to right on views of the text, stops at the first problem and finishes
 * with the loopback rule, which needs the parsed host. Its error messages quote the address
 * through UrlForLog, so secrets in a bad address don't reach whoever logs the error. Host names
 * are lowered once during parsing, and the other methods rely on that form.
 */
#include "platform/net/Url.h"

#include <boost/asio/ip/address.hpp>
#include <charconv>
#include <fmt/format.h>

namespace engine::net {
namespace {

// Changes ASCII letters only, whatever the locale; other bytes stay as they are.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<boost::asio::ip::address> AsAddress(std::string_view host) {
    boost::system::error_code ec;
    auto address = boost::asio::ip::make_address(std::string(host), ec);
    if (ec) return std::nullopt;
    return address;
}

std::uint16_t DefaultPort(std::string_view scheme) {
    return (scheme == "wss" || scheme == "https") ? 443 : 80;
}

} // namespace

bool Url::HostIsAddress() const { return AsAddress(host).has_value(); }

std::string Url::HostHeader() const {
    // Only an IPv6 address can hold a colon here, and the brackets keep its colons apart from the
    // port's: "::1" with port 8080 gives "[::1]:8080". For http with port 80 it is just "[::1]".
    std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port == DefaultPort(scheme)) return name;
    return fmt::format("{}:{}", name, port);
}

std::string UrlForLog(std::string_view text) {
    // With no '#', find returns npos and substr keeps the whole text. The searches for '?' and '&'
    // below rely on the same behaviour.
    text = text.substr(0, text.find('#'));
    const auto queryStart = text.find('?');
    std::string_view address = text.substr(0, queryStart);
    std::string out;
    out.reserve(text.size());
    // A user part sits between the scheme and an '@' before the path.
    const auto schemeEnd = address.find("://");
    const auto authorityStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    const auto pathStart = address.find('/', authorityStart);
    const auto at = address.substr(0, pathStart).rfind('@');
    if (at != std::string_view::npos && at >= authorityStart) {
        out.append(address.substr(0, authorityStart)).append("***");
        address = address.substr(at);
    }
    out.append(address);
    if (queryStart != std::string_view::npos) {
        std::string_view query = text.substr(queryStart + 1);
        char separator = '?';
        while (true) {
            const auto end = query.find('&');
            std::string_view part = query.substr(0, end);
            const auto equals = part.find('=');
            out.push_back(separator);
            out.append(part.substr(0, equals));
            // A part without '=' is shown whole, as it has no value to mask.
            if (equals != std::string_view::npos) out.append("=***");
            if (end == std::string_view::npos) break;
            // After a trailing '&' the rest is empty and the loop runs once more, so "?a=1&" is
            // shown as "?a=***&".
            query = query.substr(end + 1);
            separator = '&';
        }
    }
    // Control characters would break the log line: they are written percent-encoded.
    std::string shown;
    shown.reserve(out.size());
    for (char c : out) {
        const auto byte = static_cast<unsigned char>(c);
        // A line feed, for instance, becomes "%0A". The unsigned byte keeps values from 0x80 up
        // out of this branch, so UTF-8 text passes unchanged.
        if (byte < 0x20 || byte == 0x7f) {
            shown += fmt::format("%{:02X}", byte);
        } else {
            shown.push_back(c);
        }
    }
    return shown;
}

bool IsLoopbackHost(std::string_view host) {
    // The name must match exactly, apart from case; any other name is refused without a lookup,
    // even if it would resolve to this machine.
    if (Lower(host) == "localhost") return true;
    auto address = AsAddress(host);
    return address && address->is_loopback();
}

std::optional<Url> ParseUrl(std::string_view text, UrlKind kind, std::string& error) {
    auto fail = [&](std::string why) -> std::optional<Url> {
        error = fmt::format("Bad address \"{}\": {}", UrlForLog(text), why);
        return std::nullopt;
    };
    // Spaces and control characters would end up in the request line or the Host header.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return fail("it contains a space or a control character");

    const auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return fail("no scheme");
    Url url;
    url.scheme = Lower(text.substr(0, schemeEnd));
    const bool webSocket = url.scheme == "ws" || url.scheme == "wss";
    const bool http = url.scheme == "http" || url.scheme == "https";
    if (kind == UrlKind::WebSocket && !webSocket) return fail("the scheme must be ws or wss");
    if (kind == UrlKind::Http && !http) return fail("the scheme must be http or https");

    std::string_view rest = text.substr(schemeEnd + 3);
    rest = rest.substr(0, rest.find('#'));
    const auto pathStart = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, pathStart);
    url.target = pathStart == std::string_view::npos ? "/" : std::string(rest.substr(pathStart));
    if (url.target.front() == '?') url.target.insert(0, "/");
    if (authority.find('@') != std::string_view::npos) return fail("user names are not supported");

    std::string_view hostPart = authority;
    std::string_view portPart;
    // Brackets are handled first because the colons inside them are not port separators.
    // "[::1]:8080" gives the host "::1" and the port text "8080".
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return fail("unclosed '['");
        hostPart = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return fail("junk after ']'");
            portPart = after.substr(1);
        }
        if (!AsAddress(hostPart)) return fail("bad IPv6 address");
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        hostPart = authority.substr(0, colon);
        portPart = authority.substr(colon + 1);
    }
    if (hostPart.empty()) return fail("no host");
    url.host = Lower(hostPart);

    url.port = DefaultPort(url.scheme);
    // A null data pointer means that no colon was seen, so the default port stays. "localhost:"
    // gives an empty view that still points into the text, and is refused as a bad port.
    if (portPart.data() != nullptr) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(portPart.data(), portPart.data() + portPart.size(), value);
        // The digits must fill the whole port text: "80x" stops early, a sign is not accepted for
        // an unsigned value, and a number too large for it sets ec. The range test then refuses 0
        // and 65536, so the cast below can't lose bits.
        if (portPart.empty() || ec != std::errc{} || end != portPart.data() + portPart.size() || value == 0 ||
            value > 65535)
            return fail("bad port");
        url.port = static_cast<std::uint16_t>(value);
    }

    if (!url.Secure() && !IsLoopbackHost(url.host))
        return fail(fmt::format("plain {} is allowed only to this machine (127.0.0.1, ::1, localhost); use {}",
                                url.scheme, webSocket ? "wss" : "https"));
    return url;
}

} // namespace engine::net
