#include "link/Redact.h"

#include <cstddef>

namespace {

constexpr std::string_view kMask = "***";

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[at + i]) != Lower(prefix[i])) return false;
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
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

// Where a key's closing quote ends and its value starts, when the secret key starts at `at` (just
// after an opening quote); npos when the text there is no such key.
std::size_t ValueStart(std::string_view text, std::size_t at) {
    for (std::string_view key : kRedactedKeys) {
        if (!StartsWithIgnoringCase(text, at, key)) continue;
        std::size_t p = at + key.size();
        p += CountBackslashes(text, p);
        if (p >= text.size() || text[p] != '"') continue;
        p = SkipBlanks(text, p + 1);
        if (p >= text.size() || text[p] != ':') continue;
        return SkipBlanks(text, p + 1);
    }
    return std::string_view::npos;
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
    int depth = 0;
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

} // namespace

std::string Redact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            std::size_t value = ValueStart(text, i + 1);
            if (value != std::string_view::npos) {
                out.append(text.substr(i, value - i));
                i = MaskValue(text, value, out);
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}
