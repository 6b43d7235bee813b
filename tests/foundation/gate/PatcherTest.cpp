// The version gate against a configuration service answered by hand, in the shell's test world.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Patcher.h"
#include "platform/device/HttpRemoteConfig.h"
#include "platform/device/UrlOpener.h"
#include "tests/foundation/gate/FakeRemoteConfig.h"
#include "tests/foundation/shell/ShellFixture.h"
#include "tests/support/ConfigServer.h"
#include "tests/support/NetPump.h"

using engine::ConfigOrigin;
using gate_testing::FakeRemoteConfig;
using shell_testing::RecordingShellTable;
using shell_testing::ShellWorld;

namespace {

// The table controller, also recording the notice lines it was asked to show.
class InformTable : public RecordingShellTable {
public:
    // Records the global text as it is at the moment of the call, so the gate must store a new
    // notice before it asks the table to show it. An unset notice is recorded as an empty line.
    void UpdateInform() override { informs.push_back(Global::REMOTE_INFORM.value_or("")); }
    std::vector<std::string> informs;
};

// Builds a full remote answer. The defaults describe a configuration without a block, maintenance
// or notice, and the download base lies on the accepted host so that an update dialog has a link
// to open.
nlohmann::ordered_json Config(int version, int block = 0, const std::string& checkTime = "",
                              const std::string& inform = "") {
    return {{"Version", version},
            {"Version_Block", block},
            {"Url_Ftp", "https://" + Patcher::DOWNLOAD_HOST() + "/apk"},
            {"CheckTime", checkTime},
            {"Inform", inform}};
}

// The shell's test world with the hand-answered service current.
struct GateWorld {
    // A gate on a persistent object, run until its first fetch is out.
    Patcher* StartGate() {
        Patcher* gate = env.AddPersistent<Patcher>("Patcher");
        // The service answers initialisation and sign-in in later frames, so the first fetch needs
        // some frames to go out. The condition wants a count of exactly one, which makes this
        // helper fit for a service that has not been asked before.
        EXPECT_TRUE(env.tw.RunUntil([this] { return fake.fetches == 1; }, 1.0));
        return gate;
    }

