// The TON codec: checksums, base64 in both alphabets, addresses in their raw and user-friendly
// forms with their flags, nano amounts from decimal text, and the comment cell with its bag of
// cells. The address vectors are those of the well-known basechain address 0:83df...31a8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ton/TonAddress.h"
#include "foundation/ton/TonAmount.h"
#include "foundation/ton/TonCell.h"
#include "foundation/ton/TonEncoding.h"

using namespace ton;

namespace {

// Only the characters are copied, without a literal's closing zero, so a checksum or cell
// comparison covers exactly the visible text.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Both constants spell one account, raw and user-friendly. The tests convert each into the other,
// so they must be changed together.
constexpr const char* kRaw = "0:83dfd552e63729b472fcbcc8c45ebcc6691702558b68ec7527e1ba403a0f31a8";
constexpr const char* kBounceable = "EQCD39VS5jcptHL8vMjEXrzGaRcCVYto7HUn4bpAOg8xqB2N";

} // namespace

TEST(TonCodec, ChecksumsMatchTheirCheckValues) {
    // The nine digits are the customary check input for CRC algorithms, so a wrong polynomial,
    // start value or bit order gives another number here.
    EXPECT_EQ(Crc16Xmodem(Bytes("123456789")), 0x31C3);
    EXPECT_EQ(Crc32c(Bytes("123456789")), 0xE3069283u);
}

TEST(TonCodec, Base64ReadsEitherAlphabetButNotBothAtOnce) {
    // In groups of six bits these bytes are 62, 63, 61, 63. The alphabets differ just at 62 and
    // 63, so the text shows both differing characters: + and / against - and _.
    const std::vector<std::uint8_t> bytes = {0xFB, 0xFF, 0x7F};
    EXPECT_EQ(Base64Encode(bytes, Base64Alphabet::Standard), "+/9/");
    EXPECT_EQ(Base64Encode(bytes, Base64Alphabet::UrlSafe), "-_9_");
    // Starts as the opposite of the first expected result, so the check after the first decode
    // proves that the decoder wrote it.
    Base64Alphabet seen = Base64Alphabet::Standard;
    EXPECT_EQ(Base64Decode("-_9_", &seen), bytes);
    EXPECT_EQ(seen, Base64Alphabet::UrlSafe);
    EXPECT_EQ(Base64Decode("+/9/", &seen), bytes);
    EXPECT_EQ(seen, Base64Alphabet::Standard);
    // Two bytes fill two characters and four bits of a third, which leaves one padding sign. The
    // decoder takes the text with or without it.
    EXPECT_EQ(Base64Encode(Bytes("T1"), Base64Alphabet::Standard), "VDE=");
    EXPECT_EQ(Base64Decode("VDE="), Bytes("T1"));
    EXPECT_EQ(Base64Decode("VDE"), Bytes("T1"));
    // In order: characters of both alphabets, a lone character that cannot fill a byte, a blank
    // inside, leftover bits that are not zero (F is 000101, and its last two bits belong to no
    // byte), and padding at the front.
    for (const char* bad : {"+_9/", "V===", "VD E", "VDF=", "=VDE"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Base64Decode(bad));
    }
}

