#pragma once
// Bounded JSON reading for every text that comes from outside the program: server messages,
// the emulator's requests, the preference and settings files.
//
// The JSON library parses without recursion, but copying, comparing and printing a value recurse
// once per level, so a small text nested some ten thousand levels deep ends the program on a
// stack overflow far from where it was read. ParseJson therefore refuses nesting deeper than
// kMaxJsonDepth while it parses: the parse stops at the first level too deep and throws
// JsonError, which says what went wrong and, for a syntax error, where, never what the text held (a failure
// message is logged, and the text may carry a token).
//
// DescribeJson names a value by type and size ("object of 3 members"), for log lines about a
// value that should not be printed whole.
#include <array>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Far above anything the program reads (its records nest a handful of levels).
inline constexpr std::size_t kMaxJsonDepth = 64;

class JsonError : public std::runtime_error {
public:
    enum class Kind { Syntax, TooDeep };
    JsonError(Kind kind, std::size_t byte, std::size_t maxDepth);

    Kind What() const { return m_kind; }
    // The byte of the text at which a syntax error was found.
    std::size_t Byte() const { return m_byte; }

private:
    Kind m_kind;
    std::size_t m_byte;
};

namespace detail {

// Builds the document from the parser's events as the library's own builder does, and stops the
// parse when an object or array would open below the depth limit.
template <class Json> class BoundedJsonBuilder {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    BoundedJsonBuilder(Json& root, std::size_t maxDepth) : m_root(root), m_maxDepth(maxDepth) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(number_integer_t value) { return Add(value); }
    bool number_unsigned(number_unsigned_t value) { return Add(value); }
    bool number_float(number_float_t value, const string_t&) { return Add(value); }
    bool string(string_t& value) { return Add(value); }
    // A text parse raises no binary values.
    bool binary(binary_t&) { return Fail(JsonError::Kind::Syntax, 0); }

    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool key(string_t& name) {
        m_element = &Innermost().template get_ref<typename Json::object_t&>()[name];
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_array() { return Close(); }

    template <class Exception> bool parse_error(std::size_t byte, const std::string&, const Exception&) {
        return Fail(JsonError::Kind::Syntax, byte);
    }

    // Set when the parse stopped early.
    const std::optional<JsonError>& Failure() const { return m_failure; }

private:
    template <class Value> Json* Place(Value&& value) {
        if (m_depth == 0) {
            m_root = Json(std::forward<Value>(value));
            return &m_root;
        }
        Json& parent = Innermost();
        if (parent.is_array()) {
            auto& items = parent.template get_ref<typename Json::array_t&>();
            items.emplace_back(std::forward<Value>(value));
            return &items.back();
        }
        *m_element = Json(std::forward<Value>(value));
        return m_element;
    }
    template <class Value> bool Add(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    bool Open(typename Json::value_t kind) {
        if (m_depth >= m_maxDepth) return Fail(JsonError::Kind::TooDeep, 0);
        Json* opened = Place(kind);
        if (m_depth < kInlineLevels)
            m_inline[m_depth] = opened;
        else
            m_deeper.push_back(opened);
        ++m_depth;
        return true;
    }
    bool Close() {
        --m_depth;
        if (m_depth >= kInlineLevels) m_deeper.pop_back();
        return true;
    }
    bool Fail(JsonError::Kind kind, std::size_t byte) {
        m_failure.emplace(kind, byte, m_maxDepth);
        return false;
    }

    Json& m_root;
    std::size_t m_maxDepth;
    // The open objects and arrays, innermost last: the first levels in place, so that a message
    // of the usual few levels allocates nothing here, and deeper ones (up to the limit) after them.
    static constexpr std::size_t kInlineLevels = 16;
    Json& Innermost() const { return m_depth <= kInlineLevels ? *m_inline[m_depth - 1] : *m_deeper.back(); }
    std::array<Json*, kInlineLevels> m_inline{};
    std::vector<Json*> m_deeper;
    std::size_t m_depth = 0;
    Json* m_element = nullptr;
    std::optional<JsonError> m_failure;
};

} // namespace detail

// Parses the whole text as one JSON value; throws JsonError on a syntax error or on nesting
// deeper than maxDepth.
template <class Json> Json ParseJson(std::string_view text, std::size_t maxDepth = kMaxJsonDepth) {
    Json root;
    detail::BoundedJsonBuilder<Json> builder(root, maxDepth);
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (Json::sax_parse(begin, end, &builder)) return root;
    if (const auto& failure = builder.Failure()) throw *failure;
    throw JsonError(JsonError::Kind::Syntax, 0, maxDepth);
}

// The same, giving nothing instead of throwing; `failure` (when given) receives the reason.
template <class Json>
std::optional<Json> TryParseJson(std::string_view text, std::string* failure = nullptr,
                                 std::size_t maxDepth = kMaxJsonDepth) {
    try {
        return ParseJson<Json>(text, maxDepth);
    } catch (const JsonError& e) {
        if (failure) *failure = e.what();
        return std::nullopt;
    }
}

// "object of 3 members", "array of 2 elements", "string of 12 bytes", "number", "boolean", "null".
std::string DescribeJsonSize(std::string_view typeName, std::size_t size);
template <class Json> std::string DescribeJson(const Json& value) {
    if (value.is_object() || value.is_array() || value.is_string())
        return DescribeJsonSize(value.type_name(), value.is_string()
                                                       ? value.template get_ref<const std::string&>().size()
                                                       : value.size());
    return value.type_name();
}

} // namespace engine
