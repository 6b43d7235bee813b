/*
 * Runs a preferences store against real files in a throwaway folder: a test prepares or saves the
 * file, then checks the values read back, the exact bytes on disk and what else lies in the
 * folder. A reload is a second store on the same path, opened only after the first has saved or
 * gone out of scope, because the destructor writes too. Warnings are seen through a LogCapture
 * created before the store that logs them. Sidecar names are spelled out as "prefs.json...", so
 * they hold only while kFileName is "prefs.json".
 */
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/support/FileKinds.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;
using engine::PrefsStore;
using testing_support::LogCapture;
using testing_support::TempDir;

namespace {

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces earlier content. The stream closes on return, so the text is on disk before a store
// opens the path.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The mask drops the file type bits: a regular file of mode 0100600 gives 0600.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Everything in the folder apart from the named files (temporary files left behind show here).
std::vector<std::string> OtherFiles(const fs::path& folder, std::initializer_list<std::string> known) {
    std::vector<std::string> others;
    // Looks at one level only, and a symbolic link is listed under its own name.
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
    }
    return others;
}

} // namespace

TEST(PrefsStore, ValuesKeepTheirTypeAcrossARestart) {
    TempDir dir;
    fs::path file = dir / PrefsStore::kFileName;
    {
        // This store must be gone before the second one opens, so the values can only come from
        // the file.
        PrefsStore store(file);
        store.SetInt("CLIENT_ROOM_NO", -7);
        store.SetFloat("CLIENT_VOLUME_BGM", 0.2f);
        store.SetFloat("CLIENT_VOLUME_SOUND", 1.0f);
        store.SetString("CLIENT_PENDING_REFERRER", "AB12 \xed\x95\x9c");
        store.SetString("EMPTY", "");
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    // The comma is part of the check: 0.2f widened to double is about 0.200000003, and without the
    // comma that long form would match as well.
    EXPECT_NE(ReadFile(file).find("\"CLIENT_VOLUME_BGM\": 0.2,"), std::string::npos) << ReadFile(file);
    // The ".0" is what marks the value as a real; a plain 1 would read back as an integer.
    EXPECT_NE(ReadFile(file).find("\"CLIENT_VOLUME_SOUND\": 1.0"), std::string::npos) << ReadFile(file);

    PrefsStore again(file);
    EXPECT_EQ(again.size(), 5u);
    EXPECT_EQ(again.GetInt("CLIENT_ROOM_NO", 1), -7);
    // Compared exactly: the short text 0.2 must parse to the very same float.
    EXPECT_EQ(again.GetFloat("CLIENT_VOLUME_BGM"), 0.2f);
    EXPECT_EQ(again.GetFloat("CLIENT_VOLUME_SOUND"), 1.0f);
    EXPECT_EQ(again.GetString("CLIENT_PENDING_REFERRER"), "AB12 \xed\x95\x9c");
    // HasKey tells a stored empty string from a missing key, which an empty default would hide.
    EXPECT_TRUE(again.HasKey("EMPTY"));
    // A real stays a real: read as an integer it is not there.
    EXPECT_EQ(again.GetInt("CLIENT_VOLUME_SOUND", 42), 42);
    // A value of another type gives the caller's default and is not converted to text.
    EXPECT_EQ(again.GetString("CLIENT_ROOM_NO", "none"), "none");
}

TEST(PrefsStore, SaveReplacesTheFileWholeWithOwnerOnlyMode) {
    TempDir dir;
    fs::path file = dir / PrefsStore::kFileName;
    // The file starts with wider permissions than a save gives, so 0600 afterwards shows that the
    // mode is set and not inherited.
    WriteFile(file, "{\"OLD\": 1, \"KEEP\": 2}");
    ::chmod(file.c_str(), 0644);

    PrefsStore store(file);
    store.DeleteKey("OLD");
    store.SetInt("NEW", 3);
    ASSERT_TRUE(store.Save());

    EXPECT_EQ(ReadFile(file), store.ToJson());
    // Pins the layout byte for byte: two-space indent, a final newline, the deleted key gone and
    // the untouched one carried over.
    EXPECT_EQ(ReadFile(file), "{\n  \"KEEP\": 2,\n  \"NEW\": 3\n}\n");
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_TRUE(OtherFiles(dir.path(), {PrefsStore::kFileName}).empty());
}

TEST(PrefsStore, MissingFolderIsCreatedForTheUserOnly) {
    TempDir dir;
    // Two levels are missing, so creating just the last folder would not be enough.
    fs::path file = dir.path() / "data" / "nested" / PrefsStore::kFileName;
    PrefsStore store(file);
    store.SetInt("A", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(file).GetInt("A"), 1);
    EXPECT_EQ(Mode(file.parent_path()), 0700u);
}

TEST(PrefsStore, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempDir dir;
    // A folder where the file should be: the final rename fails after the content was written.
    fs::path target = dir / "prefs.json";
    // The inner folder makes the target non-empty and shows afterwards that the old content
    // survived.
    fs::create_directories(target / "inside");
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(target, "{}", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_TRUE(OtherFiles(dir.path(), {"prefs.json"}).empty());

    LogCapture log;
    {
        PrefsStore onFolder(target);
        onFolder.SetInt("A", 1);
        EXPECT_FALSE(onFolder.Save());
        // A failed save keeps the values and the unsaved mark, so the destructor tries once more
        // when the block ends.
        EXPECT_TRUE(onFolder.HasUnsavedChanges());
        EXPECT_EQ(onFolder.GetInt("A"), 1);
    }
    // Counted after the block, so that the destructor's attempt is included.
    EXPECT_EQ(log.Count("# Preferences: not saved"), 1) << "one warning for the failed save, the retry and the exit";
}

TEST(PrefsStore, OnlyASmallRegularFileIsRead) {
    for (const auto& c : testing_support::kOddFileKinds) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / PrefsStore::kFileName;
        // The size limit is passed in so that the oversized kind is built relative to the store's
        // own limit.
        testing_support::MakeFileKind(c.kind, file, PrefsStore::kMaxFileBytes);
        LogCapture log;
        // Opening something other than a regular file can block, as a FIFO without a writer does,
        // so the store is built inside the guarded call.
        testing_support::ReadWithoutHanging(file, [&] {
            PrefsStore store(file);
            EXPECT_EQ(store.size(), 0u);
        });
        EXPECT_TRUE(log.Contains("# Preferences: " + file.string()));
        // An oversized file is kept aside like an unreadable one; the others are left alone.
        const bool tooLarge = c.kind == testing_support::FileKind::TooLarge;
        EXPECT_EQ(fs::exists(dir / "prefs.json.corrupt"), tooLarge);
    }
}

TEST(PrefsStore, TemporariesOfAnInterruptedSaveAreRemovedOnLoad) {
    TempDir dir;
    const fs::path file = dir / PrefsStore::kFileName;
    WriteFile(file, R"({"A": 1})");
    // Holds a different value, so reading 1 below shows that a leftover is never taken for the
    // real file.
    WriteFile(dir / "prefs.json.tmp-Ab12Cd", R"({"A": 2})");
    // The link points at the real file: the clean-up has to remove the link and not follow it.
    fs::create_symlink(file, dir / "prefs.json.tmp-zz99zz");
    // Not what a save leaves: kept.
    WriteFile(dir / "prefs.json.tmp-long-name", "x");
    WriteFile(dir / "other.json.tmp-Ab12Cd", "x");
    PrefsStore store(file);
    EXPECT_EQ(store.GetInt("A"), 1);
    auto others = OtherFiles(dir.path(), {"prefs.json"});
    // Directory order is unspecified, so the names are sorted before comparing.
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (std::vector<std::string>{"other.json.tmp-Ab12Cd", "prefs.json.tmp-long-name"}));
}

