#pragma once
// Wire records: plain structs whose JSON form is declared once, by a field list beside the fields.
//
//   struct pktAsset {
//       int nChip = 0;
//       int nMine = 0;
//       WIRE_RECORD(pktAsset, WIRE_FIELD(nChip), WIRE_FIELD(nMine))
//   };
//
// The one list drives both directions:
// - writing gives one JSON object whose keys follow the list; every listed field is written, an
//   empty std::optional as null. WIRE_COMPUTED names a const member function whose result is
//   written under its name and never read.
// - reading looks each key up exactly, then without regard to letter case. A missing key leaves
//   the field as the constructor set it, keys the list does not name are ignored, and a value of
//   the wrong JSON type or an integer outside the 32-bit range throws wire::RecordError naming the
//   field's path ("Data.pRooms[2].nUser: expected an integer, got string").
// Fields left out of the list neither travel nor are touched by reading.
//
// Value types: int (32-bit; whole-valued reals are accepted), bool, double, std::string (null reads
// as empty), enumerations (any 32-bit integer, named or not), std::optional<T> (null when empty),
// std::vector<T> (null reads as empty), nested records (null reads as a fresh record), wire::Json
// (any value, kept as it is) and wire::UtcTime (ISO-8601 text).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace wire {

using Json = nlohmann::ordered_json;
using UtcTime = std::chrono::sys_seconds;

static_assert(sizeof(int) == 4, "wire integers are 32-bit");

class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a value sits inside the JSON being read; built on the stack as reading descends and turned
// into text only for an error message.
struct JsonPath {
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

    const JsonPath* parent = nullptr;
    std::string_view key;
    std::size_t index = kNoIndex;

    std::string ToString() const;
};

[[noreturn]] void ThrowWrongType(const Json& value, const char* expected, const JsonPath& path);
// The member of an object under the key, else the first whose key matches ignoring ASCII case.
const Json* FindKey(const Json& object, std::string_view key);
int ReadInt(const Json& value, const JsonPath& path);
// Compact text; invalid UTF-8 in a string is replaced rather than thrown on.
std::string Dump(const Json& value);
std::string FormatUtc(UtcTime time);
UtcTime ParseUtc(std::string_view text, const JsonPath& path);

// Some fields carry lists inside one text ("Ann,23,100"). SplitText keeps empty parts;
// SplitTextInto splits the same way into the caller's parts without allocating: it fills the
// first parts.size() parts and returns how many the text holds. ParseTextInt reads one part as a
// decimal 32-bit integer (sign and surrounding blanks allowed) and throws RecordError naming
// `what` otherwise.
std::vector<std::string_view> SplitText(std::string_view text, char separator);
std::size_t SplitTextInto(std::string_view text, char separator, std::span<std::string_view> parts);
int ParseTextInt(std::string_view part, std::string_view what);

template <class Owner, class T> struct Field {
    std::string_view key;
    T Owner::*member;
};

template <class Owner, class T> struct Computed {
    std::string_view key;
    T (Owner::*getter)() const;
};

template <class Owner, class T> constexpr Field<Owner, T> MakeField(std::string_view key, T Owner::*member) {
    return {key, member};
}

template <class Owner, class T>
constexpr Computed<Owner, T> MakeComputed(std::string_view key, T (Owner::*getter)() const) {
    return {key, getter};
}

template <class T>
concept WireRecord = requires {
    T::RecordFields();
};

// One specialisation per value type; see the list at the top of this file.
template <class T, class = void> struct Codec;

template <> struct Codec<int> {
    static Json Write(int value) { return value; }
    static void Read(const Json& j, int& out, const JsonPath& path) { out = ReadInt(j, path); }
};

template <> struct Codec<bool> {
    static Json Write(bool value) { return value; }
    static void Read(const Json& j, bool& out, const JsonPath& path) {
        if (!j.is_boolean()) ThrowWrongType(j, "a boolean", path);
        out = j.get<bool>();
    }
};

template <> struct Codec<double> {
    static Json Write(double value) { return value; }
    static void Read(const Json& j, double& out, const JsonPath& path) {
        if (!j.is_number()) ThrowWrongType(j, "a number", path);
        out = j.get<double>();
    }
};

template <> struct Codec<std::string> {
    static Json Write(const std::string& value) { return value; }
    static void Read(const Json& j, std::string& out, const JsonPath& path) {
        if (j.is_null())
            out.clear();
        else if (j.is_string())
            out = j.get_ref<const std::string&>();
        else
            ThrowWrongType(j, "a string", path);
    }
};

