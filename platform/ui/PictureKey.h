#pragma once
// A running 64-bit digest of what a frame would show: the widget system feeds it each drawn
// widget's place and the widget's own drawn state, and draws again only when the digest differs
// from the one of the last frame it presented.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::ui {

class PictureKey {
public:
    // Plain values without padding bytes: numbers, enums, pointers, and the vectors, colours,
    // rectangles and matrices made of floats.
    template <class T> void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        AddBytes(&value, sizeof value);
    }
    void Add(std::string_view text) {
        Add(text.size());
        AddBytes(text.data(), text.size());
    }
    void Add(const std::string& text) { Add(std::string_view(text)); }
    template <class T> void Add(const std::optional<T>& value) {
        Add(value.has_value());
        if (value) Add(*value);
    }
    std::uint64_t value() const { return m_value; }

private:
    void AddBytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            Mix(word);
        }
        std::uint64_t rest = 0;
        if (i < size) {
            std::memcpy(&rest, p + i, size - i);
            Mix(rest ^ (std::uint64_t(size - i) << 56));
        }
    }
    void Mix(std::uint64_t word) {
        m_value = (m_value ^ word) * 0x100000001b3ull;
        m_value ^= m_value >> 29;
    }
    std::uint64_t m_value = 0xcbf29ce484222325ull;
};

} // namespace engine::ui
