#pragma once
// The program's network service as components reach it for a one-off HTTP query (the wallet
// balance, for one): the program makes its service current for its whole run, a test makes its
// own. Without one, there is no network and callers say so instead of querying.
#include "platform/net/NetService.h"

namespace engine::net {

// The current service, or null.
NetService* CurrentNet();

// Makes a service the current one while the scope lives; the previous one comes back after.
class CurrentNetScope {
public:
    explicit CurrentNetScope(NetService& net);
    ~CurrentNetScope();
    CurrentNetScope(const CurrentNetScope&) = delete;
    CurrentNetScope& operator=(const CurrentNetScope&) = delete;

private:
    NetService* m_previous;
};

} // namespace engine::net