    // The order of these three matters: the world is destroyed first, then the scope, then the
    // service, so a gate in the world does not outlive the service it talks to.
    FakeRemoteConfig fake;
    engine::CurrentRemoteConfigScope scope{fake};
    ShellWorld env;
};

// GateWorld is a base and not a member, so tests use fake and env directly. It is built before
// `opened` and destroyed after it.
class PatcherTest : public ::testing::Test, protected GateWorld {
protected:
    PatcherTest() {
        // Links are recorded and reported as opened, so no browser starts. The handler holds
        // `this`, which is why the destructor has to take it out again.
        engine::UrlOpener::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~PatcherTest() override {
        engine::UrlOpener::SetHandler({});
        // The remote values are static and outlive the world; left in place, they would be visible
        // to the next test.
        Global::REMOTE_VERSION = 0;
        Global::REMOTE_FTP_URL.reset();
        Global::REMOTE_INFORM.reset();
    }

    // A gate that has passed with the served configuration `values`.
    Patcher* PassedGate(nlohmann::ordered_json values) {
        // Serve by itself changes nothing for the gate; the values reach it through the remote
        // answer two steps later.
        fake.Serve(std::move(values));
        Patcher* gate = StartGate();
        fake.Answer(ConfigOrigin::Remote);
        // No frame runs after the answer, so the pass is granted while the answer is being
        // delivered. Values that ask for an update or announce maintenance would fail here.
        EXPECT_TRUE(env.global().IS_INIT_REMOTE_PASS);
        return gate;
    }

    std::vector<std::string> opened;
};

} // namespace

TEST(PatcherCheck, DecidesByBuildNumberAndMaintenanceOnTheLiveBuildOnly) {
    struct Case {
        const char* name;
        ServerType server;
        nlohmann::ordered_json config;
        bool pass;
        const char* dialog;
        bool inspection;
    };
    // The local build is 10405. A remote version above it asks for an update, an equal or older
    // one passes, and text is read as a number. A block counts when it equals the remote version,
    // so 10405 asks for a new installation while 10404 does not. The maintenance time is heeded
    // for ServerType::Service and ignored for Test.
    const Case cases[] = {
        {"current build", ServerType::Service, Config(10405), true, "", false},
        {"older remote build", ServerType::Service, Config(10404), true, "", false},
        {"newer remote build", ServerType::Service, Config(10406), false,
         "I need an update\n(10405 -> 10406)", false},
        {"version as text",
         ServerType::Service,
         {{"Version", "10406"}},
         false,
         "I need an update\n(10405 -> 10406)",
         false},
        {"blocked at the remote version", ServerType::Service, Config(10405, 10405), false,
         "Please install it again", false},
        {"blocked below", ServerType::Service, Config(10405, 10404), true, "", false},
        {"maintenance on the live build", ServerType::Service, Config(10405, 0, "02:00 ~ 04:00"), false,
         "Server maintenance\n(02:00 ~ 04:00)", true},
        {"maintenance ignored off the live build", ServerType::Test, Config(10405, 0, "02:00 ~ 04:00"), true,
         "", false},
        {"versions decide off the live build", ServerType::Test, Config(10406, 0, "02:00 ~ 04:00"), false,
         "I need an update\n(10405 -> 10406)", false},
        {"empty configuration", ServerType::Service, nlohmann::ordered_json::object(), true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateWorld w;
        w.fake.Serve(c.config);
        // Fetched and answered before a gate exists, so the service already holds the values when
        // CheckVersion is called directly.
        w.fake.Fetch({});
        w.fake.Answer(ConfigOrigin::Remote);
        Patcher* gate = w.env.AddPersistent<Patcher>("Patcher");
        // The server type is passed in, which lets one build of the tests cover both the live and
        // the test rules.
        EXPECT_EQ(gate->CheckVersion(c.server), c.pass);
        EXPECT_EQ(w.env.DialogText(), c.dialog);
        EXPECT_EQ(w.env.global().IS_UNDER_INSPECTION, c.inspection);
    }
    // This test has no fixture whose destructor would reset the statics.
    Global::REMOTE_VERSION = 0;
    Global::REMOTE_FTP_URL.reset();
    Global::REMOTE_INFORM.reset();
}

TEST_F(PatcherTest, StartsTheServiceThenPassesOnAFreshAnswer) {
    fake.Serve(Config(10405, 0, "", "Welcome"));
    StartGate();
    EXPECT_EQ(fake.steps, (std::vector<std::string>{"init", "sign-in"}));
    // The fetch is out but unanswered: sending it grants nothing.
    EXPECT_FALSE(env.global().IS_INIT_REMOTE_PASS);

    // The login finishes before the gate does, so it has to wait as pending until the answer
    // arrives.
    env.shell->LoginOk();
    fake.Answer(ConfigOrigin::Remote);
    EXPECT_TRUE(env.global().IS_INIT_REMOTE_PASS);
    EXPECT_EQ(Global::REMOTE_VERSION, 10405);
    EXPECT_EQ(Global::REMOTE_INFORM, "Welcome");
    // Six seconds go past the point at which an unanswered wait would have ended with "Remote
    // Fail", which shows that the pass stopped that timer.
    env.tw.RunFor(6.0);
    EXPECT_FALSE(env.shell->IsLoginOkPending());
    EXPECT_FALSE(env.DialogShown());
}

TEST(PatcherStart, CachedOrDefaultAnswersNeverPassAndTheWatchdogEndsTheWait) {
    for (ConfigOrigin origin : {ConfigOrigin::Cached, ConfigOrigin::Default}) {
        const bool cached = origin == ConfigOrigin::Cached;
        SCOPED_TRACE(cached ? "cached" : "default");
        GateWorld w;
        w.fake.Serve(Config(10405));
        w.StartGate();
        w.env.shell->LoginOk();
        // The fake brings in the served values for a remote answer alone, so neither origin
        // delivers the passing version 10405 here.
        w.fake.Answer(origin);
        EXPECT_TRUE(w.env.log.Contains(cached ? "> Remote : Cached" : "> Remote : Default"));
        EXPECT_FALSE(w.env.global().IS_INIT_REMOTE_PASS);
        // The login has been waiting since LoginOk, and after just over five seconds that wait
        // ends with the failure dialog.
        w.env.tw.RunFor(5.1);
        EXPECT_EQ(w.env.DialogText(), "Remote Fail");
    }
}

TEST_F(PatcherTest, MaintenanceOnTheLiveBuildEndsWithItsOwnDialogAndNoRemoteFail) {
    // The gate run here judges by the build's own server type, so on other builds the maintenance
    // time would be ignored and the gate would pass.
    if (!Global::IS_SERVICE()) GTEST_SKIP() << "the maintenance notice counts on the live build only";
    fake.Serve(Config(10405, 0, "02:00 ~ 04:00"));
    StartGate();
    env.shell->LoginOk();
    fake.Answer(ConfigOrigin::Remote);
    // Long enough for the failure dialog to replace this one if the wait were still being timed.
    env.tw.RunFor(6.0);
    EXPECT_EQ(env.DialogText(), "Server maintenance\n(02:00 ~ 04:00)");
    EXPECT_FALSE(env.global().IS_INIT_REMOTE_PASS);
    // The program quits on the click itself, without a further frame, unlike the update dialog,
    // which quits a moment after opening its link.
    env.box->OnClickOk();
    EXPECT_TRUE(env.tw.world.QuitRequested());
}

TEST(PatcherStart, AFailedStartOnlyLogs) {
    struct Case {
        const char* name;
        bool internet, signedIn;
        std::string initError, signInError, fetchError;
        std::vector<std::string> steps;
        const char* warning;
    };
    // Without internet both start steps are skipped, yet the fetch still goes out. An existing
    // sign-in skips just the second step. An error in a step ends the start there, so a failed
    // initialisation is not followed by a sign-in.
    const Case cases[] = {
        {"no internet: straight to the fetch", false, false, "", "", "", {}, nullptr},
        {"signed in already", true, true, "", "", "", {"init"}, nullptr},
        {"initialisation fails",
         true,
         false,
         "no project",
         "",
         "",
         {"init"},
         "# Patcher AsyncAwake Fail : no project"},
        {"sign-in fails",
         true,
         false,
         "",
         "refused",
         "",
         {"init", "sign-in"},
         "# Patcher AsyncAwake Fail : refused"},
        {"fetch cannot be sent",
         true,
         true,
         "",
         "",
         "offline",
         {"init"},
         "# Patcher AsyncAwake Fail : offline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GateWorld w;
        w.fake.internet = c.internet;
        w.fake.signedIn = c.signedIn;
        w.fake.initError = c.initError;
        w.fake.signInError = c.signInError;
        w.fake.fetchError = c.fetchError;
        w.env.AddPersistent<Patcher>("Patcher");
        // Initialisation and sign-in are answered in later frames, so ten frames leave room for
        // both and for the fetch after them.
        w.env.tw.Frames(10);
        EXPECT_EQ(w.fake.steps, c.steps);
        // The fake throws before it counts, so a fetch that could not be sent leaves the count at
        // 0 like the earlier failures.
        EXPECT_EQ(w.fake.fetches, c.warning ? 0 : 1);
        if (c.warning) {
            EXPECT_TRUE(w.env.log.Contains(c.warning));
        }
        // LoginOk has not been called, so no login is waiting and the failure shows in the log
        // alone.
        EXPECT_FALSE(w.env.DialogShown());
    }
}

TEST_F(PatcherTest, ASecondGateRemovesItselfAndTheFirstSurvivesTheTable) {
    Patcher* first = StartGate();
    engine::GameObject* other = env.tw.world.CreateObject("Patcher again");
    // The id is taken before any frame runs: the component is about to be destroyed, and a kept
    // pointer to it would dangle.
    const engine::InstanceId second = other->AddComponent<Patcher>()->GetInstanceID();
    env.tw.Frames(2);
    // Only the component goes; its game object stays and can still be asked.
    EXPECT_EQ(other->GetComponent<Patcher>(), nullptr);
    EXPECT_FALSE(env.tw.world.IsAlive(second));
    // Still the fetch of the first gate, so the second one left without starting the service
    // again.
    EXPECT_EQ(fake.fetches, 1);

    env.EnterScene("Lobby");
    EXPECT_EQ(Patcher::instance(), first);
    // Other code finds the gate through this hook, so it must still name the first gate after the
    // second has gone and the scene has changed.
    EXPECT_EQ(FindShellHook<ShellVersionGate>(), first);
}

TEST_F(PatcherTest, ARecheckWithARaisedVersionShowsTheUpdateAndKeepsThePass) {
    PassedGate(Config(10405));
    // The raised version is served after the pass, as if a new build had been released while the
    // program runs.
    fake.Serve(Config(10406));
    Patcher::instance()->RecheckRemoteVersion();
    // The flag marks an open re-check and is lowered again when its answer comes in.
    EXPECT_TRUE(Patcher::instance()->m_bForceVersionCheck);
    fake.Answer(ConfigOrigin::Remote);
    EXPECT_FALSE(Patcher::instance()->m_bForceVersionCheck);
    // The pass is kept even though the version is now too old; the dialog is what tells the
    // player.
    EXPECT_TRUE(env.global().IS_INIT_REMOTE_PASS);
    EXPECT_EQ(env.DialogText(), "I need an update\n(10405 -> 10406)");

    env.box->OnClickOk();
    EXPECT_EQ(opened, std::vector<std::string>{"https://" + Patcher::DOWNLOAD_HOST() + "/apk/Dice_10406" +
                                               (Global::IS_SERVICE() ? "" : "_Test") + ".apk"});
    EXPECT_FALSE(env.tw.world.QuitRequested());
    // The link is opened on the click and the quit follows shortly after, so the quit is not yet
    // requested right after OnClickOk.
    env.tw.RunFor(0.15);
    EXPECT_TRUE(env.tw.world.QuitRequested());
}

TEST_F(PatcherTest, ARecheckRunsOnlyAfterThePassAndBeforeMaintenance) {
    Patcher* gate = StartGate();
    // Before the pass the first fetch is still open, and a re-check then sends nothing of its own.
    gate->RecheckRemoteVersion();
    EXPECT_EQ(fake.fetches, 1); // no pass yet
    fake.Serve(Config(10405));
    fake.Answer(ConfigOrigin::Remote);

    env.global().IS_UNDER_INSPECTION = true;
    gate->RecheckRemoteVersion();
    EXPECT_EQ(fake.fetches, 1);
    env.global().IS_UNDER_INSPECTION = false;

    fake.fetchError = "offline";
    gate->RecheckRemoteVersion();
    // A fetch that throws must lower the flag as well, since no answer will come to do it.
    EXPECT_FALSE(gate->m_bForceVersionCheck);
    EXPECT_TRUE(env.log.Contains("# RecheckRemoteVersion Fail : offline"));

    fake.fetchError.clear();
    gate->RecheckRemoteVersion();
    // A cached answer closes the re-check without a verdict: the flag is lowered and no dialog
    // appears.
    fake.Answer(ConfigOrigin::Cached);
    EXPECT_FALSE(gate->m_bForceVersionCheck);
    EXPECT_FALSE(env.DialogShown());
}

TEST_F(PatcherTest, ANoticeAnswerIsNotTakenForTheRecheckAndALostRecheckTimesOut) {
    auto* table = env.AddPersistent<InformTable>("Lobby controller");
    Patcher* gate = PassedGate(Config(10405, 0, "", "first"));
    env.EnterScene("Lobby");
    // The notice fetch goes out five seconds after the table is entered, so six seconds are enough
    // to catch it. It is left unanswered for now.
    ASSERT_TRUE(env.tw.RunUntil([&] { return !fake.sent.empty(); }, 6.0)); // the notice fetch
    const std::uint64_t noticeTag = fake.sent.back().tag;

    fake.Serve(Config(10406, 0, "", "second"));
    gate->RecheckRemoteVersion();
    // Two fetches are open, and the older one is answered by its tag. It asked for the notice
    // alone, so version 10406 does not come with it, and the flag must stay up because the tag is
    // not that of the re-check.
    fake.Answer(ConfigOrigin::Remote, noticeTag);
    EXPECT_TRUE(gate->m_bForceVersionCheck);
    EXPECT_FALSE(env.DialogShown());
    EXPECT_EQ(table->informs.back(), "second");

    // The re-check's answer is lost: it is given up and the notice refresh goes on.
    env.tw.RunFor(Patcher::RECHECK_TIMEOUT_SEC + 0.1);
    EXPECT_FALSE(gate->m_bForceVersionCheck);
    EXPECT_TRUE(env.log.Contains("# RecheckRemoteVersion Fail : no answer within 30 s"));
    // Counted after the timeout, so the one further fetch within the next interval belongs to the
    // notice refresh.
    const int before = fake.fetches;
    env.tw.RunFor(Patcher::NOTICE_INTERVAL_SEC + 0.1);
    EXPECT_EQ(fake.fetches, before + 1);
    EXPECT_FALSE(env.DialogShown());
}

TEST_F(PatcherTest, TheNoticeRefreshesAtTheTableFiveSecondsInThenEveryTen) {
    auto* table = env.AddPersistent<InformTable>("Lobby controller");
    PassedGate(Config(10405, 0, "", "morning"));
    // Time enough for two refreshes if they also ran in the login scene.
    env.tw.RunFor(20.0);
    EXPECT_EQ(fake.fetches, 1); // not in the login scene

    env.EnterScene("Lobby");
    std::vector<double> fetchTimes;
    const double arrived = env.tw.world.clock().time();
    int round = 0;
    // Fetches are due at 5, 15 and 25 seconds, so a window of 26 holds exactly three.
    while (env.tw.world.clock().time() - arrived < 26.0) {
        // Single frames keep the measured times within a frame of the fetch. The answer below is
        // given in the same round, since an open fetch would be recorded again after the next
        // frame.
        env.tw.Frames(1);
        if (fake.sent.empty()) continue;
        fetchTimes.push_back(env.tw.world.clock().time() - arrived);
        EXPECT_EQ(fake.sent.front().keys, std::vector<std::string>{"Inform"});
        // A higher version is served along with the notice to show that the filter on "Inform"
        // keeps it out of the check.
        fake.Serve(Config(10406, 0, "", "notice " + std::to_string(++round)));
        fake.Answer(ConfigOrigin::Remote);
    }
    ASSERT_EQ(fetchTimes.size(), 3u);
    for (std::size_t i = 0; i < fetchTimes.size(); ++i)
        EXPECT_NEAR(fetchTimes[i], 5.0 + 10.0 * static_cast<double>(i), 0.05) << i;
    // The filtered answers change only the notice, never the check's values.
    EXPECT_EQ(Global::REMOTE_VERSION, 10405);
    // The text "morning" from the first answer is missing because the list holds what the table
    // was asked to show, and that began with the refreshes.
    EXPECT_EQ(table->informs, (std::vector<std::string>{"notice 1", "notice 2", "notice 3"}));
    EXPECT_FALSE(env.DialogShown());
}

TEST(PatcherDownload, LinksGoOnlyToAnHttpsBaseOnTheDownloadHost) {
    const std::string host = Patcher::DOWNLOAD_HOST();
    struct Case {
        std::string base;
        ServerType server;
        const char* extension;
        std::string link;
    };
    // The base must use https in any letter case and name exactly the download host; a port and a
    // path are allowed. In the form with @, the host is what follows the sign, so it is refused,
    // as are a longer host name, a query, a space and an empty base. Test and Local builds get the
    // suffix _Test.
    const Case cases[] = {
        {"https://" + host + "/apk", ServerType::Service, ".apk", "https://" + host + "/apk/Dice_10406.apk"},
        {"https://" + host + "/apk", ServerType::Test, ".apk",
         "https://" + host + "/apk/Dice_10406_Test.apk"},
        {"https://" + host, ServerType::Service, ".zip", "https://" + host + "/Dice_10406.zip"},
        {"HTTPS://" + host + ":8443/a", ServerType::Local, ".zip",
         "HTTPS://" + host + ":8443/a/Dice_10406_Test.zip"},
        {"http://" + host + "/apk", ServerType::Service, ".apk", ""},
        {"https://elsewhere.example/apk", ServerType::Service, ".apk", ""},
        {"https://" + host + "@elsewhere.example/apk", ServerType::Service, ".apk", ""},
        {"https://" + host + ".elsewhere.example/apk", ServerType::Service, ".apk", ""},
        {"https://" + host + "/apk?next=x", ServerType::Service, ".apk", ""},
        {"https://" + host + "/a b", ServerType::Service, ".apk", ""},
        {"", ServerType::Service, ".apk", ""},
    };
    // DownloadLink reads the version and the base from the statics, so this test needs neither a
    // gate nor a world.
    Global::REMOTE_VERSION = 10406;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        Global::REMOTE_FTP_URL = c.base;
        EXPECT_EQ(Patcher::DownloadLink(c.extension, c.server), c.link);
    }

    std::vector<std::string> opened;
    engine::UrlOpener::SetHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Global::REMOTE_FTP_URL = "https://elsewhere.example/apk";
    Patcher::RunDownLoadApp();
    // A refused base gives an empty link, and an empty link must not reach the opener.
    EXPECT_TRUE(opened.empty());
    Global::REMOTE_FTP_URL = "https://" + host + "/apk";
    Patcher::RunDownLoadApp();
    // Compared with DownloadLink's own result, so the expectation holds with and without the _Test
    // suffix.
    EXPECT_EQ(opened, std::vector<std::string>{Patcher::DownloadLink(".apk")});
    // The handler refers to the local list, so it has to be removed before the test returns.
    engine::UrlOpener::SetHandler({});
    Global::REMOTE_VERSION = 0;
    Global::REMOTE_FTP_URL.reset();
}

// One start of the program's gate against the loopback server: frames run, with the network
// polled, until `done` holds.
bool StartOverHttp(engine::net::NetService& net, const std::string& url, const std::filesystem::path& dir,
                   const std::function<bool(ShellWorld&, engine::HttpRemoteConfig&)>& done) {
    // The provider keeps its last answer in a file under `dir`, so two calls with the same
    // directory act like two starts on one device. It is declared before the world and so outlives
    // the gate that uses it.
    engine::HttpRemoteConfig provider(net, url, dir / engine::HttpRemoteConfig::kCacheFileName);
    engine::CurrentRemoteConfigScope use(provider);
    ShellWorld env;
    // Requests complete while the service is polled, so without this hook the frames would run on
    // without an answer reaching the gate.
    env.tw.world.AddFrameHook(engine::FramePhase::Poll, [&net] { net.Poll(); });
    env.AddPersistent<Patcher>("Patcher");
    return testing_support::PumpUntil(
        [&] {
            env.tw.Frames(1);
            return done(env, provider);
        },
        net);
}

TEST(PatcherOverHttp, PassesOnTheLoopbackServersAnswerAndKeepsItForLater) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tolvane-gate-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The seed in the name can repeat between runs, and a kept answer from an earlier one would
    // spoil the first start.
    std::filesystem::remove_all(dir);
    engine::net::NetService net;
    testing_support::ConfigServer server(net.Context(), {});
    server.values["Inform"] = "Open [10:00]";
    // The first start must succeed with a remote answer, since that is what writes the file the
    // second start depends on.
    EXPECT_TRUE(StartOverHttp(net, server.Url(), dir, [](ShellWorld& env, engine::HttpRemoteConfig&) {
        return env.global().IS_INIT_REMOTE_PASS && Global::REMOTE_INFORM == "Open [10:00]";
    }));

    // The server is down at the next start: the kept answer is only "cached", and does not pass.
    server.status = 503;
    EXPECT_TRUE(
        StartOverHttp(net, server.Url(), dir, [](ShellWorld& env, engine::HttpRemoteConfig& provider) {
            // The notice is read from the provider and not from Global::REMOTE_INFORM, because
            // that static still holds the text from the first start and would prove nothing.
            return env.log.Contains("> Remote : Cached") && !env.global().IS_INIT_REMOTE_PASS &&
                   provider.GetString("Inform", "") == "Open [10:00]";
        }));
    std::filesystem::remove_all(dir);
    Global::REMOTE_VERSION = 0;
    Global::REMOTE_FTP_URL.reset();
    Global::REMOTE_INFORM.reset();
}
