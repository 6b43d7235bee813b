/*
 * Checks the stored preferences, plain and guarded, and the Settings reader that supplies the
 * guard's keys. A guarded write leaves three entries: the value, an MD5 check and the index of the
 * table key used for it. A guarded read builds the check again and falls back to the caller's
 * default when it differs. The fixture puts a memory store in place, keeps a world alive for the
 * random index, and clears the shared settings around each test, since a leftover key would change
 * the checks.
 */
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>

#include "foundation/PlayerPrefsManager.h"
#include "foundation/Settings.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/support/FileKinds.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

// A fresh memory store and default settings for each test.
class PlayerPrefsTest : public ::testing::Test {
protected:
    // Settings::Current() is shared by the tests, so it is cleared on both sides: a private key
    // left behind would make values written under the built-in key read as defaults.
    PlayerPrefsTest() : m_scope(store) { Settings::Current().Clear(); }
    ~PlayerPrefsTest() override { Settings::Current().Clear(); }

    testing_support::TestWorld world;
    engine::PrefsStore store;

private:
    engine::CurrentPrefsScope m_scope;
};

// The entry behind INSTALL_APK_VERSION, named here so that tests can edit it directly in the
// store, past the guard.
constexpr const char* kInstall = "DB_INSTALL_APK_VERSION";

} // namespace

TEST_F(PlayerPrefsTest, FirstStartReadsTheDefaults) {
    EXPECT_EQ(PlayerPrefsManager::ROOM_ID(), 1);
    EXPECT_EQ(PlayerPrefsManager::CHIP_UNIT(), 1);
    // The comparison is exact, so the f suffix matters: 0.2 as a 64-bit real is not equal to 0.2f.
    EXPECT_EQ(PlayerPrefsManager::VOLUME_BGM(), 0.2f);
    EXPECT_EQ(PlayerPrefsManager::VOLUME_SOUND(), 1.0f);
    EXPECT_TRUE(PlayerPrefsManager::IS_TABLE_COLOR());
    EXPECT_FALSE(PlayerPrefsManager::MUTE_BGM());
    EXPECT_FALSE(PlayerPrefsManager::AUTO_BET());
    EXPECT_EQ(PlayerPrefsManager::TAB_RANK(), 1);
    EXPECT_EQ(PlayerPrefsManager::PENDING_REFERRER(), "");
    EXPECT_EQ(PlayerPrefsManager::INSTALL_APK_VERSION(), 0);
    for (auto type : {PushType::More, PushType::Lotto, PushType::Ranker, PushType::Exchange})
        EXPECT_FALSE(PlayerPrefsManager::IsPushDisable(type));
    // Reading writes nothing.
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(PlayerPrefsTest, SettersWriteAtOnceUnderTheirKeys) {
    PlayerPrefsManager::VOLUME_BGM(0.75f);
    PlayerPrefsManager::ROOM_ID(3);
    PlayerPrefsManager::IS_TABLE_COLOR(false);
    PlayerPrefsManager::MUTE_SOUND(true);
    PlayerPrefsManager::PENDING_REFERRER(std::string("AB12"));
    EXPECT_EQ(store.GetFloat("CLIENT_VOLUME_BGM"), 0.75f);
    EXPECT_EQ(store.GetInt("CLIENT_ROOM_NO"), 3);
    // The fallback of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(store.GetInt("CLIENT_IS_TABLE_COLOR", -1), 0);
    EXPECT_EQ(store.GetInt("CLIENT_MUTE_SOUND"), 1);
    EXPECT_EQ(PlayerPrefsManager::PENDING_REFERRER(), "AB12");
    PlayerPrefsManager::PENDING_REFERRER(std::nullopt);
    // Passing no value stores an empty text and does not remove the key. The fallback "x" in the
    // next check would show up if the entry were gone.
    EXPECT_TRUE(store.HasKey("CLIENT_PENDING_REFERRER"));
    EXPECT_EQ(store.GetString("CLIENT_PENDING_REFERRER", "x"), "");
}

TEST_F(PlayerPrefsTest, OnlyAStoredOneReadsTrue) {
    // The test is "equal to 1", not "other than 0". The two flags have opposite defaults, so
    // agreement on each row shows that a stored integer overrides the default.
    const std::pair<std::int32_t, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        store.SetInt("CLIENT_AUTO_BET", stored);
        store.SetInt("CLIENT_IS_TABLE_COLOR", stored);
        EXPECT_EQ(PlayerPrefsManager::AUTO_BET(), expected) << stored;
        EXPECT_EQ(PlayerPrefsManager::IS_TABLE_COLOR(), expected) << stored;
    }
    // A value of another type is not a stored integer: the default applies.
    store.SetString("CLIENT_IS_TABLE_COLOR", "1");
    EXPECT_TRUE(PlayerPrefsManager::IS_TABLE_COLOR());
}

