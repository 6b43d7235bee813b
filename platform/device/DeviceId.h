#pragma once
// The identifier of this installation, standing in for a phone's secure device identifier: made
// once from 20 random bytes (40 lower-case hexadecimal digits) and kept in the preference store
// under "CLIENT_DEVICE_ID", so every later run, and every later read, gives the same text. The
// preference file is readable by its owner only. A stored value that is not 40 hexadecimal
// digits is replaced by a new one.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class DeviceId {
public:
    static constexpr const char* kPrefKey = "CLIENT_DEVICE_ID";
    static constexpr std::size_t kLength = 40;

    // The kept identifier, made and saved on the first call of an installation. Throws when the
    // system has no random source to make one from.
    static std::string Get();

    // Whether the text has the form of an identifier made here.
    static bool IsWellFormed(std::string_view text);
};

} // namespace engine