template <> struct Codec<Json> {
    static Json Write(const Json& value) { return value; }
    static void Read(const Json& j, Json& out, const JsonPath&) { out = j; }
};

template <> struct Codec<UtcTime> {
    static Json Write(UtcTime value) { return FormatUtc(value); }
    static void Read(const Json& j, UtcTime& out, const JsonPath& path) {
        if (!j.is_string()) ThrowWrongType(j, "a date text", path);
        out = ParseUtc(j.get_ref<const std::string&>(), path);
    }
};

template <class E> struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(std::is_same_v<std::underlying_type_t<E>, int>, "wire enumerations are 32-bit");
    static Json Write(E value) { return static_cast<int>(value); }
    static void Read(const Json& j, E& out, const JsonPath& path) { out = static_cast<E>(ReadInt(j, path)); }
};

template <class T> struct Codec<std::optional<T>> {
    static Json Write(const std::optional<T>& value) {
        return value ? Codec<T>::Write(*value) : Json(nullptr);
    }
    static void Read(const Json& j, std::optional<T>& out, const JsonPath& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!out) out.emplace();
        Codec<T>::Read(j, *out, path);
    }
};

template <class T> struct Codec<std::vector<T>> {
    static Json Write(const std::vector<T>& values) {
        Json array = Json::array();
        for (const T& value : values)
            array.push_back(Codec<T>::Write(value));
        return array;
    }
    static void Read(const Json& j, std::vector<T>& out, const JsonPath& path) {
        if (j.is_null()) {
            out.clear();
            return;
        }
        if (!j.is_array()) ThrowWrongType(j, "an array", path);
        std::vector<T> values(j.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            Codec<T>::Read(j[i], values[i], JsonPath{&path, {}, i});
        out = std::move(values);
    }
};

template <class Owner, class T>
void WriteMember(Json& object, const Owner& record, const Field<Owner, T>& field) {
    object[std::string(field.key)] = Codec<T>::Write(record.*field.member);
}

template <class Owner, class T>
void WriteMember(Json& object, const Owner& record, const Computed<Owner, T>& computed) {
    object[std::string(computed.key)] = Codec<T>::Write((record.*computed.getter)());
}

template <class Owner, class T>
void ReadMember(const Json& object, Owner& record, const Field<Owner, T>& field, const JsonPath& path) {
    if (const Json* value = FindKey(object, field.key))
        Codec<T>::Read(*value, record.*field.member, JsonPath{&path, field.key});
}

template <class Owner, class T>
void ReadMember(const Json&, Owner&, const Computed<Owner, T>&, const JsonPath&) {}

template <WireRecord T> struct Codec<T> {
    static Json Write(const T& record) {
        Json object = Json::object();
        std::apply([&](const auto&... members) { (WriteMember(object, record, members), ...); },
                   T::RecordFields());
        return object;
    }
    static void Read(const Json& j, T& record, const JsonPath& path) {
        if (j.is_null()) {
            record = T{};
            return;
        }
        if (!j.is_object()) ThrowWrongType(j, "an object", path);
        std::apply([&](const auto&... members) { (ReadMember(j, record, members, path), ...); },
                   T::RecordFields());
    }
};

// The name a log line gives the type: the record's own name, "pktPack<pktNotice>" for a template.
template <class T> struct RecordNameOf {
    static std::string Get() { return std::string(T::kRecordName); }
};

template <class T> std::string RecordName() {
    return RecordNameOf<T>::Get();
}

template <class T> Json ToJson(const T& value) {
    return Codec<T>::Write(value);
}

// Reads into an existing value (missing keys keep what it holds). The root names the value in
// error messages, for example "Data".
template <class T> void FromJson(const Json& j, T& out, std::string_view root = {}) {
    Codec<T>::Read(j, out, JsonPath{nullptr, root});
}

template <class T> T FromJson(const Json& j, std::string_view root = {}) {
    T value{};
    FromJson(j, value, root);
    return value;
}

// The compact JSON text of a value, as it goes on the wire.
template <class T> std::string ToText(const T& value) {
    return Dump(ToJson(value));
}

} // namespace wire

// Declares the field list of a record; see the top of this file.
#define WIRE_RECORD(Name, ...)                                                                               \
    using WireSelf = Name;                                                                                   \
    static constexpr std::string_view kRecordName = #Name;                                                   \
    static constexpr auto RecordFields() {                                                                   \
        return std::make_tuple(__VA_ARGS__);                                                                 \
    }

#define WIRE_FIELD(name) ::wire::MakeField(#name, &WireSelf::name)
#define WIRE_COMPUTED(name) ::wire::MakeComputed(#name, &WireSelf::name)