TEST_F(PlayerPrefsTest, DismissedBadgesSetTheirBitOnce) {
    EXPECT_TRUE(PlayerPrefsManager::SetPushDisable(PushType::Lotto));
    // Lotto owns the bit worth 2. Adding Exchange, worth 8, further down gives 2 + 8 = 10, so the
    // first bit is kept.
    EXPECT_EQ(store.GetInt("CLIENT_PUSH_BIT"), 2);
    store.Save(); // memory-only: clears the change mark
    // The result says whether the bit was newly set. A repeat returns false and writes nothing,
    // which the unchanged mark on the next line proves.
    EXPECT_FALSE(PlayerPrefsManager::SetPushDisable(PushType::Lotto));
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(PlayerPrefsManager::IsPushDisable(PushType::Lotto));
    EXPECT_FALSE(PlayerPrefsManager::IsPushDisable(PushType::More));
    EXPECT_TRUE(PlayerPrefsManager::SetPushDisable(PushType::Exchange));
    EXPECT_EQ(store.GetInt("CLIENT_PUSH_BIT"), 10);
}

TEST_F(PlayerPrefsTest, Md5IsLowercaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(PlayerPrefsManager::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(PlayerPrefsManager::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // These three bytes are one character in UTF-8, so the hash runs over bytes and not over
    // characters.
    EXPECT_EQ(PlayerPrefsManager::Md5("\xed\x95\x9c"), "f7ad7dea32e2e9f801a2e8472e4089a5");
}

TEST_F(PlayerPrefsTest, EditedGuardedValueReadsAsDefaultUntilRestored) {
    PlayerPrefsManager::INSTALL_APK_VERSION(10405);
    EXPECT_EQ(PlayerPrefsManager::INSTALL_APK_VERSION(), 10405);
    EXPECT_TRUE(store.HasKey("DB_INSTALL_APK_VERSION_encryption_check"));
    EXPECT_TRUE(store.HasKey("DB_INSTALL_APK_VERSION_used_key"));

    // Only the value changes; the check still belongs to 10405. Each reader then returns its own
    // default, 0 for the version and -5 for the direct call.
    store.SetInt(kInstall, 10406);
    EXPECT_EQ(PlayerPrefsManager::INSTALL_APK_VERSION(), 0);
    EXPECT_EQ(PlayerPrefsManager::EncyptGetInt(kInstall, -5), -5);
    // Nothing is repaired on a mismatch.
    EXPECT_EQ(store.GetInt(kInstall), 10406);

    // The check and the index were left alone, so putting the old number back is enough to make
    // them match again.
    store.SetInt(kInstall, 10405);
    EXPECT_EQ(PlayerPrefsManager::INSTALL_APK_VERSION(), 10405);
}

TEST_F(PlayerPrefsTest, BrokenCheckEntriesReadAsAMismatch) {
    struct Case {
        const char* name;
        std::function<void(engine::PrefsStore&)> edit;
        bool matches;
    };
    const std::string check = std::string(kInstall) + "_encryption_check";
    const std::string used = std::string(kInstall) + "_used_key";
    // The table has five keys, so 5 is the first index past its end. A bad index must end in a
    // mismatch and never in a read outside the table. The lambdas hold references to the two key
    // names above, which live as long as this list.
    const Case cases[] = {
        {"untouched", [](engine::PrefsStore&) {}, true},
        {"check removed", [&](engine::PrefsStore& s) { s.DeleteKey(check); }, false},
        {"check edited", [&](engine::PrefsStore& s) { s.SetString(check, s.GetString(check) + "0"); }, false},
        {"check upper-cased",
         [&](engine::PrefsStore& s) {
             // The check is lowercase hex and is compared letter by letter, so the same digest in
             // capitals does not match.
             std::string text = s.GetString(check);
             for (char& c : text)
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             s.SetString(check, text);
         },
         false},
        {"index past the table", [&](engine::PrefsStore& s) { s.SetInt(used, 5); }, false},
        {"negative index", [&](engine::PrefsStore& s) { s.SetInt(used, -1); }, false},
        {"huge index", [&](engine::PrefsStore& s) { s.SetInt(used, INT32_MAX); }, false},
        {"index of another type", [&](engine::PrefsStore& s) { s.SetString(used, "0"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty store and a newly written value, so damage from one row
        // cannot explain the result of the next.
        store.DeleteAll();
        PlayerPrefsManager::EncyptSetInt(kInstall, 10405);
        c.edit(store);
        EXPECT_EQ(PlayerPrefsManager::EncyptGetInt(kInstall, -1), c.matches ? 10405 : -1);
    }
}

TEST_F(PlayerPrefsTest, MissingUsedKeyReadsAsIndexZero) {
    store.SetInt(kInstall, 7);
    // Builds by hand the text that is hashed: type word, private key, table key and value, joined
    // by underscores. No index entry is written, so the reader has to use table key 0 for the two
    // to agree.
    store.SetString(std::string(kInstall) + "_encryption_check",
                    PlayerPrefsManager::Md5("int_" + PlayerPrefsManager::kDefaultPrivateKey + "_" +
                                            PlayerPrefsManager::kDefaultCheckKeys[0] + "_7"));
    EXPECT_EQ(PlayerPrefsManager::EncyptGetInt(kInstall), 7);
}

TEST_F(PlayerPrefsTest, EachWriteDrawsAFreshTableKeyAndAllReadBack) {
    // The fixed seed makes the draws repeatable, so whether forty of them reach all five indexes
    // does not vary from run to run.
    world.world.random().Seed(12345);
    std::set<std::int32_t> indexes;
    std::set<std::string> checks;
    for (int i = 0; i < 40; ++i) {
        PlayerPrefsManager::EncyptSetString("K", "same value");
        EXPECT_EQ(PlayerPrefsManager::EncyptGetString("K", "default"), "same value");
        indexes.insert(store.GetInt("K_used_key", -1));
        checks.insert(store.GetString("K_encryption_check"));
    }
    EXPECT_EQ(indexes, (std::set<std::int32_t>{0, 1, 2, 3, 4}));
    // The value never changes, so the check depends only on the table key drawn: forty writes give
    // five different checks.
    EXPECT_EQ(checks.size(), 5u);
}

TEST_F(PlayerPrefsTest, RealsAreCheckedOnTheirThousandths) {
    struct Case {
        float value;
        const char* text;
    };
    // The scaled value is rounded down, not toward zero: 1.2349 becomes 1234.9 and then 1234,
    // while -0.0005 becomes -0.5 and then -1. Negative zero prints without its sign, and very
    // large values print each digit of the 32-bit real.
    const Case cases[] = {
        {0.2f, "200"},
        // The product is a 32-bit real: 0.7 x 1000 rounds to 700 there (699.99998... in 64 bits).
        {0.7f, "700"},
        {2.675f, "2675"},
        {1.0f, "1000"},
        {-0.0005f, "-1"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.2349f, "1234"},
        {3.0e6f, "3000000000"},
        {-3.0e6f, "-3000000000"},
        {1.0e30f, "999999994495727286427992885035008"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerPrefsManager::ValueText(c.value), c.text) << c.value;

    // Values that agree to three decimals share one check.
    PlayerPrefsManager::EncyptSetFloat("F", 1.2341f);
    // Both 1.2341 and 1.2349 scale to 1234, so the edit passes and the stored number comes back as
    // it is. 1.2351 scales to 1235 and fails.
    store.SetFloat("F", 1.2349f);
    EXPECT_EQ(PlayerPrefsManager::EncyptGetFloat("F", -1.0f), 1.2349f);
    store.SetFloat("F", 1.2351f);
    EXPECT_EQ(PlayerPrefsManager::EncyptGetFloat("F", -1.0f), -1.0f);

    // A check written under the 32-bit rule (by an older build, say) still matches.
    store.SetFloat("Volume", 0.7f);
    store.SetString("Volume_encryption_check",
                    PlayerPrefsManager::Md5("float_" + PlayerPrefsManager::kDefaultPrivateKey + "_" +
                                            PlayerPrefsManager::kDefaultCheckKeys[0] + "_700"));
    EXPECT_EQ(PlayerPrefsManager::EncyptGetFloat("Volume", -1.0f), 0.7f);

    // Beyond 32-bit integers the scaled value still checks exactly.
    PlayerPrefsManager::EncyptSetFloat("Big", 3.0e6f);
    EXPECT_EQ(PlayerPrefsManager::EncyptGetFloat("Big"), 3.0e6f);
    // 3.0e6 scales to 3000000000 and 3.1e6 to 3100000000. If both were cut off at the largest
    // 32-bit integer, their checks would be equal and this change would go unnoticed.
    store.SetFloat("Big", 3.1e6f);
    EXPECT_EQ(PlayerPrefsManager::EncyptGetFloat("Big"), 0.0f);
}

TEST_F(PlayerPrefsTest, TypeWordIsPartOfTheCheck) {
    // The same digits written as a text do not pass as an integer.
    PlayerPrefsManager::EncyptSetString(kInstall, "10405");
    // This replaces the text but leaves its check and index in place. The digits agree, so only
    // the type word in the hashed text can cause the mismatch.
    store.SetInt(kInstall, 10405);
    EXPECT_EQ(PlayerPrefsManager::EncyptGetInt(kInstall, -1), -1);
}

TEST_F(PlayerPrefsTest, KeysComeFromTheSettings) {
    PlayerPrefsManager::EncyptSetInt(kInstall, 10405);
    // The private key is part of the hashed text, so a new key makes a value stored earlier read
    // as its default until it is written again. Clearing the settings has the same effect in the
    // other direction.
    Settings::Current().Set(PlayerPrefsManager::kPrivateKeySetting, "AnotherKey123456");
    EXPECT_EQ(PlayerPrefsManager::EncyptGetInt(kInstall), 0);
    PlayerPrefsManager::EncyptSetInt(kInstall, 10405);
    EXPECT_EQ(PlayerPrefsManager::EncyptGetInt(kInstall), 10405);
    Settings::Current().Clear();
    EXPECT_EQ(PlayerPrefsManager::EncyptGetInt(kInstall), 0);

    // A table of the wrong size is refused and the built-in table serves.
    testing_support::LogCapture log;
    Settings::Current().Set(PlayerPrefsManager::kCheckKeysSetting, nlohmann::ordered_json::array({"a", "b"}));
    PlayerPrefsManager::EncyptSetInt(kInstall, 1);
    // The settings are cleared before the read. The value still passes, so the write above must
    // have used the built-in table and not the two-entry one.
    Settings::Current().Clear();
    EXPECT_EQ(PlayerPrefsManager::EncyptGetInt(kInstall), 1);
    EXPECT_TRUE(log.Contains("# Settings: \"prefs_check_keys\""));
}

TEST_F(PlayerPrefsTest, DeleteAndClear) {
    PlayerPrefsManager::EncyptSetInt(kInstall, 10405);
    PlayerPrefsManager::ROOM_ID(2);
    EXPECT_TRUE(PlayerPrefsManager::EncyptHasKey(kInstall));
    // The presence test looks at the value entry alone, so a lost check does not make the key
    // disappear.
    store.DeleteKey(std::string(kInstall) + "_encryption_check");
    EXPECT_TRUE(PlayerPrefsManager::EncyptHasKey(kInstall));

    PlayerPrefsManager::EncyptSetInt(kInstall, 10405);
    PlayerPrefsManager::EncyptDeleteKey(kInstall);
    EXPECT_FALSE(PlayerPrefsManager::EncyptHasKey(kInstall));
    // Deleting removes the value, its check and its index together. The one entry left is the room
    // number.
    EXPECT_EQ(store.size(), 1u);

    PlayerPrefsManager::DataAllClear();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(PlayerPrefsManager::ROOM_ID(), 1);
}

TEST(PlayerPrefsFile, GuardedValueSurvivesARestart) {
    testing_support::TempDir dir;
    testing_support::TestWorld world;
    Settings::Current().Clear();
    auto file = dir / engine::PrefsStore::kFileName;
    {
        engine::PrefsStore store(file);
        engine::CurrentPrefsScope scope(store);
        PlayerPrefsManager::INSTALL_APK_VERSION(10405);
        PlayerPrefsManager::VOLUME_SOUND(0.5f);
    }
    engine::PrefsStore store(file);
    engine::CurrentPrefsScope scope(store);
    EXPECT_EQ(PlayerPrefsManager::INSTALL_APK_VERSION(), 10405);
    EXPECT_EQ(PlayerPrefsManager::VOLUME_SOUND(), 0.5f);
}

TEST(Settings, LoadFileReplacesEntriesAndToleratesBadFiles) {
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    Settings settings;
    auto file = dir / Settings::kFileName;
    { std::ofstream(file) << R"({"prefs_private_key": "K", "n": 3, "list": ["a", "b"], "bad": [1]})"; }
    // The stream above is a temporary, so the text is flushed and closed before this read. The
    // later checks depend on the load, hence ASSERT.
    ASSERT_TRUE(settings.LoadFile(file));
    EXPECT_EQ(settings.GetString("prefs_private_key", "d"), "K");
    EXPECT_EQ(settings.GetInt("n", 0), 3);
    EXPECT_EQ(settings.GetStringList("list", {}), (std::vector<std::string>{"a", "b"}));
    // One entry that is not a text spoils the list: the fallback is returned whole, not the usable
    // part.
    EXPECT_EQ(settings.GetStringList("bad", {"x"}), (std::vector<std::string>{"x"}));
    EXPECT_EQ(settings.GetString("n", "d"), "d");
    // One line for the bad list and one for the number asked for as a text. The reads that succeed
    // log nothing.
    EXPECT_EQ(log.Count("# Settings: "), 2);
    // No value is ever written to the log.
    EXPECT_FALSE(log.Contains("\"K\""));

    // A missing file counts as success, but it still replaces the entries, so the key loaded
    // before is gone.
    EXPECT_TRUE(settings.LoadFile(dir / "missing.json"));
    EXPECT_EQ(settings.GetString("prefs_private_key", "d"), "d");

    { std::ofstream(file) << "{ not json"; }
    EXPECT_FALSE(settings.LoadFile(file));
    EXPECT_EQ(settings.GetInt("n", 9), 9);

    // Nesting past the reader's depth limit refuses the whole file.
    { std::ofstream(file) << R"({"n": 3, "deep": )" << std::string(20000, '[') << std::string(20000, ']') << "}"; }
    EXPECT_FALSE(settings.LoadFile(file));
    // "n" stands before the deep part of the file, yet it is not kept: a refused file contributes
    // nothing.
    EXPECT_EQ(settings.GetInt("n", 9), 9);
}

TEST(Settings, OnlyASmallRegularFileIsRead) {
    for (const auto& c : testing_support::kOddFileKinds) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        const auto file = dir / Settings::kFileName;
        testing_support::MakeFileKind(c.kind, file, Settings::kMaxFileBytes);
        testing_support::LogCapture log;
        Settings settings;
        // Set beforehand so that the fallback of 9 below proves something: a failed load also
        // drops the entries that were there.
        settings.Set("n", 3);
        testing_support::ReadWithoutHanging(file, [&] { EXPECT_FALSE(settings.LoadFile(file)); });
        EXPECT_EQ(settings.GetInt("n", 9), 9);
        EXPECT_TRUE(log.Contains("# Settings: " + file.string() + " cannot be read"));
    }
}
