/*
 * Keeps the readable values in step with a configuration service. Fetch sends the request under a
 * tag, and its response callback leads to OnAnswer, which takes over a good answer or passes a bad
 * one to Fallback. Both set m_values before they raise the event, so a handler already reads the
 * new values. m_kept mirrors the last good values and is what Fallback returns to.
 */
#include "platform/device/HttpRemoteConfig.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/net/Url.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/ReadRegularFile.h"

namespace engine {

HttpRemoteConfig::HttpRemoteConfig(net::NetService& net, std::string url, std::filesystem::path cacheFile,
                                   std::chrono::milliseconds timeout)
    : m_net(net), m_url(std::move(url)), m_cacheFile(std::move(cacheFile)), m_timeout(timeout) {
    std::string content, error;
    const auto status = ReadRegularFile(m_cacheFile, kMaxCacheBytes, content, error);
    // A missing file is normal on a first run and gives no warning.
    if (status == ReadFileStatus::Missing) return;
    auto kept = status == ReadFileStatus::Read ? TryParseJson<nlohmann::ordered_json>(content) : std::nullopt;
    if (kept && kept->is_object()) {
        // Only m_kept is filled: reads give their defaults until a fetch has completed, even when
        // a kept configuration was found.
        m_kept = std::move(*kept);
    } else {
        LogWarning(fmt::format("# Remote config : the kept configuration {0} is not readable; ignored",
                               m_cacheFile.string()));
    }
}

std::uint64_t HttpRemoteConfig::Fetch(const ConfigFetchRequest& request) {
    std::string error;
    if (!net::ParseUrl(m_url, net::UrlKind::Http, error))
        throw std::runtime_error(
            fmt::format("the configuration address {0} is refused ({1})", net::UrlForLog(m_url), error));
    const std::uint64_t tag = NextTag();
    // The answer may come after this provider is gone; the weak pointer has then expired and the
    // callback leaves `this` alone.
    m_net.HttpGet(
        m_url, m_timeout,
        [this, alive = std::weak_ptr<int>(m_alive), tag, keys = request.keys](const net::HttpResponse& r) {
            if (!alive.expired()) OnAnswer(tag, keys, r);
        });
    return tag;
}

void HttpRemoteConfig::OnAnswer(std::uint64_t tag, const std::optional<std::vector<std::string>>& keys,
                                const net::HttpResponse& response) {
    if (!response.Ok()) {
        Fallback(tag, response.error.empty() ? fmt::format("HTTP {0}", response.status) : response.error);
        return;
    }
    auto answer = TryParseJson<nlohmann::ordered_json>(response.body);
    if (!answer || !answer->is_object()) {
        Fallback(tag, "the answer is not a JSON object");
        return;
    }
    if (keys) {
        // Only the wanted keys change; the others keep the values of the last full answer.
        if (m_kept) m_values = *m_kept;
        // With a=1 and b=2 kept, asking for a and b and getting a=5 and c=7 leaves only a=5: b is
        // dropped, so its reads give the default, and c was not asked for.
        for (const std::string& key : *keys) {
            auto it = answer->find(key);
            if (it != answer->end())
                m_values[key] = *it;
            else
                m_values.erase(key);
        }
    } else {
        m_values = std::move(*answer);
    }
    // The merged values are kept, not the raw answer, so a filtered fetch does not shrink the kept
    // file to its own keys.
    m_kept = m_values;
    std::string error;
    if (!WriteFileAtomically(m_cacheFile, m_values.dump(), error))
        LogWarning(fmt::format("# Remote config : the configuration could not be kept ({0})", error));
    Complete(tag, ConfigOrigin::Remote);
}

void HttpRemoteConfig::Fallback(std::uint64_t tag, const std::string& reason) {
    LogWarning(
        fmt::format("# Remote config : {0} gave no configuration ({1})", net::UrlForLog(m_url), reason));
    if (m_kept) {
        m_values = *m_kept;
        Complete(tag, ConfigOrigin::Cached);
    } else {
        m_values = nlohmann::ordered_json::object();
        Complete(tag, ConfigOrigin::Default);
    }
}

} // namespace engine
