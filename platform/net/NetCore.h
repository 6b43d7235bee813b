#pragma once
// Internal to platform/net: what the clients share. The TLS context is declared before the
// io_context so that the io_context, and with it every pending operation, goes first.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "platform/net/NetService.h"

namespace engine::net {
class WebSocketClient;
}

namespace engine::net::detail {

struct NetCore {
    explicit NetCore(NetSettings s);

    // Loads the system's trusted store into the TLS context, once, before the first TLS
    // connection: reading it costs more than a whole start without one.
    void PrepareTls();

    NetSettings settings;
    boost::asio::ssl::context tls;
    bool systemStoreLoaded = false;
    boost::asio::io_context io;
    // Sockets made by this service, detached when the service goes.
    std::set<WebSocketClient*> sockets;
    // Counts the polls, so that a socket knows how many messages it delivered in this one.
    std::uint64_t pollSeq = 0;
    // Reads held over to the next poll (a socket that used up its messages for this one).
    std::vector<std::function<void()>> resumeNextPoll;
};

} // namespace engine::net::detail
