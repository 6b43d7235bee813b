/*
 * Hashes text and moves text and raw bytes in and out of packets. Text has two layouts:
 * StringAddToByteList writes a length in front, which ReadText reads back, while
 * StringAddToByteListFull pads to a fixed width, which ByteToString undoes by stopping at the
 * first NUL.
 */
#include "foundation/CMarshal.h"

#include <stdexcept>

#include "foundation/PlayerPrefsManager.h"

namespace {

// Touches only a to z, so the bytes of multi-byte UTF-8 characters pass unchanged whatever the
// locale.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string GameUtil::CMarshal::md5Crypt(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = AsciiUpper(c);
    std::string digest = PlayerPrefsManager::Md5(upper);
    for (char& c : digest)
        c = AsciiUpper(c);
    return digest;
}

GameUtil::CMarshal::Bytes GameUtil::CMarshal::getMergePacket(ByteView header, ByteView body) {
    Bytes bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

bool GameUtil::CMarshal::StringToByte(std::string_view text, std::span<std::uint8_t> buffer) {
    if (text.size() > buffer.size()) {
        engine::LogError(fmt::format("CMarshal: a text of {} bytes does not fit a buffer of {}", text.size(),
                                     buffer.size()));
        return false;
    }
    // Bytes of the buffer behind the text keep their old values, and no terminator is written.
    std::memcpy(buffer.data(), text.data(), text.size());
    return true;
}

std::string GameUtil::CMarshal::ByteToString(ByteView bytes) {
    std::string text(bytes.begin(), bytes.end());
    auto nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
}

void GameUtil::CMarshal::StringAddToByteList(std::string_view text, Bytes& list) {
    // Lengths travel as 32-bit signed integers.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("CMarshal: text too long");
    AppendValue(list, static_cast<std::int32_t>(text.size()));
    list.insert(list.end(), text.begin(), text.end());
}

bool GameUtil::CMarshal::StringAddToByteListFull(std::string_view text, Bytes& list, std::size_t count) {
    if (text.size() > count) {
        engine::LogError(
            fmt::format("CMarshal: a text of {} bytes does not fit a field of {}", text.size(), count));
        return false;
    }
    list.insert(list.end(), text.begin(), text.end());
    // "ab" in a field of 4 becomes its two bytes and two zeros.
    list.insert(list.end(), count - text.size(), std::uint8_t{0});
    return true;
}

bool GameUtil::CMarshal::ReadText(std::string& text, ByteView bytes, std::size_t& index) {
    // Works on a copy, so the caller's index moves only when the whole text was read.
    std::size_t at = index;
    std::int32_t length = 0;
    if (!ReadField(length, bytes, at) || length < 0) return false;
    // Subtracting avoids the overflow that adding the length to the position could cause. Negative
    // lengths are already out, as the cast would make them huge.
    if (bytes.size() - at < static_cast<std::size_t>(length)) return false;
    text.assign(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::size_t>(length));
    index = at + static_cast<std::size_t>(length);
    return true;
}
