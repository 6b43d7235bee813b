#pragma once
// The stored preferences of the client: the one place that names the keys, their types and their
// defaults (the table below), with a static accessor per key and the check-guarded store for
// values that must not be edited outside the client. Everything lives in the current preference
// store (engine::PrefsStore); nothing is cached here, so a setter is seen by the next read.
//
// Truth values are stored as the integers 1 and 0; only a stored 1 reads as true.
//
// A guarded key K keeps three entries: K (the plain value), K + "_encryption_check" (an MD5 text
// over the type word, a private key, one of five table keys and the value text) and
// K + "_used_key" (the index of the table key). A value edited without its check reads as the
// default. The private key and the table come from the settings ("prefs_private_key",
// "prefs_check_keys", five texts); their defaults must never change, or the checks written by an
// earlier build stop matching.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MonoSingleton.h"

// Bit numbers of "CLIENT_PUSH_BIT": a set bit means the player dismissed that "new" badge.
enum class PushType { More = 0, Lotto = 1, Ranker = 2, Exchange = 3 };

// One stored preference: its key and what a read gives while the key is missing.
template <class T> struct PrefKey {
    std::string_view key;
    T defaultValue;
};

namespace PrefKeys {
inline constexpr PrefKey<float> VOLUME_BGM{"CLIENT_VOLUME_BGM", 0.2f};
inline constexpr PrefKey<float> VOLUME_SOUND{"CLIENT_VOLUME_SOUND", 1.0f};
inline constexpr PrefKey<bool> MUTE_BGM{"CLIENT_MUTE_BGM", false};
inline constexpr PrefKey<bool> MUTE_SOUND{"CLIENT_MUTE_SOUND", false};
inline constexpr PrefKey<bool> IS_JACKPOT_SOUND{"CLIENT_JACKPOT_SOUND", false};
inline constexpr PrefKey<bool> IS_TABLE_COLOR{"CLIENT_IS_TABLE_COLOR", true};
inline constexpr PrefKey<bool> AUTO_BET{"CLIENT_AUTO_BET", false};
inline constexpr PrefKey<bool> RANKER_AUTO_RESET{"CLIENT_RANKER_AUTO_RESET", false};
inline constexpr PrefKey<bool> RANKER_AUTO_STOP{"CLIENT_RANKER_AUTO_STOP", false};
// 0-based, so the default is the second table.
inline constexpr PrefKey<int> ROOM_ID{"CLIENT_ROOM_NO", 1};
inline constexpr PrefKey<int> PUSH_BIT{"CLIENT_PUSH_BIT", 0};
inline constexpr PrefKey<int> CHIP_UNIT{"CLIENT_CHIP_UNIT", 1};
inline constexpr PrefKey<int> TAB_RANK{"CLIENT_TAB_RANK", 1};
inline constexpr PrefKey<int> TAB_EVENT{"CLIENT_TAB_EVENT", 1};
inline constexpr PrefKey<int> TAB_ADMIN{"CLIENT_TAB_ADMIN", 1};
inline constexpr PrefKey<std::string_view> PENDING_REFERRER{"CLIENT_PENDING_REFERRER", ""};
// Check-guarded: written and read only through the Encypt* operations.
inline constexpr PrefKey<int> INSTALL_APK_VERSION{"DB_INSTALL_APK_VERSION", 0};
} // namespace PrefKeys

class PlayerPrefsManager : public MonoSingleton<PlayerPrefsManager> {
public:
    static constexpr const char* kPrivateKeySetting = "prefs_private_key";
    static constexpr const char* kCheckKeysSetting = "prefs_check_keys";
    static constexpr std::string_view kCheckSuffix = "_encryption_check";
    static constexpr std::string_view kUsedKeySuffix = "_used_key";
    static const std::string kDefaultPrivateKey;
    static const std::vector<std::string> kDefaultCheckKeys;

    // Plain keys of the table: read or write the stored value.
    static float Get(const PrefKey<float>& key);
    static int Get(const PrefKey<int>& key);
    static bool Get(const PrefKey<bool>& key);
    static std::string Get(const PrefKey<std::string_view>& key);
    static void Set(const PrefKey<float>& key, float value);
    static void Set(const PrefKey<int>& key, int value);
    static void Set(const PrefKey<bool>& key, bool value);
    static void Set(const PrefKey<std::string_view>& key, std::string_view value);