TEST(TonCodec, FriendlyFormsCarryTheirFlags) {
    const TonAddress address = TonAddress::Parse(kRaw);
    struct Case {
        AddressFlags flags;
        const char* text;
    };
    // The flags live in the tag byte, so the four texts differ in their first character and,
    // because the checksum covers the tag, in their last three. The hash between them is the same.
    const Case cases[] = {
        {{.bounceable = true, .testOnly = false, .urlSafe = true}, kBounceable},
        {{.bounceable = false, .testOnly = false, .urlSafe = true},
         "UQCD39VS5jcptHL8vMjEXrzGaRcCVYto7HUn4bpAOg8xqEBI"},
        {{.bounceable = true, .testOnly = true, .urlSafe = true},
         "kQCD39VS5jcptHL8vMjEXrzGaRcCVYto7HUn4bpAOg8xqKYH"},
        {{.bounceable = false, .testOnly = true, .urlSafe = true},
         "0QCD39VS5jcptHL8vMjEXrzGaRcCVYto7HUn4bpAOg8xqPvC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(address.ToFriendly(c.flags), c.text);
        // The flags are no part of the address: all four texts parse to an equal value. Code that
        // needs them has to ask FriendlyFlags.
        EXPECT_EQ(TonAddress::Parse(c.text), address);
        // These texts hold no character of one alphabet only, so they read as the standard one.
        AddressFlags read = c.flags;
        read.urlSafe = false;
        EXPECT_EQ(TonAddress::FriendlyFlags(c.text), read);
    }
    // Without an argument the form is bounceable, not test-only and URL-safe.
    EXPECT_EQ(address.ToFriendly(), kBounceable);
    EXPECT_EQ(TonAddress::Parse(kBounceable).ToRaw(), kRaw);
}

TEST(TonCodec, MasterchainAddressTakesWorkchainMinusOneAsFF) {
    // Hexadecimal digits are read in upper case but written in lower case, so a raw text may come
    // back spelled differently from the one given.
    const TonAddress address = TonAddress::Parse("-1:" + std::string(64, 'F'));
    EXPECT_EQ(address.workchain(), -1);
    EXPECT_EQ(address.ToRaw(), "-1:" + std::string(64, 'f'));
    // The byte 0xFB repeated three times gives the six-bit values 62, 63, 47, 59, that is "-_v7".
    // This hash therefore forces characters that tell the alphabets apart, which kRaw does not.
    const TonAddress fb(-1, [] {
        TonAddress::Hash h;
        h.fill(0xFB);
        return h;
    }());
    const std::string safe = "Ef_7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-_v7-75c";
    const std::string standard = "Ef/7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+/v7+75c";
    EXPECT_EQ(fb.ToFriendly(), safe);
    EXPECT_EQ(fb.ToFriendly({.urlSafe = false}), standard);
    EXPECT_EQ(TonAddress::Parse(standard), fb);
    EXPECT_FALSE(TonAddress::FriendlyFlags(standard)->urlSafe);
    EXPECT_TRUE(TonAddress::FriendlyFlags(safe)->urlSafe);
    // The byte after the tag is the workchain: 0xFF reads back as -1.
    const auto bytes = Base64Decode(safe);
    ASSERT_TRUE(bytes);
    EXPECT_EQ((*bytes)[1], 0xFF);
    EXPECT_EQ(TonAddress::Parse(safe).ToRaw().substr(0, 3), "-1:");
}

TEST(TonCodec, RefusesWhatIsNotAnAddress) {
    std::string badCrc = kBounceable;
    // N is 13 and M is 12, so this flips one bit of the stored checksum. 48 characters hold
    // exactly 36 bytes, so no spare bit could hide the change.
    badCrc.back() = 'M';
    // The right checksum over an unknown tag (0x12).
    const std::string badTag = [] {
        std::vector<std::uint8_t> bytes = *Base64Decode(kBounceable);
        bytes[0] = 0x12;
        // The checksum covers the first 34 bytes: tag, workchain and 32 bytes of hash. It is
        // stored high byte first in bytes 34 and 35. Recomputing it leaves the tag as the one
        // thing wrong.
        const std::uint16_t crc = Crc16Xmodem(std::span(bytes.data(), 34));
        bytes[34] = static_cast<std::uint8_t>(crc >> 8);
        bytes[35] = static_cast<std::uint8_t>(crc & 0xFF);
        return Base64Encode(bytes, Base64Alphabet::UrlSafe);
    }();
    struct Case {
        std::string text;
        const char* reason;
    };
    // Each text breaks one rule, and the reason is a fragment of the expected message. 47 and 49
    // characters surround the valid 48, and 128 is the first workchain above a signed byte's 127.
    const Case cases[] = {
        {badCrc, "checksum"},
        {badTag, "tag"},
        {std::string(kBounceable).substr(1), "48 base64"},
        {std::string(kBounceable) + "A", "48 base64"},
        {"", "48 base64"},
        {"0:83dfd552", "64 hexadecimal"},
        {"0:" + std::string(63, 'a') + "g", "not hexadecimal"},
        {"128:" + std::string(64, 'a'), "signed byte"},
        {"x:" + std::string(64, 'a'), "decimal integer"},
        {":" + std::string(64, 'a'), "raw address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(TonAddress::TryParse(c.text, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The same refusal has two shapes: TryParse returns nothing and fills the error text,
        // while Parse throws.
        EXPECT_THROW(TonAddress::Parse(c.text), TonFormatError);
    }
}

TEST(TonCodec, NanoAmountsAreExactFromTheDecimalText) {
    struct Case {
        const char* ton;
        std::optional<std::uint64_t> nano;
    };
    // 4.35 has no exact binary form, so going through floating point could lose a nano. Ten
    // decimals pass when the tenth is 0, but 0.0000000001 is a tenth of a nano and is refused, not
    // rounded. The last amount overflows 64 bits.
    const Case cases[] = {
        {"2.01", 2'010'000'000ull},
        {"0.5", 500'000'000ull},
        {"4.35", 4'350'000'000ull},
        {"1", 1'000'000'000ull},
        {"0.000000001", 1ull},
        {"1.0000000010", 1'000'000'001ull},
        {"0.0000000001", {}},
        {"1,5", {}},
        {"1e3", {}},
        {"nan", {}},
        {"-1", {}},
        {"99999999999999999999", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ton);
        EXPECT_EQ(NanoFromTonText(c.ton), c.nano);
    }
    EXPECT_EQ(TonFromNanoText("1500000000")->Fixed(2), "1.50");
    EXPECT_EQ(TonFromNanoText("1")->ToString(), "0.000000001");
    // Nano text must be bare digits: even a plus sign is refused. The last one has 20 digits and
    // exceeds the 64-bit maximum of 18446744073709551615.
    for (const char* bad : {"", "1.5", "-5", "+5", "1e9", "12a", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(TonFromNanoText(bad));
    }
}

TEST(TonCodec, CommentCellIsAZeroOpFollowedByTheText) {
    const TonCell cell = CommentCell("T1");
    ASSERT_EQ(cell.BitCount(), 48u);
    for (std::size_t i = 0; i < 32; ++i)
        EXPECT_FALSE(cell.Bit(i)) << i;
    EXPECT_EQ(cell.Data(), (std::vector<std::uint8_t>{0, 0, 0, 0, 'T', '1'}));
    // The fixed text pins the whole serialized form, which the checks of bits and data above do
    // not reach.
    EXPECT_EQ(cell.ToBocBase64(), "te6cckEBAQEACAAADAAAAABUMRNJHqE=");

    // 32 + 8 x 123 = 1016 bits fit; one more byte does not.
    EXPECT_EQ(CommentCell(std::string(123, 'x')).BitCount(), 1016u);
    // 32 + 8 x 124 = 1024 bits, one more than a cell holds.
    EXPECT_THROW(CommentCell(std::string(124, 'x')), TonFormatError);
}

TEST(TonCodec, CellRefusesBitsPastItsRoomAndKeepsWhatItHad) {
    TonCell cell;
    // Bits go in from the highest down, so 0b101 reads back as 1, 0, 1 from index 0.
    cell.StoreUint(0b101, 3);
    EXPECT_TRUE(cell.Bit(0));
    EXPECT_FALSE(cell.Bit(1));
    EXPECT_TRUE(cell.Bit(2));
    // 4 needs three bits. A value too wide for its field is refused rather than cut, and the cell
    // keeps its 3 bits.
    EXPECT_THROW(cell.StoreUint(4, 2), TonFormatError);
    // 3 + 127 x 8 = 1019 bits used, which leaves 4 of 1023. The bytes need not start on a byte
    // boundary.
    cell.StoreBytes(std::vector<std::uint8_t>(127, 0xAA));
    EXPECT_EQ(cell.BitsLeft(), 4u);
    EXPECT_THROW(cell.StoreUint(0, 5), TonFormatError);
    EXPECT_EQ(cell.BitsLeft(), 4u);
    cell.StoreUint(0xF, 4);
    EXPECT_EQ(cell.BitCount(), TonCell::kMaxBits);
    // An incomplete last byte is written with its completion bit: 3 data bits, then 1, then 0s.
    TonCell three;
    three.StoreUint(0b101, 3);
    const auto boc = three.ToBoc();
    EXPECT_EQ(boc[12], 1);    // the length byte: one incomplete byte
    EXPECT_EQ(boc[13], 0xB0); // 101 1 0000
}
