#pragma once
// One TON cell without references: up to 1023 data bits, written most significant bit first.
// TonCell builds it (a store that would pass the 1023 bits throws TonFormatError and leaves the
// cell as it was) and serializes it as a bag of cells, the form a wallet takes a message body
// in: the one cell as the root, offsets and sizes of one byte, with the CRC-32C at the end.
//
// CommentCell is the text-comment payload of a transfer: a 32-bit zero, then the comment's bytes.
// A comment of more than 123 bytes does not fit one cell and is refused.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ton {

class TonCell {
public:
    static constexpr std::size_t kMaxBits = 1023;

    // The low `bits` bits of `value` (at most 64), most significant first.
    TonCell& StoreUint(std::uint64_t value, std::size_t bits);
    TonCell& StoreBytes(std::span<const std::uint8_t> bytes);
    TonCell& StoreText(std::string_view text);

    std::size_t BitCount() const { return m_bits; }
    std::size_t BitsLeft() const { return kMaxBits - m_bits; }
    // The data bytes; the unused bits of the last byte are zero.
    const std::vector<std::uint8_t>& Data() const { return m_data; }
    bool Bit(std::size_t index) const;

    // The bag-of-cells bytes, and their base64 (standard alphabet).
    std::vector<std::uint8_t> ToBoc() const;
    std::string ToBocBase64() const;

private:
    void Need(std::size_t bits) const;
    void PushBit(bool bit);

    std::vector<std::uint8_t> m_data;
    std::size_t m_bits = 0;
};

// Throws TonFormatError when the comment does not fit one cell.
TonCell CommentCell(std::string_view comment);

} // namespace ton