TEST(PrefsStore, DestructorSavesUnsavedChanges) {
    TempDir dir;
    fs::path file = dir / PrefsStore::kFileName;
    {
        PrefsStore store(file);
        store.SetString("K", "v");
    }
    EXPECT_EQ(PrefsStore(file).GetString("K"), "v");
}

TEST(PrefsStore, UnreadableContentIsKeptAsideAndReadsEmpty) {
    struct Case {
        const char* name;
        // A std::string, because the binary case starts with a zero byte and a plain C string
        // would end there.
        std::string content;
    };
    const Case cases[] = {
        {"truncated", "{\"CLIENT_ROOM_NO\": 3,"},
        {"not an object", "[1, 2]"},
        {"binary", std::string("\x00\xff\x10", 3)},
        // Read whole, the warning about the value printed it level by level and overflowed the stack.
        {"nested too deep", "{\"CLIENT_ROOM_NO\": 3, \"A\": " + std::string(20000, '[') + std::string(20000, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path file = dir / PrefsStore::kFileName;
        WriteFile(file, c.content);
        // Takes the first backup name, which forces the store on to the numbered one.
        WriteFile(dir / "prefs.json.corrupt", "earlier");

        LogCapture log;
        PrefsStore store(file);
        EXPECT_EQ(store.size(), 0u);
        // The truncated text does contain a room number of 3, yet nothing is salvaged from it: the
        // default comes back.
        EXPECT_EQ(store.GetInt("CLIENT_ROOM_NO", 1), 1);
        EXPECT_TRUE(log.Contains("# Preferences: "));
        // The earlier copy is not overwritten; this one goes beside it.
        EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), "earlier");
        EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt.1"), c.content);
        // The bad file is moved and not copied, so the next save starts with a free path.
        EXPECT_FALSE(fs::exists(file));

        store.SetInt("CLIENT_ROOM_NO", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PrefsStore(file).GetInt("CLIENT_ROOM_NO"), 2);
    }
}

