/*
 * Reads and writes the player's stored settings in two ways. Get and Set go straight to the store
 * with typed keys. The Encypt methods keep two more entries beside each value: an MD5 check over
 * the type, the value and two keys, and the index of the check key used. Reading computes the
 * check again and returns the caller's default when it does not match, so value, check and index
 * must be written and deleted together.
 */
#include "foundation/PlayerPrefsManager.h"

#include <cmath>
#include <fmt/format.h>
#include <openssl/evp.h>
#include <stdexcept>

#include "foundation/Settings.h"
#include "foundation/StaticUtil.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

// These values are part of every stored check: they must stay the same in every release.
const std::string PlayerPrefsManager::kDefaultPrivateKey = "Tq6Ur7Qj5Kr7Yv7O";
// The order counts as much as the texts: stored entries hold an index into this list, so swapping
// two keys makes their existing checks fail.
const std::vector<std::string> PlayerPrefsManager::kDefaultCheckKeys = {
    "Hk3nW8pZ", "r5TqL2vXm", "Bz7cN4yQ", "uJ6sD1kF", "Wp9eR3tGh2M",
};

namespace {

constexpr std::size_t kCheckKeyCount = 5;

engine::PrefsStore& Store() {
    return engine::PrefsStore::Current();
}

std::string CheckEntry(std::string_view key) {
    return std::string(key) + std::string(PlayerPrefsManager::kCheckSuffix);
}

std::string UsedKeyEntry(std::string_view key) {
    return std::string(key) + std::string(PlayerPrefsManager::kUsedKeySuffix);
}

// A configured list replaces the default only when it has exactly five texts. WriteCheck draws its
// index for that size, and a shorter list would leave some indexes without a key.
std::vector<std::string> CheckKeys() {
    auto keys = Settings::Current().GetStringList(PlayerPrefsManager::kCheckKeysSetting,
                                                  PlayerPrefsManager::kDefaultCheckKeys);
    if (keys.size() != kCheckKeyCount) {
        engine::LogWarning(fmt::format("# Settings: \"{}\" must hold {} texts; using the default",
                                       PlayerPrefsManager::kCheckKeysSetting, kCheckKeyCount));
        return PlayerPrefsManager::kDefaultCheckKeys;
    }
    return keys;
}

void WriteCheck(std::string_view key, std::string_view typeWord, std::string_view valueText) {
    // A fresh index at every write, so two writes of one value may store different checks.
    std::int64_t index = StaticUtil::rng().Range(0, static_cast<int>(kCheckKeyCount));
    // CheckText gives no value for an index outside the key list, and value() would then throw;
    // the index must stay from 0 to 4.
    Store().SetString(CheckEntry(key), PlayerPrefsManager::CheckText(typeWord, index, valueText).value());
    Store().SetInt(UsedKeyEntry(key), static_cast<std::int32_t>(index));
}

bool CheckMatches(std::string_view key, std::string_view typeWord, std::string_view valueText) {
    auto check = Store().Find(CheckEntry(key));
    const auto* checkText = check ? std::get_if<std::string>(&*check) : nullptr;
    // A value without a check, or with a check that is not text, counts as a mismatch, so the
    // reader gets its default.
    if (!checkText) return false;
    // A missing index reads as 0; one of another type, or outside the table, never matches.
    std::int64_t index = 0;
    if (auto used = Store().Find(UsedKeyEntry(key))) {
        const auto* stored = std::get_if<std::int32_t>(&*used);
        if (!stored) return false;
        index = *stored;
    }
    // The check is rebuilt from the value just read, using the index stored at writing time; an
    // index outside the list gives no text and so no match.
    auto expected = PlayerPrefsManager::CheckText(typeWord, index, valueText);
    return expected && *expected == *checkText;
}

} // namespace

float PlayerPrefsManager::Get(const PrefKey<float>& key) {
    return Store().GetFloat(key.key, key.defaultValue);
}
int PlayerPrefsManager::Get(const PrefKey<int>& key) {
    return Store().GetInt(key.key, key.defaultValue);
}
bool PlayerPrefsManager::Get(const PrefKey<bool>& key) {
    // Only a stored 1 reads as true; another number, such as 2, reads as false.
    return Store().GetInt(key.key, key.defaultValue ? 1 : 0) == 1;
}
std::string PlayerPrefsManager::Get(const PrefKey<std::string_view>& key) {
    return Store().GetString(key.key, key.defaultValue);
}

void PlayerPrefsManager::Set(const PrefKey<float>& key, float value) {
    Store().SetFloat(key.key, value);
}
void PlayerPrefsManager::Set(const PrefKey<int>& key, int value) {
    Store().SetInt(key.key, value);
}
void PlayerPrefsManager::Set(const PrefKey<bool>& key, bool value) {
    Store().SetInt(key.key, value ? 1 : 0);
}
void PlayerPrefsManager::Set(const PrefKey<std::string_view>& key, std::string_view value) {
    Store().SetString(key.key, value);
}

