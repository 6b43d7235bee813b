/*
 * Exercises the device services that are reached through static calls: the device id, link
 * opening, toasts, the installed list, the launch link and the page bridge. Device id tests put a
 * preferences store in scope first, since the id is read from and saved to the current one. Where
 * a test installs a handler, hook, setting or page, it takes it back before it ends, because later
 * tests in the same process would meet what was left.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/device/Clipboard.h"
#include "platform/device/DeviceId.h"
#include "platform/device/InstalledApps.h"
#include "platform/device/LaunchLink.h"
#include "platform/device/PageBridge.h"
#include "platform/device/Toast.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/support/LogCapture.h"

using engine::DeviceId;
using engine::PrefsStore;

TEST(DeviceIdTest, IsMadeOnceAndKeptAcrossRuns) {
    testing_support::TempDir dir;
    const auto file = dir / PrefsStore::kFileName;
    std::string first;
    {
        PrefsStore store(file);
        engine::CurrentPrefsScope scope(store);
        first = DeviceId::Get();
        EXPECT_TRUE(DeviceId::IsWellFormed(first)) << first.size();
        EXPECT_EQ(DeviceId::Get(), first);
        // Saved at once, not only when the store goes away.
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    // The first store is gone by now, so this one can know the id only from the file.
    PrefsStore nextRun(file);
    engine::CurrentPrefsScope scope(nextRun);
    EXPECT_EQ(DeviceId::Get(), first);
}

TEST(DeviceIdTest, EachInstallationGetsItsOwn) {
    PrefsStore a, b;
    std::string idA, idB;
    {
        engine::CurrentPrefsScope scope(a);
        idA = DeviceId::Get();
    }
    {
        engine::CurrentPrefsScope scope(b);
        idB = DeviceId::Get();
    }
    // An id remembered by the process instead of the store would come out equal here.
    EXPECT_NE(idA, idB);
}

TEST(DeviceIdTest, AnUnreadableStoredValueIsReplaced) {
    // The bad values are no text, a text far too short, one too short by a single letter, and two
    // of full length with wrong letters: 40 times G is refused, and so is 40 times a capital A.
    for (const std::string& bad : std::vector<std::string>{"", "XYZ", std::string(40, 'G'),
                                                           std::string(39, 'a'), std::string(40, 'A')}) {
        PrefsStore store;
        engine::CurrentPrefsScope scope(store);
        store.SetString(DeviceId::kPrefKey, bad);
        testing_support::LogCapture log;
        std::string id = DeviceId::Get();
        EXPECT_TRUE(DeviceId::IsWellFormed(id)) << bad;
        // The new id must also replace the bad one in the store, or the next run would make yet
        // another.
        EXPECT_EQ(store.GetString(DeviceId::kPrefKey), id);
    }
}

TEST(UrlOpenerTest, PercentEncodeKeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string in, out;
    };
    // Encoding works byte by byte, so a three-byte character becomes three escapes. A space
    // becomes %20, not a plus, and a literal plus is itself escaped. The text with the zero byte
    // needs its explicit length, since a plain literal would end there.
    const std::vector<Case> cases = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a/b?c=d&e#f", "a%2Fb%3Fc%3Dd%26e%23f"},
        {"12.5", "12.5"},
        {"two words+", "two%20words%2B"},
        {"%", "%25"},
        {"\xED\x95\x9C", "%ED%95%9C"}, // one Hangul syllable in UTF-8
        {std::string("\0\n", 2), "%00%0A"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::PercentEncode(c.in), c.out) << c.in;
}

TEST(UrlOpenerTest, OnlyPrintableHttpLinksAreHandedOver) {
    std::vector<std::string> opened;
    // The handler records and accepts whatever it gets, so a false from Open can come only from
    // the check before it.
    engine::UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    testing_support::LogCapture log;
    // The scheme matches in either case, but it must stand first and a host must follow. A space,
    // a line feed or a byte outside ASCII spoils the whole link.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://wallet.example/login/a/b", true},
        {"HTTP://127.0.0.1:8080/x?y=1", true},
        {"https://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help https://x.example", false},
        {"https://x.example/a b", false},
        {"https://x.example/\n", false},
        {"https://x.example/\xC3\xA9", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases)
        EXPECT_EQ(engine::UrlOpener::Open(url), ok) << url;
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://wallet.example/login/a/b", "HTTP://127.0.0.1:8080/x?y=1"}));
    // A refusal says why, not what.
    EXPECT_FALSE(log.Contains("passwd"));
    EXPECT_TRUE(log.Contains("# OpenURL refused"));
    // The handler holds a reference to a local vector, so it must be removed before the test
    // returns.
    engine::UrlOpener::SetHandler({});
}

TEST(ToastTest, IsLoggedAndShownThroughTheHook) {
    testing_support::LogCapture log;
    engine::Toast::Show("before any hook");
    EXPECT_TRUE(log.Contains("> Toast : before any hook"));

    std::vector<std::string> shown;
    int cancelled = 0;
    // The hook gets a view, so the text is copied into a string that outlives the call.
    engine::Toast::SetHooks([&](std::string_view text) { shown.emplace_back(text); }, [&] { ++cancelled; });
    engine::Toast::Show("press again to quit");
    engine::Toast::Cancel();
    EXPECT_EQ(shown, std::vector<std::string>{"press again to quit"});
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(log.Contains("> Toast : press again to quit"));

    engine::Toast::ClearHooks();
    engine::Toast::Show("after");
    engine::Toast::Cancel();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(cancelled, 1);
}

TEST(InstalledAppsTest, NothingCountsAsInstalledUnlessConfigured) {
    engine::InstalledApps::Clear();
    EXPECT_FALSE(engine::InstalledApps::IsInstalled("zor.Brevik.ostrela.v3"));
    engine::InstalledApps::Configure({"zor.Brevik.ostrela.v3"});
    EXPECT_TRUE(engine::InstalledApps::IsInstalled("zor.Brevik.ostrela.v3"));
    // The match is on the whole name: a leading part of it does not count.
    EXPECT_FALSE(engine::InstalledApps::IsInstalled("zor.Brevik"));
    EXPECT_FALSE(engine::InstalledApps::IsInstalled(""));
    engine::InstalledApps::Clear();
    EXPECT_FALSE(engine::InstalledApps::IsInstalled("zor.Brevik.ostrela.v3"));
}

TEST(LaunchLinkTest, ComesFromTheOptionElseTheEnvironment) {
    engine::LaunchLink::Reset();
    ::unsetenv(engine::LaunchLink::kEnvironmentVariable);
    EXPECT_EQ(engine::LaunchLink::Get(), "");

    engine::LaunchLink::Reset();
    ::setenv(engine::LaunchLink::kEnvironmentVariable, "https://play.example/?ref=ENV", 1);
    EXPECT_EQ(engine::LaunchLink::Get(), "https://play.example/?ref=ENV");

    // The environment variable is still set, so the explicit link has to win over it.
    engine::LaunchLink::Set("https://play.example/?ref=OPT");
    EXPECT_EQ(engine::LaunchLink::Get(), "https://play.example/?ref=OPT");
    ::unsetenv(engine::LaunchLink::kEnvironmentVariable);
    engine::LaunchLink::Reset();
}

TEST(LaunchLinkTest, ActivationReplacesTheLinkAndTellsTheListeners) {
    engine::LaunchLink::Set("");
    std::vector<std::string> heard;
    int id = engine::LaunchLink::AddActivationListener([&](const std::string& url) { heard.push_back(url); });
    engine::LaunchLink::Activate("https://play.example/?ref=NEW");
    EXPECT_EQ(heard, std::vector<std::string>{"https://play.example/?ref=NEW"});
    EXPECT_EQ(engine::LaunchLink::Get(), "https://play.example/?ref=NEW");
    engine::LaunchLink::RemoveActivationListener(id);
    // The list stays at one entry, because a removed listener is not told of this second
    // activation.
    engine::LaunchLink::Activate("https://play.example/?ref=LATER");
    EXPECT_EQ(heard.size(), 1u);
    engine::LaunchLink::Reset();
}

TEST(PageBridgeTest, WithoutAPageAnswersLikeAPhoneBuild) {
    engine::PageBridge& page = engine::PageBridge::Current();
    EXPECT_EQ(page.GetInitData(), "");
    EXPECT_EQ(page.GetStartParam(), "");
    EXPECT_TRUE(page.IsMobile());
    EXPECT_FALSE(page.IsAosWebGL());
    EXPECT_FALSE(page.IsIosWebGL());
    EXPECT_EQ(page.GetBrowser(), "mobile");
    EXPECT_EQ(page.GetPlatform(), "mobile");
    EXPECT_TRUE(page.IsFullScreen());
    EXPECT_FALSE(page.IsTelegramFullScreen());
    EXPECT_EQ(page.GetOrientation(), 0);

    // Headless: no desktop clipboard, the text is kept in the process.
    page.CopyToClipboard("https://play.example/?ref=AB12");
    EXPECT_EQ(engine::Clipboard::GetText(), "https://play.example/?ref=AB12");
}

TEST(PageBridgeTest, ATestPageReplacesTheAnswersWhileItsScopeLives) {
    // Only one answer is overridden. The page is declared outside the block so that it outlives
    // the scope that refers to it.
    struct TelegramPage : engine::PageBridge {
        std::string GetInitData() override { return "query_id=1&user=2"; }
    } telegram;
    {
        engine::CurrentPageBridgeScope scope(telegram);
        EXPECT_EQ(engine::PageBridge::Current().GetInitData(), "query_id=1&user=2");
    }
    EXPECT_EQ(engine::PageBridge::Current().GetInitData(), "");
}
