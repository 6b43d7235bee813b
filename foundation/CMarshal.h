#pragma once
// CMarshal: a field-by-field binary marshaller, little-endian.
//
// Value kinds and their widths: bool 1 (1 or 0), char16_t 2 (a UTF-16 code unit), int8_t and
// uint8_t 1, 16-bit integers 2, 32-bit 4, 64-bit 8, float 4 and double 8 (IEEE 754). An enumeration
// goes as its underlying integer.
//
// A record names its public fields once, in declaration order, through a static MarshalFields:
//
//     struct pktHeader {
//         std::int32_t nCmd = 0;
//         std::array<std::int16_t, 2> aFlag{};
//         std::string szName;
//         static auto MarshalFields(auto& self) { return std::tie(self.nCmd, self.aFlag, self.szName); }
//     };
//
// The dynamic encoding writes the fields in that order: a value by value; an array (std::array,
// a C array or std::vector) as its elements back to back without a count; a nested record by its
// own encoding; a text as a 4-byte length (its UTF-8 byte count) and its bytes. Reading takes the
// fields in the same order, arrays with their current length.
//
// Every read and write stays inside its buffer: input that is too short, or a buffer that is too
// small, is logged as an error and reported to the caller; nothing is read or written past an end,
// and a failed read leaves the record as it was.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "foundation/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

namespace marshal_detail {

template <class T>
inline constexpr bool kIsPlainValue =
    std::is_same_v<T, bool> || std::is_same_v<T, char16_t> || std::is_same_v<T, std::int8_t> ||
    std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint16_t> ||
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, std::uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double>;

template <class T> constexpr bool IsValueKind() {
    if constexpr (std::is_enum_v<T>)
        return kIsPlainValue<std::underlying_type_t<T>>;
    else
        return kIsPlainValue<T>;
}

template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T, std::size_t N> struct IsArray<T[N]> : std::true_type {};
template <class T, class A> struct IsArray<std::vector<T, A>> : std::true_type {};

// A value of a value kind as the unsigned integer of its width.
template <class T> auto ToBits(T value) {
    if constexpr (std::is_enum_v<T>) {
        return ToBits(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return static_cast<std::uint8_t>(value ? 1 : 0);
    } else if constexpr (std::is_floating_point_v<T>) {
        if constexpr (sizeof(T) == 4)
            return std::bit_cast<std::uint32_t>(value);
        else
            return std::bit_cast<std::uint64_t>(value);
    } else {
        return static_cast<std::make_unsigned_t<T>>(value);
    }
}

template <class T> T FromBits(std::uint64_t bits) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(FromBits<std::underlying_type_t<T>>(bits));
    } else if constexpr (std::is_same_v<T, bool>) {
        return bits != 0;
    } else if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    } else if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<double>(bits);
    } else {
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    }
}

// An enumeration with a fixed underlying type holds every value of that type; one without holds
// only the values its enumerators need, so arbitrary bytes may not fit it.
template <class E>
inline constexpr bool kHasFixedUnderlyingType = requires { E{std::underlying_type_t<E>{}}; };

template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

// Whether a native record's bytes can be checked before they become its value: every field it
// names is a number, a bool, an enumeration with a fixed underlying type, a fixed array of those,
// or a record that names its fields too. A type that names no fields cannot be looked into.
template <class T> constexpr bool NativeCheckable() {
    if constexpr (std::is_enum_v<T>) {
        return kHasFixedUnderlyingType<T>;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return true;
    } else if constexpr (std::is_array_v<T>) {
        return NativeCheckable<std::remove_extent_t<T>>();
    } else if constexpr (IsStdArray<T>::value) {
        return NativeCheckable<typename T::value_type>();
    } else if constexpr (requires(T& t) { T::MarshalFields(t); }) {
        using Fields = decltype(T::MarshalFields(std::declval<T&>()));
        return []<class... F>(std::tuple<F...>*) {
            return (NativeCheckable<std::remove_cvref_t<F>>() && ...);
        }(static_cast<Fields*>(nullptr));
    } else {
        return false;
    }
}

