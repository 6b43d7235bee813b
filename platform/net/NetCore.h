#pragma once
// Internal to platform/net: what the clients share. The TLS context is declared before the
// io_context so that the io_context, and with it every pending operation, goes first.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <set>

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
};

} // namespace engine::net::detail
