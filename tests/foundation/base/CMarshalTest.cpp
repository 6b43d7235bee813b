/*
 * Checks how records are turned into bytes and read back, in two formats that must not be mixed.
 * The dynamic format walks the fields a type lists in MarshalFields and writes them one after
 * another without padding; the native format is the object's own memory, taken whole and accepted
 * only at its exact size. Both readers must leave the target untouched when they refuse the input.
 * Sample and kSampleBytes describe the same record, as object and as bytes, so a change to one
 * needs the same change in the other. The remaining tests cover single values, text buffers and
 * the digest.
 */
#include <gtest/gtest.h>

#include "foundation/CMarshal.h"
#include "tests/support/LogCapture.h"

using CMarshal = GameUtil::CMarshal;
using Bytes = CMarshal::Bytes;

namespace {

// The fixed 16-bit type decides the size on the wire, two bytes, and makes every 16-bit number a
// valid value, even one without a name.
enum class Kind : std::int16_t { A = 1, B = -2 };

struct Inner {
    std::uint16_t nCode = 0;
    std::string szName;
    // The order in the tie is the order of the bytes. Taking self as auto& lets one function serve
    // both directions: a const object yields read-only references for writing, a mutable one
    // yields references that can be filled.
    static auto MarshalFields(auto& self) { return std::tie(self.nCode, self.szName); }
    bool operator==(const Inner&) const = default;
};

// Brings together a bool, a character, integers, an enumeration, a fixed array, a vector, a nested
// record and a double, so that one sample exercises them together.
struct Record {
    bool bOn = false;
    char16_t cMark = 0;
    std::int8_t nSmall = 0;
    Kind eKind = Kind::A;
    std::int32_t aValues[2] = {0, 0};
    std::vector<Inner> pItems;
    Inner pInner;
    double fRate = 0;
    static auto MarshalFields(auto& self) {
        return std::tie(self.bOn, self.cMark, self.nSmall, self.eKind, self.aValues, self.pItems, self.pInner,
                        self.fRate);
    }
};

// The sizes 4 + 2 + 2 leave no gap between the fields, so the object takes 8 bytes; the size
// message tested below depends on that number.
struct Native {
    std::int32_t a;
    std::int16_t b;
    std::int16_t c;
    static auto MarshalFields(auto& self) { return std::tie(self.a, self.b, self.c); }
};

enum LooseKind { Loose0, Loose1 }; // no fixed underlying type: only 0 and 1 are its values

// The bools matter here: a byte other than 0 or 1 is no valid bool, so a native read has to look
// at them before it accepts the memory.
struct NativeFlags {
    std::int16_t nCode = 0;
    bool bOn = false;
    Kind eKind = Kind::A;
    bool aSeen[2] = {false, false};
    static auto MarshalFields(auto& self) { return std::tie(self.nCode, self.bOn, self.eKind, self.aSeen); }
};

// Puts the bools one level down, so the check must descend into nested records to find them.
struct NativeNested {
    NativeFlags pFlags;
    std::int32_t nCount = 0;
    static auto MarshalFields(auto& self) { return std::tie(self.pFlags, self.nCount); }
};

// Lists no fields, so the check has no way to find its bool and must reject the type.
struct Unnamed {
    bool bOn;
};
struct WithLooseKind {
    LooseKind eKind;
    static auto MarshalFields(auto& self) { return std::tie(self.eKind); }
};

// Types whose bytes cannot all be checked do not compile with getClassFromByte.
static_assert(marshal_detail::NativeCheckable<NativeNested>());
static_assert(!marshal_detail::NativeCheckable<Unnamed>());
static_assert(!marshal_detail::NativeCheckable<WithLooseKind>());

// The values are picked to show their byte order and sign: the four bytes of 0x01020304 all
// differ, and -3, -2 and -1 need their sign kept. The nested record's empty text shows that a
// length of 0 is still written.
Record Sample() {
    Record r;
    r.bOn = true;
    r.cMark = u'\xD55C';
    r.nSmall = -3;
    r.eKind = Kind::B;
    r.aValues[0] = 0x01020304;
    r.aValues[1] = -1;
    r.pItems = {{7, "ab"}};
    r.pInner = {0xBEEF, ""};
    r.fRate = 1.5;
    return r;
}

// 36 bytes in all. A text is a four-byte length followed by its bytes, while the vector is written
// without any count. The first item starts at offset 14, its text length at 16 and its text at 20,
// offsets that the bad-input cases below rely on.
const Bytes kSampleBytes = {
    0x01,                                           // bOn
    0x5C, 0xD5,                                     // cMark
    0xFD,                                           // nSmall
    0xFE, 0xFF,                                     // eKind
    0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, // aValues
    0x07, 0x00, 0x02, 0x00, 0x00, 0x00, 'a',  'b',  // pItems[0]
    0xEF, 0xBE, 0x00, 0x00, 0x00, 0x00,             // pInner
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F, // fRate
};

} // namespace

