#include "wire/Redact.h"

#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/Json.h"
#include "wire/Record.h"

namespace {

constexpr std::string_view kMask = "***";
// Longer names are no secret key; the scanner stops decoding a key there.
constexpr std::size_t kLongestKey = 32;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

std::size_t CountBackslashes(std::string_view text, std::size_t at) {
    std::size_t n = 0;
    while (at + n < text.size() && text[at + n] == '\\')
        ++n;
    return n;
}

// --- text that is not JSON: a scan ---

// Reads the key whose opening quote ends just before `at`, decoding "\u0054" escapes at any
// level of backslashes, and returns where its value starts; npos when the text there is no
// secret key followed by a colon.
std::size_t ValueStart(std::string_view text, std::size_t at) {
    std::string key;
    std::size_t p = at;
    while (p < text.size() && key.size() <= kLongestKey) {
        const std::size_t run = CountBackslashes(text, p);
        if (run > 0) {
            p += run;
            if (p < text.size() && text[p] == '"') break; // the closing quote of a nested text
            if (p + 4 < text.size() && text[p] == 'u') {
                int code = 0;
                for (std::size_t i = 1; i <= 4 && code >= 0; ++i) {
                    const int digit = HexValue(text[p + i]);
                    code = digit < 0 ? -1 : code * 16 + digit;
                }
                if (code < 0 || code > 0x7f) return std::string_view::npos;
                key.push_back(static_cast<char>(code));
                p += 5;
                continue;
            }
            if (p < text.size()) key.push_back(text[p++]);
            continue;
        }
        if (text[p] == '"') break;
        key.push_back(text[p++]);
    }
    if (p >= text.size() || text[p] != '"' || !IsRedactedKey(key)) return std::string_view::npos;
    p = SkipBlanks(text, p + 1);
    if (p >= text.size() || text[p] != ':') return std::string_view::npos;
    return SkipBlanks(text, p + 1);
}

// The end of a string whose opening quote ends just before `at`; its quotes are escaped by
// `level` backslashes (0 for plain JSON, 1 inside a JSON text held in a string, ...).
std::size_t StringEnd(std::string_view text, std::size_t at, std::size_t level) {
    while (at < text.size()) {
        if (text[at] == '\\') {
            std::size_t run = CountBackslashes(text, at);
            if (at + run < text.size() && text[at + run] == '"' && run == level) return at;
            at += (level == 0) ? 2 : run; // in plain JSON a backslash escapes the next character
            continue;
        }
        if (text[at] == '"' && level == 0) return at;
        ++at;
    }
    return text.size();
}

// The end of an object or array value starting at `at`.
std::size_t NestedEnd(std::string_view text, std::size_t at) {
    std::size_t depth = 0;
    while (at < text.size()) {
        char c = text[at];
        if (c == '"') {
            at = StringEnd(text, at + 1, 0) + 1;
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return at + 1;
        ++at;
    }
    return text.size();
}

// Appends the masked value starting at `at` and returns where the text goes on.
std::size_t MaskValue(std::string_view text, std::size_t at, std::string& out) {
    const std::size_t level = CountBackslashes(text, at);
    if (at + level < text.size() && text[at + level] == '"') {
        out.append(text.substr(at, level + 1));
        out.append(kMask);
        std::size_t end = StringEnd(text, at + level + 1, level);
        if (end >= text.size()) return text.size();
        out.append(text.substr(end, level + 1));
        return end + level + 1;
    }
    if (at < text.size() && (text[at] == '{' || text[at] == '[')) {
        out.append("\"***\"");
        return NestedEnd(text, at);
    }
    if (text.substr(at, 4) == "null") return at;
    std::size_t end = at;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != ',' && text[end] != '}' &&
           text[end] != ']' && text[end] != '\\' && text[end] != '"')
        ++end;
    if (end > at) out.append(kMask);
    return end;
}

// The value of a query parameter "?key=" or "&key=" whose key is secret starts after the "=";
// npos otherwise. `at` is the "?" or "&".
std::size_t QueryValueStart(std::string_view text, std::size_t at) {
    const std::size_t keyStart = at + 1;
    const std::size_t equals = text.find('=', keyStart);
    if (equals == std::string_view::npos || equals - keyStart > kLongestKey) return std::string_view::npos;
    return IsRedactedKey(text.substr(keyStart, equals - keyStart)) ? equals + 1 : std::string_view::npos;
}

std::size_t QueryValueEnd(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        const char c = text[at];
        if (c == '&' || c == '#' || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || IsBlank(c))
            break;
        ++at;
    }
    return at;
}

std::string RedactScan(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            std::size_t value = ValueStart(text, i + 1);
            if (value != std::string_view::npos) {
                out.append(text.substr(i, value - i));
                i = MaskValue(text, value, out);
                continue;
            }
        } else if (c == '?' || c == '&') {
            std::size_t value = QueryValueStart(text, i);
            if (value != std::string_view::npos) {
                const std::size_t end = QueryValueEnd(text, value);
                out.append(text.substr(i, value - i));
                if (end > value) out.append(kMask);
                i = end;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

// --- JSON text: the parsed form ---

// Masks the secrets inside a parsed value; true when it changed anything.
bool RedactValue(wire::Json& value) {
    bool changed = false;
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (IsRedactedKey(key)) {
                if (!member.is_null()) {
                    member = std::string(kMask);
                    changed = true;
                }
            } else {
                changed |= RedactValue(member);
            }
        }
    } else if (value.is_array()) {
        for (wire::Json& item : value)
            changed |= RedactValue(item);
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::string redacted = Redact(text);
        if (redacted != text) {
            value = std::move(redacted);
            changed = true;
        }
    }
    return changed;
}

// The redacted text when the text is a JSON object or array; nothing when it does not parse.
std::optional<std::string> RedactJsonText(std::string_view text) {
    const std::size_t first = SkipBlanks(text, 0);
    if (first >= text.size() || (text[first] != '{' && text[first] != '[')) return std::nullopt;
    auto parsed = engine::TryParseJson<wire::Json>(text);
    if (!parsed) return std::nullopt;
    // Unchanged texts are logged as they came, byte for byte.
    if (!RedactValue(*parsed)) return std::string(text);
    return wire::Dump(*parsed);
}

} // namespace

bool IsRedactedKey(std::string_view key) {
    for (std::string_view secret : kRedactedKeys)
        if (EqualsIgnoringCase(key, secret)) return true;
    return false;
}

std::string Redact(std::string_view text) {
    if (auto json = RedactJsonText(text)) return std::move(*json);
    return RedactScan(text);
}