// Whether the bytes at `offset` hold a valid value of T: only a bool has byte patterns that are
// no value of its type (anything but 0 and 1).
template <class T> bool NativeBytesValid(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if constexpr (std::is_same_v<T, bool>) {
        return bytes[offset] <= 1;
    } else if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T>) {
        return true;
    } else if constexpr (std::is_array_v<T> || IsStdArray<T>::value) {
        using Element = std::remove_cvref_t<decltype(std::declval<T&>()[0])>;
        constexpr std::size_t count = sizeof(T) / sizeof(Element);
        for (std::size_t i = 0; i < count; ++i)
            if (!NativeBytesValid<Element>(bytes, offset + i * sizeof(Element))) return false;
        return true;
    } else {
        // Each named field is found at its offset in a probe of the record.
        T probe{};
        const auto at = [&](const auto& field) {
            return offset + static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(std::addressof(field)) -
                                                     reinterpret_cast<const unsigned char*>(std::addressof(probe)));
        };
        return std::apply(
            [&](const auto&... field) {
                return (NativeBytesValid<std::remove_cvref_t<decltype(field)>>(bytes, at(field)) && ...);
            },
            T::MarshalFields(probe));
    }
}

// Bytes a value of a value kind takes.
template <class T> inline constexpr std::size_t kWidth = sizeof(decltype(ToBits(T{})));

template <class T> std::string Describe(const T& value) {
    if constexpr (fmt::is_formattable<T>::value)
        return fmt::format("{}", value);
    else
        return engine::TypeName<T>();
}

} // namespace marshal_detail

class GameUtil::CMarshal {
public:
    using Bytes = std::vector<std::uint8_t>;
    using ByteView = std::span<const std::uint8_t>;

    template <class T> static constexpr bool IsValueKind = marshal_detail::IsValueKind<T>();
    template <class T> static constexpr bool IsRecord = requires(T& t) { T::MarshalFields(t); };

    // The record's fixed native layout as bytes (its native size).
    template <class T> static Bytes getByteFormObjcet(const T& record) {
        static_assert(std::is_trivially_copyable_v<T>, "the native layout needs a trivially copyable record");
        Bytes bytes(sizeof(T));
        std::memcpy(bytes.data(), &record, sizeof(T));
        return bytes;
    }

    // Fills the record from bytes of exactly its native size; otherwise a warning and false. The
    // record names its fields (MarshalFields), so bytes that are no value of a field's type (a
    // bool other than 0 or 1) are refused with a warning and leave the record as it was.
    template <class T> static bool getClassFromByte(T& record, ByteView bytes) {
        static_assert(std::is_trivially_copyable_v<T>, "the native layout needs a trivially copyable record");
        static_assert(marshal_detail::NativeCheckable<T>(),
                      "a record read from native bytes names every field with a static MarshalFields, and its "
                      "enumerations have a fixed underlying type");
        if (bytes.size() != sizeof(T)) {
            engine::LogWarning(
                fmt::format("RecvPacket size is wrong!,  Client({}) != Server({})", sizeof(T), bytes.size()));
            return false;
        }
        if (!marshal_detail::NativeBytesValid<T>(bytes, 0)) {
            engine::LogWarning("RecvPacket holds a value outside its field's type: " + engine::TypeName<T>());
            return false;
        }
        std::memcpy(&record, bytes.data(), sizeof(T));
        return true;
    }

    // MD5 of the text in upper case (ASCII letters), as 32 upper-case hexadecimal digits.
    static std::string md5Crypt(std::string_view text);

    // The encoding of one value; another kind logs an error and gives nothing.
    template <class T> static Bytes getSizeOfByte(const T& value) {
        Bytes bytes;
        if constexpr (IsValueKind<T>) {
            AppendValue(bytes, value);
        } else {
            engine::LogError("********* Undefine Type ( " + marshal_detail::Describe(value) + " ) ********");
        }
        return bytes;
    }

    // Reads a value of the same kind as `value` at `index` and moves the index past it. Another
    // kind, or too few bytes left, logs an error and gives nothing; the index stays.
    template <class T>
    static std::optional<T> getSizeOfObject(const T& value, ByteView bytes, std::size_t& index) {
        if constexpr (IsValueKind<T>) {
            return ReadValue<T>(bytes, index);
        } else {
            engine::LogError("******** Undefine Type ( " + marshal_detail::Describe(value) + " ) ********");
            return std::nullopt;
        }
    }

    // The width in bytes of the value's kind; 0 for any other kind.
    template <class T> static constexpr std::size_t getTypeOfSize(const T&) {
        if constexpr (IsValueKind<T>)
            return marshal_detail::kWidth<T>;
        else
            return 0;
    }

    template <class T> static Bytes getByteFromObjectDynamic(const T& record) {
        Bytes bytes;
        getByteFromObjectDynamic(record, bytes);
        return bytes;
    }

