/*
 * Turns the two textual forms of an account address into one workchain-and-hash value, and writes
 * that value back in either form. A colon picks the reader: text that has one goes to ReadRaw, the
 * rest to ReadFriendly, and what one refuses is not retried with the other. Both readers return
 * nothing and leave a reason on failure, which TryParse passes on and Parse turns into an
 * exception. The flags of a friendly text are not kept in the address, so a caller that needs them
 * must ask FriendlyFlags, which reads the text again.
 */
#include "foundation/ton/TonAddress.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "foundation/ton/TonEncoding.h"

namespace ton {

namespace {

constexpr std::uint8_t kBounceableTag = 0x11;
constexpr std::uint8_t kNonBounceableTag = 0x51;
constexpr std::uint8_t kTestOnlyFlag = 0x80;
constexpr std::size_t kFriendlyBytes = 36;
constexpr std::size_t kFriendlyChars = 48;

// Both letter cases are read although ToRaw writes only lower case, so a raw text may come back
// changed in case.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Friendly {
    TonAddress address;
    AddressFlags flags;
};

std::optional<TonAddress> ReadRaw(std::string_view text, std::string& error) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        error = "a raw address is <workchain>:<64 hexadecimal digits>";
        return std::nullopt;
    }
    const std::string_view wc = text.substr(0, colon), hex = text.substr(colon + 1);
    int workchain = 0;
    const auto [end, ec] = std::from_chars(wc.data(), wc.data() + wc.size(), workchain);
    // from_chars stops quietly at the first character it cannot use, so the end is compared too;
    // otherwise "0x" would pass as workchain 0.
    if (ec != std::errc() || end != wc.data() + wc.size()) {
        error = "the workchain is not a decimal integer";
        return std::nullopt;
    }
    // The friendly form has one signed byte for the workchain. Without this limit 255 would be
    // written as 0xFF and read back as -1.
    if (workchain < -128 || workchain > 127) {
        error = "the workchain does not fit a signed byte";
        return std::nullopt;
    }
    // Must come before the loop, which indexes 64 digits without looking at the length.
    if (hex.size() != 64) {
        error = "the account hash must be 64 hexadecimal digits";
        return std::nullopt;
    }
    TonAddress::Hash hash{};
    for (std::size_t i = 0; i < hash.size(); ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            error = "the account hash holds a character that is not hexadecimal";
            return std::nullopt;
        }
        hash[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return TonAddress(workchain, hash);
}

std::optional<Friendly> ReadFriendly(std::string_view text, std::string& error) {
    if (text.size() != kFriendlyChars) {
        error = "a user-friendly address is 48 base64 characters";
        return std::nullopt;
    }
    Base64Alphabet alphabet = Base64Alphabet::UrlSafe;
    const auto bytes = Base64Decode(text, &alphabet);
    // 48 characters that end in padding decode to fewer than 36 bytes, so the size is tested
    // before the fixed indexes below.
    if (!bytes || bytes->size() != kFriendlyBytes) {
        error = "the address is not base64 of 36 bytes";
        return std::nullopt;
    }
    const std::uint16_t crc = Crc16Xmodem(std::span(bytes->data(), 34));
    if ((*bytes)[34] != (crc >> 8) || (*bytes)[35] != (crc & 0xFF)) {
        error = "the address checksum does not match";
        return std::nullopt;
    }
    Friendly out;
    std::uint8_t tag = (*bytes)[0];
    out.flags.testOnly = (tag & kTestOnlyFlag) != 0;
    // With the test-network bit taken off, 0x91 is compared as 0x11 and 0xD1 as 0x51.
    tag = static_cast<std::uint8_t>(tag & ~kTestOnlyFlag);
    if (tag != kBounceableTag && tag != kNonBounceableTag) {
        error = "the address tag is unknown";
        return std::nullopt;
    }
    out.flags.bounceable = tag == kBounceableTag;
    // A text with none of '+', '/', '-' and '_' decodes as Standard, so urlSafe is false for it.
    out.flags.urlSafe = alphabet == Base64Alphabet::UrlSafe;
    TonAddress::Hash hash{};
    std::copy(bytes->begin() + 2, bytes->begin() + 34, hash.begin());
    // The cast restores the sign: 0xFF becomes -1, not 255.
    out.address = TonAddress(static_cast<std::int8_t>((*bytes)[1]), hash);
    return out;
}

} // namespace

TonAddress TonAddress::Parse(std::string_view text) {
    std::string error;
    if (auto address = TryParse(text, &error)) return *address;
    throw TonFormatError("not a TON address: " + error);
}

std::optional<TonAddress> TonAddress::TryParse(std::string_view text, std::string* error) {
    std::string reason;
    std::optional<TonAddress> out;
    if (text.find(':') != std::string_view::npos) {
        out = ReadRaw(text, reason);
    } else if (auto friendly = ReadFriendly(text, reason)) {
        out = friendly->address;
    }
    if (!out && error) *error = reason;
    return out;
}

std::optional<AddressFlags> TonAddress::FriendlyFlags(std::string_view text) {
    std::string ignored;
    if (auto friendly = ReadFriendly(text, ignored)) return friendly->flags;
    return std::nullopt;
}

bool TonAddress::IsRaw(std::string_view text) {
    std::string ignored;
    return text.find(':') != std::string_view::npos && ReadRaw(text, ignored).has_value();
}

bool TonAddress::IsFriendly(std::string_view text) {
    return FriendlyFlags(text).has_value();
}

std::string TonAddress::ToRaw() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = std::to_string(m_workchain) + ":";
    for (std::uint8_t byte : m_hash) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    return out;
}

// Writes the layout ReadFriendly expects. 36 bytes divide evenly by three, so the result is 48
// characters without padding.
std::string TonAddress::ToFriendly(AddressFlags flags) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kFriendlyBytes);
    std::uint8_t tag = flags.bounceable ? kBounceableTag : kNonBounceableTag;
    if (flags.testOnly) tag |= kTestOnlyFlag;
    bytes.push_back(tag);
    // Needs a workchain in -128..127; the readers ensure that, while the constructor takes any
    // int.
    bytes.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(m_workchain)));
    bytes.insert(bytes.end(), m_hash.begin(), m_hash.end());
    // Taken before the checksum bytes are appended, so it covers the first 34 bytes only.
    const std::uint16_t crc = Crc16Xmodem(bytes);
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return Base64Encode(bytes, flags.urlSafe ? Base64Alphabet::UrlSafe : Base64Alphabet::Standard);
}

} // namespace ton