    static float VOLUME_BGM() { return Get(PrefKeys::VOLUME_BGM); }
    static void VOLUME_BGM(float value) { Set(PrefKeys::VOLUME_BGM, value); }
    static float VOLUME_SOUND() { return Get(PrefKeys::VOLUME_SOUND); }
    static void VOLUME_SOUND(float value) { Set(PrefKeys::VOLUME_SOUND, value); }
    static bool MUTE_BGM() { return Get(PrefKeys::MUTE_BGM); }
    static void MUTE_BGM(bool value) { Set(PrefKeys::MUTE_BGM, value); }
    static bool MUTE_SOUND() { return Get(PrefKeys::MUTE_SOUND); }
    static void MUTE_SOUND(bool value) { Set(PrefKeys::MUTE_SOUND, value); }
    static bool IS_JACKPOT_SOUND() { return Get(PrefKeys::IS_JACKPOT_SOUND); }
    static void IS_JACKPOT_SOUND(bool value) { Set(PrefKeys::IS_JACKPOT_SOUND, value); }
    static bool IS_TABLE_COLOR() { return Get(PrefKeys::IS_TABLE_COLOR); }
    static void IS_TABLE_COLOR(bool value) { Set(PrefKeys::IS_TABLE_COLOR, value); }
    static bool AUTO_BET() { return Get(PrefKeys::AUTO_BET); }
    static void AUTO_BET(bool value) { Set(PrefKeys::AUTO_BET, value); }
    static bool RANKER_AUTO_RESET() { return Get(PrefKeys::RANKER_AUTO_RESET); }
    static void RANKER_AUTO_RESET(bool value) { Set(PrefKeys::RANKER_AUTO_RESET, value); }
    static bool RANKER_AUTO_STOP() { return Get(PrefKeys::RANKER_AUTO_STOP); }
    static void RANKER_AUTO_STOP(bool value) { Set(PrefKeys::RANKER_AUTO_STOP, value); }
    static int ROOM_ID() { return Get(PrefKeys::ROOM_ID); }
    static void ROOM_ID(int value) { Set(PrefKeys::ROOM_ID, value); }
    static int CHIP_UNIT() { return Get(PrefKeys::CHIP_UNIT); }
    static void CHIP_UNIT(int value) { Set(PrefKeys::CHIP_UNIT, value); }
    static int TAB_RANK() { return Get(PrefKeys::TAB_RANK); }
    static void TAB_RANK(int value) { Set(PrefKeys::TAB_RANK, value); }
    static int TAB_EVENT() { return Get(PrefKeys::TAB_EVENT); }
    static void TAB_EVENT(int value) { Set(PrefKeys::TAB_EVENT, value); }
    static int TAB_ADMIN() { return Get(PrefKeys::TAB_ADMIN); }
    static void TAB_ADMIN(int value) { Set(PrefKeys::TAB_ADMIN, value); }
    static std::string PENDING_REFERRER() { return Get(PrefKeys::PENDING_REFERRER); }
    // No value stores the empty text.
    static void PENDING_REFERRER(const std::optional<std::string>& value) {
        Set(PrefKeys::PENDING_REFERRER, value.value_or(std::string()));
    }

    // Badges: bit (type mod 32) of "CLIENT_PUSH_BIT".
    static bool IsPushDisable(PushType type);
    // Sets the bit and returns true; false (and nothing written) when it was already set.
    static bool SetPushDisable(PushType type);

    static int INSTALL_APK_VERSION() { return EncyptGetInt(PrefKeys::INSTALL_APK_VERSION.key); }
    static void INSTALL_APK_VERSION(int value) { EncyptSetInt(PrefKeys::INSTALL_APK_VERSION.key, value); }

    // The check-guarded store.
    static void EncyptSetInt(std::string_view key, int value);
    static void EncyptSetFloat(std::string_view key, float value);
    static void EncyptSetString(std::string_view key, std::string_view value);
    // The plain value when its check matches, else the default.
    static int EncyptGetInt(std::string_view key, int defaultValue = 0);
    static float EncyptGetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string EncyptGetString(std::string_view key, std::string_view defaultValue = {});
    // Whether the plain value exists; the check entries are not looked at.
    static bool EncyptHasKey(std::string_view key);
    static void EncyptDeleteKey(std::string_view key);

    // Erases every stored preference.
    static void DataAllClear();

    // MD5 of the text's bytes as 32 lowercase hexadecimal digits.
    static std::string Md5(std::string_view text);

    // The texts a guarded value is checked with (exposed for the check tests).
    static std::string ValueText(int value);
    static std::string ValueText(float value);
    // The check text for a value text under table key `index`; no value for an index outside
    // the table (such an entry never matches).
    static std::optional<std::string> CheckText(std::string_view typeWord, std::int64_t index,
                                                std::string_view valueText);
};
