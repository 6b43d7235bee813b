/*
 * Parses hexadecimal colour text into channel values and blends two colours channel by channel.
 */
#include "platform/render/Color.h"

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    // Only even lengths pass, so hex[i + 1] below stays in bounds; "ff8000" gives bytes 255, 128,
    // 0 and the preset alpha 255.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = hi * 16 + lo;
    }
    return Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// t is not clamped: values outside 0 to 1 extrapolate.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace engine