TEST(CMarshal, DynamicEncodingWritesFieldsInOrderLittleEndian) {
    EXPECT_EQ(CMarshal::getByteFromObjectDynamic(Sample()), kSampleBytes);

    Bytes list = {0xAA};
    // This form appends to the list it is given, so the byte already there stays in front.
    CMarshal::getByteFromObjectDynamic(Sample(), list);
    EXPECT_EQ(list.size(), kSampleBytes.size() + 1);
    EXPECT_EQ(list[0], 0xAA);

    Bytes merged = CMarshal::getMergeObjects(Sample().pInner, Sample().pInner);
    // A nested record takes two bytes of code, four of length and no text, 6 bytes, and two of
    // them make 12.
    EXPECT_EQ(merged.size(), 12u);
    EXPECT_EQ(CMarshal::getMergePacket(Bytes{1, 2}, Bytes{3}), (Bytes{1, 2, 3}));
}

TEST(CMarshal, DynamicReadingRoundTripsWithTheArraysCurrentLength) {
    Bytes bytes = {0x99};
    CMarshal::getByteFromObjectDynamic(Sample(), bytes);
    Record read;
    // The bytes do not say how many items follow, so the reader takes as many as the vector
    // already holds. Left empty, it would read the item's bytes as the next field.
    read.pItems.resize(1);
    // Reading starts at 1 to skip the foreign byte in front; the returned value is the position
    // after the last byte read, here the full 37.
    auto end = CMarshal::getClassFromByteDynamic(&read, bytes, 1);
    ASSERT_TRUE(end);
    EXPECT_EQ(*end, bytes.size());
    EXPECT_TRUE(read.bOn);
    EXPECT_EQ(read.cMark, u'\xD55C');
    EXPECT_EQ(read.nSmall, -3);
    EXPECT_EQ(read.eKind, Kind::B);
    EXPECT_EQ(read.aValues[0], 0x01020304);
    EXPECT_EQ(read.aValues[1], -1);
    EXPECT_EQ(read.pItems, (std::vector<Inner>{{7, "ab"}}));
    EXPECT_EQ(read.pInner, (Inner{0xBEEF, ""}));
    EXPECT_EQ(read.fRate, 1.5);

    testing_support::LogCapture log;
    // A null target is logged and gives back the start position unchanged, which to the caller
    // looks like a read of zero bytes and not like a failure.
    EXPECT_EQ(CMarshal::getClassFromByteDynamic<Record>(nullptr, bytes, 4), std::optional<std::size_t>(4));
    EXPECT_TRUE(log.Contains("Object is NULL"));
}