    // Appends the record's dynamic encoding to the list.
    template <class T> static void getByteFromObjectDynamic(const T& record, Bytes& list) {
        static_assert(IsRecord<T>, "a record names its fields with a static MarshalFields");
        std::apply([&](const auto&... field) { (AppendField(list, field), ...); }, T::MarshalFields(record));
    }

    // Reads the record's fields from `bytes` starting at `start`; gives the index after the last
    // byte read. Without a record: logs "Object is NULL" and gives `start`. Input that ends before
    // the record does: logs an error, leaves the record unchanged and gives nothing.
    template <class T>
    static std::optional<std::size_t> getClassFromByteDynamic(T* record, ByteView bytes, std::size_t start) {
        static_assert(IsRecord<T>, "a record names its fields with a static MarshalFields");
        if (!record) {
            engine::LogError("Object is NULL");
            return start;
        }
        T copy = *record;
        std::size_t index = start;
        if (!ReadRecord(copy, bytes, index)) {
            engine::LogError(fmt::format("CMarshal: {} bytes from {} end inside a {}", bytes.size(), start,
                                         engine::TypeName<T>()));
            return std::nullopt;
        }
        *record = std::move(copy);
        return index;
    }

    static Bytes getMergePacket(ByteView header, ByteView body);

    template <class A, class B> static Bytes getMergeObjects(const A& a, const B& b) {
        Bytes bytes = getByteFromObjectDynamic(a);
        getByteFromObjectDynamic(b, bytes);
        return bytes;
    }

    // Copies the text's bytes into the buffer from index 0. A text longer than the buffer logs
    // an error, leaves the buffer as it was and gives false.
    static bool StringToByte(std::string_view text, std::span<std::uint8_t> buffer);
    // The bytes before the first NUL, as text.
    static std::string ByteToString(ByteView bytes);
    // Appends the 4-byte length and the bytes of the text.
    static void StringAddToByteList(std::string_view text, Bytes& list);
    // Appends exactly `count` bytes: the text's bytes, then zeros. A text longer than `count`
    // logs an error, appends nothing and gives false.
    static bool StringAddToByteListFull(std::string_view text, Bytes& list, std::size_t count);

private:
    template <class T> static void AppendValue(Bytes& bytes, T value) {
        auto bits = marshal_detail::ToBits(value);
        for (std::size_t i = 0; i < sizeof(bits); ++i)
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }

    template <class T> static std::optional<T> ReadValue(ByteView bytes, std::size_t& index) {
        constexpr std::size_t width = marshal_detail::kWidth<T>;
        if (index > bytes.size() || bytes.size() - index < width) {
            engine::LogError(fmt::format("CMarshal: {} needs {} bytes at {} of {}", engine::TypeName<T>(),
                                         width, index, bytes.size()));
            return std::nullopt;
        }
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < width; ++i)
            bits |= std::uint64_t(bytes[index + i]) << (8 * i);
        index += width;
        return marshal_detail::FromBits<T>(bits);
    }

    template <class T> static void AppendField(Bytes& bytes, const T& field) {
        if constexpr (IsValueKind<T>) {
            AppendValue(bytes, field);
        } else if constexpr (std::is_same_v<T, std::string>) {
            StringAddToByteList(field, bytes);
        } else if constexpr (marshal_detail::IsArray<T>::value) {
            for (const auto& element : field)
                AppendField(bytes, element);
        } else {
            static_assert(IsRecord<T>, "a field is a value, a text, an array or a record");
            getByteFromObjectDynamic(field, bytes);
        }
    }

    // Reads without logging (the caller logs once); false when the bytes run out.
    template <class T> static bool ReadField(T& field, ByteView bytes, std::size_t& index) {
        if constexpr (IsValueKind<T>) {
            if (index > bytes.size() || bytes.size() - index < marshal_detail::kWidth<T>) return false;
            auto value = ReadValue<T>(bytes, index);
            field = *value;
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return ReadText(field, bytes, index);
        } else if constexpr (marshal_detail::IsArray<T>::value) {
            for (auto& element : field)
                if (!ReadField(element, bytes, index)) return false;
            return true;
        } else {
            static_assert(IsRecord<T>, "a field is a value, a text, an array or a record");
            return ReadRecord(field, bytes, index);
        }
    }

    template <class T> static bool ReadRecord(T& record, ByteView bytes, std::size_t& index) {
        return std::apply([&](auto&... field) { return (ReadField(field, bytes, index) && ...); },
                          T::MarshalFields(record));
    }

    static bool ReadText(std::string& text, ByteView bytes, std::size_t& index);
};
