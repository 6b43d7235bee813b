#pragma once
// A TON account address: a workchain (-1 the masterchain, 0 the basechain) and the 256-bit hash of
// the account. It is written in two textual forms:
//   raw            "<workchain>:<64 hexadecimal digits>", e.g. "0:83df...", "-1:3333..."
//   user-friendly  48 base64 characters of 36 bytes: the tag (0x11 bounceable, 0x51 not
//                  bounceable, plus 0x80 for test-network only), the workchain as one signed
//                  byte (-1 is 0xFF), the hash, and the CRC-16/XMODEM of those 34 bytes, big-endian.
// The user-friendly form comes in either base64 alphabet; the flags say which one a text used.
//
// Parse reads either form; anything else (a wrong length, a bad checksum, an unknown tag, a
// workchain outside a signed byte) is refused with the reason.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ton {

class TonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AddressFlags {
    bool bounceable = true;
    bool testOnly = false;
    bool urlSafe = true;
    bool operator==(const AddressFlags&) const = default;
};

class TonAddress {
public:
    using Hash = std::array<std::uint8_t, 32>;

    TonAddress() = default;
    TonAddress(int workchain, const Hash& hash) : m_workchain(workchain), m_hash(hash) {}

    // Either textual form; throws TonFormatError with the reason otherwise.
    static TonAddress Parse(std::string_view text);
    // The same without throwing; `error` (when given) gets the reason.
    static std::optional<TonAddress> TryParse(std::string_view text, std::string* error = nullptr);
    // The flags of a user-friendly text (nothing for a raw or unreadable one).
    static std::optional<AddressFlags> FriendlyFlags(std::string_view text);
    static bool IsRaw(std::string_view text);
    static bool IsFriendly(std::string_view text);

    int workchain() const { return m_workchain; }
    const Hash& hash() const { return m_hash; }

    // "<workchain>:<hex>", lower-case digits.
    std::string ToRaw() const;
    // The 48-character form; the defaults give the usual one: bounceable, main network, URL-safe
    // ("EQ..." on the basechain).
    std::string ToFriendly(AddressFlags flags = {}) const;

    bool operator==(const TonAddress&) const = default;

private:
    int m_workchain = 0;
    Hash m_hash{};
};

} // namespace ton
