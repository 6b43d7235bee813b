#pragma once
// The remote configuration over HTTP: each fetch is a GET of one address that answers with a JSON
// object of key-value pairs. https:// goes anywhere (the chain and the host name are verified);
// plain http:// only to a loopback address, like every client of the network service.
//
// The last good answer is kept in a file of the data folder (written by atomic replace). A fetch
// that fails (no answer in time, a refused address, an HTTP error, a body that is not a JSON
// object) is answered with that kept configuration, origin Cached, or with the built-in defaults
// (no values), origin Default, when none was ever kept. A filtered fetch takes only the named keys
// from the answer. The service needs no sign-in; the attribute records of a request are not sent.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/RemoteConfig.h"
#include "platform/net/NetService.h"

namespace engine {

class HttpRemoteConfig : public RemoteConfig {
public:
    static constexpr const char* kCacheFileName = "remote-config.json";
    static constexpr std::chrono::milliseconds kFetchTimeout{15000};
    // A larger kept file is not read.
    static constexpr std::size_t kMaxCacheBytes = 64 * 1024;

    // `net` must outlive the provider. The kept configuration is read from `cacheFile` here.
    HttpRemoteConfig(net::NetService& net, std::string url, std::filesystem::path cacheFile,
                     std::chrono::milliseconds timeout = kFetchTimeout);

    // Whether the service can be reached is learnt only by asking it.
    bool InternetReachable() override { return true; }
    std::uint64_t Fetch(const ConfigFetchRequest& request) override;

    const std::string& url() const { return m_url; }

private:
    void OnAnswer(std::uint64_t tag, const std::optional<std::vector<std::string>>& keys,
                  const net::HttpResponse& response);
    void Fallback(std::uint64_t tag, const std::string& reason);

    net::NetService& m_net;
    std::string m_url;
    std::filesystem::path m_cacheFile;
    std::chrono::milliseconds m_timeout;
    std::optional<nlohmann::ordered_json> m_kept;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace engine
