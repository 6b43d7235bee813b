#pragma once
// The key-value preference store: integers, reals and texts under text keys, kept in one JSON file
// in the user's data folder. Reads and writes work on memory; Save writes the whole file by atomic
// replace (owner-only permissions), and the destructor saves what is still unsaved, so the program
// saves on demand and when it quits. A file that cannot be read or parsed is moved aside (to
// "<file>.corrupt", numbered if that exists) with a warning and the store starts empty; so is a
// file above kMaxFileBytes. Temporary files left by a save that was cut short are removed on load.
//
// One store is current at a time (the program installs the one in its data folder; a test installs
// its own); without one, Current() is a memory-only store that never touches the disk.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    static constexpr const char* kFileName = "prefs.json";
    // A larger file is not read (it is moved aside like an unreadable one).
    static constexpr std::size_t kMaxFileBytes = 8u << 20;

    // A memory-only store.
    PrefsStore() = default;
    // The store kept in `file` (usually <data folder>/prefs.json), read now.
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    static PrefsStore& Current();

    // The getters give the default when the key is missing or holds a value of another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored value of any type; no value when the key is missing.
    std::optional<Value> Find(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last save, or always with `evenUnchanged`.
    // False when the file could not be written; the values stay in memory and a later save tries
    // again. The warning is logged once until a save succeeds.
    bool Save(bool evenUnchanged = false);
    bool HasUnsavedChanges() const { return m_dirty; }
    // Empty for a memory-only store.
    const std::filesystem::path& path() const { return m_path; }
    std::size_t size() const { return m_values.size(); }

    // The file's text for the current values (also what Save writes).
    std::string ToJson() const;

private:
    friend class CurrentPrefsScope;
    void Load();
    void MoveAside(const std::string& reason);
    void Put(std::string_view key, Value value);

    std::filesystem::path m_path;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_dirty = false;
    bool m_warnedNotSaved = false;
};

// Makes a store the current one while the scope lives; the previous one comes back after.
class CurrentPrefsScope {
public:
    explicit CurrentPrefsScope(PrefsStore& store);
    ~CurrentPrefsScope();
    CurrentPrefsScope(const CurrentPrefsScope&) = delete;
    CurrentPrefsScope& operator=(const CurrentPrefsScope&) = delete;

private:
    PrefsStore* m_previous;
};

} // namespace engine
