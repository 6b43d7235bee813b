#pragma once
// A colour with straight alpha, each channel 0 to 1.
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Bytes(int r, int g, int b, int a = 255) {
        return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, float(a) / 255.f};
    }
    // "rrggbb" or "rrggbbaa" (hexadecimal, either case); none for anything else.
    static std::optional<Color> FromHex(std::string_view hex);

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color& o) const = default;
};

Color Lerp(const Color& a, const Color& b, float t);

} // namespace engine
