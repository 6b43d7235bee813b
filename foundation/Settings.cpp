/*
 * Keeps named JSON values in one object and answers typed reads from it. Loading empties the
 * object first and swaps in the parsed root only after the read and the parse have both succeeded,
 * so entries of two files never mix. The getters share Entry for the lookup: a missing name falls
 * back silently, while a value of the wrong type falls back with a warning.
 */
#include "foundation/Settings.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/prefs/ReadRegularFile.h"

namespace {

void WarnType(std::string_view name, const char* wanted) {
    engine::LogWarning("# Settings: \"" + std::string(name) + "\" is not " + wanted + "; using the default");
}

} // namespace

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

bool Settings::LoadFile(const std::filesystem::path& file) {
    Clear();
    std::string content, error;
    const auto status = engine::ReadRegularFile(file, kMaxFileBytes, content, error);
    if (status == engine::ReadFileStatus::Missing) return true;
    if (status != engine::ReadFileStatus::Read) {
        engine::LogWarning("# Settings: " + file.string() + " cannot be read (" + error + "); using the defaults");
        return false;
    }
    // Valid JSON is not enough: a root such as [1] parses but has no names to look up, and the
    // named lookups and writes below need an object.
    auto root = engine::TryParseJson<nlohmann::ordered_json>(content);
    if (!root || !root->is_object()) {
        engine::LogWarning("# Settings: " + file.string() +
                           " is not a readable JSON object; using the defaults");
        return false;
    }
    m_values = std::move(*root);
    return true;
}

// The pointer leads into m_values, so use it before the next Set, Remove, Clear or LoadFile; the
// getters return copies for this reason.
const nlohmann::ordered_json* Settings::Entry(std::string_view name) const {
    auto it = m_values.find(std::string(name));
    return it == m_values.end() ? nullptr : &*it;
}

std::string Settings::GetString(std::string_view name, std::string_view defaultValue) const {
    const auto* entry = Entry(name);
    if (!entry) return std::string(defaultValue);
    if (!entry->is_string()) {
        WarnType(name, "a text");
        return std::string(defaultValue);
    }
    return entry->get<std::string>();
}

std::int64_t Settings::GetInt(std::string_view name, std::int64_t defaultValue) const {
    const auto* entry = Entry(name);
    if (!entry) return defaultValue;
    // The integer test also accepts unsigned numbers, and one above INT64_MAX would turn negative
    // in the conversion. So 9223372036854775808 gives the default, and so does 5.0, which is
    // stored as a floating-point number.
    if (!entry->is_number_integer() ||
        (entry->is_number_unsigned() && entry->get<std::uint64_t>() > INT64_MAX)) {
        WarnType(name, "an integer");
        return defaultValue;
    }
    return entry->get<std::int64_t>();
}

std::vector<std::string> Settings::GetStringList(std::string_view name,
                                                 const std::vector<std::string>& defaultValue) const {
    const auto* entry = Entry(name);
    if (!entry) return defaultValue;
    std::vector<std::string> list;
    if (entry->is_array()) {
        for (const auto& item : *entry) {
            // Stopping early leaves the list shorter than the entry, which the size test below
            // detects: ["a", 3, "b"] yields 1 against 3 and the whole default is returned. An
            // empty array passes with 0 against 0 and gives an empty list, not the default.
            if (!item.is_string()) break;
            list.push_back(item.get<std::string>());
        }
    }
    if (!entry->is_array() || list.size() != entry->size()) {
        WarnType(name, "a list of texts");
        return defaultValue;
    }
    return list;
}

void Settings::Set(std::string_view name, nlohmann::ordered_json value) {
    m_values[std::string(name)] = std::move(value);
}

void Settings::Remove(std::string_view name) {
    auto it = m_values.find(std::string(name));
    if (it != m_values.end()) m_values.erase(it);
}

void Settings::Clear() {
    m_values = nlohmann::ordered_json::object();
}
