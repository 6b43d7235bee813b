// The HTTP configuration provider against the loopback configuration server.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/device/HttpRemoteConfig.h"
#include "platform/prefs/AtomicFile.h"
#include "tests/support/ConfigServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NetPump.h"

using engine::ConfigOrigin;
using engine::HttpRemoteConfig;
using testing_support::ConfigServer;
using testing_support::PumpUntil;

namespace {

// Gives a test its own temporary directory for the cache file and a network service. Providers and
// servers are locals of the tests, so they are destroyed before the service they use.
class HttpRemoteConfigTest : public ::testing::Test {
protected:
    HttpRemoteConfigTest() {
        dir = std::filesystem::temp_directory_path() /
              ("tolvane-remote-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an aborted run could be taken for a kept configuration, so the directory is
        // cleared before the test as well as after it.
        std::filesystem::remove_all(dir);
        cacheFile = dir / HttpRemoteConfig::kCacheFileName;
    }
    ~HttpRemoteConfigTest() override { std::filesystem::remove_all(dir); }

    // Fetches once and waits for the answer; returns its origin.
    std::optional<ConfigOrigin> FetchOnce(HttpRemoteConfig& provider,
                                          std::optional<std::vector<std::string>> keys = std::nullopt) {
        std::optional<ConfigOrigin> origin;
        std::uint64_t answered = 0;
        // Subscribing comes before Fetch so that no answer is missed. The callback writes to
        // locals of this function, which is why it is unsubscribed before the return.
        const int id = provider.SubscribeFetchCompleted([&](std::uint64_t tag, ConfigOrigin o) {
            answered = tag;
            origin = o;
        });
        engine::ConfigFetchRequest request;
        request.keys = std::move(keys);
        const std::uint64_t tag = provider.Fetch(request);
        // The answer has to arrive while the network is pumped; inside Fetch the caller would not
        // know the tag yet.
        EXPECT_FALSE(origin) << "answered inside Fetch";
        EXPECT_TRUE(PumpUntil([&] { return origin.has_value(); }, net));
        EXPECT_EQ(answered, tag);
        provider.UnsubscribeFetchCompleted(id);
        return origin;
    }

    testing_support::LogCapture log;
    std::filesystem::path dir;
    std::filesystem::path cacheFile;
    engine::net::NetService net;
};

} // namespace

TEST_F(HttpRemoteConfigTest, AFreshAnswerIsReadAndKeptAndAFilteredOneChangesOnlyItsKeys) {
    ConfigServer server(net.Context(), {});
    server.values = {{"Version", 10406}, {"Version_Block", "10400"}, {"Inform", "hello"}, {"CheckTime", ""}};
    HttpRemoteConfig provider(net, server.Url(), cacheFile);

    EXPECT_EQ(FetchOnce(provider), ConfigOrigin::Remote);
    EXPECT_EQ(provider.GetInt("Version", 0), 10406);
    EXPECT_EQ(provider.GetInt("Version_Block", 0), 10400); // a text of digits reads as a number
    EXPECT_EQ(provider.GetString("Inform", ""), "hello");
    EXPECT_EQ(provider.GetString("Url_Ftp", "none"), "none");
    // A text that is no number gives the caller's default, just as a missing key does.
    EXPECT_EQ(provider.GetInt("Inform", -1), -1);
    EXPECT_TRUE(std::filesystem::exists(cacheFile));

    // The server now holds a new Version as well, but only Inform is asked for, so Version stays
    // at 10406 from the first fetch.
    server.values = {{"Version", 20000}, {"Inform", "changed"}};
    EXPECT_EQ(FetchOnce(provider, std::vector<std::string>{"Inform"}), ConfigOrigin::Remote);
    EXPECT_EQ(provider.GetString("Inform", ""), "changed");
    EXPECT_EQ(provider.GetInt("Version", 0), 10406);
    EXPECT_EQ(server.requests(), 2);
}

TEST_F(HttpRemoteConfigTest, AFailedFetchAnswersWithTheKeptConfigurationOrTheDefaults) {
    struct Case {
        const char* name;
        int status;
        const char* body; // served as the configuration when set
        bool silent;
    };
    const Case cases[] = {
        {"server error", 503, nullptr, false},
        {"not an object", 200, "[1,2]", false},
        {"not JSON", 200, "{\"Version\":", false},
        {"no answer in time", 200, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each failure is tried without and with a kept file, eight runs in all, and the directory
        // is removed before each so that no run inherits a cache.
        for (bool kept : {false, true}) {
            std::filesystem::remove_all(dir);
            if (kept) {
                std::string error;
                ASSERT_TRUE(
                    engine::WriteFileAtomically(cacheFile, R"({"Version":10405,"Inform":"kept"})", error));
            }
            ConfigServer server(net.Context(), {});
            server.status = c.status;
            server.silent = c.silent;
            // A body takes the place of the server's normal answer on the same path and is sent
            // with status 200, so it is the content that makes the fetch fail.
            if (c.body)
                server.server().OnHttp(ConfigServer::kPath, [&](const std::string&) {
                    return std::optional<testing_support::GameServer::HttpReply>(
                        {200, c.body, "application/json"});
                });
            // The 300 ms limit lets the silent server count as failed without a long wait.
            HttpRemoteConfig provider(net, server.Url(), cacheFile, std::chrono::milliseconds(300));
            EXPECT_EQ(FetchOnce(provider), kept ? ConfigOrigin::Cached : ConfigOrigin::Default);
            EXPECT_EQ(provider.GetString("Inform", "-"), kept ? "kept" : "-");
        }
    }
    EXPECT_TRUE(log.Contains("gave no configuration"));
}

TEST_F(HttpRemoteConfigTest, GoesOverVerifiedTlsAndRefusesPlainHttpOffLoopback) {
    ConfigServer server(net.Context(), testing_support::GameServerOptions{.tls = true});
    // The server's authority must be trusted before the fetch, or certificate verification would
    // fail.
    ASSERT_TRUE(net.AddTrustedCertificate(server.server().Cert().authorityPem));
    HttpRemoteConfig secure(net, server.server().HttpUrl(ConfigServer::kPath, "localhost"), cacheFile);
    EXPECT_EQ(FetchOnce(secure), ConfigOrigin::Remote);
    EXPECT_EQ(secure.GetInt("Version", 0), 10405);

    HttpRemoteConfig plain(net, "http://config.tolvane.example/remote-config", cacheFile);
    // Building the provider with such an address is allowed; the refusal is an exception from
    // Fetch, not a completed fetch with an origin.
    EXPECT_THROW(plain.Fetch({}), std::runtime_error);
}