TEST(CMarshal, ShortOrBadInputIsAnErrorAndLeavesTheRecordAlone) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t start;
    };
    Bytes hugeText = kSampleBytes;
    hugeText[16] = 0xFF; // the item's text length becomes 255 with two bytes behind it
    Bytes negativeText = kSampleBytes;
    // Byte 19 is the highest of the length's four bytes, so 0x80 sets the sign bit and the length
    // turns negative.
    negativeText[19] = 0x80;
    const Case cases[] = {
        {"empty", {}, 0},
        {"one byte short", Bytes(kSampleBytes.begin(), kSampleBytes.end() - 1), 0},
        {"cut inside a text", Bytes(kSampleBytes.begin(), kSampleBytes.begin() + 21), 0},
        {"text longer than the input", hugeText, 0},
        {"negative text length", negativeText, 0},
        {"start past the end", kSampleBytes, kSampleBytes.size() + 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        Record read;
        read.pItems.resize(1);
        // This field sits at offset 3, well before the place where most of the cases fail. It can
        // only keep its 42 if nothing is stored until the whole record has been read.
        read.nSmall = 42;
        EXPECT_FALSE(CMarshal::getClassFromByteDynamic(&read, c.bytes, c.start));
        EXPECT_EQ(read.nSmall, 42);
        EXPECT_EQ(read.pItems, std::vector<Inner>(1));
        EXPECT_EQ(log.Count("CMarshal:"), 1);
    }
}

