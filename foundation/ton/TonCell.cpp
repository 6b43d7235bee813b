#include "foundation/ton/TonCell.h"

#include <fmt/format.h>

#include "foundation/ton/TonAddress.h"
#include "foundation/ton/TonEncoding.h"

namespace ton {

void TonCell::Need(std::size_t bits) const {
    if (bits > BitsLeft())
        throw TonFormatError(fmt::format("{0} more bits do not fit the cell ({1} of {2} bits left)", bits,
                                         BitsLeft(), kMaxBits));
}

void TonCell::PushBit(bool bit) {
    if (m_bits % 8 == 0) m_data.push_back(0);
    if (bit) m_data.back() |= static_cast<std::uint8_t>(0x80 >> (m_bits % 8));
    ++m_bits;
}

bool TonCell::Bit(std::size_t index) const {
    return index < m_bits && (m_data[index / 8] & (0x80 >> (index % 8))) != 0;
}

TonCell& TonCell::StoreUint(std::uint64_t value, std::size_t bits) {
    if (bits > 64) throw TonFormatError("an unsigned value has at most 64 bits");
    if (bits < 64 && (value >> bits) != 0)
        throw TonFormatError(fmt::format("{0} does not fit {1} bits", value, bits));
    Need(bits);
    for (std::size_t i = bits; i-- > 0;)
        PushBit(((value >> i) & 1u) != 0);
    return *this;
}

TonCell& TonCell::StoreBytes(std::span<const std::uint8_t> bytes) {
    Need(bytes.size() * 8);
    for (std::uint8_t byte : bytes)
        for (int i = 7; i >= 0; --i)
            PushBit(((byte >> i) & 1u) != 0);
    return *this;
}

TonCell& TonCell::StoreText(std::string_view text) {
    return StoreBytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> TonCell::ToBoc() const {
    // The cell: its two descriptor bytes (no references, ordinary, level 0; then the data length
    // in half-bytes rounded up), and its data, where an incomplete last byte carries a 1 bit
    // after the data bits.
    std::vector<std::uint8_t> cell;
    cell.push_back(0);
    cell.push_back(static_cast<std::uint8_t>(m_bits / 8 + (m_bits + 7) / 8));
    cell.insert(cell.end(), m_data.begin(), m_data.end());
    if (m_bits % 8 != 0) cell.back() |= static_cast<std::uint8_t>(0x80 >> (m_bits % 8));

    std::vector<std::uint8_t> boc = {0xB5, 0xEE, 0x9C, 0x72};
    boc.push_back(0x40 | 1); // with a CRC-32C; cell indexes of one byte
    boc.push_back(1);        // offsets of one byte (a cell is at most 130 bytes)
    boc.push_back(1);        // cells
    boc.push_back(1);        // roots
    boc.push_back(0);        // absent cells
    boc.push_back(static_cast<std::uint8_t>(cell.size()));
    boc.push_back(0); // the root is cell 0
    boc.insert(boc.end(), cell.begin(), cell.end());
    const std::uint32_t crc = Crc32c(boc);
    for (int i = 0; i < 4; ++i)
        boc.push_back(static_cast<std::uint8_t>(crc >> (8 * i))); // little-endian
    return boc;
}

std::string TonCell::ToBocBase64() const {
    return Base64Encode(ToBoc(), Base64Alphabet::Standard);
}

TonCell CommentCell(std::string_view comment) {
    TonCell cell;
    cell.StoreUint(0, 32);
    if (comment.size() * 8 > cell.BitsLeft())
        throw TonFormatError(fmt::format("a comment of {0} bytes does not fit one cell (at most {1})",
                                         comment.size(), cell.BitsLeft() / 8));
    cell.StoreText(comment);
    return cell;
}

} // namespace ton
