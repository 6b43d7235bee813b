#pragma once
// The byte encodings the TON codec is built from: the two checksums (CRC-16/XMODEM guards a
// user-friendly address, CRC-32C a serialized cell) and base64 in its two alphabets, the standard
// one ("+/") and the URL-safe one ("-_"). Both alphabets are written with their padding; the
// reader takes either alphabet but not both in one text.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ton {

// CRC-16/XMODEM: polynomial 0x1021, initial value 0, no reflection, no final xor.
std::uint16_t Crc16Xmodem(std::span<const std::uint8_t> bytes);
// CRC-32C (Castagnoli): reflected polynomial 0x82F63B78, initial value and final xor 0xFFFFFFFF.
std::uint32_t Crc32c(std::span<const std::uint8_t> bytes);

enum class Base64Alphabet { Standard, UrlSafe };

std::string Base64Encode(std::span<const std::uint8_t> bytes, Base64Alphabet alphabet);
// The bytes of a padded or unpadded base64 text; nothing for a character outside the alphabets,
// a text that mixes them, a length no encoder writes or stray padding. `alphabet` (when given)
// tells which one the text used: URL-safe only when it holds '-' or '_'.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text,
                                                      Base64Alphabet* alphabet = nullptr);

} // namespace ton