// Each push type owns one bit of PUSH_BIT, and a set bit means disabled. Type 3 tests bit 3 (mask
// 8). Because of the remainder, types 32 apart would share a bit, so type values must stay below
// 32.
bool PlayerPrefsManager::IsPushDisable(PushType type) {
    unsigned bit = static_cast<unsigned>(type) % 32;
    return (static_cast<std::uint32_t>(Get(PrefKeys::PUSH_BIT)) >> bit & 1u) != 0;
}

// Returns true only when the bit changes from clear to set; a type already disabled returns false
// and nothing is written.
bool PlayerPrefsManager::SetPushDisable(PushType type) {
    if (IsPushDisable(type)) return false;
    unsigned bit = static_cast<unsigned>(type) % 32;
    // The bits are handled unsigned so that bit 31 can be set too; the stored int is then
    // negative, and the cast on reading restores the same bits.
    auto bits = static_cast<std::uint32_t>(Get(PrefKeys::PUSH_BIT)) | (1u << bit);
    Set(PrefKeys::PUSH_BIT, static_cast<int>(bits));
    return true;
}

std::string PlayerPrefsManager::ValueText(int value) {
    return std::to_string(value);
}

std::string PlayerPrefsManager::ValueText(float value) {
    // The product and its floor are taken in 32-bit reals, as the check has always been written
    // (0.7 gives 700, where 64-bit reals give 699); only the whole number is kept wider than 32
    // bits, so a large real is not cut down. Adding 0.0 turns -0 into 0.
    const float scaled = std::floor(value * 1000.0f);
    // Written without decimals: 1.25 gives "1250". The floor goes downwards for negatives too, so
    // -0.0005 gives "-1".
    return fmt::format("{:.0f}", static_cast<double>(scaled) + 0.0);
}

// Joins type word, private key, check key and value with underscores and hashes the result. The
// type word keeps the number 5 and the text "5" apart. Changing the word, the order or either key
// makes checks already stored fail, and their values then read as defaults.
std::optional<std::string> PlayerPrefsManager::CheckText(std::string_view typeWord, std::int64_t index,
                                                         std::string_view valueText) {
    auto keys = CheckKeys();
    if (index < 0 || index >= static_cast<std::int64_t>(keys.size())) return std::nullopt;
    std::string privateKey = Settings::Current().GetString(kPrivateKeySetting, kDefaultPrivateKey);
    return Md5(
        fmt::format("{}_{}_{}_{}", typeWord, privateKey, keys[static_cast<std::size_t>(index)], valueText));
}

// The check belongs to the value written with it. Writing a different value to the same key
// through a plain Set leaves the old check behind, and EncyptGetInt then returns its default.
void PlayerPrefsManager::EncyptSetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
    WriteCheck(key, "int", ValueText(value));
}

void PlayerPrefsManager::EncyptSetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
    WriteCheck(key, "float", ValueText(value));
}

void PlayerPrefsManager::EncyptSetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    WriteCheck(key, "string", value);
}

int PlayerPrefsManager::EncyptGetInt(std::string_view key, int defaultValue) {
    // Read with 0, not the caller's default, because the check decides which one is returned. With
    // nothing stored and a default of 5, the 0 has no check and 5 comes back.
    int value = Store().GetInt(key, 0);
    return CheckMatches(key, "int", ValueText(value)) ? value : defaultValue;
}

float PlayerPrefsManager::EncyptGetFloat(std::string_view key, float defaultValue) {
    float value = Store().GetFloat(key, 0.0f);
    return CheckMatches(key, "float", ValueText(value)) ? value : defaultValue;
}

std::string PlayerPrefsManager::EncyptGetString(std::string_view key, std::string_view defaultValue) {
    // The text itself goes into the check, so an empty string that was stored with its check is
    // returned as empty, while a missing one gives the default.
    std::string value = Store().GetString(key, "");
    return CheckMatches(key, "string", value) ? value : std::string(defaultValue);
}

// Tells only that the value entry exists; the getters may still return the default when its check
// does not match.
bool PlayerPrefsManager::EncyptHasKey(std::string_view key) {
    return Store().HasKey(key);
}

// All three entries go together, so no old check or index is left for a value written later under
// the same key.
void PlayerPrefsManager::EncyptDeleteKey(std::string_view key) {
    Store().DeleteKey(key);
    Store().DeleteKey(CheckEntry(key));
    Store().DeleteKey(UsedKeyEntry(key));
}

// Empties the whole store, so the plain settings such as PUSH_BIT go as well as the checked
// values.
void PlayerPrefsManager::DataAllClear() {
    Store().DeleteAll();
}

std::string PlayerPrefsManager::Md5(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest must not yield a text that every check would equal.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16)
        throw std::runtime_error("MD5 digest unavailable");
    std::string hex;
    hex.reserve(32);
    // Two digits per byte keep the leading zero (10 gives "0a"), so the text has 32 characters and
    // compares equal to stored checks.
    for (unsigned i = 0; i < length; ++i)
        hex += fmt::format("{:02x}", digest[i]);
    return hex;
}
