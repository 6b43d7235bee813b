/*
 * Holds one process-wide service pointer, null until a scope sets it; nested scopes must end in
 * reverse order.
 */
#include "platform/net/CurrentNet.h"

namespace engine::net {
namespace {

NetService*& Installed() {
    static NetService* net = nullptr;
    return net;
}

} // namespace

NetService* CurrentNet() {
    return Installed();
}

CurrentNetScope::CurrentNetScope(NetService& net) : m_previous(Installed()) {
    Installed() = &net;
}

CurrentNetScope::~CurrentNetScope() {
    Installed() = m_previous;
}

} // namespace engine::net
