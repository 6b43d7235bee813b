/*
 * Serves a JSON configuration at one path of a GameServer, either borrowed or its own. Route
 * installs the handler, which reads the current settings at each request, so a test can change the
 * reply between requests.
 */
#include "tests/support/ConfigServer.h"

#include "foundation/Define.h"
#include "foundation/Patcher.h"

namespace testing_support {

ConfigServer::ConfigServer(GameServer& server) : m_server(&server) {
    Route();
}

// m_server takes its address from m_own, so m_own must be declared first in the class.
ConfigServer::ConfigServer(boost::asio::io_context& io, GameServerOptions options)
    : m_own(std::make_unique<GameServer>(io, std::move(options))), m_server(m_own.get()) {
    Route();
}

ConfigServer::~ConfigServer() {
    // A borrowed server lives on, so the handler that captured this is replaced by one that
    // captures nothing.
    if (!m_own)
        m_server->OnHttp(kPath, [](const std::string&) {
            return std::optional<GameServer::HttpReply>(
                GameServer::HttpReply{404, "not found", "text/plain"});
        });
}

void ConfigServer::Route() {
    m_server->OnHttp(kPath,
                     [this, count = m_requests](const std::string&) -> std::optional<GameServer::HttpReply> {
                         // Counted first, so unanswered and failed requests are included.
                         ++*count;
                         if (silent) return std::nullopt;
                         if (status != 200) return GameServer::HttpReply{status, "unavailable", "text/plain"};
                         return GameServer::HttpReply{200, values.dump(), "application/json"};
                     });
}

std::string ConfigServer::Url() const {
    return m_server->HttpUrl(kPath);
}

nlohmann::ordered_json ConfigServer::DefaultValues() {
    return {{Patcher::KEY_VERSION, Define::BUNDLE_VERSION},
            {Patcher::KEY_VERSION_BLOCK, 0},
            {Patcher::KEY_URL_FTP, "https://" + Patcher::DOWNLOAD_HOST() + "/apk"},
            {Patcher::KEY_CHECK_TIME, ""},
            {Patcher::KEY_INFORM, ""}};
}

} // namespace testing_support
