#pragma once
// The remote configuration served on loopback: a JSON object of key-value pairs answered to GETs
// of kPath, on a GameServer of the test's (beside the game's own endpoint, as the Local build
// expects it) or on a server of its own, plain or TLS. The served values and the way the server
// answers are public members read at each request, so a test may change them between steps.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameServer.h"

namespace testing_support {

class ConfigServer {
public:
    static constexpr const char* kPath = "/remote-config";

    // Serves on `server`, which must outlive this.
    explicit ConfigServer(GameServer& server);
    // Serves on a server of its own, on `io` (the client's NetService::Context(), so the client's
    // poll drives both ends).
    ConfigServer(boost::asio::io_context& io, GameServerOptions options);
    // A shared server answers 404 on kPath afterwards.
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    // "http://127.0.0.1:{port}/remote-config", or https:// on a TLS server.
    std::string Url() const;
    GameServer& server() { return *m_server; }

    // What is served: this build's current numbers, no maintenance and no notice by default.
    nlohmann::ordered_json values = DefaultValues();
    // The HTTP status of the answers; anything but 200 sends a short error text instead.
    int status = 200;
    // While set, requests are read but never answered.
    bool silent = false;
    // Requests received so far.
    int requests() const { return *m_requests; }

    // {"Version":10405,"Version_Block":0,"Url_Ftp":"https://<download host>/apk","CheckTime":"",
    //  "Inform":""}
    static nlohmann::ordered_json DefaultValues();

private:
    void Route();

    std::unique_ptr<GameServer> m_own;
    GameServer* m_server;
    std::shared_ptr<int> m_requests = std::make_shared<int>(0);
};

} // namespace testing_support
