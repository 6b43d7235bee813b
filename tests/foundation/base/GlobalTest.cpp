/*
 * Checks how Global settles its platform code, flags, page words and server addresses, and how
 * Define picks names and sizes the screen. The world-based tests put the store, the TestWorld, the
 * page and the profile in place first and call Global::instance() last, because the object takes
 * its values from them when it is created. The profile and the registered screen are static state
 * that outlives a test, so the fixtures put the desktop profile back and unregister the screen.
 * The address and name tests pass a server type straight to static functions and need none of
 * that.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "foundation/Define.h"
#include "foundation/Global.h"
#include "foundation/PlayerPrefsManager.h"
#include "platform/device/PageBridge.h"
#include "platform/prefs/PrefsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

// A fresh world and store; the desktop profile is restored afterwards.
class GlobalTest : public ::testing::Test {
protected:
    // The store is declared before the scope, so it is built first and destroyed last; the scope
    // is never left pointing at a dead store.
    GlobalTest() : m_scope(store) {}
    ~GlobalTest() override { Global::UsePlatformProfile(PlatformProfile::Desktop()); }

    engine::PrefsStore store;

private:
    engine::CurrentPrefsScope m_scope;
};

// A page that answers as a browser would; it records the calls made into it.
class FakePage : public engine::PageBridge {
public:
    // The parameters share the members' names. Inside the parentheses the parameter is meant, so
    // std::move empties the argument and not the member.
    FakePage(bool mobile, std::string platformWord, bool aos = false)
        : mobile(mobile), aos(aos), platformWord(std::move(platformWord)) {}
    bool IsMobile() override { return mobile; }
    bool IsAosWebGL() override { return aos; }
    // Derived from the other two answers, so a mobile page that is not aos counts as iOS. The
    // "android" row's page therefore answers true here, and the row still expects no mobile web
    // flag because its profile is no browser player.
    bool IsIosWebGL() override { return mobile && !aos; }
    std::string GetBrowser() override { return "chrome"; }
    std::string GetPlatform() override { return platformWord; }
    void InitFullScreen() override { calls.push_back("InitFullScreen"); }
    void WakeLockOn() override { calls.push_back("WakeLockOn"); }

    bool mobile, aos;
    std::string platformWord;
    std::vector<std::string> calls;
};

// Turns on a single field of a default profile, so a row built from it differs from the other rows
// only by its page. The editor row adds desktopEditor on top.
PlatformProfile BrowserPlayer() {
    PlatformProfile p;
    p.browserPlayer = true;
    return p;
}

} // namespace

TEST_F(GlobalTest, PlatformCodeAndFlagsFollowTheProfileAndThePage) {
    struct Case {
        const char* name;
        PlatformProfile profile;
        FakePage page;
        // Expected numeric code. In the browser rows it follows the page: "mobileweb" gives 2 with
        // the aos answer and 4 without it, "web" gives 1, and a word that is not recognised gives
        // 0.
        int eFLATFORM;
        bool mobileWeb, pcWeb, cantInput;
    };
    PlatformProfile editor = BrowserPlayer();
    editor.desktopEditor = true;
    // The PC web flag follows the page's mobile answer and not its word, so "tv" loses its code
    // but keeps the flag. The editor row matches the iOS browser row except that input stays
    // possible.
    const Case cases[] = {
        {"desktop player", PlatformProfile::Desktop(), FakePage(false, "web"), 5, false, false, false},
        {"android", PlatformProfile::Android(), FakePage(true, "mobile"), 3, false, false, false},
        {"android browser", BrowserPlayer(), FakePage(true, "mobileweb", true), 2, true, false, true},
        {"ios browser", BrowserPlayer(), FakePage(true, "mobileweb", false), 4, true, false, true},
        {"pc browser", BrowserPlayer(), FakePage(false, "web"), 1, false, true, false},
        {"unknown word", BrowserPlayer(), FakePage(false, "tv"), 0, false, true, false},
        {"editor in a mobile page", editor, FakePage(true, "mobileweb"), 4, true, false, false},
    };
    // Each row is copied on purpose: the table is const, while the page scope and the call
    // recorder need a page that can change. The copy also starts with an empty call list.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row gives a new Global, so no flag carries over from the row
        // before. The page and the profile must both be set before instance() is called below.
        testing_support::TestWorld world;
        engine::CurrentPageBridgeScope page(c.page);
        Global::UsePlatformProfile(c.profile);
        Global* global = Global::instance();
        EXPECT_EQ(Global::eFLATFORM, c.eFLATFORM);
        EXPECT_EQ(global->IS_MOBILE, c.page.mobile);
        EXPECT_EQ(global->IS_MOBILE_WEBGL, c.mobileWeb);
        EXPECT_EQ(global->IS_PC_WEBGL, c.pcWeb);
        EXPECT_EQ(global->IS_CANT_INPUT, c.cantInput);
        EXPECT_EQ(global->IS_ANDROID_WEBGL, c.page.aos);
        EXPECT_EQ(Global::WEBGL_FLATFORM, c.page.platformWord);
        EXPECT_EQ(Global::WEBGL_BROWSER, "chrome");
        // The expectation is simply the opposite of the page's mobile answer, whatever the
        // profile: the desktop row expects true and the Android row false.
        EXPECT_EQ(Global::RunInBackground(), !c.page.mobile);
        // Comparing the whole list fixes the order and rules out repeats. The rows without a
        // browser player expect the same two calls, so these depend on a page being present and
        // not on the profile.
        EXPECT_EQ(c.page.calls, (std::vector<std::string>{"InitFullScreen", "WakeLockOn"}));
    }
}

TEST_F(GlobalTest, WithoutAPageTheProgramIsTheDesktopPlayer) {
    testing_support::TestWorld world;
    Global* global = Global::instance();
    EXPECT_EQ(Global::eFLATFORM, static_cast<int>(Global::eFLATFORM_TYPE::PC_WIN));
    EXPECT_FALSE(global->IS_CANT_INPUT);
    // Without a page the word is "mobile" even though the code says PC, so this word alone does
    // not tell a phone from a desktop.
    EXPECT_EQ(Global::WEBGL_FLATFORM, "mobile");
}

TEST_F(GlobalTest, AndroidProfileGivesTheAndroidValues) {
    testing_support::TestWorld world;
    Global::UsePlatformProfile(PlatformProfile::Android());
    Global* global = Global::instance();
    // No page is registered here, so the mobile flag can only come from the profile.
    EXPECT_TRUE(global->IS_MOBILE);
    EXPECT_FALSE(global->IS_MOBILE_WEBGL || global->IS_ANDROID_WEBGL || global->IS_IOS_WEBGL ||
                 global->IS_PC_WEBGL || global->IS_CANT_INPUT);
    EXPECT_EQ(Global::WEBGL_FLATFORM, "mobile");
    EXPECT_EQ(Global::WEBGL_BROWSER, "mobile");
    EXPECT_EQ(Global::eFLATFORM, static_cast<int>(Global::eFLATFORM_TYPE::AOS_APK));
    EXPECT_FALSE(Global::RunInBackground());
}

TEST_F(GlobalTest, CreationStepReadsTheStoredTable) {
    {
        testing_support::TestWorld world;
        Global* global = Global::instance();
        // The store is still empty in this first world, so these are the default values.
        EXPECT_EQ(global->ROOM_ID, 1);
        EXPECT_EQ(global->PACKET_VER, 13);
        EXPECT_FALSE(global->IS_KICKOUT || global->IS_INIT_REMOTE_PASS || global->IS_UNDER_INSPECTION);
        // The first call returns true and the next one false, so a caller can use the result to
        // run its loading once per Global.
        EXPECT_TRUE(global->tryInitLoad());
        EXPECT_FALSE(global->tryInitLoad());
    }
    // The store belongs to the fixture and outlives the first world. The room is written before
    // the second world's Global exists, because that object reads it on creation.
    PlayerPrefsManager::ROOM_ID(5);
    testing_support::TestWorld world;
    Global* first = Global::instance();
    EXPECT_EQ(first->ROOM_ID, 5);
    // This changes the object only. The second Global below still reads 5, which shows that the
    // assignment does not reach the store.
    first->ROOM_ID = -1;
    first->IS_ADMIN_MODE(true);

    // A second Global (a scene loaded again) sets only its own fields.
    auto* second = world.world.CreateObject("Global")->AddComponent<Global>();
    EXPECT_EQ(second->ROOM_ID, 5);
    EXPECT_FALSE(second->IS_ADMIN_MODE());
    // Adding another component does not replace the instance, and the first object keeps its -1
    // and its admin mode.
    EXPECT_EQ(Global::instance(), first);
    EXPECT_EQ(first->ROOM_ID, -1);
    EXPECT_TRUE(first->IS_ADMIN_MODE());
}

TEST(GlobalAddresses, BuildersFollowTheServerChoice) {
    struct Case {
        ServerType server;
        bool service;
        std::string https, wss, wss2, landing;
    };
    // The expected texts are built from Global's own host names, so a changed host does not break
    // the test. What is checked is the scheme, the port and the path.
    const std::string live = Global::URL_BASE_SERVICE;
    const std::string test = Global::URL_BASE_TEST;
    // The local base has no port of its own, so it is added here. The test base already ends in
    // ":15092", as checked further down, and must not get it twice.
    const std::string local = Global::URL_BASE_LOCAL + ":15092";
    const Case cases[] = {
        {ServerType::Service, true, "https://" + live, "wss://" + live + "/api/ws",
         "wss://" + live + "/api/ws2", "https://" + Global::URL_LANDING_SERVICE},
        {ServerType::Test, false, "https://" + test, "wss://" + test + "/api/ws",
         "wss://" + test + "/api/ws2", "https://" + Global::URL_LANDING_TEST},
        {ServerType::Local, false, "http://" + local, "ws://" + local + "/api/ws",
         "ws://" + local + "/api/ws2", "https://" + Global::URL_LANDING_TEST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.server));
        EXPECT_EQ(Global::IS_SERVICE(c.server), c.service);
        EXPECT_EQ(Global::URL_HTTPS(c.server), c.https);
        EXPECT_EQ(Global::URL_WSS(c.server), c.wss);
        EXPECT_EQ(Global::URL_WSS_V2(c.server), c.wss2);
        EXPECT_EQ(Global::URL_LANDING(c.server), c.landing);
    }
    // Both endings are six characters long. A text shorter than six would wrap the start position
    // round, and substr would throw.
    EXPECT_EQ(Global::URL_BASE_TEST.substr(Global::URL_BASE_TEST.size() - 6), ":15092");
    EXPECT_EQ(Global::URL_LANDING_TEST.substr(Global::URL_LANDING_TEST.size() - 6), ":15010");
    // The overload without an argument must use the current server choice, whichever that is.
    EXPECT_EQ(Global::URL_WSS(), Global::URL_WSS(Global::m_eServer));
}

TEST(GlobalAddresses, LocalServerIsPlainOnTheLoopback) {
    const std::string wss = Global::URL_WSS(ServerType::Local);
    EXPECT_EQ(wss.rfind("ws://", 0), 0u);
    const bool loopback = Global::URL_BASE_LOCAL.rfind("127.", 0) == 0 ||
                          Global::URL_BASE_LOCAL == "localhost" || Global::URL_BASE_LOCAL == "[::1]";
    EXPECT_TRUE(loopback) << Global::URL_BASE_LOCAL;
    EXPECT_EQ(wss, "ws://" + Global::URL_BASE_LOCAL + ":15092/api/ws");
}

TEST(Define, NamesFollowTheServerChoice) {
    EXPECT_EQ(Define::PACKAGE_NAME(ServerType::Service), "zor.Quenvo.Dice");
    EXPECT_EQ(Define::PRODUCT_NAME(ServerType::Service), "Tolvane");
    // Test and Local share one package name and one product name, so a local build cannot be told
    // from a test build by either.
    for (auto server : {ServerType::Test, ServerType::Local}) {
        EXPECT_EQ(Define::PACKAGE_NAME(server), "zor.Quenvo.Dice.Test");
        EXPECT_EQ(Define::PRODUCT_NAME(server), "Dice Test");
    }
}

namespace {

// Writes each request down as text so that a test can compare content and order in one step. The
// display reports the same size as the window.
class RecordingScreen : public ScreenAccess {
public:
    RecordingScreen(int w, int h) : w(w), h(h) {}
    int width() const override { return w; }
    int height() const override { return h; }
    int displayWidth() const override { return w; }
    int displayHeight() const override { return h; }
    // Only the request is recorded. The width and height stay as built, so code that reads them
    // again after the call still sees the old size.
    void SetResolution(int width, int height, bool fullScreen) override {
        calls.push_back(
            fmt::format("SetResolution {}x{} {}", width, height, fullScreen ? "full" : "windowed"));
    }
    void SetFullScreen(bool fullScreen) override {
        calls.push_back(fullScreen ? "FullScreen on" : "FullScreen off");
    }
    void KeepScreenOn() override { calls.push_back("KeepScreenOn"); }

    int w, h;
    std::vector<std::string> calls;
};

// Registers a screen for one test and the desktop profile afterwards.
class ScreenTest : public ::testing::Test {
protected:
    // Define is given the address of a screen that lives in the test body and is gone by the time
    // this runs, so the pointer has to be cleared before another test uses it.
    ~ScreenTest() override {
        Define::UseScreen(nullptr);
        Global::UsePlatformProfile(PlatformProfile::Desktop());
    }
};

} // namespace

TEST_F(ScreenTest, AndroidResolutionRule) {
    struct Case {
        int w, h;
        std::vector<std::string> calls;
        std::string log;
    };
    // The log prints height before width, while SetResolution takes width first. The target width
    // is height x 9 / 16 when the screen is wider than that: 1600 gives 900, and 1500 gives 843.75
    // with its fraction kept. 1440x2560 and 720x1280 have the same shape, yet only the smaller is
    // applied, so shape alone does not decide.
    const Case cases[] = {
        {1080,
         2400,
         {"KeepScreenOn", "SetResolution 1080x2400 windowed"},
         "(False) : 2400 x 1080 -> 2400 x 1080"},
        {1440, 2560, {"KeepScreenOn"}, "(False) : 2560 x 1440 -> 2560 x 1440"},
        {720,
         1280,
         {"KeepScreenOn", "SetResolution 720x1280 windowed"},
         "(False) : 1280 x 720 -> 1280 x 720"},
        // Wider than 9:16: nothing is applied and the target width comes from the height.
        {1080, 1600, {"KeepScreenOn"}, "(True) : 1600 x 1080 -> 1600 x 900"},
        {1000, 1500, {"KeepScreenOn"}, "(True) : 1500 x 1000 -> 1500 x 843.75"},
    };
    Global::UsePlatformProfile(PlatformProfile::Android());
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{}x{}", c.w, c.h));
        RecordingScreen screen(c.w, c.h);
        Define::UseScreen(&screen);
        testing_support::LogCapture log;
        Define::SetResolution();
        EXPECT_EQ(screen.calls, c.calls);
        // ASSERT leaves the test here if the line is missing; the next check would otherwise index
        // an empty list.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0], "> Change Resolution " + c.log);
    }
}

TEST_F(ScreenTest, DesktopPlayerOnlyLeavesFullScreen) {
    // No profile is set first: the test relies on the desktop one being in force, which is why the
    // fixtures restore it.
    RecordingScreen screen(1920, 1080);
    Define::UseScreen(&screen);
    testing_support::LogCapture log;
    Define::SetResolution();
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"FullScreen off"}));
    EXPECT_TRUE(log.Lines().empty());

    // A default-made profile is not the desktop profile. With it, the same screen gets no call at
    // all. The recorder keeps old entries, so it is emptied before the second run.
    Global::UsePlatformProfile(PlatformProfile{});
    screen.calls.clear();
    Define::SetResolution();
    EXPECT_TRUE(screen.calls.empty());
}

TEST_F(ScreenTest, LongPortraitIsTallerThanNineBySixteen) {
    // With no screen registered the answer is false.
    EXPECT_FALSE(Define::IS_LONG_PORTRAIT());
    // At a width of 1080 the 9:16 height is 1920. One extra row does not count yet and two do, so
    // the comparison leaves a small margin around the exact ratio.
    const std::tuple<int, int, bool> cases[] = {{1080, 2400, true},
                                                {1080, 1920, false},
                                                {1080, 1922, true},
                                                {1080, 1921, false},
                                                {1920, 1080, false}};
    for (auto [w, h, expected] : cases) {
        RecordingScreen screen(w, h);
        Define::UseScreen(&screen);
        EXPECT_EQ(Define::IS_LONG_PORTRAIT(), expected) << w << "x" << h;
    }
}
