#include "platform/prefs/PrefsStore.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/ReadRegularFile.h"

namespace engine {
namespace {

PrefsStore*& Installed() {
    static PrefsStore* store = nullptr;
    return store;
}

// Reals go into the file in their shortest exact form ("0.2", not 0.20000000298023224), and an
// integral real keeps its decimal point ("1.0"), so the type survives the round trip.
// JSON has no form for NaN or infinity: such a value is written as null and reads back as missing.
nlohmann::ordered_json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, result.ptr, shortest);
    return shortest;
}

std::optional<std::int32_t> ToInt32(const nlohmann::json& value) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n > std::uint64_t(hi)) return std::nullopt;
        return static_cast<std::int32_t>(n);
    }
    auto n = value.get<std::int64_t>();
    if (n < lo || n > hi) return std::nullopt;
    return static_cast<std::int32_t>(n);
}

} // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : m_path(std::move(file)) {
    Load();
}

PrefsStore::~PrefsStore() {
    if (Installed() == this) Installed() = nullptr;
    if (m_dirty) Save();
}

PrefsStore& PrefsStore::Current() {
    static PrefsStore memoryOnly;
    PrefsStore* store = Installed();
    return store ? *store : memoryOnly;
}

void PrefsStore::Load() {
    RemoveStaleTemporaries(m_path);
    std::string content, error;
    switch (ReadRegularFile(m_path, kMaxFileBytes, content, error)) {
    case ReadFileStatus::Read: break;
    case ReadFileStatus::Missing: return;
    case ReadFileStatus::NotRegular:
        LogWarning("# Preferences: " + m_path.string() + " is not a file; starting empty");
        return;
    case ReadFileStatus::TooLarge: MoveAside("is " + error); return;
    case ReadFileStatus::Failed: MoveAside("cannot be read (" + error + ")"); return;
    }

    std::string why;
    std::optional<nlohmann::json> root = TryParseJson<nlohmann::json>(content, &why);
    if (!root || !root->is_object()) {
        MoveAside(root ? "is not a JSON object" : "is not a JSON object (" + why + ")");
        return;
    }
    for (auto& [key, value] : root->items()) {
        if (value.is_number_integer()) {
            if (auto n = ToInt32(value)) {
                m_values.emplace(key, *n);
                continue;
            }
        } else if (value.is_number_float()) {
            // A real the float cannot hold would not convert safely; it is skipped like any
            // other entry the store cannot keep.
            const double real = value.get<double>();
            if (std::isfinite(real) && std::fabs(real) <= std::numeric_limits<float>::max()) {
                m_values.emplace(key, static_cast<float>(real));
                continue;
            }
        } else if (value.is_string()) {
            m_values.emplace(key, value.get<std::string>());
            continue;
        }
        LogWarning("# Preferences: ignored \"" + key + "\" in " + m_path.string() + " (" +
                   DescribeJson(value) + ")");
    }
}

void PrefsStore::MoveAside(const std::string& reason) {
    std::filesystem::path aside = m_path;
    aside += ".corrupt";
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = m_path;
        aside += ".corrupt." + std::to_string(n);
    }
    std::filesystem::rename(m_path, aside, ec);
    if (ec) {
        LogWarning("# Preferences: " + m_path.string() + " " + reason + " and could not be moved aside (" +
                   ec.message() + "); starting empty");
        return;
    }
    LogWarning("# Preferences: " + m_path.string() + " " + reason + "; kept as " + aside.string() +
               ", starting empty");
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

std::optional<PrefsStore::Value> PrefsStore::Find(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void PrefsStore::Put(std::string_view key, Value value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    m_dirty = true;
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_dirty = true;
}

void PrefsStore::DeleteAll() {
    if (m_values.empty()) return;
    m_values.clear();
    m_dirty = true;
}

std::string PrefsStore::ToJson() const {
    // The values are already in key order: each entry goes in at the end of the object, so the
    // object is built in one pass however many keys there are.
    nlohmann::json root = nlohmann::json::object();
    auto& entries = root.get_ref<nlohmann::json::object_t&>();
    for (const auto& [key, value] : m_values) {
        nlohmann::json item;
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            item = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            item = FloatToJson(*f);
        } else {
            item = std::get<std::string>(value);
        }
        entries.emplace_hint(entries.end(), key, std::move(item));
    }
    // Invalid UTF-8 in a text is replaced rather than failing the whole save.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool PrefsStore::Save(bool evenUnchanged) {
    if (m_path.empty()) m_dirty = false;
    if (!m_dirty && !(evenUnchanged && !m_path.empty())) return true;
    std::string error;
    if (!WriteFileAtomically(m_path, ToJson(), error)) {
        // Once until a save succeeds again: the program saves on demand, at exit and when the
        // store goes, and one lasting cause would otherwise repeat the same line each time.
        if (!m_warnedNotSaved) LogWarning("# Preferences: not saved: " + error);
        m_warnedNotSaved = true;
        return false;
    }
    m_dirty = false;
    m_warnedNotSaved = false;
    return true;
}

CurrentPrefsScope::CurrentPrefsScope(PrefsStore& store) : m_previous(Installed()) {
    Installed() = &store;
}

CurrentPrefsScope::~CurrentPrefsScope() {
    Installed() = m_previous;
}

} // namespace engine
