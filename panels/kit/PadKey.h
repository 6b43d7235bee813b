#pragma once
// PadKey: the key a number-pad button stands for, read from its object name ("Num_7" gives "7";
// anything after a second '_' is not part of the key). No key when the name has no '_'.
#include <optional>
#include <string>
#include <string_view>

inline std::optional<std::string> PadKey(std::string_view szButtonName) {
    const std::size_t underscore = szButtonName.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::size_t next = szButtonName.find('_', underscore + 1);
    return std::string(szButtonName.substr(
        underscore + 1, next == std::string_view::npos ? std::string_view::npos : next - underscore - 1));
}