TEST(CMarshal, SingleValuesByKind) {
    EXPECT_EQ(CMarshal::getTypeOfSize(u'a'), 2u);
    EXPECT_EQ(CMarshal::getTypeOfSize(std::uint64_t{}), 8u);
    EXPECT_EQ(CMarshal::getTypeOfSize(true), 1u);
    EXPECT_EQ(CMarshal::getTypeOfSize(Kind::A), 2u);
    // Size 0 marks a type that cannot be handled as a single value; a text has no fixed size.
    EXPECT_EQ(CMarshal::getTypeOfSize(std::string("x")), 0u);
    EXPECT_EQ(CMarshal::getSizeOfByte(1.0f), (Bytes{0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(CMarshal::getSizeOfByte(std::int16_t{-2}), (Bytes{0xFE, 0xFF}));

    testing_support::LogCapture log;
    EXPECT_TRUE(CMarshal::getSizeOfByte(std::string("abc")).empty());
    EXPECT_TRUE(log.Contains("********* Undefine Type ( abc ) ********"));

    Bytes bytes = {0x01, 0x34, 0x12, 0xFF};
    std::size_t index = 1;
    // The first argument only selects the type, its value is not used. The bytes 0x34 0x12 give
    // 0x1234, and the index moves by two, from 1 to 3.
    EXPECT_EQ(CMarshal::getSizeOfObject(std::uint16_t{}, bytes, index), std::optional<std::uint16_t>(0x1234));
    EXPECT_EQ(index, 3u);
    // Two bytes wanted, one left: an error, the index stays.
    EXPECT_FALSE(CMarshal::getSizeOfObject(std::int16_t{}, bytes, index));
    EXPECT_EQ(index, 3u);
    // An index far beyond the end must also be refused and left as it is, even for a single byte.
    index = 100;
    EXPECT_FALSE(CMarshal::getSizeOfObject(std::uint8_t{}, bytes, index));
    EXPECT_EQ(index, 100u);
    EXPECT_FALSE(CMarshal::getSizeOfObject(std::string("s"), bytes, index));
    EXPECT_TRUE(log.Contains("******** Undefine Type ( s ) ********"));
}

TEST(CMarshal, NativeLayoutNeedsTheExactSize) {
    Native n{0x11223344, 5, -6};
    Bytes bytes = CMarshal::getByteFormObjcet(n);
    ASSERT_EQ(bytes.size(), sizeof(Native));
    Native back{};
    EXPECT_TRUE(CMarshal::getClassFromByte(back, bytes));
    EXPECT_EQ(back.a, n.a);
    EXPECT_EQ(back.c, -6);

    testing_support::LogCapture log;
    // One byte too many is refused as well, not cut off: the message names the 8 bytes of the type
    // first and the 9 received second.
    bytes.push_back(0);
    Native untouched{1, 2, 3};
    EXPECT_FALSE(CMarshal::getClassFromByte(untouched, bytes));
    EXPECT_EQ(untouched.a, 1);
    EXPECT_TRUE(log.Contains("RecvPacket size is wrong!,  Client(8) != Server(9)"));
}

TEST(CMarshal, NativeBytesThatAreNoValueOfAFieldAreRefused) {
    NativeNested sample;
    sample.pFlags = {7, true, Kind::B, {false, true}};
    sample.nCount = 9;
    const Bytes good = CMarshal::getByteFormObjcet(sample);
    // Gives the distance in bytes from the start of the record to one of its fields, so the cases
    // keep working whatever padding the platform inserts.
    const auto at = [](const auto& field, const auto& whole) {
        return static_cast<std::size_t>(reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(&whole));
    };
    struct Case {
        const char* name;
        std::size_t offset; // the byte set to 2
        bool accepted;
    };
    // SIZE_MAX stands for no change at all. A 2 is no bool and gets the record refused, but any
    // bit pattern is a valid integer, and also a valid Kind because its underlying type is fixed,
    // even though no enumerator has the resulting value.
    const Case cases[] = {
        {"as written", SIZE_MAX, true},
        {"bool", at(sample.pFlags.bOn, sample), false},
        {"bool in an array", at(sample.pFlags.aSeen[1], sample), false},
        {"enumeration with a fixed type", at(sample.pFlags.eKind, sample), true},
        {"integer", at(sample.nCount, sample), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = good;
        if (c.offset != SIZE_MAX) bytes[c.offset] = 2;
        testing_support::LogCapture log;
        NativeNested back;
        // The good bytes hold 9 here, so a -1 that survives proves nothing was copied.
        back.nCount = -1;
        EXPECT_EQ(CMarshal::getClassFromByte(back, bytes), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(back.pFlags.nCode, 7);
            EXPECT_TRUE(back.pFlags.aSeen[1]);
        } else {
            EXPECT_EQ(back.nCount, -1) << "a refused read leaves the record as it was";
            EXPECT_TRUE(log.Contains("RecvPacket holds a value outside its field's type"));
        }
    }
}

TEST(CMarshal, TextHelpersStayInsideTheirBuffers) {
    testing_support::LogCapture log;
    std::array<std::uint8_t, 4> buffer{9, 9, 9, 9};
    // Only the text is copied: no terminator is added and the rest of the buffer keeps its 9s.
    // Five characters do not fit into four, and then nothing is written, not even the part that
    // would fit.
    EXPECT_TRUE(CMarshal::StringToByte("ab", buffer));
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{'a', 'b', 9, 9}));
    EXPECT_FALSE(CMarshal::StringToByte("abcde", buffer));
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{'a', 'b', 9, 9}));

    // Reading stops at the first zero byte or, if there is none, at the end of the buffer.
    EXPECT_EQ(CMarshal::ByteToString(Bytes{'h', 'i', 0, 'x'}), "hi");
    EXPECT_EQ(CMarshal::ByteToString(Bytes{'h', 'i'}), "hi");

    Bytes list;
    CMarshal::StringAddToByteList("\xed\x95\x9c", list);
    // The length counts bytes and not characters: this single character takes three bytes in
    // UTF-8.
    EXPECT_EQ(list, (Bytes{3, 0, 0, 0, 0xED, 0x95, 0x9C}));
    list.clear();
    // The fixed-width form writes no length; it fills up with zeros to the given width and refuses
    // a longer text without adding anything.
    EXPECT_TRUE(CMarshal::StringAddToByteListFull("ab", list, 4));
    EXPECT_EQ(list, (Bytes{'a', 'b', 0, 0}));
    EXPECT_FALSE(CMarshal::StringAddToByteListFull("abcde", list, 4));
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(log.Count("CMarshal:"), 2);
}

TEST(CMarshal, Md5CryptDigestsTheUpperCasedText) {
    // MD5("ABC")
    EXPECT_EQ(CMarshal::md5Crypt("abc"), "902FBDD2B1DF0C4F70B4A5D23525E932");
    EXPECT_EQ(CMarshal::md5Crypt("ABC"), CMarshal::md5Crypt("aBc"));
}
