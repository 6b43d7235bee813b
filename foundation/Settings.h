#pragma once
// Installation settings: values that were once built into the client (keys of the preference
// check, for example) and may now be changed without a new build. They come from a JSON object
// file the program loads at start; every reader names its own default, the value the client used
// to carry, so a missing file or entry keeps the old behaviour. Values are never logged.
//
// One process-wide holder (Current()); tests set and clear entries directly.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

class Settings {
public:
    static constexpr const char* kFileName = "settings.json";
    // A larger file, or anything but a regular file, is not read.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    static Settings& Current();

    // Replaces every entry with the file's. A missing file leaves the holder empty and is no
    // error; a file that cannot be read or is not a JSON object logs a warning, leaves the holder
    // empty and returns false.
    bool LoadFile(const std::filesystem::path& file);

    // Each getter gives the default when the entry is missing; an entry of the wrong type logs a
    // warning (its name only) and gives the default too.
    std::string GetString(std::string_view name, std::string_view defaultValue) const;
    std::int64_t GetInt(std::string_view name, std::int64_t defaultValue) const;
    std::vector<std::string> GetStringList(std::string_view name,
                                           const std::vector<std::string>& defaultValue) const;

    void Set(std::string_view name, nlohmann::ordered_json value);
    void Remove(std::string_view name);
    void Clear();

private:
    const nlohmann::ordered_json* Entry(std::string_view name) const;

    nlohmann::ordered_json m_values = nlohmann::ordered_json::object();
};