TEST(PrefsStore, EntriesOfUnknownKindAreSkippedWithAWarning) {
    TempDir dir;
    fs::path file = dir / PrefsStore::kFileName;
    // Nine entries: A, F and G are kept, the other six are each warned about. E is 2 to the power
    // 32, too large for a 32-bit integer.
    WriteFile(file, R"({"A": 5, "B": true, "C": null, "D": [1], "E": 4294967296, "F": "x", "G": 2.5, "H": 1e300,)"
                    R"( "I": {"szToken": "secret"}})");
    LogCapture log;
    PrefsStore store(file);
    EXPECT_EQ(store.size(), 3u);
    // A value is named by its type and size, never printed.
    EXPECT_TRUE(log.Contains("ignored \"D\" in " + file.string() + " (array of 1 element)"));
    EXPECT_TRUE(log.Contains("(object of 1 member)"));
    EXPECT_FALSE(log.Contains("secret"));
    EXPECT_FALSE(store.HasKey("H")) << "a real beyond the range of float is not stored";
    EXPECT_EQ(store.GetInt("A"), 5);
    EXPECT_EQ(store.GetString("F"), "x");
    EXPECT_EQ(store.GetFloat("G"), 2.5f);
    EXPECT_FALSE(store.HasKey("E"));
    EXPECT_EQ(log.Count("# Preferences: ignored"), 6);
}

TEST(PrefsStore, CurrentFollowsTheInstalledStore) {
    PrefsStore mine;
    PrefsStore* before = &PrefsStore::Current();
    {
        engine::CurrentPrefsScope scope(mine);
        EXPECT_EQ(&PrefsStore::Current(), &mine);
        PrefsStore::Current().SetInt("X", 9);
    }
    EXPECT_EQ(&PrefsStore::Current(), before);
    // The write made through Current landed in the installed store and outlives the scope.
    EXPECT_EQ(mine.GetInt("X"), 9);
}

TEST(PrefsStore, DeleteAllEmptiesTheFile) {
    TempDir dir;
    fs::path file = dir / PrefsStore::kFileName;
    PrefsStore store(file);
    store.SetInt("A", 1);
    store.SetFloat("B", 2.0f);
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    // Emptying leaves a valid file with an empty object; the file itself stays.
    EXPECT_EQ(ReadFile(file), "{}\n");
}
