/*
 * Computes the two checksums bit by bit and converts bytes to and from base64. The functions share
 * no changing state and may be called in any order. Only decoding can refuse its input, which it
 * reports as an empty optional. It is strict: apart from optional padding, a byte sequence has one
 * accepted text in each alphabet.
 */
#include "foundation/ton/TonEncoding.h"

#include <array>

namespace ton {

namespace {

constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Differs from the standard table only at values 62 and 63, which is why SextetOf can serve both.
constexpr std::string_view kUrlSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The 6-bit value of a base64 character; -1 outside both alphabets. Which alphabet it belongs to
// is told apart by the caller.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

} // namespace

std::uint16_t Crc16Xmodem(std::span<const std::uint8_t> bytes) {
    std::uint16_t crc = 0;
    for (std::uint8_t byte : bytes) {
        // This CRC shifts left, so the byte enters at the top; the reflected Crc32c shifts right
        // and takes it in at the bottom.
        crc ^= static_cast<std::uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

std::uint32_t Crc32c(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0x82F63B78u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes, Base64Alphabet alphabet) {
    const std::string_view table = alphabet == Base64Alphabet::UrlSafe ? kUrlSafe : kStandard;
    std::string out;
    // The group count is rounded up: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Three bytes make 24 bits, cut into four values of six. Absent bytes count as zero: the
        // single byte 0xFF gives 63 and 48, then two padding signs, so "/w==" in the standard
        // alphabet.
        const std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16 |
                                    (left > 1 ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0u) |
                                    (left > 2 ? static_cast<std::uint32_t>(bytes[i + 2]) : 0u);
        out += table[(group >> 18) & 63];
        out += table[(group >> 12) & 63];
        out += left > 1 ? table[(group >> 6) & 63] : '=';
        out += left > 2 ? table[group & 63] : '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text, Base64Alphabet* alphabet) {
    bool standard = false, urlSafe = false;
    std::size_t padding = 0;
    // At most two signs are taken off; a third stays in the body and is refused there as a foreign
    // character.
    while (padding < text.size() && padding < 2 && text[text.size() - 1 - padding] == '=')
        ++padding;
    const std::string_view body = text.substr(0, text.size() - padding);
    if (padding > 0 && text.size() % 4 != 0) return std::nullopt;
    // A last group of one character cannot come from any byte count.
    if (body.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(body.size() * 3 / 4);
    std::uint32_t group = 0;
    int bits = 0;
    for (char c : body) {
        const int value = SextetOf(c);
        if (value < 0) return std::nullopt;
        standard = standard || c == '+' || c == '/';
        urlSafe = urlSafe || c == '-' || c == '_';
        // Older bits run off the top of the 32 without loss: they were output already, and at most
        // 12 bits wait at a time.
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((group >> bits) & 0xFF));
        }
    }
    if (standard && urlSafe) return std::nullopt;
    // The bits left over past the last whole byte must be zero, as an encoder writes them.
    if (bits > 0 && (group & ((1u << bits) - 1)) != 0) return std::nullopt;
    // Written on success only, so a refused text leaves the caller's variable as it was.
    if (alphabet) *alphabet = urlSafe ? Base64Alphabet::UrlSafe : Base64Alphabet::Standard;
    return out;
}

} // namespace ton
