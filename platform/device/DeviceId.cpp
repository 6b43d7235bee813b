/*
 * Returns the identifier kept in the preferences, making and saving a random one when the stored
 * value is absent or malformed. Later calls find the stored value and return it unchanged.
 */
#include "platform/device/DeviceId.h"

#include <array>
#include <openssl/rand.h>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {
namespace {

std::string MakeId() {
    std::array<unsigned char, DeviceId::kLength / 2> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random source for the device identifier");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(DeviceId::kLength);
    for (unsigned char b : bytes) {
        // High half first, two digits a byte: 0x3F becomes "3f", so kLength / 2 bytes fill kLength
        // characters.
        id += kHex[b >> 4];
        id += kHex[b & 0x0F];
    }
    return id;
}

} // namespace

// Capital digits are refused too, matching the lowercase that MakeId writes.
bool DeviceId::IsWellFormed(std::string_view text) {
    if (text.size() != kLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string DeviceId::Get() {
    PrefsStore& store = PrefsStore::Current();
    std::string id = store.GetString(kPrefKey);
    if (IsWellFormed(id)) return id;
    // Warns about a damaged value, not about a first run without one.
    if (store.HasKey(kPrefKey)) LogWarning("# The stored device identifier is unreadable; a new one is made");
    id = MakeId();
    store.SetString(kPrefKey, id);
    // Saved at once: an identifier that changed after a crash would look like another device.
    store.Save();
    return id;
}

} // namespace engine
