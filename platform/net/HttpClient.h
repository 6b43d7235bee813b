#pragma once
// Internal to platform/net: one GET exchange per call, on the service's io_context. The deadline
// covers the whole exchange (connect, TLS, request, answer); the connection closes after the
// answer. Redirects are returned as they are, not followed.
#include <chrono>
#include <string>

#include "platform/net/NetService.h"

namespace engine::net::detail {

struct NetCore;

void StartHttpGet(NetCore& core, const std::string& url, std::chrono::milliseconds timeout, HttpCallback callback);

} // namespace engine::net::detail
